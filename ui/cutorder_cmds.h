// The message box of the cut-planning commands; tests replace the hook to
// read the messages without a modal box.
#pragma once
#include <string>

class CMainWindow;

extern void (*cut_planning_message_hook)(const std::string& text);
void cut_planning_message(const std::string& text);

// The main window's kerf offset and lead distance fields show gOFF and
// gDIST, the values the job is cut with, with the digits of their range.
void show_kerf_values(CMainWindow* w);
