// The DXF steps of the conversion dialog: the unit check's measuring and
// the conversion into a job file.
#include "convertjob.h"

#include "dxfreader.h"
#include "numrange.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"

bool measure_dxf(DXF& reader, const std::string& dxf_path) {
  reader.tol = gTENTAU;
  reader.prepare();
  reader.first_passA(dxf_path);
  reader.first_passB();
  return reader.file_opened;
}

ConvertResult convert_dxf(DXF& reader, const std::string& dxf_path, const std::string& scale_text,
                          const ConfirmFn& confirm) {
  ConvertResult r;
  const std::string path = platform::file_exists(dxf_path) ? dxf_path
                                                            : replace_char_cpp(dxf_path, '\\', '/');
  const std::string job = set_extention(path, "jb");
  double scale = 1;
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
  if (job == path) {
    r.message = "The job file would replace the drawing itself: " + job;
    return r;
  }
  if (platform::file_exists(job) && confirm &&
      !confirm("The job file " + job + " exists already. Replace it?"))
    return r;

  reader.scale = scale;
  reader.tol = gTENTAU;
  // The steps from pass A to the removal of the pass files; the job goes to
  // `job`, beside the drawing.
  reader.convert(path);
  r.message = reader.notice();
  if (reader.job_failed) {
    if (r.message.empty()) r.message = "The job file could not be written: " + job;
    return r;
  }
  if (reader.contours_written == 0) {
    r.message += (r.message.empty() ? "" : "\n");
    r.message += "The DXF file holds no contour to cut; nothing was converted.";
    return r;
  }
  r.ok = true;
  r.path = job;
  r.parts = reader.parts_written;
  r.contours = reader.contours_written;
  r.open_contours = reader.open_written;
  r.line_parts = reader.line_parts_written;
  r.no_area = reader.no_area_written;
  return r;
}
