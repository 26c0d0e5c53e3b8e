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

std::string with_crlf(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

drawing read_text(const std::string& text, std::vector<std::string>* notes = nullptr) {
  testutil::write_file("in.jb", text);
  return readfile("in.jb", notes);
}

// Damaged jobs made from GOLDEN by a seeded sequence of line edits (lines
// left out, doubled, keywords and stray lines put in, characters changed),
// and a digest of everything the reader gives back for one of them: every
// stored field, the notes, the parts left out and the text it would write.
std::vector<std::string> damaged_jobs(int count) {
  std::vector<std::string> base = split(GOLDEN, '\n');
  const char* const extra[] = {"ENDPART", "BEGINPART", "ENDPOLYLINE", "BEGINPOLYLINE", "", "1 2 3 4 5 6 D",
                               "1 2 0 3 4 + K", "x y z", "0 0 0 1 0 0 0 D", "5 5 0 2 0 90 + 1 2 3 4 A",
                               "1 OUTSIDE 0 0 0 0 0 0 0 0 0 0", "1 FOO 0 0 0 0 0 0 0 0 7", "1e999 0 0 1 0 0 D",
                               "-1 OUTSIDE 0 0 0 0 0 0 0 0 -3", "0 0 0 1 0 0 D\r"};
  const char changes[] = " x.-|\r9";
  std::mt19937 rng(2026);
  auto below = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::vector<std::string> jobs;
  for (int k = 0; k < count; ++k) {
    std::vector<std::string> lines = base;
    const std::size_t edits = 1 + below(6);
    for (std::size_t e = 0; e < edits; ++e) {
      const std::size_t op = below(10), i = 1 + below(lines.size() - 1);
      if (op < 3) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      } else if (op < 6) {
        const std::string copy = lines[1 + below(lines.size() - 1)];
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), copy);
      } else if (op < 8) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), extra[below(sizeof extra / sizeof extra[0])]);
      } else if (!lines[i].empty()) {
        lines[i][below(lines[i].size())] = changes[below(sizeof changes - 1)];
      }
    }
    std::string job;
    for (const std::string& l : lines) job += l + "\n";
    jobs.push_back(job);
  }
  return jobs;
}

