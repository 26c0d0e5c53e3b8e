// Texts and symbols that stand out from what they are drawn on, whatever
// colours a window was given: one pass over a built window's widgets
// shades every label, text and symbol colour that would not read on its
// ground, and outlines the icons whose shapes would melt into their
// buttons.  Every window calls it once its widgets are built.
#pragma once

class Fl_Widget;
class Fl_Image;
class Fl_Pixmap;

// The least contrast of a symbol (an arrow, an icon's outline) on its button.
constexpr double SYMBOL_CONTRAST = 3.0;

// Thin glyphs are drawn with their edges blended into the ground, and raised
// boxes are shaded: a colour is aimed this much above the least contrast so
// that the drawn text reaches it.
constexpr double CONTRAST_AIM = 1.25;

// The colour a widget's inside is drawn in: its own when its box fills,
// else that of the nearest enclosing widget whose box does.
unsigned ground_of(const Fl_Widget* w);

// Shades the label, text and symbol colours of `root` and of everything in
// it so that each reads on its ground (texts 4.5:1, symbols 3:1), and gives
// each icon button an icon outlined for its colour.  Boxes and buttons still
// empty are shaded for a text too: the texts they are given later (a chosen
// path, a check's result) read as well as those given at the start.
void make_readable(Fl_Widget* root);

// `icon` as drawn on `ground`: the same picture when every part of its
// outline stands out from the ground by 3:1, else a copy with a one-pixel
// rim, dark on a light ground and light on a dark one, around the parts
// that do not.  The copies live until free_outlined_icons.
Fl_Image* outlined_icon(Fl_Pixmap* icon, unsigned ground);
void free_outlined_icons();
