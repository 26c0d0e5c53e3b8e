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
// How an entry of a reading's left-out list that stands for a whole part
// begins (loose contours outside any part begin otherwise).
// Such an entry names the part by its number in the file: "part 2, from line 10".
constexpr const char* JOB_LEFT_OUT_PART = "part ";

// The whole job file text of a drawing, every line ended by "\n".  Free
// text lines get a blank for each line break in them; an entity whose own
// text the reader would refuse is written in the entity's own form, and one
// of no known type (no geometry) is passed over; a number that is not
// finite or lies beyond the limits below is written as 0, an unknown cut
// side as job_cut_side gives it and a lead index that names no entity as 0.
std::string job_file_text(const drawing& d);

// True when the file at `path` holds just what save2tavro would write for d:
// the job has nothing to save.
bool job_matches_file(const drawing& d, const std::string& path);

// Writes d to path, replacing any file there only after a complete write
// (a temporary file beside it is renamed over it).  Returns false, leaving
// any earlier file untouched, when the job could not be written.
bool save2tavro(const drawing& d, const std::string& path);

// The largest magnitude of a number of the job file: coordinates, radii,
// angles, z and the lead point; an area may reach its square.  Anything
// beyond is no drawing of a cutting table but a damaged or foreign file.
constexpr double JOB_NUMBER_LIMIT = 1e9;
constexpr double JOB_AREA_LIMIT = JOB_NUMBER_LIMIT * JOB_NUMBER_LIMIT;

// Why the reader refuses `line` as an entity line, or "" when it takes it.
// An entity line is an entity string of the form the program writes: its
// items separated by single blanks, the type letter last (7 items for "D"
// and "K", 12 for "A"), every number a plain number in the C form (no comma,
// nothing after it) within JOB_NUMBER_LIMIT, a radius above 0 and a
// direction word "+" or "-".  The writer checks every line against the same
// rule, so a saved job never holds a line that its next open refuses.
std::string job_entity_problem(const std::string& line);

// Why a contour an importer made cannot go into a job file, or "" when it
// can: the job reader would refuse its data line (an area or lead point not
// finite or beyond the limits above) or one of its entity strings
// (job_entity_problem).  `line` is the contour as a polyline string (entity
// strings each followed by a bar).  The importers leave such a contour out
// and name it, so that the job they write opens whole.  `entities`, when
// given, gets appended the entities the job reader makes of the entity
// strings (up to the first one refused), as it reads them back.
std::string job_contour_problem(double area, double lead_x, double lead_y, const std::string& line,
                                std::vector<entity>* entities = nullptr);

// The importers' report of the contours left out by job_contour_problem,
// one name a line (a long list cut short); "" for none.
std::string job_range_report(const std::vector<std::string>& names);

// The name in that report of an outline left out, with the holes it takes
// with it (they are cut with their outline or not at all): "outline" alone,
// or "outline, with its 2 holes: a; b".
std::string job_range_name(const std::string& outline, const std::vector<std::string>& holes);

// The cut side the job file takes for a side word that is none of "OUTSIDE",
// "INSIDE" and "CENTRE": the importers' rule from the sign of the area
// (above 0 OUTSIDE, below 0 INSIDE, else CENTRE).  A known word is kept.
std::string job_cut_side(const std::string& side, double area);

// Reads a job file.  The result's `loaded` flag tells whether the file began
// with the magic line (after a UTF-8 byte order mark, if any); a file that
// cannot be opened, is empty or lacks the
// magic line gives an empty drawing with `loaded` false.
//
// A broken file never stops the reader: a polyline whose data line has
// fewer than 11 items or something other than a plain number within the
// limits where one belongs, whose entity lines the reader refuses
// (job_entity_problem), a polyline or part never closed (a file cut short),
// or an "ENDPOLYLINE" without its own "BEGINPOLYLINE" in the same part,
// spoils its part, which is left out whole (a part missing one of its
// contours would be cut in the wrong shape); every sound part is kept.  A
// lead index that names no entity of its polyline becomes 0; an unknown cut
// side is taken from the area (job_cut_side).  Blank lines are passed over;
// a carriage return inside a line is read as the blank the writer makes of
// it.  Each repair, omission or doubtful line is described in `notes` (when
// given), one text a problem, with its line number; `left_out` (when given)
// gets one short description a part left out, for the question before the
// job is written over its file.
drawing readfile(const std::string& path, std::vector<std::string>* notes = nullptr,
                 std::vector<std::string>* left_out = nullptr);

// Why readfile gives no job for `path` (its `loaded` flag false), for the
// user: the file is missing, a folder, unreadable or empty, its lines end in
// carriage returns alone, or its first line is not the magic line.  "" when
// the file begins with the magic line.
std::string job_not_read_reason(const std::string& path);

// The same from a stream opened in binary mode.
drawing read_job_stream(std::istream& in, std::vector<std::string>* notes = nullptr,
                        std::vector<std::string>* left_out = nullptr);