std::uint64_t read_digest(const std::string& text) {
  std::vector<std::string> notes, left_out;
  std::istringstream in(text);
  const drawing d = read_job_stream(in, &notes, &left_out);
  auto g = [](double v) { return numtext::general(v, 17); };
  std::string out = std::to_string(d.loaded) + "\n";
  for (const std::string& n : notes) out += "N " + n + "\n";
  for (const std::string& n : left_out) out += "L " + n + "\n";
  for (const part& p : d.parts) {
    out += "P " + p.text + "\n";
    for (const polyline& pl : p.polylines) {
      out += "PL " + pl.label + "|" + pl.cut_type + " " + std::to_string(pl.lead_index);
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
  out += job_file_text(d);
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : out) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<std::string> part_texts(const drawing& d) {
  std::vector<std::string> t;
  for (const part& p : d.parts) t.push_back(p.text);
  return t;
}

}  // namespace

TEST(JobFile, GoldenJobReadsAndWritesBackByteForByte) {
  for (const std::string& input : {std::string(GOLDEN), with_crlf(GOLDEN)}) {
    drawing d = read_text(input);
    ASSERT_TRUE(d.loaded);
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
  EXPECT_EQ(out.lead_index, 3u);
  EXPECT_DOUBLE_EQ(out.lead_x, 20);
  EXPECT_EQ(out.entities.size(), 4u);

  const polyline& c = d.parts[1].polylines[0];
  EXPECT_EQ(d.parts[1].text, "");
  EXPECT_EQ(c.label, "");
  EXPECT_DOUBLE_EQ(c.p1x, 1234570);
  EXPECT_TRUE(std::signbit(c.p1y));
  EXPECT_DOUBLE_EQ(c.p2x, 1e-05);
  EXPECT_DOUBLE_EQ(c.p3y, 1234.57);
  EXPECT_EQ(c.lead_index, 1u);
  EXPECT_EQ(c.entities[0].type, "A");
  EXPECT_EQ(c.entities[0].dir, "-");

  EXPECT_EQ(d.parts[2].text, "Nothing here");
  EXPECT_TRUE(d.parts[2].polylines.empty());
}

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
  EXPECT_EQ(testutil::read_file("n.jb"),
            "TAVRO\nBEGINPART\n\nBEGINPOLYLINE\nL\n"
            "1234.57 OUTSIDE 1.2345e-05 -0 1.23457e+06 0.075 12.5 1e-05 1234.57 1.2345e-05 0\n"
            "0 0 0 1 0 0 D\nENDPOLYLINE\nENDPART\n");
  drawing back = readfile("n.jb");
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
    EXPECT_TRUE(d.parts.empty()) << c.text;
  }
  EXPECT_FALSE(readfile("no_such_file.jb").loaded);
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
  drawing d = read_text(text);
  ASSERT_EQ(d.parts.size(), 2u);
  ASSERT_EQ(d.parts[1].polylines.size(), 2u);
  EXPECT_EQ(d.parts[0].polylines[1].entities.size(), 1u);
  EXPECT_EQ(d.parts[0].polylines[1].label, "M");
  EXPECT_FALSE(d.parts[0].selected);
  EXPECT_TRUE(d.parts[1].selected);  // the copy on top is shown selected
  // A contour after an ENDPART, closed by an ENDPART without a BEGINPART,
  // is a part whose BEGINPART line is damaged: it is left out (and counted
  // for the guard), and the part before is not taken again.
  std::vector<std::string> notes, left_out;
  testutil::write_file("more.jb", text.substr(0, text.size() - std::string("ENDPART\n").size()) +
                                      "BEGINPOLYLINE\nN\n3 INSIDE 0 0 0 0 0 0 0 0 0\n4 0 0 5 0 0 D\nENDPOLYLINE\nENDPART\n");
  drawing more = readfile("more.jb", &notes, &left_out);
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
        EXPECT_LT(pl.lead_index, std::max<std::size_t>(pl.entities.size(), 1)) << c.what;
        EXPECT_TRUE(std::isfinite(pl.area) && std::isfinite(pl.lead_x)) << c.what;
      }
    EXPECT_EQ(!notes.empty(), c.noted) << c.what;
  }
  // A file that stops right after a keyword.
  for (const char* cut : {"TAVRO\nBEGINPART", "TAVRO\nBEGINPART\nP\nBEGINPOLYLINE", "TAVRO\nBEGINPOLYLINE\nL",
                          "TAVRO\nENDPOLYLINE\nENDPART\n"}) {
    drawing d = read_text(cut);
    EXPECT_TRUE(d.loaded) << cut;
  }
}

TEST(JobFile, WriterNeverLeavesAHalfJobOrABrokenLine) {
  drawing d = read_text(GOLDEN);
  EXPECT_FALSE(save2tavro(d, "no/such/folder/x.jb"));
  EXPECT_FALSE(save2tavro(d, ""));
  // A target that cannot be replaced is reported and left as it was.
  platform::make_dirs("taken.jb");
  EXPECT_FALSE(save2tavro(d, "taken.jb"));
  EXPECT_TRUE(platform::folder_exists("taken.jb"));
  testutil::write_file("old.jb", "TAVRO\n");
  ASSERT_TRUE(save2tavro(d, "old.jb"));
  EXPECT_EQ(testutil::read_file("old.jb"), GOLDEN);
  std::vector<platform::DirEntry> left = platform::list_folder(".");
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
  return "BEGINPART\nbad\nBEGINPOLYLINE\nL\n" + data + "\n" + ents + (close ? "ENDPOLYLINE\nENDPART\n" : "");
}

