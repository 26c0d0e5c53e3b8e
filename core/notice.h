// The program's message windows: a notice, a warning and a question with up
// to three answers.  Each fits the work area of the screen it opens on,
// however long its text: a text taller or wider than the screen allows is
// wrapped and scrolls inside the window, and the buttons stay at its foot,
// always in reach.
#pragma once

#include <functional>
#include <memory>
#include <string>

class Fl_Box;
class Fl_Button;
class Fl_Double_Window;
class Fl_Text_Buffer;
class Fl_Text_Display;

// Shows `text` with a Close button and waits until the window is closed.
void show_notice(const std::string& text, const std::string& title = "");
// The same, marked as a warning.
void show_warning(const std::string& text, const std::string& title = "");
// A command refused: its reason in words, in a warning.  Goes through
// `refusal_hook` (show_warning by default), which tests replace to collect
// the reasons.
void show_refusal(const std::string& reason);
extern std::function<void(const std::string&)> refusal_hook;
// Asks `question` and waits for the answer: the index of the button pressed.
// b0 stands at the right, b1 (the default, pressed with Return) left of it
// and b2 at the left; a button without a text is left out.  Closing the
// window (Escape) answers 0.
int ask_question(const std::string& question, const char* b0, const char* b1, const char* b2);

// A message window built and placed, not yet shown: the functions above show
// it and wait; the tests look at it.
struct MessageWindow {
  Fl_Double_Window* win = nullptr;
  Fl_Box* icon = nullptr;
  Fl_Text_Display* text = nullptr;
  Fl_Text_Buffer* buffer = nullptr;
  Fl_Button* buttons[3] = {nullptr, nullptr, nullptr};
  int answer = 0;
  ~MessageWindow();
};

// The letter of a warning's icon: a refusal or a warning shows it, black on
// amber, where a notice shows a blue "i".
constexpr const char* WARNING_ICON = "!";
// `icon` is the letter in the box at the left ("i", WARNING_ICON, "?").
std::unique_ptr<MessageWindow> build_message(const std::string& text, const char* icon, const char* b0, const char* b1,
                                             const char* b2, const std::string& title = "");
// Shows a built message modal and waits until it is answered or closed.
int run_message(MessageWindow& m);
