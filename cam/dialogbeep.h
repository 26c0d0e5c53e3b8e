// The beep of the cut-planning dialogs when they refuse a move or a value.
// Tests replace the hook to count beeps.
#pragma once

extern void (*dialog_beep_hook)();
// Sounds the beep through the hook (the toolkit's beep by default).
void dialog_beep();
