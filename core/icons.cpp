/*
 * Builds every toolbar and tool pixmap from the XPM pictures compiled in, and keeps them
 * replaceable through a table of slots. Each global pointer gets its pixmap during static
 * initialisation. slots holds the address of each pointer and pictures holds its source, at
 * matching indices, so load_icons can rebuild whatever free_icons or a caller has cleared.
 * icon_slot hands out a slot by index, and free_icons deletes the pixmaps and nulls the pointers,
 * leaving the globals ready for another load_icons.
 */
#include "icons.h"

#include <FL/Fl_Pixmap.H>

#include "readable.h"

#include "icons/mirrorV.xpm"
#include "icons/mirrorH.xpm"
#include "icons/nest_left.xpm"
#include "icons/nest_down.xpm"
#include "icons/nest777.xpm"
#include "icons/check777.xpm"
#include "icons/li777.xpm"
#include "icons/bosenoge.xpm"
#include "icons/cipele.xpm"
#include "icons/bosenoge2.xpm"
#include "icons/cipele2.xpm"
#include "icons/centriraj.xpm"
#include "icons/zoomrectangle.xpm"
#include "icons/yellowpointer.xpm"
#include "icons/yellowrectangle.xpm"
#include "icons/eee.xpm"
#include "icons/fff.xpm"
#include "icons/zoomin.xpm"
#include "icons/zoomout.xpm"
#include "icons/zoompart.xpm"
#include "icons/zoomtable.xpm"
#include "icons/info.xpm"
#include "icons/scale2fit.xpm"
#include "icons/bluebox.xpm"
#include "icons/yellowbox.xpm"
#include "icons/redbox.xpm"
#include "icons/grid.xpm"
#include "icons/centriraj2.xpm"
#include "icons/moveoutup.xpm"
#include "icons/gcode.xpm"
#include "icons/gcode2.xpm"
#include "icons/treefolder.xpm"
#include "icons/movezero.xpm"
#include "icons/material.xpm"
#include "icons/node.xpm"
#include "icons/poly.xpm"
#include "icons/edit.xpm"
#include "icons/p1.xpm"
#include "icons/p2.xpm"
#include "icons/p3.xpm"
#include "icons/p4.xpm"
#include "icons/p5.xpm"
#include "icons/p6.xpm"
#include "icons/p7.xpm"
#include "icons/p8.xpm"
#include "icons/p9.xpm"
#include "icons/p10.xpm"
#include "icons/p11.xpm"
#include "icons/p12.xpm"
#include "icons/p13.xpm"
#include "icons/p15.xpm"
#include "icons/p16.xpm"
#include "icons/p17.xpm"
#include "icons/p18.xpm"
#include "icons/p19.xpm"
#include "icons/p20.xpm"
#include "icons/p21.xpm"
#include "icons/font11.xpm"
#include "icons/font22.xpm"
#include "icons/font33.xpm"
#include "icons/font44.xpm"

