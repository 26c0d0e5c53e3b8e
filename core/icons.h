// The program's 61 button icons, compiled in from the XPM images in icons/.
// Each pointer holds one pixmap created before main runs; the main window
// frees them all once (free_icons) when it is destroyed.
#pragma once

class Fl_Pixmap;

extern Fl_Pixmap* mirrorV_pixmap;
extern Fl_Pixmap* mirrorH_pixmap;
extern Fl_Pixmap* nest_left_pixmap;
extern Fl_Pixmap* nest_down_pixmap;
extern Fl_Pixmap* nest777_pixmap;
extern Fl_Pixmap* check777_pixmap;
extern Fl_Pixmap* li777_pixmap;
extern Fl_Pixmap* bosenoge_pixmap;
extern Fl_Pixmap* cipele_pixmap;
extern Fl_Pixmap* bosenoge2_pixmap;
extern Fl_Pixmap* cipele2_pixmap;
extern Fl_Pixmap* centriraj_pixmap;
extern Fl_Pixmap* zoomrectangle_pixmap;
extern Fl_Pixmap* yellowpointer_pixmap;
extern Fl_Pixmap* yellowrectangle_pixmap;
extern Fl_Pixmap* eee_pixmap;
extern Fl_Pixmap* fff_pixmap;
extern Fl_Pixmap* zoomin_pixmap;
extern Fl_Pixmap* zoomout_pixmap;
extern Fl_Pixmap* zoompart_pixmap;
extern Fl_Pixmap* zoomtable_pixmap;
extern Fl_Pixmap* info_pixmap;
extern Fl_Pixmap* scale2fit_pixmap;
extern Fl_Pixmap* bluebox_pixmap;
extern Fl_Pixmap* yellowbox_pixmap;
extern Fl_Pixmap* redbox_pixmap;
extern Fl_Pixmap* griddd_pixmap;
extern Fl_Pixmap* centriraj2_pixmap;
extern Fl_Pixmap* moveoutup_pixmap;
extern Fl_Pixmap* gcode_pixmap;
extern Fl_Pixmap* gcode2_pixmap;
extern Fl_Pixmap* treefolder_pixmap;
extern Fl_Pixmap* movezero_pixmap;
extern Fl_Pixmap* material_pixmap;
extern Fl_Pixmap* node_pixmap;
extern Fl_Pixmap* poly_pixmap;
extern Fl_Pixmap* edit_pixmap;
extern Fl_Pixmap* p1_pixmap;
extern Fl_Pixmap* p2_pixmap;
extern Fl_Pixmap* p3_pixmap;
extern Fl_Pixmap* p4_pixmap;
extern Fl_Pixmap* p5_pixmap;
extern Fl_Pixmap* p6_pixmap;
extern Fl_Pixmap* p7_pixmap;
extern Fl_Pixmap* p8_pixmap;
extern Fl_Pixmap* p9_pixmap;
extern Fl_Pixmap* p10_pixmap;
extern Fl_Pixmap* p11_pixmap;
extern Fl_Pixmap* p12_pixmap;
extern Fl_Pixmap* p13_pixmap;
extern Fl_Pixmap* p15_pixmap;
extern Fl_Pixmap* p16_pixmap;
extern Fl_Pixmap* p17_pixmap;
extern Fl_Pixmap* p18_pixmap;
extern Fl_Pixmap* p19_pixmap;
extern Fl_Pixmap* p20_pixmap;
extern Fl_Pixmap* p21_pixmap;
extern Fl_Pixmap* font11_pixmap;
extern Fl_Pixmap* font22_pixmap;
extern Fl_Pixmap* font33_pixmap;
extern Fl_Pixmap* font44_pixmap;

// Number of icons.
constexpr int ICON_COUNT = 61;

// Every icon pointer, in construction order (for the owner and for tests).
Fl_Pixmap** icon_slot(int i);
// Creates every icon not held (all are created before main runs; a main
// window built after another was destroyed needs them again).
void load_icons();
// Deletes every icon still held and clears its pointer; a second call does
// nothing.
void free_icons();
