/*
 * Sends the dialogs' beep through a replaceable hook that defaults to fl_beep; a null hook stays
 * silent.
 */
#include "dialogbeep.h"

#include <FL/fl_ask.H>

namespace {
void toolkit_beep() { fl_beep(); }
}  // namespace

void (*dialog_beep_hook)() = toolkit_beep;

void dialog_beep() {
  if (dialog_beep_hook) dialog_beep_hook();
}
