#include "notice.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_draw.H>

#include "readable.h"

namespace {

constexpr int MARGIN = 10;
constexpr int ICON = 50;
constexpr int BUTTON_H = 25;
constexpr int BUTTON_W = 90;
// The least width of the text, so that a short message is no narrow strip.
constexpr int TEXT_W = 340;
// Room left free on the screen around a message for the window manager's
// frame and title bar.
constexpr int FRAME_W = 20;
constexpr int FRAME_H = 60;
// What the text display draws around its text: its frame and margins.
constexpr int TEXT_PAD = 12;

void button_cb(Fl_Widget* w, void* data) {
  auto* m = static_cast<MessageWindow*>(data);
  for (int i = 0; i < 3; ++i)
    if (m->buttons[i] == w) m->answer = i;
  m->win->hide();
}

// Closing the window, or Escape, answers as the rightmost button does.
void window_cb(Fl_Widget*, void* data) {
  auto* m = static_cast<MessageWindow*>(data);
  m->answer = 0;
  m->win->hide();
}

bool given(const char* label) { return label && *label; }

bool scroll_bar_shown(Fl_Text_Display* t, bool vertical) {
  for (int i = 0; i < t->children(); ++i)
    if (auto* s = dynamic_cast<Fl_Scrollbar*>(t->child(i)))
      if ((s->type() == FL_VERTICAL) == vertical && s->visible()) return true;
  return false;
}

// Widens the text display (up to most_w) while it would scroll sideways and
// heightens it (up to most_h) while it would scroll down, a row at a time:
// its own layout of the text is the measure.
void fit_text(Fl_Text_Display* t, int& w, int& h, int most_w, int most_h) {
  fl_font(t->textfont(), t->textsize());
  const int row = fl_height();
  for (;;) {
    t->resize(t->x(), t->y(), w, h);
    if (scroll_bar_shown(t, false) && w < most_w)
      w = std::min(most_w, w + row);
    else if (scroll_bar_shown(t, true) && h < most_h)
      h = std::min(most_h, h + row);
    else
      break;
  }
  // Scrolling down, the scroll bar takes its width beside the text.
  if (scroll_bar_shown(t, true)) {
    w = std::min(most_w, w + Fl::scrollbar_size());
    t->resize(t->x(), t->y(), w, h);
  }
}

}  // namespace

MessageWindow::~MessageWindow() {
  if (text) text->buffer(nullptr);
  delete win;
  delete buffer;
}

