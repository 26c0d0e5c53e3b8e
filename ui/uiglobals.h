// State of the main window and its sheet view shared by the job workspace.
#pragma once

class MainCanvas;

extern int tb;                 // the sheet view's tool mode (11 ... 99)
extern int v_cb1, v_cb2, v_cb3, v_cb4, v_cb5, v_cb6, v_cb7;  // display flags
extern MainCanvas* Gcanv1;     // the sheet view
extern bool gALARM;            // busy flag
extern bool blackbackground;   // black (true) or white sheet background
extern bool gcodemode;         // G-code view mode
extern int iiiii;              // selected G-code row, -1 none
extern bool GPL;               // regenerate the arcs' chords at the next draw
extern int p24;                // chords per half turn for arcs
