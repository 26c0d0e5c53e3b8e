// The DXF steps of the conversion dialog: the unit check's measuring and
// the conversion into a job file.
#include "convertjob.h"

#include "convertcheck.h"
#include "dxfreader.h"
#include "numrange.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"

// Runs only the two first passes, with extent measuring on. It is switched off afterwards so that
// a later convert on the same reader does not measure. The answer is whether the file could be
// opened, not whether anything was read.
bool measure_dxf(DXF& reader, const std::string& dxf_path) {
  reader.tol = gTENTAU;
  reader.prepare();
  reader.measure_extent = true;
  reader.first_passA(dxf_path);
  reader.first_passB();
  reader.measure_extent = false;  // the conversion has no use for it
  return reader.file_opened;
}

std::string conversion_step_text(int step) {
  switch (step) {
    case DXF::STEP_READ: return "Reading the drawing";
    case DXF::STEP_JOIN: return "Joining the lines into contours";
    case DXF::STEP_CONTOURS: return "Finding the parts and their holes";
    case DXF::STEP_ORDER: return "Ordering the cuts";
    case DXF::STEP_WRITE: return "Writing the job file";
    default: return "Converting";
  }
}

// The second sentence appears only when a job file was there before this conversion.
ConvertResult stopped_conversion(const std::string& job, bool job_existed) {
  ConvertResult r;
  r.stopped = true;
  r.message = "The conversion was stopped: no job file was written.";
  if (job_existed) r.message += " The job file " + job + " is left as it was.";
  return r;
}

ConvertResult convert_dxf(DXF& reader, const std::string& dxf_path, const std::string& scale_text,
                          const ConfirmFn& confirm, const std::string& folder,
                          const ProgressFn& progress) {
  ConvertResult r;
  // A path that exists as typed is kept. Otherwise backslashes become slashes, and every check
  // below sees that form.
  const std::string path = platform::file_exists(dxf_path) ? dxf_path
                                                            : replace_char_cpp(dxf_path, '\\', '/');
  const OutputPlace place = place_output(path, set_extention(path, "jb"), folder, "job");
  const std::string& job = place.path;
  double scale = 1;
  // The scale is checked first, so a refused scale is reported even when no file was chosen.
  if (!read_scale(scale_text, scale)) {
    r.message = "The scale \"" + scale_text + "\" is refused. " + numrange::message(numrange::scale_factor());
    return r;
  }
  if (trim(path).empty()) {
    r.message = "Choose a file first.";
    return r;
  }
  if (!platform::file_exists(path)) {
    r.message = "The file does not exist: " + path;
    return r;
  }
  if (job.empty()) {
    r.message = place.refused;
    return r;
  }
  if (job == path) {
    r.message = "The job file would replace the drawing itself: " + job;
    return r;
  }
  // Taken before the reader writes, so that a stop can say the old job file is untouched.
  // Declining the replacement returns a result with an empty message.
  const bool job_existed = platform::file_exists(job);
  if (job_existed && confirm && !confirm("The job file " + job + " exists already. Replace it?")) return r;

  reader.scale = scale;
  reader.tol = gTENTAU;
  if (progress) {
    // The lambda holds `progress` by reference, so it is valid only while convert runs. The
    // fraction reported is (step - 1) / STEPS.
    reader.watch = [&progress](DXF::Step step) {
      return progress(conversion_step_text(step), static_cast<double>(step - 1) / DXF::STEPS);
    };
  }
  // The steps from pass A to the removal of the pass files; the job goes to
  // `job`.
  reader.convert(path, job);
  // Cleared before any return, so the reader keeps no watcher that refers to this call's
  // `progress`.
  reader.watch = nullptr;
  if (reader.stopped) return stopped_conversion(job, job_existed);
  r.message = reader.notice();
  if (reader.job_failed) {
    // A failed job still shows the reader's notice. job_failed_text is used only when that notice
    // is empty.
    if (r.message.empty()) r.message = reader.job_failed_text;
    return r;
  }
  if (reader.contours_written == 0) {
    // A separating newline is added only after an existing notice.
    r.message += (r.message.empty() ? "" : "\n");
    r.message += "The DXF file holds no contour to cut; nothing was converted.";
    return r;
  }
  const std::string crossing = crossing_text(reader.crossing_written);
  // A newline is added unless the message is empty or already ends in one.
  if (!crossing.empty()) r.message += (r.message.empty() || r.message.back() == '\n' ? "" : "\n") + crossing;
  r.ok = true;
  r.path = job;
  r.placed = place.placed;
  r.parts = reader.parts_written;
  r.contours = reader.contours_written;
  r.open_contours = reader.open_written;
  r.line_parts = reader.line_parts_written;
  r.no_area = reader.no_area_written;
  return r;
}
