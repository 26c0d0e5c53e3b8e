// The sheet view's click tools as the view calls them (world coordinates),
// with the beep of a refused click.
#pragma once

// The beep of a refused click or command; tests count them.
extern void (*edit_beep_hook)();
void edit_beep();

// Removes the inside contour nearest to the point (never an outside one);
// refused (beep) while the job's largest contour has fewer than 100 entities.
void remove_polyline_klik(double x, double y);
// Toggles the ignore mark of the contour nearest to the point.
void ignore_polyline_klik(double x, double y);
// Removes the node of the nearest contour nearest to the point; refused
// (beep) while the largest contour has fewer than 30 entities and at the
// contour's last nodes.
void remove_node_klik(double x, double y);
// Puts the lead point of the nearest contour on its point nearest to the
// click, when that lies closer than QUATERINCH; otherwise a beep.
void lead_in_klik(double x, double y);
