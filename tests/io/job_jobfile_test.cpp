// The job file: byte-for-byte round trips, the number forms of the data
// line, the magic line, the block rules, and broken files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "jobfile.h"
#include "numtext.h"
#include "platform.h"
#include "strutil.h"
#include "testutil.h"

namespace {

// A job as the importers, the part designer and the program itself write
// them: entity strings in several number forms, every cut side, a hole
// before its outside contour, data lines in the general form, empty text
// lines, and a part without polylines.
const char* const GOLDEN =
    "TAVRO\n"
    "BEGINPART\n"
    "PART_DATA\n"
    "BEGINPOLYLINE\n"
    "POLYLINE_DATA\n"
    "-78.5398 INSIDE 25 15 25 15 25 15 25 15 0\n"
    "20 15 0 5 0.00 + K\n"
    "ENDPOLYLINE\n"
    "BEGINPOLYLINE\n"
    "POLYLINE_DATA\n"
    "1200 OUTSIDE 20 0 20 0 20 0 20 0 3\n"
    "0.000000 0.000000 0.000000 0.000000 30.000000 0.000000 D\n"
    "0.000000 30.000000 0.000000 40.000000 30.000000 0.000000 D\n"
    "40.000000 30.000000 0.000000 40.000000 0.000000 0.000000 D\n"
    "40 0 0 0 0 0 D\n"
    "ENDPOLYLINE\n"
    "ENDPART\n"
    "BEGINPART\n"
    "\n"
    "BEGINPOLYLINE\n"
    "\n"
    "0.075 CENTRE 1.23457e+06 -0 1e-05 12.5 -3.25 1234.57 0 0 1\n"
    "10 10 0 5 180 90 - 5 10 10 15 A\n"
    "10.000000 15.000000 0.000000 20.000000 15.000000 0.000000 D\n"
    "ENDPOLYLINE\n"
    "ENDPART\n"
    "BEGINPART\n"
    "Nothing here\n"
    "ENDPART\n";

// Puts a carriage return before every newline, so a text that already holds "\r\n" would come out
// with "\r\r\n".
std::string with_crlf(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Every call overwrites the same in.jb in the current folder; notes may be null and is passed
// straight on to readfile.
drawing read_text(const std::string& text, std::vector<std::string>* notes = nullptr) {
  testutil::write_file("in.jb", text);
  return readfile("in.jb", notes);
}

// Damaged jobs made from GOLDEN by a seeded sequence of line edits (lines
// left out, doubled, keywords and stray lines put in, characters changed),
// and a digest of everything the reader gives back for one of them: every
// stored field, the notes, the parts left out and the text it would write.
std::vector<std::string> damaged_jobs(int count) {
  // Every index drawn below starts at 1, so the TAVRO line at index 0 is never erased, doubled or
  // changed, and stays first in every damaged job.
  std::vector<std::string> base = split(GOLDEN, '\n');
  const char* const extra[] = {"ENDPART", "BEGINPART", "ENDPOLYLINE", "BEGINPOLYLINE", "", "1 2 3 4 5 6 D",
                               "1 2 0 3 4 + K", "x y z", "0 0 0 1 0 0 0 D", "5 5 0 2 0 90 + 1 2 3 4 A",
                               "1 OUTSIDE 0 0 0 0 0 0 0 0 0 0", "1 FOO 0 0 0 0 0 0 0 0 7", "1e999 0 0 1 0 0 D",
                               "-1 OUTSIDE 0 0 0 0 0 0 0 0 -3", "0 0 0 1 0 0 D\r"};
  // The characters one edit can put in place of another; sizeof minus 1 leaves out the terminating
  // null.
  const char changes[] = " x.-|\r9";
  // The seed is fixed, and the standard defines the mt19937 sequence, so the 400 jobs come out the
  // same on every run and platform, as the stored digests need.
  std::mt19937 rng(2026);
  auto below = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::vector<std::string> jobs;
  for (int k = 0; k < count; ++k) {
    std::vector<std::string> lines = base;
    // Between 1 and 6 edits per job.
    const std::size_t edits = 1 + below(6);
    for (std::size_t e = 0; e < edits; ++e) {
      // op weighs the edits 3 erase, 3 double, 2 insert an extra line, 2 change one character; i
      // picks the line the edit acts on.
      const std::size_t op = below(10), i = 1 + below(lines.size() - 1);
      if (op < 3) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      } else if (op < 6) {
        // The line that is copied is drawn separately from the place it is put, so a line can be
        // doubled far from where it stands.
        const std::string copy = lines[1 + below(lines.size() - 1)];
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), copy);
      } else if (op < 8) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), extra[below(sizeof extra / sizeof extra[0])]);
      } else if (!lines[i].empty()) {
        lines[i][below(lines[i].size())] = changes[below(sizeof changes - 1)];
      }
    }
    std::string job;
    // Every line gets its newline back, so each job ends with one.
    for (const std::string& l : lines) job += l + "\n";
    jobs.push_back(job);
  }
  return jobs;
}

// Reads the job from memory with read_job_stream, so no file is written, then turns everything
// read into one text and hashes it; any difference in that text changes the digest.
std::uint64_t read_digest(const std::string& text) {
  std::vector<std::string> notes, left_out;
  std::istringstream in(text);
  const drawing d = read_job_stream(in, &notes, &left_out);
  // Seventeen significant digits, so a change in the last bit of any stored double shows in the
  // digest.
  auto g = [](double v) { return numtext::general(v, 17); };
  // The first line is the loaded flag as 0 or 1.
  std::string out = std::to_string(d.loaded) + "\n";
  for (const std::string& n : notes) out += "N " + n + "\n";
  for (const std::string& n : left_out) out += "L " + n + "\n";
  for (const part& p : d.parts) {
    out += "P " + p.text + "\n";
    for (const polyline& pl : p.polylines) {
      out += "PL " + pl.label + "|" + pl.cut_type + " " + std::to_string(pl.lead_index);
      // The fields and their order are fixed: adding, removing or reordering one changes every
      // stored digest.
      for (double v : {pl.area, pl.p1x, pl.p1y, pl.p2x, pl.p2y, pl.p3x, pl.p3y, pl.lead_x, pl.lead_y}) out += " " + g(v);
      out += "\n";
      for (const entity& e : pl.entities) {
        out += "E " + e.text + "|" + e.type + "|" + e.dir + "|" + e.broken;
        for (double v : {e.sx, e.sy, e.ex, e.ey, e.z1, e.z2, e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.a0, e.r, e.a1,
                         e.a2, e.corner_angle})
          out += " " + g(v);
        out += "\n";
      }
    }
  }
  // The text the writer would make is hashed too, so a change in writing shows as well as a change
  // in reading.
  out += job_file_text(d);
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : out) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The text line of each part in file order; the tests name parts by it.
std::vector<std::string> part_texts(const drawing& d) {
  std::vector<std::string> t;
  for (const part& p : d.parts) t.push_back(p.text);
  return t;
}

}  // namespace

TEST(JobFile, GoldenJobReadsAndWritesBackByteForByte) {
  // Both the LF and the CRLF input must write back exactly GOLDEN, so the CR is dropped on reading
  // and the writer ends lines with "\n" alone.
  for (const std::string& input : {std::string(GOLDEN), with_crlf(GOLDEN)}) {
    drawing d = read_text(input);
    ASSERT_TRUE(d.loaded);
    // The saved file and job_file_text are checked to be the same text.
    ASSERT_TRUE(save2tavro(d, "out.jb"));
    EXPECT_EQ(testutil::read_file("out.jb"), GOLDEN);
    EXPECT_EQ(job_file_text(d), GOLDEN);
  }
}

