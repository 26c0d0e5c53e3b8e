// The main window's commands that open the options, sheet-size, about, job
// information and scale windows.
#pragma once
#include <functional>
#include <string>

// Message box of these commands and their windows (refusals, language text
// 488).  Replaceable so that tests can read the messages.
extern std::function<void(const std::string&)> dialogs_report;

// The question of a unit switch with a job open (unitswitch::question):
// true to scale the job, false to read its numbers as they stand.
// Replaceable so that tests can answer it.
extern std::function<bool(const std::string& text, const std::string& scale_button, const std::string& keep_button)>
    dialogs_ask_unit;
