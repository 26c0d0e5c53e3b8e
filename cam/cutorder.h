// Cut planning without the toolkit: the check of typed or solved order
// strings, the moves of the order dialogs, the kerf presets and the reading
// of kerf values, and the automatic lead positions of a job.
#pragma once
#include <functional>
#include <string>
#include <vector>

class drawing;
class polyline;

// Whether s ("2|0|1|") orders n items.  Mode 2 is the contour rule: the last
// index must be n - 1 (the outside contour stays last); any other mode checks
// the permutation only.  Fewer than three items never form an order.  A
// field that holds no integer, or a number too large to read, gives false.
bool is_valid_order_string(std::string s, unsigned n, int mode);

// The order dialogs' moves.  v is the chosen line (1-based, 0 = none), s the
// number of lines; `last_pinned` keeps line s in place (contour dialog).
// Returns the line the chosen item moves to, or 0 when the move is refused.
int order_move_up_target(int v, int s, bool last_pinned);
int order_move_down_target(int v, int s, bool last_pinned);
// Why a refused move of line v (of s) is refused when the reason is the
// pinned last line, the part's outside contour; "" for the other refusals
// (no line chosen, the first line up, the last line down).
std::string order_move_refusal(bool up, int v, int s, bool last_pinned);

// The order string of the dialog's lines: each line followed by "|".
std::string order_string_from_lines(const std::vector<std::string>& lines);

// A process preset of the kerf dialog: the texts its two inputs show.
enum class kerf_preset { plasma, waterjet, flame, laser };
struct kerf_texts {
  const char* offset;
  const char* distance;
};
// The preset's texts for the unit flag (0 inch, otherwise millimetre).
kerf_texts kerf_preset_texts(kerf_preset p, int table_im);
// The minimum lead distance for the unit flag: "0.1" inch, "3" millimetre.
const char* min_distance_text(int table_im);

// The number a typed value is (numtext::read_number: the whole text, blanks
// around it aside).  False for any other text ("2.5mm", "0x1", "1,5", "nan",
// "inf", "1e999"); `out` is left unchanged then.
bool read_kerf_value(const std::string& text, double& out);

// Visits every polyline of the job: parts in list order, and in each part
// its polylines in list order (the outside contour last).
void for_each_contour_in_order(drawing& d, const std::function<void(polyline&)>& visit);

// Chooses the lead point of every contour of the job `drw` by its cut side.
void set_lead_ins();