TEST(JobFile, ReaderFillsEveryStoredField) {
  drawing d = read_text(GOLDEN);
  ASSERT_EQ(d.parts.size(), 3u);
  const part& a = d.parts[0];
  EXPECT_EQ(a.text, "PART_DATA");
  ASSERT_EQ(a.polylines.size(), 2u);
  const polyline& hole = a.polylines[0];
  EXPECT_EQ(hole.cut_type, "INSIDE");
  EXPECT_EQ(hole.label, "POLYLINE_DATA");
  EXPECT_DOUBLE_EQ(hole.area, -78.5398);
  ASSERT_EQ(hole.entities.size(), 1u);
  EXPECT_EQ(hole.entities[0].type, "K");
  EXPECT_DOUBLE_EQ(hole.entities[0].r, 5);
  EXPECT_EQ(hole.entities[0].text, "20 15 0 5 0.00 + K");
  const polyline& out = a.polylines[1];
  EXPECT_EQ(out.cut_type, "OUTSIDE");
  // The last data item is the lead index, 3 in "1200 OUTSIDE 20 0 20 0 20 0 20 0 3", and the ninth
  // item, 20, is lead_x.
  EXPECT_EQ(out.lead_index, 3u);
  EXPECT_DOUBLE_EQ(out.lead_x, 20);
  EXPECT_EQ(out.entities.size(), 4u);

  // Data items in order are area, cut side, p1x p1y, p2x p2y, p3x p3y, lead_x lead_y and lead
  // index: "1.23457e+06" reads as 1234570, "-0" keeps its sign bit, and the last item gives lead
  // index 1.
  const polyline& c = d.parts[1].polylines[0];
  // The empty line after BEGINPART is that part's text, and the empty line after BEGINPOLYLINE is
  // its label.
  EXPECT_EQ(d.parts[1].text, "");
  EXPECT_EQ(c.label, "");
  EXPECT_DOUBLE_EQ(c.p1x, 1234570);
  EXPECT_TRUE(std::signbit(c.p1y));
  EXPECT_DOUBLE_EQ(c.p2x, 1e-05);
  EXPECT_DOUBLE_EQ(c.p3y, 1234.57);
  EXPECT_EQ(c.lead_index, 1u);
  EXPECT_EQ(c.entities[0].type, "A");
  EXPECT_EQ(c.entities[0].dir, "-");

  // A part of text alone, with no polylines, is still kept.
  EXPECT_EQ(d.parts[2].text, "Nothing here");
  EXPECT_TRUE(d.parts[2].polylines.empty());
}

// Each value is written in the general form with six significant digits: 1234.5678 as 1234.57,
// 0.000012345 as 1.2345e-05, 1234567 as 1.23457e+06, and -0.0 as -0.
TEST(JobFile, DataLineNumbersInTheGeneralFormOfSixDigits) {
  drawing d;
  part p;
  polyline pl;
  pl.cut_type = "OUTSIDE";
  pl.label = "L";
  pl.area = 1234.5678;
  pl.p1x = 0.000012345;
  pl.p1y = -0.0;
  pl.p2x = 1234567.0;
  pl.p2y = 0.075;
  pl.p3x = 12.5;
  pl.p3y = 1e-5;
  pl.lead_x = 1234.5678;
  pl.lead_y = 0.000012345;
  pl.append(convert_from_string("0 0 0 1 0 0 D"));
  p.append(pl);
  d.append(p);
  ASSERT_TRUE(save2tavro(d, "n.jb"));
  // The part's text was never set, so its line is empty; the lead index of a fresh polyline is
  // written as 0.
  EXPECT_EQ(testutil::read_file("n.jb"),
            "TAVRO\nBEGINPART\n\nBEGINPOLYLINE\nL\n"
            "1234.57 OUTSIDE 1.2345e-05 -0 1.23457e+06 0.075 12.5 1e-05 1234.57 1.2345e-05 0\n"
            "0 0 0 1 0 0 D\nENDPOLYLINE\nENDPART\n");
  drawing back = readfile("n.jb");
  // Read back, lead_x is the rounded 1234.57 and not the 1234.5678 set, since the file keeps only
  // six digits.
  EXPECT_DOUBLE_EQ(back.parts[0].polylines[0].lead_x, 1234.57);
  EXPECT_DOUBLE_EQ(back.parts[0].polylines[0].lead_y, 1.2345e-05);
}

TEST(JobFile, TheMagicLineDecidesWhetherAFileLoads) {
  struct Case {
    const char* text;
    bool loaded;
  };
  const Case cases[] = {
      {"TAVRO\n", true},   {"TAVRO", true},          {"TAVRO\r\n", true},
      {"TAVRO \n", false}, {"tavro\n", false},       {"", false},
      {"\nTAVRO\n", false}, {"BEGINPART\nx\nENDPART\n", false},
      {"\xEF\xBB\xBFTAVRO\n", true},  {"TAVRO\rBEGINPART\rx\rENDPART\r", false},
      {"\xEF\xBB\xBF\xEF\xBB\xBFTAVRO\n", false},
  };
  for (const Case& c : cases) {
    drawing d = read_text(c.text);
    EXPECT_EQ(d.loaded, c.loaded) << c.text;
    // Whether or not the magic line loads, none of these texts holds a whole part.
    EXPECT_TRUE(d.parts.empty()) << c.text;
  }
  EXPECT_FALSE(readfile("no_such_file.jb").loaded);
  // A folder with a job's name does not load.
  platform::make_dirs("folder.jb");
  EXPECT_FALSE(readfile("folder.jb").loaded);
}

TEST(JobFile, BlockRulesOfTheReader) {
  // Two ENDPART lines append two copies; entity lines between blocks are
  // dropped by the next BEGINPOLYLINE; keywords with a blank are no keywords.
  const std::string text =
      "TAVRO\nBEGINPART\nP\nBEGINPOLYLINE\nL\n1 OUTSIDE 0 0 0 0 0 0 0 0 0\n0 0 0 1 0 0 D\nENDPOLYLINE\n"
      "5 5 0 6 6 0 D\n"
      "BEGINPOLYLINE\nM\n2 INSIDE 0 0 0 0 0 0 0 0 0\n1 0 0 2 0 0 D\nENDPOLYLINE\nENDPART\nENDPART\n";
  // The loose "5 5 0 6 6 0 D" lies between two polylines, and the text ends in two ENDPART lines.
  drawing d = read_text(text);
  ASSERT_EQ(d.parts.size(), 2u);
  ASSERT_EQ(d.parts[1].polylines.size(), 2u);
  // The loose line is not added to the second polyline, which holds only its own entity and keeps
  // its label M.
  EXPECT_EQ(d.parts[0].polylines[1].entities.size(), 1u);
  EXPECT_EQ(d.parts[0].polylines[1].label, "M");
  EXPECT_FALSE(d.parts[0].selected);
  EXPECT_TRUE(d.parts[1].selected);  // the copy on top is shown selected
  // A contour after an ENDPART, closed by an ENDPART without a BEGINPART,
  // is a part whose BEGINPART line is damaged: it is left out (and counted
  // for the guard), and the part before is not taken again.
  std::vector<std::string> notes, left_out;
  // The text without its last ENDPART, then a contour and an ENDPART: that ENDPART now closes the
  // loose contour, so P is not copied.
  testutil::write_file("more.jb", text.substr(0, text.size() - std::string("ENDPART\n").size()) +
                                      "BEGINPOLYLINE\nN\n3 INSIDE 0 0 0 0 0 0 0 0 0\n4 0 0 5 0 0 D\nENDPOLYLINE\nENDPART\n");
  drawing more = readfile("more.jb", &notes, &left_out);
  // Only P, with its two polylines, comes out of more.jb.
  ASSERT_EQ(more.parts.size(), 1u);
  EXPECT_EQ(more.parts[0].polylines.size(), 2u);
  EXPECT_FALSE(notes.empty());
  ASSERT_EQ(left_out.size(), 1u);
  EXPECT_NE(left_out[0].find("BEGINPART line damaged"), std::string::npos) << left_out[0];
  // A block opened but never closed adds nothing.
  drawing open = read_text("TAVRO\nBEGINPART\nP\nBEGINPOLYLINE\nL\n1 OUTSIDE 0 0 0 0 0 0 0 0 0\n");
  EXPECT_TRUE(open.loaded);
  EXPECT_TRUE(open.parts.empty());
}

