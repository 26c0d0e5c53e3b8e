// The message box of the cut-planning commands; tests replace the hook to
// read the messages without a modal box.
#pragma once
#include <string>

extern void (*cut_planning_message_hook)(const std::string& text);
void cut_planning_message(const std::string& text);
