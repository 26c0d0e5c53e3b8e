// The main window's text command: the text window, then the clean-up of the
// contours it added.
#pragma once

class CMainWindow;

// Takes an undo snapshot of the job, shows the text window and waits while
// it is shown, deselects every part and, when the window added text with
// its clean-up box set, runs the clean-up chain for rendered text.  Then
// the sheet view is redrawn.
void font_command(CMainWindow* mw);
