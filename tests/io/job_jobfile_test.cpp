// The job file: byte-for-byte round trips, the number forms of the data
// line, the magic line, the block rules, and broken files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "jobfile.h"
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
  // A contour after an ENDPART without a BEGINPART belongs to no part: it
  // is left out with a note; the second ENDPART takes the part before again.
  std::vector<std::string> notes;
  drawing more = read_text(text.substr(0, text.size() - std::string("ENDPART\n").size()) +
                               "BEGINPOLYLINE\nN\n3 INSIDE 0 0 0 0 0 0 0 0 0\n4 0 0 5 0 0 D\nENDPOLYLINE\nENDPART\n",
                           &notes);
  ASSERT_EQ(more.parts.size(), 2u);
  ASSERT_EQ(more.parts[1].polylines.size(), 2u);
  EXPECT_EQ(more.parts[1].polylines[0].label, "L");
  EXPECT_EQ(more.parts[1].polylines[0].entities.size(), 1u);
  EXPECT_EQ(more.parts[1].polylines[1].label, "M");
  EXPECT_EQ(more.parts[0].polylines.size(), 2u);
  EXPECT_FALSE(notes.empty());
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