// Each pixmap is made before main runs, so every pointer already holds one and a first load_icons
// finds nothing to build.
Fl_Pixmap* mirrorV_pixmap = new Fl_Pixmap(mirrorV_xpm);
Fl_Pixmap* mirrorH_pixmap = new Fl_Pixmap(mirrorH_xpm);
Fl_Pixmap* nest_left_pixmap = new Fl_Pixmap(nest_left_xpm);
Fl_Pixmap* nest_down_pixmap = new Fl_Pixmap(nest_down_xpm);
Fl_Pixmap* nest777_pixmap = new Fl_Pixmap(nest777_xpm);
Fl_Pixmap* check777_pixmap = new Fl_Pixmap(check777_xpm);
Fl_Pixmap* li777_pixmap = new Fl_Pixmap(li777_xpm);
Fl_Pixmap* bosenoge_pixmap = new Fl_Pixmap(bosenoge_xpm);
Fl_Pixmap* cipele_pixmap = new Fl_Pixmap(cipele_xpm);
Fl_Pixmap* bosenoge2_pixmap = new Fl_Pixmap(bosenoge2_xpm);
Fl_Pixmap* cipele2_pixmap = new Fl_Pixmap(cipele2_xpm);
Fl_Pixmap* centriraj_pixmap = new Fl_Pixmap(centriraj_xpm);
Fl_Pixmap* zoomrectangle_pixmap = new Fl_Pixmap(zoomrectangle_xpm);
Fl_Pixmap* yellowpointer_pixmap = new Fl_Pixmap(yellowpointer_xpm);
Fl_Pixmap* yellowrectangle_pixmap = new Fl_Pixmap(yellowrectangle_xpm);
Fl_Pixmap* eee_pixmap = new Fl_Pixmap(eee_xpm);
Fl_Pixmap* fff_pixmap = new Fl_Pixmap(fff_xpm);
Fl_Pixmap* zoomin_pixmap = new Fl_Pixmap(zoomin_xpm);
Fl_Pixmap* zoomout_pixmap = new Fl_Pixmap(zoomout_xpm);
Fl_Pixmap* zoompart_pixmap = new Fl_Pixmap(zoompart_xpm);
Fl_Pixmap* zoomtable_pixmap = new Fl_Pixmap(zoomtable_xpm);
Fl_Pixmap* info_pixmap = new Fl_Pixmap(info_xpm);
Fl_Pixmap* scale2fit_pixmap = new Fl_Pixmap(scale2fit_xpm);
Fl_Pixmap* bluebox_pixmap = new Fl_Pixmap(bluebox_xpm);
Fl_Pixmap* yellowbox_pixmap = new Fl_Pixmap(yellowbox_xpm);
Fl_Pixmap* redbox_pixmap = new Fl_Pixmap(redbox_xpm);
// The variable name and the picture name differ here; slots and pictures still pair them at the
// same index.
Fl_Pixmap* griddd_pixmap = new Fl_Pixmap(grid_xpm);
Fl_Pixmap* centriraj2_pixmap = new Fl_Pixmap(centriraj2_xpm);
Fl_Pixmap* moveoutup_pixmap = new Fl_Pixmap(moveoutup_xpm);
Fl_Pixmap* gcode_pixmap = new Fl_Pixmap(gcode_xpm);
Fl_Pixmap* gcode2_pixmap = new Fl_Pixmap(gcode2_xpm);
Fl_Pixmap* treefolder_pixmap = new Fl_Pixmap(treefolder_xpm);
Fl_Pixmap* movezero_pixmap = new Fl_Pixmap(movezero_xpm);
Fl_Pixmap* material_pixmap = new Fl_Pixmap(material_xpm);
Fl_Pixmap* node_pixmap = new Fl_Pixmap(node_xpm);
Fl_Pixmap* poly_pixmap = new Fl_Pixmap(poly_xpm);
Fl_Pixmap* edit_pixmap = new Fl_Pixmap(edit_xpm);
Fl_Pixmap* p1_pixmap = new Fl_Pixmap(p1_xpm);
Fl_Pixmap* p2_pixmap = new Fl_Pixmap(p2_xpm);
Fl_Pixmap* p3_pixmap = new Fl_Pixmap(p3_xpm);
Fl_Pixmap* p4_pixmap = new Fl_Pixmap(p4_xpm);
Fl_Pixmap* p5_pixmap = new Fl_Pixmap(p5_xpm);
Fl_Pixmap* p6_pixmap = new Fl_Pixmap(p6_xpm);
Fl_Pixmap* p7_pixmap = new Fl_Pixmap(p7_xpm);
Fl_Pixmap* p8_pixmap = new Fl_Pixmap(p8_xpm);
Fl_Pixmap* p9_pixmap = new Fl_Pixmap(p9_xpm);
Fl_Pixmap* p10_pixmap = new Fl_Pixmap(p10_xpm);
Fl_Pixmap* p11_pixmap = new Fl_Pixmap(p11_xpm);
Fl_Pixmap* p12_pixmap = new Fl_Pixmap(p12_xpm);
Fl_Pixmap* p13_pixmap = new Fl_Pixmap(p13_xpm);
Fl_Pixmap* p15_pixmap = new Fl_Pixmap(p15_xpm);
Fl_Pixmap* p16_pixmap = new Fl_Pixmap(p16_xpm);
Fl_Pixmap* p17_pixmap = new Fl_Pixmap(p17_xpm);
Fl_Pixmap* p18_pixmap = new Fl_Pixmap(p18_xpm);
Fl_Pixmap* p19_pixmap = new Fl_Pixmap(p19_xpm);
Fl_Pixmap* p20_pixmap = new Fl_Pixmap(p20_xpm);
Fl_Pixmap* p21_pixmap = new Fl_Pixmap(p21_xpm);
Fl_Pixmap* font11_pixmap = new Fl_Pixmap(font11_xpm);
Fl_Pixmap* font22_pixmap = new Fl_Pixmap(font22_xpm);
Fl_Pixmap* font33_pixmap = new Fl_Pixmap(font33_xpm);
Fl_Pixmap* font44_pixmap = new Fl_Pixmap(font44_xpm);

