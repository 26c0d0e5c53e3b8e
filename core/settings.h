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
// colours.  A missing file, or a table size that is not a positive number,
// gives the shipped defaults; the returned notice (else "") tells the user.
std::string setoptions();

// Sets the unit-dependent values (all but clipperscale) from TABLE_im.
void setoptions2();
