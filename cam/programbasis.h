// What a program or a code list was made from: the job, the cutting values
// in force and the choices of the window that made it.  A program is shown
// as current, converted or written only while all of it is still in force;
// this is the one rule every window asks.
#pragma once
#include <string>

#include "drawing.h"
#include "machines.h"

struct program_basis {
  bool known = false;  // false: nothing made, nothing to compare
  drawing job;
  double off = 0, dist = 0;  // gOFF, gDIST
  int unit = 0;              // TABLE_im
  std::string lead_in, lead_out;
  std::string param_file, param_text;  // the parameter file and what it held
  // The templates the program went through (all paths empty: none, as for
  // the intermediate code) and what they held.
  machine_templates template_paths;
  std::string templates_text;
};

// What a program of `job` with these lead types, parameter file and
// templates would be made from now: gOFF, gDIST, TABLE_im and the files as
// they are.
program_basis basis_in_force(const drawing& job, const std::string& lead_in, const std::string& lead_out,
                             const std::string& param_file, const machine_templates& template_paths = {});

// "" when a program made from `made` is still the program of `now` (or
// nothing was made); else what changed since, in words: "the job", "the
// kerf offset", "the lead distance", "the unit", "the lead-in type", "the
// lead-out type", "the cutting parameters", "the machine's templates",
// joined as "the job and the kerf offset".
std::string changed_since(const program_basis& made, const program_basis& now);
// The same against the job and values in force now, with `made`'s own lead
// types, parameter file and templates (where no window holds choices of
// its own).
std::string changed_since(const program_basis& made);

// The message of a window that found its program out of date because
// `changed` changed after `what` was made: "<What> out of date: <changed>
// changed after it was made. " followed by `then` (what the window did),
// and by `more` (what making it again said) after a blank line.
std::string remade_note(const std::string& what, const std::string& changed, const std::string& then,
                        const std::string& more = "");
