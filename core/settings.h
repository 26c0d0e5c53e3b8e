// The settings file "m.txt" and every value that depends on the unit.
#pragma once
#include <string>

extern std::string cadorcam;
extern int TABLE_im;  // 0 inch, 1 millimetre
extern double TABLE_w, TABLE_h;
extern double TABLE_inch, MAIN_xc, MAIN_yc, MAIN_left, MATERIAL_w, MATERIAL_h, QUATERINCH;
extern double gOFF, gDIST, gTENTHTAU, gTAU, gTENTAU;
extern std::string gUNITlabel;
extern double clipperscale;

// What the program ships as "m.txt": millimetre, table 2000 by 1000,
// drawing scheme 0, interface theme 0.
extern const char* const DEFAULT_SETTINGS_TEXT;

// Reads "m.txt" from the working folder and sets every value above and the
// colours (through apply_color_settings).  A missing file, or a table size that is not a positive number,
// gives the shipped defaults; the returned notice (else "") tells the user.
std::string setoptions();

// Sets the drawing colour scheme and the interface theme read from "m.txt"
// (each 0 or 1, -1 when the file names neither).  The colours belong to the
// toolkit part of core (colors.cpp), which sets this when it is linked in;
// the settings themselves stay free of the toolkit.
extern void (*apply_color_settings)(int scheme, int theme);

// Sets the unit-dependent values (all but clipperscale) from TABLE_im.
void setoptions2();

// A length given in inches, and one given in millimetres, in the unit
// `table_im` names (0 inch, else millimetre): a limit that must be the same
// length in a job of either unit.
double inches_in_unit(double inches, int table_im);
double mm_in_unit(double mm, int table_im);
