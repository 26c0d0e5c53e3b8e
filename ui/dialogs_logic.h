// The computations behind the small windows of the job workspace, free of
// any widget: the job information report, the factor of the scale dialog
// and the numbers typed into the scale and sheet-size dialogs.
#pragma once
#include <string>

class drawing;
class part;

// The job information report: a header line naming the job's unit and an
// empty line, one row per part ("PART i", pierces, area, cut length,
// tab-separated), two empty lines and the totals row ("TOTAL", the sums of
// the columns).  The area is the part's material (material_area); the cut
// length is the part's stored value; both with two decimals.
std::string job_info_report(const drawing& d);
// The material of a part: its outside contour's area less its holes' (open
// lines have none), measured on the contours as they are drawn.
double material_area(const part& p);

// The number a typed text is (numtext::read_number: the whole text, blanks
// around it aside) when it is above 0.  False for any other text: empty,
// "-", ".", "abc", "12.5mm", "0x10", "1,5", "0", "-3", or a number out of
// range.
bool typed_positive_number(const std::string& text, double& out);

// The factor that makes a selection of size `size` as large as the typed
// text: false (factor left alone) when the text is not a positive number,
// the size is 0 or the factor would not be a positive finite number.
bool factor_for_size(const std::string& text, double size, double& factor);

// Width and height of the selected parts themselves, measured over their
// contours (arcs as chords): what a part measures, whatever the sheet view
// last drew around it (the kerf path when the kerf display is on).  0 and 0
// when no selected part has a contour.
void selected_parts_size(const drawing& d, double& width, double& height);
// The same over every part of the job.
void job_size(const drawing& d, double& width, double& height);
