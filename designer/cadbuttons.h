// The construction buttons of the designer: each reads the texts of its
// input fields, adds one row (or refuses: false, the caller beeps and
// nothing changed), rebuilds the intersections and, where it has a step,
// gives back the advanced field text (four decimals) for the window to show.
//
// A field "typed" into a row must begin with a finite number; its leading
// number is copied as typed ("2", "2.0", "+2"), anything after it dropped.
// No computed coordinate that is not finite ever enters a row: such a press
// is refused like an empty field.
#pragma once
#include <string>

#include "cadlists.h"

// Absolute point: "P<n> X Y" as typed; the pen goes to (X, Y), prevx, prevy
// unchanged.  Refused when X or Y is empty or not a number.
bool cad_point_xy(cadlists& l, const std::string& X, const std::string& Y);

// Arrow buttons: direction 8 up, 6 right, 2 down, 4 left (the callbacks
// ar_888_cb, ar_666_cb, ar_222_cb, ar_444_cb); the point (four decimals) one
// step from the pen; the pen moves.
bool cad_arrow(cadlists& l, int direction, const std::string& step);

// Angle and distance from the pen (six decimals); the pen moves.
bool cad_angle_distance(cadlists& l, const std::string& angle, const std::string& dist);
// Left or right turn (six decimals); the pen moves.
bool cad_turn(cadlists& l, bool left, const std::string& angle, const std::string& dist);

// Horizontal / vertical line at the typed distance D, from -10000 to 10000;
// new_D = D + step.  Refused when D is empty or not a number.
bool cad_hline(cadlists& l, const std::string& D, const std::string& step, std::string& new_D);
bool cad_vline(cadlists& l, const std::string& D, const std::string& step, std::string& new_D);

// Line through two points, stretched by extendsegment; six decimals.
bool cad_line2p(cadlists& l, const std::string& X1, const std::string& Y1,
                const std::string& X2, const std::string& Y2);

// Line through (XS, YS) at the angle LA; new_LA = LA + step.
bool cad_line_angle(cadlists& l, const std::string& XS, const std::string& YS,
                    const std::string& LA, const std::string& step, std::string& new_LA);

// Circle "C<n> XC YC R" as typed; new_R = R + step.  Refused (false) when
// R is no radius within numrange::design_radius (above 0, within the
// sheet's scale).
bool cad_circle(cadlists& l, const std::string& XC, const std::string& YC, const std::string& R,
                const std::string& step, std::string& new_R);

// The point of a turn: t = 180 - a (negated for a right turn), heading h
// from the previous pen point to the pen (0 when both are equal); the point
// at distance s in the direction h + t from the pen.
void cad_turn_point(bool left, double a, double s, double& px, double& py);