bool has_note(const std::vector<std::string>& notes, const std::string& start, const std::string& word) {
  for (const std::string& n : notes)
    if (n.compare(0, start.size(), start) == 0 && n.find(word) != std::string::npos) return true;
  return false;
}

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
      {"comma decimal", part_at_10(ok_data, "0 0 0 1,5 0 0 D\n"), false, both, "line 15:", "\"1,5\"", 1},
      {"huge number", part_at_10(ok_data, "0 0 0 1e308 0 0 D\n"), false, both, "line 15:", "out of range", 1},
      {"number beyond double", part_at_10(ok_data, "0 0 0 1e999 0 0 D\n"), false, both, "line 15:", "not a number",
       1},
      {"direction word", part_at_10(ok_data, "20 15 0 5 0 x K\n"), false, both, "line 15:", "direction", 1},
      {"trailing text", part_at_10(ok_data, "0 0 0 1 0 0 D extra\n"), false, both, "line 15:", "not an entity", 1},
      {"blank and CR inside", part_at_10(ok_data, "0 0 0 1\r 0 0 D\n"), false, both, "line 15:", "not an entity",
       1},
      // Data lines.
      {"comma decimal in the data line", part_at_10("1,5 OUTSIDE 0 0 0 0 0 0 0 0 0", ok_ent), false, both,
       "line 14:", "\"1,5\"", 1},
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
    const std::string text = "TAVRO\n" + GOOD1 + c.middle + (c.ends_file ? "" : GOOD2);
    testutil::write_file("in.jb", text);
    drawing d = readfile("in.jb", &notes, &left_out);
    EXPECT_TRUE(d.loaded) << c.what;
    EXPECT_EQ(part_texts(d), c.kept) << c.what;
    EXPECT_TRUE(has_note(notes, c.note_line, c.note_word)) << c.what << "\n" << all_notes(notes);
    ASSERT_EQ(left_out.size(), c.left_out) << c.what;
    if (c.left_out) {
      EXPECT_NE(left_out[0].find("line 10"), std::string::npos) << c.what << ": " << left_out[0];
    }
  }
  // The side taken for an unknown word follows the sign of the area, as the
  // importers choose it.
  EXPECT_EQ(job_cut_side("SIDEWAYS", 5), "OUTSIDE");
  EXPECT_EQ(job_cut_side("", -5), "INSIDE");
  EXPECT_EQ(job_cut_side("outside", 0), "CENTRE");
  EXPECT_EQ(job_cut_side("INSIDE", 5), "INSIDE");
  drawing d = read_text("TAVRO\n" + part_at_10("-3 SIDEWAYS 0 0 0 0 0 0 0 0 0", "0 0 0 1 0 0 D\n"));
  ASSERT_EQ(d.parts.size(), 1u);
  EXPECT_EQ(d.parts[0].polylines[0].cut_type, "INSIDE");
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
  EXPECT_EQ(job_file_text(second), job_file_text(first));
}

TEST(JobFile, ASaveNeverWritesALineItsNextOpenRefuses) {
  part pt;
  pt.text = "two\nlines";
  polyline pl;
  pl.label = "x\ry";
  pl.cut_type = "";  // never set
  pl.area = 5e300;
  pl.lead_x = 1e308;
  pl.lead_index = 9;
  // Entity texts that do not read back as written: a line break inside, a
  // doubled blank, a comma decimal; their numbers are sound.
  const char* texts[] = {"0 0 0 1\r 0 0 D", "1 0 0  1 1 0 D", "1 1 0 0,5 1 0 D", "0.5 1 0 0 0 0 D"};
  const double ends[][4] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0.5, 1}, {0.5, 1, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    entity e = make_line(ends[k][0], ends[k][1], ends[k][2], ends[k][3]);
    e.text = texts[k];
    pl.append(e);
  }
  pl.append(entity());  // no known type: no geometry to keep
  pt.append(pl);
  drawing d;
  d.append(pt);
  ASSERT_TRUE(save2tavro(d, "w.jb"));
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
  ASSERT_EQ(b.entities.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(b.entities[k].x1, ends[k][0]) << k;
    EXPECT_DOUBLE_EQ(b.entities[k].y1, ends[k][1]) << k;
    EXPECT_DOUBLE_EQ(b.entities[k].x2, ends[k][2]) << k;
    EXPECT_DOUBLE_EQ(b.entities[k].y2, ends[k][3]) << k;
    EXPECT_EQ(job_entity_problem(b.entities[k].text), "") << b.entities[k].text;
  }
}

