// The job file: the program's own line-oriented text file (extension ".jb")
// whose first line is the magic word "TAVRO".
//
//   TAVRO
//   BEGINPART                 } zero or more part blocks
//   <part text line>          }
//   BEGINPOLYLINE             }   } zero or more polyline blocks,
//   <label line>              }   } the outside contour last
//   <data line>               }   }
//   <entity string> ...       }   } one a line, as the entity holds it
//   ENDPOLYLINE               }   }
//   ENDPART                   }
//
// The data line holds 11 items separated by single blanks: area, cut side
// ("OUTSIDE", "INSIDE" or "CENTRE"), p1x p1y p2x p2y p3x p3y, the lead point
// x y and the lead index; the numbers in the general form with six
// significant digits.  Keywords are whole lines compared exactly.  The file
// stores no unit.
#pragma once
#include <istream>
#include <string>
#include <vector>

#include "drawing.h"

// The magic first line and the keywords of the job file.
extern const char* const JOB_MAGIC;

// The whole job file text of a drawing, every line ended by "\n".
std::string job_file_text(const drawing& d);

// Writes d to path, replacing any file there only after a complete write
// (a temporary file beside it is renamed over it).  Returns false, leaving
// any earlier file untouched, when the job could not be written.
bool save2tavro(const drawing& d, const std::string& path);

// Reads a job file.  The result's `loaded` flag tells whether the file began
// with the magic line; a file that cannot be opened, is empty or lacks the
// magic line gives an empty drawing with `loaded` false.
//
// A broken file never stops the reader: a polyline whose data line has
// fewer than 11 items or something other than a number where one belongs,
// whose entity lines are not entity strings, or an "ENDPOLYLINE" without its
// own "BEGINPOLYLINE" in the same part, spoils its part, which is left out whole (a part missing
// one of its contours would be cut in the wrong shape); every sound part is
// kept.  A lead index that names no entity of its polyline becomes 0.  Blank
// lines are passed over.  Each such repair or omission is described in
// `notes` (when given), one text a problem, with its line number.
drawing readfile(const std::string& path, std::vector<std::string>* notes = nullptr);

// The same from a stream opened in binary mode.
drawing read_job_stream(std::istream& in, std::vector<std::string>* notes = nullptr);
