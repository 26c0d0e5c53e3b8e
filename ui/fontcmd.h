// The main window's text command: the text window, then the clean-up of the
// contours it added.
#pragma once

class CMainWindow;

#include <string>

struct cleanup_counts;

// Takes an undo snapshot of the job, shows the text window and waits while
// it is shown, deselects every part and, when the window added text with
// its clean-up box set, runs the clean-up chain for rendered text on the
// added part alone, taking only specks far smaller than its letters
// (text_speck_side), and tells (jobcmd::report) what it removed.  Then the
// sheet view is redrawn.
void font_command(CMainWindow* mw);

// What the clean-up of added text says it removed, with its limits and
// their units (text_speck_side of the letters' height, job units) and the
// rule that keeps the letters; "" when it removed nothing.
std::string text_cleanup_message(const cleanup_counts& c, double letter_height);
