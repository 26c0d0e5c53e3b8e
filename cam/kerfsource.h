// The kerf offset and lead distance in force, gOFF and gDIST, are one pair
// for the whole program: the main window, the kerf dialog and both program
// windows show and change the same two values, and every program is cut
// with them.  This keeps where they came from (typed by the user, a
// parameter file, or the preset of the job's unit), so that each window
// can say it, and tells the windows showing them when they change.
//
// At start the values in force are those of the parameter file in force.
// Opening a program window takes the parameter file's values again unless
// the user typed values: typed values stay until the user types others or
// chooses cutting parameters in the table, whichever window is opened.
#pragma once
#include <functional>
#include <string>

#include "cutparams.h"

namespace kerfsource {

constexpr const char* TYPED = "Typed";

// The source as the windows show it: "Typed", "From <file> (<unit>)" or
// the preset's text; when the two values came from different places,
// "Offset <where>; distance <where>" ("Offset preset for mm; distance
// from <file> (mm)").
const std::string& text();
// Whether the values in force are values the user typed.
bool typed();

// The values in force (gOFF, gDIST) were just set from `source`: it is
// recorded with them and the windows showing them are told.
void taken(const std::string& source);
// Called after a kerf field or the kerf dialog had its say: when gOFF or
// gDIST differ from the values recorded with their source, the user typed
// them; the source becomes TYPED and the windows are told.  Returns
// whether they differed.
bool note_typed();

// The text of the unit's preset values (settings' defaults).
std::string preset_text(int table_im);

// A parameter file's GOFF and GDIST for the job (take_kerf_values); when
// values were taken the file is recorded as their source.  Values the user
// typed are kept, and the file is not read, unless `over_typed` (the user
// has just chosen the cutting parameters).  The reading's source is the
// source in force afterwards; a value the file does not give keeps its
// own source.
kerf_reading take_file_values(const std::string& path, int table_im, bool empty_is_zero, bool over_typed);

// The kerf values a program is made with, taken at the moment it is made
// from the parameter file as it is now (take_file_values), unless the user
// typed the values in force: a program made again because its sources
// changed has every value from one moment.  Returns what the notice of
// the program says of them: for GOFF or GDIST the file does not give, the
// value cut with and where it comes from ("The parameter file p.dat gives
// no GOFF: the kerf offset is 3.000 mm, preset for mm."); "" when the file
// gives both, the values were typed, or there is no file to read.
std::string take_for_program(const std::string& path, int table_im);

// The values in force at start, and after the unit changed: the unit's
// preset (gOFF and gDIST hold it when this is called), then the parameter
// file's values.  "" or the reason the file's values were not taken.
std::string start(const std::string& path, int table_im);

// Windows that show the values register here while they exist; each is
// called after every change (announce_kerf_values calls them all).
// start after the job's unit changed; the values the user had typed, in
// the other unit, are dropped, and the text says so before what start
// says.
std::string unit_changed(const std::string& path, int table_im);

int watch(std::function<void()> f);
void unwatch(int id);

}  // namespace kerfsource