TEST(JobFile, BrokenFilesLoadEverySoundPartAndNeverFail) {
  const std::string good1 = "BEGINPART\ngood1\nBEGINPOLYLINE\nL\n1 OUTSIDE 0 0 0 0 0 0 0 0 0\n0 0 0 1 0 0 D\nENDPOLYLINE\nENDPART\n";
  const std::string good2 = "BEGINPART\ngood2\nBEGINPOLYLINE\nL\n1 OUTSIDE 0 0 0 0 0 0 0 0 0\n0 0 0 1 0 0 D\nENDPOLYLINE\nENDPART\n";
  // Builds a part named "bad" holding one polyline with the given data line and entity lines.
  auto bad = [](const std::string& data, const std::string& ents) {
    return "BEGINPART\nbad\nBEGINPOLYLINE\nL\n" + data + "\n" + ents + "ENDPOLYLINE\nENDPART\n";
  };
  const std::string ok_ent = "0 0 0 1 0 0 D\n";
  struct Case {
    const char* what;
    std::string middle;
    std::vector<std::string> kept;
    bool noted;  // the reader tells what it left out or repaired
  };
  // Each case sits between good1 and good2: a part whose data line or entity line cannot be read
  // is dropped whole while the parts around it stay. A lead index that is negative, past the end
  // or too large for any integer is repaired instead, and the part is kept.
  const Case cases[] = {
      {"too few items", bad("1 OUTSIDE 0 0 0 0 0 0 0", ok_ent), {"good1", "good2"}, true},
      {"empty data line", bad("", ok_ent), {"good1", "good2"}, true},
      {"doubled blank", bad("1  OUTSIDE 0 0 0 0 0 0 0 0", ok_ent), {"good1", "good2"}, true},
      {"text for the area", bad("abc OUTSIDE 0 0 0 0 0 0 0 0 0", ok_ent), {"good1", "good2"}, true},
      {"text for a lead coordinate", bad("1 OUTSIDE 0 0 0 0 0 0 x 0 0", ok_ent), {"good1", "good2"}, true},
      {"not a finite number", bad("nan OUTSIDE 0 0 0 0 0 0 inf 0 0", ok_ent), {"good1", "good2"}, true},
      {"out of range", bad("1e999 OUTSIDE 0 0 0 0 0 0 0 0 0", ok_ent), {"good1", "good2"}, true},
      {"text for the lead index", bad("1 OUTSIDE 0 0 0 0 0 0 0 0 x", ok_ent), {"good1", "good2"}, true},
      {"no entity string", bad("1 OUTSIDE 0 0 0 0 0 0 0 0 0", "1 2 D\n"), {"good1", "good2"}, true},
      {"garbage entity", bad("1 OUTSIDE 0 0 0 0 0 0 0 0 0", "hello\n"), {"good1", "good2"}, true},
      {"ENDPOLYLINE first", "BEGINPART\nbad\nENDPOLYLINE\nENDPART\n", {"good1", "good2"}, true},
      // Repairs keep the part.
      {"negative lead index", bad("1 OUTSIDE 0 0 0 0 0 0 0 0 -1", ok_ent), {"good1", "bad", "good2"}, true},
      {"lead index past the end", bad("1 OUTSIDE 0 0 0 0 0 0 0 0 7", ok_ent), {"good1", "bad", "good2"}, true},
      {"huge lead index", bad("1 OUTSIDE 0 0 0 0 0 0 0 0 99999999999999999999", ok_ent), {"good1", "bad", "good2"}, true},
      {"blank entity line", bad("1 OUTSIDE 0 0 0 0 0 0 0 0 0", "\n" + ok_ent), {"good1", "bad", "good2"}, false},
      {"part without polylines", "BEGINPART\nbad\nENDPART\n", {"good1", "bad", "good2"}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> notes;
    drawing d = read_text("TAVRO\n" + good1 + c.middle + good2, &notes);
    EXPECT_TRUE(d.loaded) << c.what;
    EXPECT_EQ(part_texts(d), c.kept) << c.what;
    for (const part& p : d.parts)
      for (const polyline& pl : p.polylines) {
        // max with 1 lets a polyline with no entities keep lead index 0; every other lead index
        // must name one of its entities.
        EXPECT_LT(pl.lead_index, std::max<std::size_t>(pl.entities.size(), 1)) << c.what;
        // No NaN or infinity may reach a stored area or lead point, whatever the case.
        EXPECT_TRUE(std::isfinite(pl.area) && std::isfinite(pl.lead_x)) << c.what;
      }
    // Only a blank entity line and a part without polylines are taken without any note.
    EXPECT_EQ(!notes.empty(), c.noted) << c.what;
  }
  // A file that stops right after a keyword.
  for (const char* cut : {"TAVRO\nBEGINPART", "TAVRO\nBEGINPART\nP\nBEGINPOLYLINE", "TAVRO\nBEGINPOLYLINE\nL",
                          "TAVRO\nENDPOLYLINE\nENDPART\n"}) {
    // Files that stop right after a keyword still load, whatever part they hold.
    drawing d = read_text(cut);
    EXPECT_TRUE(d.loaded) << cut;
  }
}

TEST(JobFile, WriterNeverLeavesAHalfJobOrABrokenLine) {
  drawing d = read_text(GOLDEN);
  // A missing folder and an empty path both fail.
  EXPECT_FALSE(save2tavro(d, "no/such/folder/x.jb"));
  EXPECT_FALSE(save2tavro(d, ""));
  // A target that cannot be replaced is reported and left as it was.
  platform::make_dirs("taken.jb");
  EXPECT_FALSE(save2tavro(d, "taken.jb"));
  EXPECT_TRUE(platform::folder_exists("taken.jb"));
  testutil::write_file("old.jb", "TAVRO\n");
  // An existing job file is replaced whole by the new text.
  ASSERT_TRUE(save2tavro(d, "old.jb"));
  EXPECT_EQ(testutil::read_file("old.jb"), GOLDEN);
  std::vector<platform::DirEntry> left = platform::list_folder(".");
  // None of these saves, failed or not, leaves a file with ".tmp" in its name in the current
  // folder.
  for (const auto& e : left) EXPECT_EQ(e.name.find(".tmp"), std::string::npos) << e.name;

  // A line break inside a free text line, and a number that is no number,
  // would make a file that reads back differently: they are written safely.
  d.parts[0].text = "two\nlines";
  d.parts[0].polylines[0].label = "a\r\nb";
  d.parts[0].polylines[0].area = std::nan("");
  d.parts[0].polylines[0].lead_y = INFINITY;
  ASSERT_TRUE(save2tavro(d, "safe.jb"));
  std::vector<std::string> notes;
  drawing back = readfile("safe.jb", &notes);
  // The safely written file reads back without a note.
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(back.parts.size(), 3u);
  EXPECT_EQ(back.parts[0].text, "two lines");
  EXPECT_EQ(back.parts[0].polylines[0].label, "a  b");
  EXPECT_DOUBLE_EQ(back.parts[0].polylines[0].area, 0);
  EXPECT_DOUBLE_EQ(back.parts[0].polylines[0].lead_y, 0);
}

namespace {

const std::string GOOD1 =
    "BEGINPART\ngood1\nBEGINPOLYLINE\nL\n1 OUTSIDE 0 0 0 0 0 0 0 0 0\n0 0 0 1 0 0 D\nENDPOLYLINE\nENDPART\n";
const std::string GOOD2 =
    "BEGINPART\ngood2\nBEGINPOLYLINE\nL\n1 OUTSIDE 0 0 0 0 0 0 0 0 0\n0 0 0 1 0 0 D\nENDPOLYLINE\nENDPART\n";

// A part "bad" at line 10 (after the magic line and GOOD1) with one polyline
// of the given data line and entity lines; `close` ends the blocks.
std::string part_at_10(const std::string& data, const std::string& ents, bool close = true) {
  // Its lines fall at fixed numbers: 10 BEGINPART, 11 the text "bad", 12 BEGINPOLYLINE, 13 the
  // label, 14 the data line, 15 the first entity line; the expected note lines rely on them.
  return "BEGINPART\nbad\nBEGINPOLYLINE\nL\n" + data + "\n" + ents + (close ? "ENDPOLYLINE\nENDPART\n" : "");
}

bool has_note(const std::vector<std::string>& notes, const std::string& start, const std::string& word) {
  for (const std::string& n : notes)
    if (n.compare(0, start.size(), start) == 0 && n.find(word) != std::string::npos) return true;
  return false;
}

// One note per line, for the failure messages.
std::string all_notes(const std::vector<std::string>& notes) {
  std::string s;
  for (const std::string& n : notes) s += n + "\n";
  return s;
}

}  // namespace

TEST(JobFile, DamagedFilesGetALineNumberedNoteForEveryItemLeftOutOrDoubted) {
  const std::string ok_data = "1 OUTSIDE 0 0 0 0 0 0 0 0 0";
  const std::string ok_ent = "0 0 0 1 0 0 D\n";
  struct Case {
    const char* what;
    std::string middle;  // between GOOD1 and GOOD2 (or the file's end)
    bool ends_file;      // the middle is the end of the file
    std::vector<std::string> kept;
    const char* note_line;  // the note starts so
    const char* note_word;  // and names this
    std::size_t left_out;
  };
  // both is good1 and good2 alone, when the middle part is left out; all keeps bad between them,
  // when it is repaired.
  const std::vector<std::string> both = {"good1", "good2"}, all = {"good1", "bad", "good2"};
  const Case cases[] = {
      // A file cut short (a copy not finished, a full disk).
      {"cut short inside a polyline", part_at_10(ok_data, ok_ent, false), true, {"good1"}, "line 10:", "file ends", 1},
      {"cut short after a polyline", part_at_10(ok_data, ok_ent, false) + "ENDPOLYLINE\n", true, {"good1"},
       "line 10:", "file ends", 1},
      {"cut short after BEGINPART", "BEGINPART\n", true, {"good1"}, "line 10:", "file ends", 1},
      {"part never closed", part_at_10(ok_data, ok_ent, false) + "ENDPOLYLINE\n", false, {"good1", "good2"},
       "line 10:", "no ENDPART", 1},
      {"polyline never closed", part_at_10(ok_data, ok_ent, false) + "ENDPART\n", false, both, "line 12:",
       "no ENDPOLYLINE", 1},
      {"polyline never closed before the next", part_at_10(ok_data, ok_ent, false) + "BEGINPOLYLINE\nM\n" +
           ok_data + "\n" + ok_ent + "ENDPOLYLINE\nENDPART\n", false, both, "line 12:", "no ENDPOLYLINE", 1},
      // Entity lines the reader refuses.
      {"circle of radius -5", part_at_10(ok_data, "20 15 0 -5 0 + K\n"), false, both, "line 15:", "radius", 1},
      {"arc of radius 0", part_at_10(ok_data, "0 0 0 0 0 90 + 0 0 0 0 A\n"), false, both, "line 15:", "radius", 1},
      {"comma decimal", part_at_10(ok_data, "0 0 0 1,5 0 0 D\n"), false, both, "line 15:",
       "item 4 of the entity is not a number: \"1,5\"", 1},  // items counted from 1
      {"huge number", part_at_10(ok_data, "0 0 0 1e308 0 0 D\n"), false, both, "line 15:", "out of range", 1},
      {"number beyond double", part_at_10(ok_data, "0 0 0 1e999 0 0 D\n"), false, both, "line 15:", "not a number",
       1},
      {"direction word", part_at_10(ok_data, "20 15 0 5 0 x K\n"), false, both, "line 15:", "direction", 1},
      {"trailing text", part_at_10(ok_data, "0 0 0 1 0 0 D extra\n"), false, both, "line 15:", "not an entity", 1},
      {"blank and CR inside", part_at_10(ok_data, "0 0 0 1\r 0 0 D\n"), false, both, "line 15:", "not an entity",
       1},
      // Data lines.
      {"comma decimal in the data line", part_at_10("1,5 OUTSIDE 0 0 0 0 0 0 0 0 0", ok_ent), false, both,
       "line 14:", "item 1 of the polyline data line is not a number: \"1,5\"", 1},
      {"huge lead point", part_at_10("1 OUTSIDE 0 0 0 0 0 0 1e308 0 0", ok_ent), false, both, "line 14:",
       "out of range", 1},
      {"comma lead index", part_at_10("1 OUTSIDE 0 0 0 0 0 0 0 0 1,5", ok_ent), false, both, "line 14:",
       "lead index", 1},
      // Repairs keep the part.
      {"cut side SIDEWAYS", part_at_10("1 SIDEWAYS 0 0 0 0 0 0 0 0 0", ok_ent), false, all, "line 14:", "SIDEWAYS",
       0},
      {"too many data items", part_at_10(ok_data + " 7", ok_ent), false, all, "line 14:", "12 items", 0},
      {"line between polyline blocks", part_at_10(ok_data, ok_ent, false) + "ENDPOLYLINE\n5 5 0 6 6 0 D\nENDPART\n",
       false, all, "line 17:", "outside any polyline", 0},
      {"second ENDPART", part_at_10(ok_data, ok_ent) + "ENDPART\n", false, {"good1", "bad", "bad", "good2"},
       "line 18:", "once more", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> notes, left_out;
    // With ends_file the text stops inside the middle part and GOOD2 is not added, so only good1
    // can be kept.
    const std::string text = "TAVRO\n" + GOOD1 + c.middle + (c.ends_file ? "" : GOOD2);
    testutil::write_file("in.jb", text);
    drawing d = readfile("in.jb", &notes, &left_out);
    EXPECT_TRUE(d.loaded) << c.what;
    EXPECT_EQ(part_texts(d), c.kept) << c.what;
    EXPECT_TRUE(has_note(notes, c.note_line, c.note_word)) << c.what << "\n" << all_notes(notes);
    // Asserted, so left_out[0] below is never read past the end.
    ASSERT_EQ(left_out.size(), c.left_out) << c.what;
    if (c.left_out) {
      // Named by its number among the file's parts, not by its data line.
      EXPECT_EQ(left_out[0], "part 2, from line 10") << c.what;
    }
  }
  // The side taken for an unknown word follows the sign of the area, as the
  // importers choose it.
  EXPECT_EQ(job_cut_side("SIDEWAYS", 5), "OUTSIDE");
  // An empty word with a negative area gives INSIDE; "outside" in lower case is no known word, so
  // with area 0 it gives CENTRE; a known word stays, whatever the area.
  EXPECT_EQ(job_cut_side("", -5), "INSIDE");
  EXPECT_EQ(job_cut_side("outside", 0), "CENTRE");
  EXPECT_EQ(job_cut_side("INSIDE", 5), "INSIDE");
  // Area -3 with SIDEWAYS: the polyline as read is INSIDE.
  drawing d = read_text("TAVRO\n" + part_at_10("-3 SIDEWAYS 0 0 0 0 0 0 0 0 0", "0 0 0 1 0 0 D\n"));
  ASSERT_EQ(d.parts.size(), 1u);
  EXPECT_EQ(d.parts[0].polylines[0].cut_type, "INSIDE");
}

TEST(JobFile, ANumberIsReadOnlyInThePlainDecimalFormTheWriterUses) {
  // One coordinate of a square's entity line (line 15) or one lead
  // coordinate of its data line (line 14) in each form: the decimal forms
  // read as their number; every other text leaves the part out, with the
  // line and the text named, rather than reading as some other number
  // (0x96 would be 150: the outline then open by 50).
  const std::string ok_data = "1 OUTSIDE 0 0 0 0 0 0 0 0 0";
  struct Case {
    const char* text;
    bool read;
    double value;
  };
  const Case cases[] = {
      {"100.000000", true, 100},  {"100", true, 100},        {"-2.5", true, -2.5},   {"1e-05", true, 1e-05},
      {"2.5E+02", true, 250},     {"0.000000", true, 0},     {"-0", true, 0},        {".5", true, 0.5},
      {"0x96", false, 0},         {"0X96", false, 0},        {"0x1p3", false, 0},    {"1,5", false, 0},
      {"inf", false, 0},          {"-INF", false, 0},        {"nan", false, 0},      {"1_0", false, 0},
      {"100mm", false, 0},        {"1e", false, 0},          {"1e+", false, 0},      {"+-1", false, 0},
      {"1.2.3", false, 0},        {".", false, 0},           {"-", false, 0},        {"\xef\xbc\x91", false, 0},
  };
  for (const Case& c : cases) {
    for (int where = 0; where < 2; ++where) {
      const std::string t = c.text;
      const std::string data = where == 0 ? ok_data : "1 OUTSIDE 0 0 0 0 0 0 " + t + " 0 0";
      // With the text in the data line, the entity is a sound line from 0 to 100, so only the data
      // line can leave the part out.
      const std::string ent = where == 0 ? "0 0 0 " + t + " 0 0 D\n" : "0 0 0 100 0 0 D\n";
      std::vector<std::string> notes, left_out;
      testutil::write_file("num.jb", "TAVRO\n" + GOOD1 + part_at_10(data, ent) + GOOD2);
      drawing d = readfile("num.jb", &notes, &left_out);
      const std::string what = std::string(c.text) + (where == 0 ? " in the entity line" : " in the data line");
      ASSERT_TRUE(d.loaded) << what;
      if (c.read) {
        EXPECT_TRUE(notes.empty()) << what << "\n" << all_notes(notes);
        ASSERT_EQ(part_texts(d), (std::vector<std::string>{"good1", "bad", "good2"})) << what;
        const polyline& pl = d.parts[1].polylines[0];
        ASSERT_EQ(pl.entities.size(), 1u) << what;
        // Compared exactly: each accepted text must read as its value itself, and "-0" compares
        // equal to 0.
        EXPECT_EQ(where == 0 ? pl.entities[0].x2 : pl.lead_x, c.value) << what;
      } else {
        EXPECT_EQ(part_texts(d), (std::vector<std::string>{"good1", "good2"})) << what;
        // The note must quote the text as it was found, in double quotes, on the line that holds
        // it.
        EXPECT_TRUE(has_note(notes, where == 0 ? "line 15:" : "line 14:", "\"" + t + "\""))
            << what << "\n" << all_notes(notes);
        EXPECT_EQ(left_out.size(), 1u) << what;
      }
    }
  }
}

TEST(JobFile, ACarriageReturnInsideALineReadsAsTheBlankTheWriterMakesOfIt) {
  // Read, saved and read again: the same job both times, with no note.
  const std::string text = "TAVRO\nBEGINPART\nP\rQ\nBEGINPOLYLINE\nL\r\n1 OUTSIDE\r0 0 0 0 0 0 0 0 0\n"
                           "0 0 0 1 0 0\rD\n1 0 0 1 1 0 D\nENDPOLYLINE\nENDPART\n";
  std::vector<std::string> notes;
  drawing first = read_text(text, &notes);
  EXPECT_TRUE(notes.empty()) << all_notes(notes);
  ASSERT_EQ(first.parts.size(), 1u);
  EXPECT_EQ(first.parts[0].text, "P Q");
  ASSERT_EQ(first.parts[0].polylines[0].entities.size(), 2u);
  EXPECT_EQ(first.parts[0].polylines[0].entities[0].text, "0 0 0 1 0 0 D");
  ASSERT_TRUE(save2tavro(first, "again.jb"));
  drawing second = readfile("again.jb", &notes);
  EXPECT_TRUE(notes.empty()) << all_notes(notes);
  // Reading the saved file gives the same job as the first reading.
  EXPECT_EQ(job_file_text(second), job_file_text(first));
}

TEST(JobFile, ASaveNeverWritesALineItsNextOpenRefuses) {
  part pt;
  pt.text = "two\nlines";
  polyline pl;
  pl.label = "x\ry";
  pl.cut_type = "";  // never set
  // The reader refuses 1e308 as out of range in a data line, so the writer must not write these
  // values as they are; read back, the area is 0 and the side CENTRE.
  pl.area = 5e300;
  pl.lead_x = 1e308;
  // Lead index 9 lies past the four entities that are written; read back it is 0.
  pl.lead_index = 9;
  // Entity texts that do not read back as written: a line break inside, a
  // doubled blank, a comma decimal; their numbers are sound.
  const char* texts[] = {"0 0 0 1\r 0 0 D", "1 0 0  1 1 0 D", "1 1 0 0,5 1 0 D", "0.5 1 0 0 0 0 D"};
  const double ends[][4] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0.5, 1}, {0.5, 1, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    // make_line gives sound numbers, and the text is then overwritten with a form the reader would
    // refuse.
    entity e = make_line(ends[k][0], ends[k][1], ends[k][2], ends[k][3]);
    e.text = texts[k];
    pl.append(e);
  }
  pl.append(entity());  // no known type: no geometry to keep
  pt.append(pl);
  drawing d;
  d.append(pt);
  ASSERT_TRUE(save2tavro(d, "w.jb"));
  // No written line holds a carriage return.
  for (const std::string& line : split(testutil::read_file("w.jb"), '\n'))
    EXPECT_EQ(line.find('\r'), std::string::npos) << line;
  std::vector<std::string> notes;
  drawing back = readfile("w.jb", &notes);
  EXPECT_TRUE(notes.empty()) << all_notes(notes);
  ASSERT_EQ(back.parts.size(), 1u);
  const polyline& b = back.parts[0].polylines[0];
  EXPECT_EQ(back.parts[0].text, "two lines");
  EXPECT_EQ(b.label, "x y");
  EXPECT_EQ(b.cut_type, "CENTRE");  // the area written as 0
  EXPECT_EQ(b.lead_index, 0u);
  // The untyped entity is not written, so four entities come back.
  ASSERT_EQ(b.entities.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(b.entities[k].x1, ends[k][0]) << k;
    EXPECT_DOUBLE_EQ(b.entities[k].y1, ends[k][1]) << k;
    EXPECT_DOUBLE_EQ(b.entities[k].x2, ends[k][2]) << k;
    EXPECT_DOUBLE_EQ(b.entities[k].y2, ends[k][3]) << k;
    // An empty problem text means each entity line read back is one the reader accepts.
    EXPECT_EQ(job_entity_problem(b.entities[k].text), "") << b.entities[k].text;
  }
}

TEST(JobFile, EveryJobFixtureRoundTripsThroughSaveAndOpenUnchanged) {
  std::vector<std::pair<std::string, std::string>> jobs = {{"golden", GOLDEN}};
  // Only plain files whose names end in ".jb" are taken; folders and names shorter than three
  // characters are passed over.
  for (const platform::DirEntry& e : platform::list_folder(JOB_FIXTURES)) {
    if (e.is_dir || e.name.size() < 3 || e.name.compare(e.name.size() - 3, 3, ".jb") != 0) continue;
    jobs.push_back({e.name, testutil::read_file(std::string(JOB_FIXTURES) + "/" + e.name)});
  }
  // GOLDEN and at least three fixtures.
  ASSERT_GE(jobs.size(), 4u);
  for (const auto& [name, text] : jobs) {
    std::vector<std::string> notes;
    drawing d = read_text(text, &notes);
    EXPECT_TRUE(notes.empty()) << name << "\n" << all_notes(notes);
    ASSERT_TRUE(save2tavro(d, "round.jb")) << name;
    // Each fixture must already be in the writer's exact form: read and saved, it comes back byte
    // for byte.
    EXPECT_EQ(testutil::read_file("round.jb"), text) << name;
    drawing back = readfile("round.jb", &notes);
    EXPECT_TRUE(notes.empty()) << name;
    EXPECT_EQ(job_file_text(back), text) << name;
  }
}

TEST(JobFile, DamagedJobsReadAsBeforeTheReaderWasMadeFaster) {
  // The digests of what the reader gave back for 400 damaged jobs before it
  // was made faster: it must still give back exactly that.  (Taken again
  // when geometry outside any part came to be counted as left out, a stray
  // ENDPART after it to close a damaged part, and a part taken twice to be
  // selected: 106 of the 400 changed, each for one of these reasons.  Taken
  // again when a part left out came to be named by its number in the file:
  // 362 of the 400 changed, in their left-out lines alone.  Taken again
  // when a hexadecimal number came to be refused: job 380, whose entity
  // line reads "0x000000" where "0.000000" was written, now leaves that
  // part out with a note instead of reading the text as 0.  Taken again
  // when the items of a line came to be counted from 1 in the notes: 56 of
  // the 400 changed, each in that number alone.  Taken again when an arc
  // whose radius its ends disagree with came to be read through its ends,
  // and named: jobs 2, 21, 77, 245, 265, 337, 351 and 367 changed, each
  // holding the arc "5 5 0 2 0 90 + 1 2 3 4 A".)
  const std::uint64_t expected[] = {
    0x7b453d0d5ada1b7dull, 0x9fd309eb167a2693ull, 0xe023c69547329671ull,
    0x1ee13b5ec95bbb76ull, 0xbdb9c3389bf49f15ull, 0x01b23f501179d9e0ull,
    0xaf936b410218fb33ull, 0x32d68ef89abbb7d3ull, 0x10b0dddd97c826b5ull,
    0xfc94b73cefa06f86ull, 0x7c082f8613b6b13cull, 0xaa0bfd4d64e692a2ull,
    0x68794ec3bb79aaa1ull, 0xdfe5f59869e80b1full, 0x76f9af971a1c0a21ull,
    0x872611315ce481d9ull, 0xf7aee7e30d49a464ull, 0x0ea4e4eb0e57fa1dull,
    0x446eb65f81dc79d2ull, 0xf01c4931b81d7009ull, 0x453f784e2bc26e03ull,
    0xe024baa3831eaa94ull, 0x01ef4d2779643f57ull, 0x1386e011b4806100ull,
    0xd9e7f045f589e1bdull, 0x954a85484bbdceaaull, 0x46f63b77fa595147ull,
    0xbc4a7f8777b0b597ull, 0xbc5e4ab25e149c06ull, 0xfc7f87f010ac3e9eull,
    0x0ca102429e8389ebull, 0xa6ee6c7ac2ce2208ull, 0xa23daffcfd8854f7ull,
    0x28ae422ce2c7792full, 0xf61778ae1a8030b0ull, 0x1d43073f00b97db1ull,
    0x07fef6ef1f39e4c8ull, 0x80c49509ab6f990cull, 0x6514f263511bfe11ull,
    0xdb4c69700884a00cull, 0x39ceeb4645046976ull, 0xa32d282a452306ceull,
    0xe9d0ead3abe4e826ull, 0xa2fbca619ec051c1ull, 0x06b329ca9693c07dull,
    0xdc6b87d3fc84e6edull, 0x71e831f24baa2e47ull, 0xe7855b38c9f37aafull,
    0x91b0f26203507bfeull, 0xeb512bd30042faafull, 0x4a8fd1b24ca2a50bull,
    0x68674b4dcfc60896ull, 0x2e49e6b489cabe7eull, 0xf71a974d249aa520ull,
    0x0cecf3f3e00f18e4ull, 0xafe5f6f20f494172ull, 0x13564ecc873de9fcull,
    0x31911893320e890aull, 0x48a0692769b16e28ull, 0xeb812a2fc925bd2bull,
    0x40feb1a04f69197full, 0x388c69d964c42240ull, 0x72df887a8e14cfcbull,
    0x61262989b64206fbull, 0x2d7858949cf6f520ull, 0xebf3d48f1114d303ull,
    0x21a476538e9e9955ull, 0x1c47a645a561fb77ull, 0xa9f1881e67450085ull,
    0x0ca102429e8389ebull, 0x4effa8587f2342caull, 0xd001e6c4c244e88aull,
    0x33ec149f1a753347ull, 0x4f665776af417bccull, 0xe30f608edc121e23ull,
    0x518e36c12b90f968ull, 0xb9979081a82acf0eull, 0x74939de45803d9d1ull,
    0x5c801d9e578873b0ull, 0xc127b8b06770fbe7ull, 0x284c78eb7708c5b1ull,
    0xd9cd0a11987b6f56ull, 0xf794cee7601528fdull, 0x0f51c9e897d36c6dull,
    0xfdb9c8d721736aa3ull, 0x96288bcb0001d53dull, 0xd00bea1636b5f5b5ull,
    0xb3e31b02c8e8c84aull, 0xea1585a1fc4c1b34ull, 0x8a141a02bd883471ull,
    0xe7876e8fbde759ceull, 0x753826e2bfbb35b6ull, 0x96fe4b5b89af8b92ull,
    0x4a3583d7f97436ecull, 0x18879f74fa91da7bull, 0x04dbae5f22197769ull,
    0x6973c4d07cdb45fcull, 0xeead21436b18408dull, 0x3a08e6d8a0620941ull,
    0xbbc01b9c744c3f36ull, 0xc3c131fcac59a56eull, 0x487ed80404eb5ca9ull,
    0xf75f562f9541195eull, 0x36b7691be4d4d3caull, 0xac70fbda67265dfeull,
    0x4d148176d197975eull, 0xa94aad8047faa19full, 0xa670cbceb9910d94ull,
    0x687c3c00274e5754ull, 0x4360bdd231f3e9f9ull, 0xd800983eb276072bull,
    0xc1342798b30ccf39ull, 0x5ce54aa4668353a1ull, 0xf55f83e83e432e4full,
    0xab37beae58951db0ull, 0x03f09653035bf0afull, 0x2fc21b94d6b2ada0ull,
    0x9d4330f0c12bc244ull, 0x13564ecc873de9fcull, 0xb018c68075cfdba6ull,
    0x3ff6d7b910495c18ull, 0x3b91174bb5f5db39ull, 0x72e261aab2662ea9ull,
    0x65b481131a2fb77bull, 0xcac53a35eed86dbcull, 0xef32d7cf22f7ec3full,
    0x90e60365cc4c1c77ull, 0xdd576a4efd2b15c4ull, 0xb9979081a82acf0eull,
    0x3fd2b53efb0d6772ull, 0x80e0cf0624edd543ull, 0x07a0c07156e67a0bull,
    0x588afb8861d51907ull, 0x15f3fbbf027d0832ull, 0x599a8ff4ff57e57cull,
    0x36e3067758f6e9edull, 0xde3505f5d27eb1ceull, 0x303ac588548ded74ull,
    0x7f91c84c810e9bc1ull, 0xb6f0ae82d525f30bull, 0x5f697a9e42b1bd50ull,
    0x2fb483759a961ad6ull, 0x23a0b3e2988b508dull, 0xc3c131fcac59a56eull,
    0xd85754a829cb53c9ull, 0xda4c68f29565ee1aull, 0xf4263c9aa3ba10baull,
    0xdc3bee80d857c80dull, 0x5a023b9225d19637ull, 0xec8905356d70c3a8ull,
    0xde3cda5a7d3d626full, 0x5f847ddc638a2991ull, 0x64259a58513a1906ull,
    0x648f710f1c99966full, 0x641a835cbacbc28dull, 0x2dd5ddaf593f8f3dull,
    0xde3c3caf69c4faeaull, 0xfad4d0c6c4da4c99ull, 0xc6b3d7f0c2967079ull,
    0x15844dd257fba285ull, 0xa0d2e6f5b50f1a15ull, 0xae94940b359ccf23ull,
    0x2f8a0e4e614017d7ull, 0xfcdebe66827fa719ull, 0x444a79e62be87257ull,
    0x48d8acd71a1e19c8ull, 0xa32d282a452306ceull, 0x8a4851465ac8cc6eull,
    0x7457fa80428fdd66ull, 0xa52d91ce6ac2682full, 0x748a5071a5774caaull,
    0xf418d778f4fd6d4cull, 0x6ed787c53b8d4a32ull, 0x83842bfea5c188fdull,
    0x243994368f8cabd2ull, 0x99cea736311e120bull, 0x57cc62682cf4ac9eull,
    0xa9e5d7b264300c4bull, 0x5a7c5f8a8fe7e25eull, 0xde39796ee507dc99ull,
    0xbadb0c5738f5ddabull, 0x3e2eb5f5c88982e8ull, 0x6b81d4b41f99b932ull,
    0xcb122f941bb78488ull, 0xd74df123df68e365ull, 0x1fe93d1a4c04768bull,
    0xe8c1d369d9f3b21dull, 0xfd7c58b3587b0281ull, 0x3e3bd46c3797df09ull,
    0xa7b97fbcb4d665ebull, 0xdc602edd3b3ada1cull, 0x264966f3c870b7f7ull,
    0x77f26d18c8a1386full, 0x15ed927e86865332ull, 0x9a5cd3af1be3461aull,
    0xb6eee7c9f8c8a3a4ull, 0x5e5e790f3c1d6717ull, 0x7e4648fb97418495ull,
    0xa6f92c3d447f8c23ull, 0x733bea3f38f42c22ull, 0x2a5082053867cacaull,
    0x07b1608aebc82712ull, 0x05602e109de523a3ull, 0xbe4413d3d77f2f98ull,
    0xbe42323686a84391ull, 0x6702fa8937b3fa33ull, 0x0d761f3c43f437fbull,
    0x06a8a1100e61577bull, 0x19eac7759d2dde26ull, 0x63daaefa62e49d3aull,
    0x9b7447181b40b1f9ull, 0x169b9958bf19bf06ull, 0x793c2da85d62d32aull,
    0xe1ea417263f06efcull, 0xcb1248178fa656a9ull, 0x71e716f1c3b542feull,
    0x5d02a8190ddc3540ull, 0x74b428d3ee788644ull, 0x0c0c08d3cd305ae9ull,
    0x99e03f0fca1002e1ull, 0x6f7a9093fa9b6613ull, 0xd0f0125b43b18cccull,
    0xcbf268a47b3b77aeull, 0x78668a7efba0cf21ull, 0x698f635602fc4ae3ull,
    0x58bbcc3a5babc22full, 0x29bfc3fe377e75cfull, 0xf7ff3b09ca76230cull,
    0x7d280a045c13d214ull, 0xf2bc08a3de5da93eull, 0x70488ac94db4f8a2ull,
    0x54c837283cc4fde8ull, 0x0d761f3c43f437fbull, 0x09444c074d413205ull,
    0x4ed9a96b8ec2f301ull, 0xc89129bd9afe2e1dull, 0x57b668de3acfa7afull,
    0xb66cb629bc7db559ull, 0xe1a69173c33cc461ull, 0xe7876e8fbde759ceull,
    0xce96bf54abe65740ull, 0x8d1f459ab9598481ull, 0x359084261aa874f0ull,
    0x7d2a16f38c45b2d1ull, 0x95449e82f9c93034ull, 0x5004166f60977a9dull,
    0xd47305de65b07e8dull, 0x249ba59264057850ull, 0x842e1de2de474a62ull,
    0x74dea3faa56e81dfull, 0x83fde8680538770bull, 0x6d8e6f0791f373bdull,
    0xea64f969c926a135ull, 0x1d4da8a4039fc494ull, 0x1b43b25b11ae9390ull,
    0xfd1bd301a3ec8701ull, 0xb6c8b3a348671a87ull, 0x7d7d24095a0aa646ull,
    0x87c657bd89f074e4ull, 0xab77eaca4a4f6fd2ull, 0x4d203064b32dc398ull,
    0xb6e2772b07780b3bull, 0xf817aaaf3a0a711aull, 0xfa046675274a673cull,
    0x2069b18ad363e7c4ull, 0xc62632c114aca3a5ull, 0x737049844b204dddull,
    0x94c48a43d4152e08ull, 0x051293ade08e982dull, 0xebfe27a9cbca2411ull,
    0x1e501f3d2e70619bull, 0x07079d30dd7cc9c8ull, 0xbcf1510d158ed594ull,
    0x05c41f61fbaf4c8dull, 0xf150984ad91ecac8ull, 0x289492f698c58400ull,
    0xc34b1a54bfe89948ull, 0xff7de5c79dc3faf7ull, 0xf20a5bfd5d2733f9ull,
    0x0a9b2ab4b3a4a5e4ull, 0x11ca18b1ff2fc3f8ull, 0xc281df5e2079c5cdull,
    0x7de2a68923ae7715ull, 0xb4b2bbb1a4a20b68ull, 0x83fa7f1301769140ull,
    0x393d223703d2c017ull, 0xae40d2e1944284fcull, 0xba5de1e3d46a39aaull,
    0x82da1bf470014348ull, 0x4fc9255ee0363fa3ull, 0x80feec863289ac6eull,
    0x62cbc2fe7d213ae2ull, 0xfdf16e31afdaa225ull, 0x56a5ec7d809409dbull,
    0x948529ef77a5db1eull, 0xc5fff17ce0da0c4dull, 0x77ec3b42c3490a3aull,
    0x93b8706e66d4b560ull, 0x14d4b98ac67f6de6ull, 0x0a2f5936fda7b007ull,
    0xf7e267ec89379902ull, 0xe17fbf4c4934f4f6ull, 0x69cb2a29f79b23a1ull,
    0x141f01b46092ca68ull, 0x9bb8b9d6516df687ull, 0x399bce622de2fe36ull,
    0xaf5f5573496654a2ull, 0xededdeff7a4f326aull, 0x086526258e701f17ull,
    0xd4e3373b0a54e0cbull, 0x32032f135bed915dull, 0xc5a813c57855071aull,
    0x63527ac952888d8bull, 0x6f0c7593b2c43cd1ull, 0x9e018622bf990562ull,
    0x0795c270431e3e8aull, 0x1972f7c511798c2full, 0xb9979081a82acf0eull,
    0x9a61a19a8ed2dd85ull, 0x23b62e5db7190242ull, 0x6cb1ade27de42bb3ull,
    0x0c1028511daf7768ull, 0xb9979081a82acf0eull, 0x1b688d5f88b30cf6ull,
    0xc9e3b2057307dbb2ull, 0xf54402e282b2fad0ull, 0x4c6db61455d45091ull,
    0x73ab3939f1d8d8a3ull, 0x7df73e45975de36full, 0x7f91c84c810e9bc1ull,
    0x3d54b9d557ef0546ull, 0x43f9d77cd2bc5885ull, 0x94f1337d61fbf3b0ull,
    0x2a140011744622deull, 0xf150984ad91ecac8ull, 0xff4ec96b73091aa4ull,
    0x03952ad55b9395ecull, 0x7ea34593b1eba62cull, 0x5d62a7acb3bed830ull,
    0x0238d5ad7413c046ull, 0x8ae84bdeb2d420daull, 0xc90361ad9e86e584ull,
    0x90742cba61c12123ull, 0xefd6a2ded7b5d6efull, 0xcdf0bc0038bde6c7ull,
    0x0fab8be93c188a8cull, 0x2ed3444aae976a48ull, 0xbb5e378a5e6c1541ull,
    0x550fc02eba0477a4ull, 0x0aff7c0842ea5525ull, 0x1152c3d13ee04d26ull,
    0xf2c33e93cfa0c5ccull, 0xc7568db76174910aull, 0x89ef8026a4252491ull,
    0x0605eff52f0d111aull, 0xc09f739f22e47f78ull, 0x949ff5fc19f57aa1ull,
    0x6bebdc7c53c69feeull, 0xbedc950ba6664cddull, 0x2c7539f7f37beb0bull,
    0xe3ec543bce8873dbull, 0xa8f3a396ab10e1f1ull, 0xb4641eeb31c989c4ull,
    0xa5490ae7c9c750b1ull, 0xdba273f6a621492eull, 0x874f2321c0f3f396ull,
    0xf5b43a377303bda1ull, 0x2945c42baade25ccull, 0xb14cd64f99e3973bull,
    0xa5f82a7621b2b606ull, 0x2ca72cac51eb432full, 0xfe204591adbece30ull,
    0x452f47a56f88609full, 0x71e831f24baa2e47ull, 0x1c3c7ac1d97e7e5eull,
    0x0f163e7d9be92384ull, 0x2d569493a0044c46ull, 0x22e038faeeebd166ull,
    0xb14e8143b766cbc6ull, 0x41ece5ead87902b6ull, 0x5f4c18bb5764400dull,
    0x047299fd8ce8388cull, 0x2747fb786a789e72ull, 0x6d6e8d9023835705ull,
    0x8529231b422a2225ull, 0xefa90f3f5f36abc4ull, 0x7f91c84c810e9bc1ull,
    0x4580fc0d453b201cull, 0xef269b73ac1f4ff5ull, 0x6155850fb625eabfull,
    0x514a09af61587468ull, 0xa983a011c120e93cull, 0xe80548f8a89d7ba7ull,
    0xebcfe7ca19b81c3dull, 0xa8210673108ec7baull, 0xac55b168518f8675ull,
    0x788cddf8724de0f0ull, 0x49c9af5daa2fcfccull, 0x5ab2f1a762423949ull,
    0xf90a9cfb9cb2a1c0ull,
  };
  // damaged_jobs makes the same jobs on every run, so job k here is the one whose digest is
  // expected[k].
  const std::vector<std::string> jobs = damaged_jobs(400);
  // The table must hold one digest per job.
  ASSERT_EQ(jobs.size(), sizeof expected / sizeof expected[0]);
  for (std::size_t k = 0; k < jobs.size(); ++k)
    EXPECT_EQ(read_digest(jobs[k]), expected[k]) << "job " << k << ":\n" << jobs[k];
}

TEST(JobFile, AJobNotReadAtAllSaysWhy) {
  platform::make_dirs("folder.jb");
  testutil::write_file("empty.jb", "");
  testutil::write_file("mac.jb", "TAVRO\rBEGINPART\rx\rENDPART\r");
  testutil::write_file("other.jb", "HELLO\n");
  // A byte order mark, a magic line with CRLF and GOOD1: a job that should load.
  testutil::write_file("bom.jb", "\xEF\xBB\xBFTAVRO\r\n" + GOOD1);
  const struct {
    const char* path;
    const char* reason;
  } cases[] = {{"missing.jb", "does not exist"},
               {"folder.jb", "folder"},
               {"empty.jb", "empty"},
               {"mac.jb", "carriage return alone"},
               {"other.jb", "does not begin with the line TAVRO"},
               {"bom.jb", ""}};
  for (const auto& c : cases) {
    const std::string why = job_not_read_reason(c.path);
    // readfile loads exactly when job_not_read_reason is empty, checked on each path; a case with
    // an empty reason must give no reason at all.
    EXPECT_EQ(readfile(c.path).loaded, why.empty()) << c.path;
    if (*c.reason) EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << ": " << why;
    else EXPECT_EQ(why, "") << c.path;
  }
  // The byte order mark some editors write is read over.
  const drawing bom = readfile("bom.jb");
  ASSERT_EQ(bom.parts.size(), 1u);
  EXPECT_EQ(bom.parts[0].text, "good1");
}

TEST(JobFile, GeometryPassedOverIsLeftOutForTheGuardAndNothingIsDuplicatedUnseen) {
  const std::string circle =
      "BEGINPART\ncircle\nBEGINPOLYLINE\nL\n-78.5 INSIDE 0 0 0 0 0 0 0 0 0\n20 15 0 5 0 + K\nENDPOLYLINE\nENDPART\n";
  std::string damaged_begin = circle;
  damaged_begin.replace(0, 9, "BEGINPAR");
  const std::string loose_poly = "BEGINPOLYLINE\nN\n3 INSIDE 0 0 0 0 0 0 0 0 0\n4 0 0 5 0 0 D\nENDPOLYLINE\n";
  // For each middle text, the parts read and the one line the guard is told: geometry outside any
  // part is counted by kind, while a stray text line is no geometry and is told nothing.
  const struct {
    std::string middle;
    std::vector<std::string> parts;  // texts of the parts read
    const char* left_out;            // what the guard is told ("" nothing)
  } cases[] = {
      // The second of three parts with a damaged BEGINPART line: the plate
      // is not taken twice and the circle counts as left out.
      {damaged_begin, {"good1", "good2"}, "part 2, ending at line 17, its BEGINPART line damaged"},
      {loose_poly, {"good1", "good2"}, "1 contour from line 10, outside any part"},
      {"0 0 0 1 0 0 D\n5 5 0 6 6 0 D\n", {"good1", "good2"}, "2 elements from line 10, outside any part"},
      {"a stray line\n", {"good1", "good2"}, ""},
      {circle, {"good1", "circle", "good2"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> notes, left_out;
    testutil::write_file("in.jb", "TAVRO\n" + GOOD1 + c.middle + GOOD2);
    const drawing d = readfile("in.jb", &notes, &left_out);
    EXPECT_EQ(part_texts(d), c.parts) << c.middle;
    if (*c.left_out) {
      // Asserted, so left_out[0] is never read past the end.
      ASSERT_EQ(left_out.size(), 1u) << c.middle;
      EXPECT_EQ(left_out[0], c.left_out);
    } else {
      EXPECT_TRUE(left_out.empty()) << c.middle << all_notes(left_out);
    }
  }
  // A contour left open at the end of the file, outside any part.
  std::vector<std::string> left_out;
  // The file ends inside the loose contour, with neither ENDPOLYLINE nor ENDPART.
  testutil::write_file("in.jb", "TAVRO\n" + GOOD1 + "BEGINPOLYLINE\nN\n3 INSIDE 0 0 0 0 0 0 0 0 0\n4 0 0 5 0 0 D\n");
  // Notes may be null while left_out is still filled.
  EXPECT_EQ(readfile("in.jb", nullptr, &left_out).parts.size(), 1u);
  EXPECT_EQ(left_out, std::vector<std::string>{"1 contour from line 10, outside any part"});
  // A second ENDPART still takes the part before again, but says that the
  // copy lies on top of it and shows it selected.
  std::vector<std::string> notes;
  testutil::write_file("in.jb", "TAVRO\n" + GOOD1 + "ENDPART\n");
  const drawing twice = readfile("in.jb", &notes, &left_out);
  ASSERT_EQ(twice.parts.size(), 2u);
  EXPECT_TRUE(twice.parts[1].selected);
  EXPECT_TRUE(has_note(notes, "line 10:", "lies on top")) << all_notes(notes);
}
