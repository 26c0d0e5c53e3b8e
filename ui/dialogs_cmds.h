// The main window's commands that open the options, sheet-size, about, job
// information and scale windows.
#pragma once
#include <functional>
#include <string>

// Message box of these commands and their windows (refusals, language text
// 488).  Replaceable so that tests can read the messages.
extern std::function<void(const std::string&)> dialogs_report;
