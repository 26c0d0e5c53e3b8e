// Number fields checked when the user finishes with them: Enter, leaving
// the field, or the OK of their dialog, not at every keystroke.  A text
// that is no number within the field's range is refused: the message says
// what the field takes and the field is put back to the value in use, so
// that what a field shows is always the value the program uses.
#pragma once
#include <string>

#include "numrange.h"

class Fl_Input;

namespace numfield {

// Makes the field call its callback when the user finishes with it (Enter,
// or leaving it after a change) instead of at every change.
void when_finished(Fl_Input* in);

// Reads a field the user finished with.  A number within `r`: true, `value`
// set, and the field shows it with the range's decimals.  Otherwise false:
// the range's message goes to `tell` (`report` when null) and the field is put back to
// `in_use`.  With `now` (the OK of a dialog) this happens at once; without
// it (Enter, leaving the field), once the event at hand is handled, so that
// a field left by a click on a button opens no message box inside the
// click; such a late refusal lapses when the field was deleted or hidden
// or its text changed in between (an OK that refused it already).
bool take(Fl_Input* in, const numrange::range& r, double& value, const std::string& in_use, bool now = false,
          void (*tell)(const std::string&) = nullptr);

// take for a field of a value the program uses as it goes (the kerf
// offset, the lead distance): a refused text is put back to that value
// itself, as the range shows it.  A field that shows the value as the
// range shows it leaves the value as it is.
bool take_value(Fl_Input* in, const numrange::range& r, double& value, bool now = false,
                void (*tell)(const std::string&) = nullptr);

// Shows the message of a refused field (a message box; tests replace it).
extern void (*report)(const std::string& text);

// Runs the late refusals that are waiting (the toolkit runs them at its
// next turn of the event loop).
void settle();

}  // namespace numfield