std::unique_ptr<MessageWindow> build_message(const std::string& text, const char* icon, const char* b0, const char* b1,
                                             const char* b2, const std::string& title) {
  auto m = std::make_unique<MessageWindow>();
  int X = 0, Y = 0, W = 0, H = 0;
  Fl::screen_work_area(X, Y, W, H);  // of the screen the mouse is on

  // The buttons' widths, from their texts.
  const char* labels[3] = {b0, b1, b2};
  int bw[3] = {0, 0, 0}, buttons_w = MARGIN;
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  for (int i = 0; i < 3; ++i) {
    if (!given(labels[i])) continue;
    int lw = 0, lh = 0;
    fl_measure(labels[i], lw, lh, 0);
    bw[i] = std::max(BUTTON_W, lw + 2 * MARGIN + (i == 1 ? 20 : 0));  // the Return mark beside
    buttons_w += bw[i] + MARGIN;
  }

  // The text as long as it is, up to what the screen leaves beside the icon
  // and above the buttons.  A text whose lines fit that width is not
  // wrapped, so that no path or name is ever broken; a wider one wraps at
  // the box's bounds.  The text display decides itself when it needs its
  // scroll bar (and, wrapping, it wants room below its last row): the box
  // grows until it shows the whole text without one, or up to the screen,
  // where the text scrolls.
  const int most_w = std::max(TEXT_W, W - FRAME_W - 3 * MARGIN - ICON);
  const int most_h = std::max(ICON, H - FRAME_H - 3 * MARGIN - BUTTON_H);
  int tw = 0, th = 0;
  fl_measure(text.c_str(), tw, th, 0);
  tw += TEXT_PAD;
  th += TEXT_PAD;
  const bool wrap = tw > most_w;
  int text_w = std::min(most_w, std::max({tw, TEXT_W, buttons_w - 2 * MARGIN - ICON}));
  int text_h = std::max(ICON, std::min(th, most_h));

  Fl_Group* building = Fl_Group::current();
  Fl_Group::current(nullptr);
  m->buffer = new Fl_Text_Buffer();
  m->buffer->text(text.c_str());
  m->text = new Fl_Text_Display(2 * MARGIN + ICON, MARGIN, text_w, text_h);
  m->text->box(FL_FLAT_BOX);
  m->text->textfont(FL_HELVETICA);
  m->text->textsize(FL_NORMAL_SIZE);
  m->text->buffer(m->buffer);
  if (wrap) m->text->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
  fit_text(m->text, text_w, text_h, most_w, most_h);

  const int w = 3 * MARGIN + ICON + text_w;
  const int h = 3 * MARGIN + text_h + BUTTON_H;
  m->win = new Fl_Double_Window(X + (W - w) / 2, Y + (H - h) / 2, w, h);
  if (!title.empty()) m->win->copy_label(title.c_str());
  m->win->callback(window_cb, m.get());
  m->text->color(m->win->color());
  m->win->add(m->text);

  m->icon = new Fl_Box(MARGIN, MARGIN, ICON, ICON);
  m->icon->box(FL_THIN_UP_BOX);
  m->icon->color(FL_WHITE);
  m->icon->labelfont(FL_TIMES_BOLD);
  m->icon->labelsize(34);
  m->icon->labelcolor(FL_BLUE);
  // A warning or refusal stands apart from a notice: black on amber.
  if (std::string(icon) == WARNING_ICON) {
    m->icon->color(fl_rgb_color(255, 196, 0));
    m->icon->labelcolor(FL_BLACK);
  }
  m->icon->copy_label(icon);

  // Right to left: b0, b1, b2.
  int x = w - MARGIN;
  for (int i = 0; i < 3; ++i) {
    if (!given(labels[i])) continue;
    x -= bw[i];
    Fl_Button* b = i == 1 ? new Fl_Return_Button(x, h - MARGIN - BUTTON_H, bw[i], BUTTON_H)
                          : new Fl_Button(x, h - MARGIN - BUTTON_H, bw[i], BUTTON_H);
    b->copy_label(labels[i]);
    b->callback(button_cb, m.get());
    m->buttons[i] = b;
    x -= MARGIN;
  }
  m->win->end();
  m->win->set_modal();
  Fl_Group::current(building);
  make_readable(m->win);
  if (Fl_Button* first = m->buttons[1] ? m->buttons[1] : m->buttons[0] ? m->buttons[0] : m->buttons[2])
    first->take_focus();
  return m;
}

int run_message(MessageWindow& m) {
  Fl::pushed(nullptr);  // no drag goes on into the message
  // A grab would keep the modal window from its events.
  Fl_Window* grab = Fl::grab();
  if (grab) Fl::grab(nullptr);
  m.win->show();
  while (m.win->shown()) Fl::wait();
  if (grab) Fl::grab(grab);
  return m.answer;
}

void show_notice(const std::string& text, const std::string& title) {
  auto m = build_message(text, "i", nullptr, "Close", nullptr, title);
  run_message(*m);
}

void show_warning(const std::string& text, const std::string& title) {
  auto m = build_message(text, WARNING_ICON, nullptr, "Close", nullptr, title);
  run_message(*m);
}

std::function<void(const std::string&)> refusal_hook = [](const std::string& reason) { show_warning(reason); };

void show_refusal(const std::string& reason) {
  if (refusal_hook) refusal_hook(reason);
}

int ask_question(const std::string& question, const char* b0, const char* b1, const char* b2) {
  auto m = build_message(question, "?", b0, b1, b2);
  return run_message(*m);
}
