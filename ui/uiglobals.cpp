/*
 * Start values: no tool mode, a black background, no G-code row selected, and 24 chords per half
 * turn.
 */
#include "uiglobals.h"

int tb = 0;
int v_cb1 = 0, v_cb2 = 0, v_cb3 = 0, v_cb4 = 0, v_cb5 = 0, v_cb6 = 0, v_cb7 = 0;
MainCanvas* Gcanv1 = nullptr;
bool gALARM = false;
bool blackbackground = true;
bool gcodemode = false;
int iiiii = -1;
bool GPL = true;
int p24 = 24;
