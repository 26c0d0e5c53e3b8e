/*
 * Tests the DXF writer through three entry points: tavro2dxf writes a whole drawing,
 * one_part2dxf_sheetcam writes one part in the long form with handles, owner, layer and subclass
 * markers, and one_part2dxf writes one part in the short form of geometry groups alone. Each test
 * builds contours from entity strings with poly_of and part_of, writes a file to the current
 * folder and compares it line by line. When a python3 with ezdxf is found, the same files are also
 * read back by that library. File names are fixed, so each run overwrites the files the previous
 * one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dxfwriter.h"
#include "numtext.h"
#include "platform.h"
#include "strutil.h"
#include "testutil.h"

namespace {

polyline poly_of(std::initializer_list<const char*> ents) {
  polyline p;
  // Entities are appended in list order, which is the order in which the writer emits their
  // records.
  for (const char* s : ents) p.append(entity(std::string(s)));
  return p;
}

part part_of(std::initializer_list<polyline> polys) {
  part p;
  for (const polyline& pl : polys) p.append(pl);
  return p;
}

// The expected line counts below rely on split giving no empty item after the file's final
// newline.
std::vector<std::string> lines_of(const std::string& path) {
  return split(testutil::read_file(path), '\n');
}

// Four LINE strings going round a 10 x 10 square from the origin; each string is start x y z, end
// x y z and the type letter D, as the 10, 20, 30, 11, 21, 31 groups of the expected record show.
const char* const SQUARE[] = {"0 0 0 10 0 0 D", "10 0 0 10 10 0 D", "10 10 0 0 10 0 D",
                              "0 10 0 0 0 0 D"};

}  // namespace

TEST(DxfWriter, SquareJobRecordByRecord) {
  drawing d;
  d.append(part_of({poly_of({SQUARE[0], SQUARE[1], SQUARE[2], SQUARE[3]})}));
  ASSERT_TRUE(tavro2dxf(d, "square.dxf"));
  std::vector<std::string> l = lines_of("square.dxf");
  // 4 head lines, 4 records of 24 lines, "ENDSEC" and the end-of-file record
  ASSERT_EQ(l.size(), 4u + 4u * 24u + 2u + 2u);
  const std::vector<std::string> first = {
      "0", "SECTION", "2", "ENTITIES",
      "0", "LINE", "5", "21", "330", "18", "100", "AcDbEntity", "8", "default", "100", "AcDbLine",
      "10", "0", "20", "0", "30", "0", "11", "10", "21", "0", "31", "0"};
  // The first 28 lines are the four head lines and the whole first record, whose handle 21 and
  // owner handle 18 are where the writer starts.
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 28), first);
  // every record has a handle of its own
  EXPECT_EQ(l[4 + 24 + 3], "22");
  EXPECT_EQ(l[4 + 48 + 3], "23");
  EXPECT_EQ(l[4 + 72 + 3], "24");
  EXPECT_EQ(std::vector<std::string>(l.end() - 4, l.end()),
            (std::vector<std::string>{"0", "ENDSEC", "0", "EOF"}));
  // The file ends in a newline, which split hides from the counts above.
  EXPECT_EQ(testutil::read_file("square.dxf").back(), '\n');
}

TEST(DxfWriter, ArcsCirclesAndNumbers) {
  struct Case { const char* ent; std::vector<std::string> body; };
  // Arc strings hold centre x y z, radius, start and end angle, direction, start point and end
  // point; circles hold centre x y z, radius, one angle and a direction that the CIRCLE record
  // leaves out. Both arcs give 50 = 0 and 51 = 90, so the writer turns a "-" arc into the
  // counter-clockwise angles DXF uses.
  const Case cases[] = {
      // a "-" arc from 90 to 0 covers the quarter from 0 to 90
      {"5 5 0 2 90 0 - 5 7 7 5 A",
       {"0", "ARC", "5", "21", "330", "18", "100", "AcDbEntity", "8", "default", "100", "AcDbCircle",
        "10", "5", "20", "5", "30", "0", "40", "2", "100", "AcDbArc", "50", "0", "51", "90"}},
      {"5 5 0 2 0 90 + 7 5 5 7 A",
       {"0", "ARC", "5", "21", "330", "18", "100", "AcDbEntity", "8", "default", "100", "AcDbCircle",
        "10", "5", "20", "5", "30", "0", "40", "2", "100", "AcDbArc", "50", "0", "51", "90"}},
      {"-1.5 2.25 0 0.75 33.00 - K",
       {"0", "CIRCLE", "5", "21", "330", "18", "100", "AcDbEntity", "8", "default", "100",
        "AcDbCircle", "10", "-1.5", "20", "2.25", "30", "0", "40", "0.75"}},
      // six significant digits, exponent only where needed
      {"1234.5678 0.1 0 0.00001 -0.000000 0.000000 D",
       {"0", "LINE", "5", "21", "330", "18", "100", "AcDbEntity", "8", "default", "100", "AcDbLine",
        "10", "1234.57", "20", "0.1", "30", "0", "11", "1e-05", "21", "-0", "31", "0"}},
  };
  for (const auto& c : cases) {
    part p = part_of({poly_of({c.ent})});
    // Each file starts its handles at 21 again, as every expected body shows.
    ASSERT_TRUE(one_part2dxf_sheetcam(&p, "one.dxf")) << c.ent;
    std::vector<std::string> l = lines_of("one.dxf");
    // The record is framed by the 4 head lines and the 4 closing lines, so the body is compared
    // without them.
    ASSERT_EQ(l.size(), 4 + c.body.size() + 4) << c.ent;
    EXPECT_EQ(std::vector<std::string>(l.begin() + 4, l.end() - 4), c.body) << c.ent;
  }
}

TEST(DxfWriter, ShortForm) {
  part p = part_of({poly_of({"0 0 0 10 0 0 D", "5 5 0 2 90 0 - 5 7 7 5 A"}),
                    poly_of({"1 1 0 3 0 + K"})});
  // Both contours of the part go into one ENTITIES section in order, and the short form writes no
  // handle, owner, layer or subclass marker; the "-" arc is still written from 0 to 90.
  ASSERT_TRUE(one_part2dxf(&p, "short.dxf"));
  EXPECT_EQ(testutil::read_file("short.dxf"),
            "0\nSECTION\n2\nENTITIES\n"
            "0\nLINE\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n"
            "0\nARC\n10\n5\n20\n5\n30\n0\n40\n2\n50\n0\n51\n90\n"
            "0\nCIRCLE\n10\n1\n20\n1\n30\n0\n40\n3\n"
            "0\nENDSEC\n0\nEOF\n");
}

TEST(DxfWriter, EmptyJobUnknownAndBrokenEntitiesAndFailedWrites) {
  drawing empty;
  ASSERT_TRUE(tavro2dxf(empty, "empty.dxf"));
  // An empty drawing still gets a complete ENTITIES section and the EOF record, never an empty
  // file.
  EXPECT_EQ(testutil::read_file("empty.dxf"), "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");

  // an entity of no known type, and one holding a number that is not finite,
  // write nothing; the others are all there
  entity unknown;
  // A NaN in the end x drops the whole LINE record, so no text such as "nan" reaches the file.
  entity broken(std::string("0 0 0 1 1 0 D"));
  broken.x2 = std::numeric_limits<double>::quiet_NaN();
  polyline pl = poly_of({"0 0 0 10 0 0 D"});
  pl.append(unknown);
  pl.append(broken);
  pl.append(entity(std::string("3 3 0 1 0 + K")));
  part p = part_of({pl});
  ASSERT_TRUE(one_part2dxf_sheetcam(&p, "skip.dxf"));
  std::string text = testutil::read_file("skip.dxf");
  // 4 head lines, one 24-line LINE record, one 20-line CIRCLE record and 4 closing lines: the
  // unknown and the broken entity add nothing.
  EXPECT_EQ(lines_of("skip.dxf").size(), 4u + 24u + 20u + 4u);
  EXPECT_EQ(text.find("nan"), std::string::npos);

  // a file that cannot be written is reported, and nothing is left behind
  drawing d;
  d.append(p);
  // The target folder does not exist, so the write fails and returns false, and no file appears at
  // that path.
  EXPECT_FALSE(tavro2dxf(d, "no/such/folder/x.dxf"));
  EXPECT_FALSE(platform::file_exists("no/such/folder/x.dxf"));
  // A null part is refused with false and no file is made.
  EXPECT_FALSE(one_part2dxf_sheetcam(nullptr, "null.dxf"));
  EXPECT_FALSE(platform::file_exists("null.dxf"));
  // the drawing is written unchanged
  EXPECT_EQ(d.parts[0].polylines[0].entities.size(), 4u);
}

namespace {

// A python3 that can import ezdxf, or "".
std::string python_with_ezdxf() {
  // The absolute path is tried first and then whatever python3 the shell finds; shell returns the
  // exit status, and 0 means the import worked.
  for (const char* py : {"/usr/bin/python3", "python3"})
    if (testutil::shell(std::string(py) + " -c 'import ezdxf' >/dev/null 2>&1") == 0) return py;
  return "";
}

// Reads a DXF file with ezdxf, checks it (audit), and prints one line per
// model-space entity with six decimals.
const char* const READ_BACK = R"PY(
import sys, ezdxf
from ezdxf import recover
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
out = open(sys.argv[2], "w")
out.write("errors %d\n" % len(auditor.errors))
def f(v): return "%.6f" % v
for e in doc.modelspace():
    t = e.dxftype()
    if t == "LINE":
        s, x = e.dxf.start, e.dxf.end
        out.write(" ".join(["LINE", e.dxf.layer, f(s.x), f(s.y), f(x.x), f(x.y)]) + "\n")
    elif t == "ARC":
        c = e.dxf.center
        out.write(" ".join(["ARC", e.dxf.layer, f(c.x), f(c.y), f(e.dxf.radius),
                            f(e.dxf.start_angle), f(e.dxf.end_angle)]) + "\n")
    elif t == "CIRCLE":
        c = e.dxf.center
        out.write(" ".join(["CIRCLE", e.dxf.layer, f(c.x), f(c.y), f(e.dxf.radius)]) + "\n")
    else:
        out.write("OTHER " + t + "\n")
rdoc, raud = recover.readfile(sys.argv[1])
out.write("recovered %d\n" % len(rdoc.modelspace()))
)PY";

}  // namespace

TEST(DxfWriter, ReadBackByAnIndependentReader) {
  std::string py = python_with_ezdxf();
  if (py.empty()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/install-deps.sh installs it)";
  testutil::write_file("read_back.py", READ_BACK);
  // What the reader saw in a file, or its error output.
  auto read_back = [&py](const std::string& dxf) {
    if (testutil::shell(py + " read_back.py " + dxf + " seen.txt 2>ezdxf_err.txt") != 0)
      return "reader failed: " + testutil::read_file("ezdxf_err.txt");
    return testutil::read_file("seen.txt");
  };

  drawing d;
  // The arc from 270 to 90 going "+" is already counter-clockwise and reads back as 270 to 90; the
  // nine entities are read back in the order they were written.
  d.append(part_of({poly_of({"40 40 0 2.5 0 + K"}),
                    poly_of({"0 0 0 100 0 0 D", "100 0 0 100 50 0 D",
                             "100 75 0 25 270 90 + 100 50 100 100 A", "100 100 0 0 100 0 D",
                             "0 100 0 0 0 0 D"})}));
  // a "-" arc from 0 to 180 degrees runs below its centre: DXF 180 to 0
  d.append(part_of({poly_of({"200 0 0 300 0 0 D", "250 0 0 50 0 180 - 300 0 200 0 A"}),
                    poly_of({"1234.5678 -12.5 0 1300 -12.5 0 D"})}));
  ASSERT_TRUE(tavro2dxf(d, "job.dxf"));
  // "errors 0" is the audit's error count, and "recovered 9" is the entity count seen by ezdxf's
  // recovering reader, so both readers agree on the nine entities.
  EXPECT_EQ(read_back("job.dxf"),
            "errors 0\n"
            "CIRCLE default 40.000000 40.000000 2.500000\n"
            "LINE default 0.000000 0.000000 100.000000 0.000000\n"
            "LINE default 100.000000 0.000000 100.000000 50.000000\n"
            "ARC default 100.000000 75.000000 25.000000 270.000000 90.000000\n"
            "LINE default 100.000000 100.000000 0.000000 100.000000\n"
            "LINE default 0.000000 100.000000 0.000000 0.000000\n"
            "LINE default 200.000000 0.000000 300.000000 0.000000\n"
            "ARC default 250.000000 0.000000 50.000000 180.000000 0.000000\n"
            "LINE default 1234.570000 -12.500000 1300.000000 -12.500000\n"
            "recovered 9\n");

  // The second part written on its own reads back as the same three entities, with the "-" arc
  // again from 180 to 0.
  part p = d.parts[1];
  ASSERT_TRUE(one_part2dxf_sheetcam(&p, "part.dxf"));
  EXPECT_EQ(read_back("part.dxf"),
            "errors 0\n"
            "LINE default 200.000000 0.000000 300.000000 0.000000\n"
            "ARC default 250.000000 0.000000 50.000000 180.000000 0.000000\n"
            "LINE default 1234.570000 -12.500000 1300.000000 -12.500000\n"
            "recovered 3\n");
}