TEST(JobFile, EveryJobFixtureRoundTripsThroughSaveAndOpenUnchanged) {
  std::vector<std::pair<std::string, std::string>> jobs = {{"golden", GOLDEN}};
  for (const platform::DirEntry& e : platform::list_folder(JOB_FIXTURES)) {
    if (e.is_dir || e.name.size() < 3 || e.name.compare(e.name.size() - 3, 3, ".jb") != 0) continue;
    jobs.push_back({e.name, testutil::read_file(std::string(JOB_FIXTURES) + "/" + e.name)});
  }
  ASSERT_GE(jobs.size(), 4u);
  for (const auto& [name, text] : jobs) {
    std::vector<std::string> notes;
    drawing d = read_text(text, &notes);
    EXPECT_TRUE(notes.empty()) << name << "\n" << all_notes(notes);
    ASSERT_TRUE(save2tavro(d, "round.jb")) << name;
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
  // selected: 106 of the 400 changed, each for one of these reasons.)
  const std::uint64_t expected[] = {
    0xead0e0725d94a8e5ull, 0x2993331a8c86de42ull, 0x99785c35e54a24beull,
    0xb631cd4caceffd16ull, 0xf91fd712e91db5d9ull, 0x76e06e12d5a9a537ull,
    0x4e8de2061299919full, 0x4f401c67ff98b776ull, 0x8bd0ac47afa66fbfull,
    0x0a11d54e131e016full, 0x702e732e25cb5e7aull, 0xaa0bfd4d64e692a2ull,
    0x68794ec3bb79aaa1ull, 0xcf3ce9243035a1d7ull, 0x6da43cb0f248f5c9ull,
    0xf5119a0f9d246097ull, 0x478f604d3527ee3eull, 0xbddc3a8d4a873812ull,
    0x446eb65f81dc79d2ull, 0x3744452a29d5abdbull, 0x80930c1b898973daull,
    0x4b20131fe528d8a9ull, 0xc977fbc5199a3f08ull, 0x05387625ae64c597ull,
    0x7bbaf279758fd9a0ull, 0x8433f4a0758565bfull, 0xa490310075185126ull,
    0xa1ac27411a855b71ull, 0xb15752ba8c1cd495ull, 0xf47f287d8528ffadull,
    0x3164b0c826858712ull, 0x48e52f5c2819559bull, 0xa23daffcfd8854f7ull,
    0xda5e1b632820aa92ull, 0x7633b4dc03aa9d7aull, 0x93c529c90dde0c98ull,
    0xed1f5ffbb60a88cbull, 0x80c49509ab6f990cull, 0x3c1b12369eaf1f79ull,
    0xdb4c69700884a00cull, 0x344da5920751ec9cull, 0x12a68fc290aabd0cull,
    0x8a8851b65973ba77ull, 0x3145e560ad06c810ull, 0x06b329ca9693c07dull,
    0x035321ab871911f0ull, 0xde7f45005a828e58ull, 0xdb84cde92e67bb12ull,
    0x6594f10ccf50bc99ull, 0x4d6b852465dd28e0ull, 0x104177c59e1eb339ull,
    0xfb8539d99959d3a0ull, 0x5e62abb37e253fd2ull, 0x42261f50bc8b2cb9ull,
    0xbe35240a6db53088ull, 0x936db6dfa4db716aull, 0x13564ecc873de9fcull,
    0x31d7769f64f8819dull, 0xa89dafb376e5bca6ull, 0xd3ff05cd28de5c0cull,
    0x221ae7ec253fd5e0ull, 0xa8f1a61ca96e31eaull, 0xaa62024696f5ac6cull,
    0x474b7d057c87c0e3ull, 0xad8aa31181b76607ull, 0x6490b832b5832afdull,
    0xf6491472f3978ef2ull, 0x1c47a645a561fb77ull, 0x30623ac591fee544ull,
    0x3164b0c826858712ull, 0xf8194ff70590a0d9ull, 0x0702d750ecd0faebull,
    0x03251bf963e4f8beull, 0xfe3600f2000bbb1dull, 0xfad929af35490112ull,
    0xfba7043bb6e6750bull, 0xef35316f1a68ae9eull, 0x3868b980141e892aull,
    0x5c801d9e578873b0ull, 0x342e7a1bc0260b3cull, 0xf0c05a1c24bd122aull,
    0xd9cd0a11987b6f56ull, 0xf794cee7601528fdull, 0xc803685a64fe2c9bull,
    0x8605353ec55564a4ull, 0xdef7d61fdc0ddbb3ull, 0x5109e2ed0a519df2ull,
    0x0d6699668e2c4ba7ull, 0xf2e134da851eaebbull, 0x428d102501c0ca40ull,
    0x4b20131fe528d8a9ull, 0x409fb517d1d48096ull, 0x34c26c45942866a3ull,
    0x6e93628ed2f7d7ffull, 0x1373ca2e14651f41ull, 0x8526221c0796d728ull,
    0x38d7aa94e2dee633ull, 0xf5829ce38be8a385ull, 0x0cf37ffb20aeda4dull,
    0x17947237f101dc3cull, 0x223a3effacc56609ull, 0x487ed80404eb5ca9ull,
    0x658686ded974e85cull, 0x3b4fffdb8e0bef62ull, 0xac70fbda67265dfeull,
    0x48a25d2f100b22aaull, 0x1d48120a66988c28ull, 0x12fd6f352f4b2087ull,
    0xd3c4dea66f5deb53ull, 0x1cf69112abce2d6eull, 0x18d192084038abb7ull,
    0xdaa8aa0d5e98a202ull, 0xef1c44690d4cf76full, 0xe8717cb67befc172ull,
    0x4d05e04da88345c2ull, 0x44f94d2ff050cd12ull, 0xef0b949b73821493ull,
    0xce4043fe3302d2afull, 0x13564ecc873de9fcull, 0x462f55f9599f8bfcull,
    0x8afd7671d7eecc1eull, 0x0e97bcb4f7778b4cull, 0xe9ad3573f989d960ull,
    0x2787092f8ac3c90dull, 0x77059faa80f6d4cfull, 0xce6e91838168e74bull,
    0x167fffb72f1ad23aull, 0x4535460503b5f441ull, 0xef35316f1a68ae9eull,
    0x2a903df1f0c6c994ull, 0xcc8832104c4aabedull, 0x05e8e2067974febcull,
    0xfd01cf83d09a70fdull, 0x590188ee17c5245dull, 0x86169d52b5b92ed2ull,
    0x6420ce8f5d83a44cull, 0xa5a5d43be043777bull, 0x14acaae62d8a21a7ull,
    0xbd08af617115b514ull, 0xe08f0afd216537d8ull, 0x590079d3cba4f51full,
    0x9f22eea5d47e3979ull, 0x53ba47db916e8399ull, 0x223a3effacc56609ull,
    0xd85754a829cb53c9ull, 0x78872f3d00e19935ull, 0x112ab0246d32b7ffull,
    0xd8d70cd95161ee78ull, 0xc4bf926c4126dc98ull, 0x7405a21ba1b6806aull,
    0x0f03f14f611027f3ull, 0xd5dd89e9e5f17fa4ull, 0x9db8195cdb75d740ull,
    0x5ac3f3fd6d263686ull, 0xc1b7d6f79c049c18ull, 0xf3e3911716eae21bull,
    0x55910ef2654cb905ull, 0x49888702fb3f43d5ull, 0xc9c64f4d1a648b91ull,
    0xee3e0020ea6afd40ull, 0x15bcc5d0efdd7e1full, 0x6ef6779c0b28361cull,
    0x5a9992d9b27f2636ull, 0x1e93b045f9b8a16cull, 0xc93d99cd7ffb4a8eull,
    0xb813e0f5bfb11048ull, 0x12a68fc290aabd0cull, 0x3dd61625fdf3064aull,
    0x91374c2443872052ull, 0x4126e152fc9097b1ull, 0xb3da40b84f3b0305ull,
    0x45a2aca8de173778ull, 0x50cffb8d1a36df3bull, 0x2f63df86b5fb3597ull,
    0xfb5d95e2434bdb0dull, 0x0ed70e1cc3756851ull, 0x604152d58d2e054bull,
    0x6116a2ed12001c58ull, 0xb68e93e9ec802a4cull, 0xb4e8c2e7a6deaa54ull,
    0x711db554436b2c8eull, 0x0f680af971e1ea1full, 0x7328d1186a4cc01full,
    0x0ebb294c488160a6ull, 0x1dc3077bfb830a6dull, 0x980a0e33da0a16a8ull,
    0xbf3404a0a9187a0dull, 0x5cfd5e57728e8c29ull, 0x327699eb9de405ccull,
    0x64c79f33a325488aull, 0x00ef31f22af2646full, 0x5b2596b42d04821bull,
    0xe055503f20009db0ull, 0xf679b7ff99d26b93ull, 0x24c9d8eb88f46135ull,
    0x146df79fde581fcbull, 0x990e611f9be59efeull, 0x5b8047a6d9643406ull,
    0x1d2d09aef1fea184ull, 0x74c7ebec37aa8708ull, 0x4a3be31d34c196dcull,
    0xec5357fd3d9a02cdull, 0x2041ced04423fc40ull, 0x8f195ffb305b1c87ull,
    0x3c446009cafc084dull, 0x0ca6f13f84bc93a1ull, 0x42831f650285cbdeull,
    0xca5e0b2ec2730115ull, 0xb1cf6d0f39c5d23eull, 0x63daaefa62e49d3aull,
    0x2baff84be6da314bull, 0x3828939e6d0f6966ull, 0xf320b83bc46c3d90ull,
    0x77638f7b45e8eb8full, 0xde61c5c87f4a64d0ull, 0x71e716f1c3b542feull,
    0x0d004f349b3f8ea1ull, 0x4255b4d67e0fa2a5ull, 0xa72a1d79b67a69eeull,
    0xa16f16aec048ba17ull, 0x6f7a9093fa9b6613ull, 0xd0f0125b43b18cccull,
    0x3fdc5e3bf36ce0c9ull, 0xcecf02fb97e8985aull, 0xdd59fda834950e07ull,
    0xc762311e119a96eeull, 0xb661855d2bca60d8ull, 0xa126fd47a5200802ull,
    0x7d280a045c13d214ull, 0x6caaba2cb72954e7ull, 0x70488ac94db4f8a2ull,
    0x0686d8e9dbdfa1bbull, 0x42831f650285cbdeull, 0x4caad273d522b684ull,
    0xbfc983ea3223a089ull, 0xe92b5b69ed5c6de0ull, 0xd3f66d36e28d9d1bull,
    0xda7cda80fbd40974ull, 0x949d1980f25ce9f4ull, 0x4b20131fe528d8a9ull,
    0x46cc7bebb790359eull, 0x0d92926586893e5eull, 0x8bcb56dafc42f5acull,
    0xead341d21cc3ec39ull, 0x6d94ffa1b591e3caull, 0xa7978275b1dafd9eull,
    0x38f8a7a989cbdb96ull, 0xee31fc37312fb133ull, 0x842e1de2de474a62ull,
    0xf83139398a68fec0ull, 0x83fde8680538770bull, 0x7196de9ea3fae343ull,
    0xea64f969c926a135ull, 0xec699926e689b265ull, 0x1b43b25b11ae9390ull,
    0x1d2590d6f0bddfe5ull, 0x5e9a863189d1ca29ull, 0x12e4cb90f429bc4eull,
    0xc9eb7060180dab1full, 0xb6a4ec7261933073ull, 0xfc9c8ee23b9bd5e1ull,
    0x48839ae3c5d51c75ull, 0xdd193c9e0f463240ull, 0xff30d618f21006a1ull,
    0xd6b4a00e3d01a385ull, 0x2f899a1a65af1412ull, 0x3767c79f6fb212a6ull,
    0xf423c9d5b339703full, 0xeeb377aca27f11d9ull, 0x4bbc53a9271f2d8eull,
    0x3122de09b5294aedull, 0xce9a90b1b8e207b3ull, 0x921e0c494b187c5bull,
    0xaaa4db85c445558eull, 0x8430d610361f09a6ull, 0x289492f698c58400ull,
    0xd2bb1a0b2b58064bull, 0x640496a4eb1eebf9ull, 0x5369b31e3e008086ull,
    0xa55881e0c1817129ull, 0xa8daedefc0d3e070ull, 0xd9b6533599101c6cull,
    0x39de8802d1ca55f4ull, 0x26769d30b3b68e70ull, 0x811f8f91801d0208ull,
    0x393d223703d2c017ull, 0x1f726436c7323cc4ull, 0xd813c76dacf2bb49ull,
    0x04036bf68b21c006ull, 0xfab556cf324399daull, 0x9005b7c3c93837f3ull,
    0x4c48279e4ec40004ull, 0xd01fc51536f703fbull, 0xc80b22b1b4636549ull,
    0x4ecfa874cde9a1d4ull, 0x38ced16adc3e0e1bull, 0xcea3b128b02babb8ull,
    0x34e70b05719d8328ull, 0x33b2a884e6433b1eull, 0x290d697d2976602aull,
    0xf7e267ec89379902ull, 0xd4a2a42704e032d9ull, 0x2536a569cf570ab0ull,
    0x5d6fb14a81706b3bull, 0xb37adf5c836d57a4ull, 0xdf768dcdf1eabb47ull,
    0xb69620f33e66a47cull, 0x851425fb57e2fd90ull, 0xdab8e58b4f5ea80eull,
    0xd78d4e320f37a0afull, 0x200286505bc57166ull, 0xee752a417f99ac35ull,
    0xb56665a1421ea9acull, 0xc158e12522627ddeull, 0x25ee125a6a9cecc8ull,
    0x9993a6919e99e77aull, 0xba7112b48cbaa9a8ull, 0x6ceed80e1cc0a8dfull,
    0x05be735d965e5904ull, 0x23b62e5db7190242ull, 0x6cb1ade27de42bb3ull,
    0xd12d13c96845da3bull, 0x6ceed80e1cc0a8dfull, 0xb6aa3d70c35b6113ull,
    0xc9e3b2057307dbb2ull, 0x26d1ac6388cb6107ull, 0x936777f9d32f2ca4ull,
    0x93a00d4c02d711a9ull, 0xe11afa707cb086d0ull, 0xbd08af617115b514ull,
    0x44948e81e5ee9939ull, 0x91fbe25b0660601bull, 0x5183c7e9f4936232ull,
    0xab334274c4bf113aull, 0x8430d610361f09a6ull, 0x7aec899631bee9e8ull,
    0xfb190a994d4a1836ull, 0x5fcabfe4137275f8ull, 0xc1b687dc1a03f3bfull,
    0x5abe925667e98f54ull, 0xec3a92c76988091aull, 0xc90361ad9e86e584ull,
    0x918163149b0e8370ull, 0x6d5e74406c6d18d2ull, 0xcdf0bc0038bde6c7ull,
    0xc74e76ea95c91a4aull, 0x6ea863aef317590dull, 0x468aab5bbdd80c6full,
    0x33283f8c64e3b641ull, 0xd87874001c0d9300ull, 0xe0956f2b9e15a977ull,
    0xf2510adffbe193d4ull, 0x951ad3853903633bull, 0x672b7015b32cd7baull,
    0xbfc3fa5d1b95363bull, 0xf238cfa12cfeced5ull, 0xfcee6b2d5cc2f6daull,
    0xb96c49534f4f2410ull, 0xd0d0f2d1062a74aeull, 0x0e6ef4af587bceacull,
    0x1af7bc03624d9084ull, 0x29c9eb76824e059aull, 0x7fe2617d618c5c5eull,
    0x4633dc07d8453b29ull, 0x34fb099a06c53edbull, 0x758f6be367227ed4ull,
    0x7c623155d36d8c65ull, 0xa45ae1b9925c20f2ull, 0xd18b564bd637a476ull,
    0x238d57ecfea9b6d1ull, 0x2ca72cac51eb432full, 0x98b18366a9c17aceull,
    0xa37886e9d76c3ef3ull, 0xde7f45005a828e58ull, 0xf5780d779c7b28e7ull,
    0x53a86c00b0fa757full, 0xed53795f9d8240e1ull, 0xc7a8e6b06c7be54cull,
    0x292297906e9cbb61ull, 0xeb2349514a38a2c5ull, 0x5979eb47d81c8fa2ull,
    0x4027da4264c0f776ull, 0xee88d328430f61ecull, 0x6a27a05c0fa8e584ull,
    0xf2b779228831ad1dull, 0x07a771db66721c6eull, 0xbd08af617115b514ull,
    0x4580fc0d453b201cull, 0x2b94cb6e68785ecaull, 0x839a6874a7c9400full,
    0xd4cfed4c825f5956ull, 0x3cea042d11f281c7ull, 0x77d1b42d009cc8a3ull,
    0x1cec443821545e84ull, 0x40b7b2dea9afa715ull, 0x94a8ff751afdd418ull,
    0xb7906aeabd6d9aaeull, 0x49c9af5daa2fcfccull, 0x451931816f600d0dull,
    0x5e54edca10bd63fcull,
  };
  const std::vector<std::string> jobs = damaged_jobs(400);
  ASSERT_EQ(jobs.size(), sizeof expected / sizeof expected[0]);
  for (std::size_t k = 0; k < jobs.size(); ++k)
    EXPECT_EQ(read_digest(jobs[k]), expected[k]) << "job " << k << ":\n" << jobs[k];
}

TEST(JobFile, AJobNotReadAtAllSaysWhy) {
  platform::make_dirs("folder.jb");
  testutil::write_file("empty.jb", "");
  testutil::write_file("mac.jb", "TAVRO\rBEGINPART\rx\rENDPART\r");
  testutil::write_file("other.jb", "HELLO\n");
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
  const struct {
    std::string middle;
    std::vector<std::string> parts;  // texts of the parts read
    const char* left_out;            // what the guard is told ("" nothing)
  } cases[] = {
      // The second of three parts with a damaged BEGINPART line: the plate
      // is not taken twice and the circle counts as left out.
      {damaged_begin, {"good1", "good2"}, "the part ending at line 17, its BEGINPART line damaged"},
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
      ASSERT_EQ(left_out.size(), 1u) << c.middle;
      EXPECT_EQ(left_out[0], c.left_out);
    } else {
      EXPECT_TRUE(left_out.empty()) << c.middle << all_notes(left_out);
    }
  }
  // A contour left open at the end of the file, outside any part.
  std::vector<std::string> left_out;
  testutil::write_file("in.jb", "TAVRO\n" + GOOD1 + "BEGINPOLYLINE\nN\n3 INSIDE 0 0 0 0 0 0 0 0 0\n4 0 0 5 0 0 D\n");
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