namespace {
// These are the addresses of the global pointers, not the pixmaps, so writing through a slot
// changes the global itself. Entry i here and entry i of pictures must name the same icon, because
// load_icons builds slot i from picture i. A mismatched order would put one icon's picture under
// another's name.
Fl_Pixmap** const slots[ICON_COUNT] = {
    &mirrorV_pixmap,
    &mirrorH_pixmap,
    &nest_left_pixmap,
    &nest_down_pixmap,
    &nest777_pixmap,
    &check777_pixmap,
    &li777_pixmap,
    &bosenoge_pixmap,
    &cipele_pixmap,
    &bosenoge2_pixmap,
    &cipele2_pixmap,
    &centriraj_pixmap,
    &zoomrectangle_pixmap,
    &yellowpointer_pixmap,
    &yellowrectangle_pixmap,
    &eee_pixmap,
    &fff_pixmap,
    &zoomin_pixmap,
    &zoomout_pixmap,
    &zoompart_pixmap,
    &zoomtable_pixmap,
    &info_pixmap,
    &scale2fit_pixmap,
    &bluebox_pixmap,
    &yellowbox_pixmap,
    &redbox_pixmap,
    &griddd_pixmap,
    &centriraj2_pixmap,
    &moveoutup_pixmap,
    &gcode_pixmap,
    &gcode2_pixmap,
    &treefolder_pixmap,
    &movezero_pixmap,
    &material_pixmap,
    &node_pixmap,
    &poly_pixmap,
    &edit_pixmap,
    &p1_pixmap,
    &p2_pixmap,
    &p3_pixmap,
    &p4_pixmap,
    &p5_pixmap,
    &p6_pixmap,
    &p7_pixmap,
    &p8_pixmap,
    &p9_pixmap,
    &p10_pixmap,
    &p11_pixmap,
    &p12_pixmap,
    &p13_pixmap,
    &p15_pixmap,
    &p16_pixmap,
    &p17_pixmap,
    &p18_pixmap,
    &p19_pixmap,
    &p20_pixmap,
    &p21_pixmap,
    &font11_pixmap,
    &font22_pixmap,
    &font33_pixmap,
    &font44_pixmap,
};
}  // namespace

namespace {
// The picture of each icon, in the order of the slots.
const char* const* const pictures[ICON_COUNT] = {
    mirrorV_xpm,
    mirrorH_xpm,
    nest_left_xpm,
    nest_down_xpm,
    nest777_xpm,
    check777_xpm,
    li777_xpm,
    bosenoge_xpm,
    cipele_xpm,
    bosenoge2_xpm,
    cipele2_xpm,
    centriraj_xpm,
    zoomrectangle_xpm,
    yellowpointer_xpm,
    yellowrectangle_xpm,
    eee_xpm,
    fff_xpm,
    zoomin_xpm,
    zoomout_xpm,
    zoompart_xpm,
    zoomtable_xpm,
    info_xpm,
    scale2fit_xpm,
    bluebox_xpm,
    yellowbox_xpm,
    redbox_xpm,
    grid_xpm,
    centriraj2_xpm,
    moveoutup_xpm,
    gcode_xpm,
    gcode2_xpm,
    treefolder_xpm,
    movezero_xpm,
    material_xpm,
    node_xpm,
    poly_xpm,
    edit_xpm,
    p1_xpm,
    p2_xpm,
    p3_xpm,
    p4_xpm,
    p5_xpm,
    p6_xpm,
    p7_xpm,
    p8_xpm,
    p9_xpm,
    p10_xpm,
    p11_xpm,
    p12_xpm,
    p13_xpm,
    p15_xpm,
    p16_xpm,
    p17_xpm,
    p18_xpm,
    p19_xpm,
    p20_xpm,
    p21_xpm,
    font11_xpm,
    font22_xpm,
    font33_xpm,
    font44_xpm,
};
}  // namespace

// Fills only empty slots, so a second call leaves existing pixmaps in place and builds nothing
// twice. After free_icons it makes all of them again from the same pictures.
void load_icons() {
  for (int i = 0; i < ICON_COUNT; ++i)
    if (!*slots[i]) *slots[i] = new Fl_Pixmap(pictures[i]);
}

// An index below 0, or at ICON_COUNT and above, gives null, so callers check before dereferencing.
// A pixmap stored through a slot becomes the one free_icons later deletes.
Fl_Pixmap** icon_slot(int i) { return (i >= 0 && i < ICON_COUNT) ? slots[i] : nullptr; }

// Leaves every global icon pointer null; load_icons brings them back.
void free_icons() {
  // Runs while every pixmap still exists.
  free_outlined_icons();
  for (Fl_Pixmap** slot : slots) {
    // Deleting null does nothing, so a slot that is already cleared is passed over. Nulling the
    // slot keeps a second free_icons from deleting the same pixmap again.
    delete *slot;
    *slot = nullptr;
  }
}
