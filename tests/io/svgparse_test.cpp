// The SVG geometry reader: paths, basic shapes, transforms, units and
// viewports, skipped content, malformed input and a real tracer output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform.h"
#include "svg_bitmap.h"
#include "svgparse.h"
#include "testutil.h"

namespace {

struct ImageDeleter {
  void operator()(QelSvgImage* p) const { qelnsvgDelete(p); }
};
typedef std::unique_ptr<QelSvgImage, ImageDeleter> Image;

Image parse(const std::string& body, const char* units = "px", const std::string& svg_attrs = "",
            std::string* error = nullptr) {
  std::string doc = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " +
                    svg_attrs + ">" + body + "</svg>";
  return Image(qelnsvgParse(doc, units, 96, error));
}

// Point i of a path.
double X(const QelSvgPath& p, int i) { return p.pts[2 * i]; }
double Y(const QelSvgPath& p, int i) { return p.pts[2 * i + 1]; }

// Point of cubic segment k of a path at parameter t.
void cubic_at(const QelSvgPath& p, int k, double t, double& x, double& y) {
  int i = 3 * k;
  double u = 1 - t;
  double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  x = a * X(p, i) + b * X(p, i + 1) + c * X(p, i + 2) + d * X(p, i + 3);
  y = a * Y(p, i) + b * Y(p, i + 1) + c * Y(p, i + 2) + d * Y(p, i + 3);
}

void expect_point(const QelSvgPath& p, int i, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(X(p, i), x, tol) << "point " << i;
  EXPECT_NEAR(Y(p, i), y, tol) << "point " << i;
}

}  // namespace

TEST(SvgParse, RectanglePathInInchesAtNinetySixUnits) {
  Image img = parse("<path d=\"M0 0 L96 0 L96 48 L0 48 Z\"/>", "in");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->shapes.size(), 1u);
  ASSERT_EQ(img->shapes[0].paths.size(), 1u);
  const QelSvgPath& p = img->shapes[0].paths[0];
  EXPECT_TRUE(p.closed);
  ASSERT_EQ(p.npts, 13);  // start + 4 segments, the last one the closing line
  EXPECT_EQ(p.pts.size(), 26u);
  expect_point(p, 0, 0, 0);
  expect_point(p, 3, 1, 0);
  expect_point(p, 6, 1, 0.5);
  expect_point(p, 9, 0, 0.5);
  expect_point(p, 12, 0, 0);
  // A straight piece has its control points on the line, a third of the way.
  expect_point(p, 1, 1.0 / 3, 0);
  expect_point(p, 2, 2.0 / 3, 0);
}

TEST(SvgParse, MovetoStartsNewPathAndClosepathAddsClosingLineOnlyWhenNeeded) {
  Image img = parse(
      "<path d=\"M0 0 L10 0 L10 10 z m20 0 l10 0 l0 10 l-10 -10 z l5 5 M50 50\"/>");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->shapes.size(), 1u);
  const auto& paths = img->shapes[0].paths;
  ASSERT_EQ(paths.size(), 3u);
  // First: two lines and the added closing line.
  EXPECT_EQ(paths[0].npts, 10);
  expect_point(paths[0], 9, 0, 0);
  // Second: relative moveto from the closed subpath's start (0,0); already
  // back at its start, so no closing line is added.
  EXPECT_EQ(paths[1].npts, 10);
  expect_point(paths[1], 0, 20, 0);
  expect_point(paths[1], 9, 20, 0);
  EXPECT_TRUE(paths[1].closed);
  // Third: a line drawn after the closepath starts at that subpath's start,
  // in a path of its own; the lone final moveto draws nothing.
  EXPECT_EQ(paths[2].npts, 4);
  EXPECT_FALSE(paths[2].closed);
  expect_point(paths[2], 0, 20, 0);
  expect_point(paths[2], 3, 25, 5);
}

// A closepath whose subpath came back within the chord deviation (0.01 mm)
// of its start moves the last end there, with its control point, and adds
// no line; from a larger gap it draws the closing line.  The gap is
// measured in length, whatever the unit of the result.
TEST(SvgParse, ClosepathOverARoundingGapMovesTheLastEndOntoTheStart) {
  const std::string mm_page = "width=\"700mm\" height=\"700mm\" viewBox=\"0 0 700 700\"";
  const struct {
    const char* d;
    bool moved;
  } cases[] = {
      {"M 350 85 A 265 265 0 0 1 350 615 A 265 265 0 0 1 350 85.0098", true},
      {"M 350 85 A 265 265 0 0 1 350 615 A 265 265 0 0 1 350 85.0102", false},
      {"M 100 100 L 200 100 L 200 200 L 100.0069 100.0069", true},
      {"M 100 100 L 200 100 L 200 200 L 100.0072 100.0072", false},
      {"M 100 100 C 300 100 300 300 100.004 100.009", true},
  };
  const struct {
    const char* name;
    double per_mm;
  } units[] = {{"mm", 1}, {"in", 1 / 25.4}, {"px", 96 / 25.4}};
  for (const auto& u : units) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(u.name) + ": " + c.d);
      Image open = parse(std::string("<path d=\"") + c.d + "\"/>", u.name, mm_page);
      Image closed = parse(std::string("<path d=\"") + c.d + " z\"/>", u.name, mm_page);
      ASSERT_TRUE(open && closed);
      ASSERT_EQ(closed->shapes.size(), 1u);
      ASSERT_EQ(closed->shapes[0].paths.size(), 1u);
      const QelSvgPath& a = open->shapes[0].paths[0];
      const QelSvgPath& b = closed->shapes[0].paths[0];
      EXPECT_TRUE(b.closed);
      const int n = a.npts;
      ASSERT_EQ(b.npts, c.moved ? n : n + 3);
      // The subpath ends exactly at its start.
      EXPECT_EQ(X(b, b.npts - 1), X(b, 0));
      EXPECT_EQ(Y(b, b.npts - 1), Y(b, 0));
      // Every point before the last control point is as drawn.
      for (int i = 0; i < n - 2; ++i) expect_point(b, i, X(a, i), Y(a, i), 0);
      if (c.moved) {
        // The last control point moved with the end, by less than 0.01 mm.
        const double dx = X(a, 0) - X(a, n - 1), dy = Y(a, 0) - Y(a, n - 1);
        EXPECT_LT(std::hypot(dx, dy), 0.01 * u.per_mm);
        expect_point(b, n - 2, X(a, n - 2) + dx, Y(a, n - 2) + dy, 1e-12);
      } else {
        // The drawn end stays, and a straight closing line follows it.
        expect_point(b, n - 2, X(a, n - 2), Y(a, n - 2), 0);
        expect_point(b, n - 1, X(a, n - 1), Y(a, n - 1), 0);
        EXPECT_GT(std::hypot(X(a, 0) - X(a, n - 1), Y(a, 0) - Y(a, n - 1)), 0.01 * u.per_mm);
      }
    }
  }
}

TEST(SvgParse, NestedTransformsApplyInnermostFirst) {
  Image img = parse(
      "<g transform=\"translate(10,0)\"><g transform=\"scale(2) rotate(90)\">"
      "<path d=\"M1 0 L2 0\" transform=\"translate(0,1)\"/></g></g>"
      "<path d=\"M1 0 L2 0\"/>");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->shapes.size(), 2u);
  // (1,0) -> translate (1,1) -> rotate 90 (-1,1) -> scale (-2,2) -> translate (8,2)
  const QelSvgPath& p = img->shapes[0].paths[0];
  expect_point(p, 0, 8, 2);
  expect_point(p, 3, 8, 4);
  // A sibling outside the groups keeps the identity.
  expect_point(img->shapes[1].paths[0], 0, 1, 0);
}

TEST(SvgParse, WidthAndHeightUnitsWithViewBox) {
  struct Case {
    const char* width;
    double inches;
  } cases[] = {{"96", 1}, {"96px", 1}, {"72pt", 1}, {"6pc", 1},
               {"25.4mm", 1}, {"2.54cm", 1}, {"1in", 1}, {"3in", 3}};
  for (const Case& c : cases) {
    std::string attrs =
        std::string("width=\"") + c.width + "\" height=\"" + c.width + "\" viewBox=\"0 0 10 10\"";
    Image img = parse("<path d=\"M0 0 L10 10\"/>", "in", attrs);
    ASSERT_TRUE(img) << c.width;
    const QelSvgPath& p = img->shapes[0].paths[0];
    EXPECT_NEAR(X(p, 3), c.inches, 1e-9) << c.width;
    EXPECT_NEAR(Y(p, 3), c.inches, 1e-9) << c.width;
    EXPECT_NEAR(img->width, c.inches, 1e-9) << c.width;
  }
}

TEST(SvgParse, ViewBoxInMillimetresReadInMillimetresAndInches) {
  const std::string attrs = "width=\"200mm\" height=\"100mm\" viewBox=\"0 0 200 100\"";
  const std::string body = "<rect x=\"10\" y=\"20\" width=\"50\" height=\"30\"/>";
  Image mm = parse(body, "mm", attrs);
  ASSERT_TRUE(mm);
  const QelSvgPath& p = mm->shapes[0].paths[0];
  expect_point(p, 0, 10, 20, 1e-9);
  expect_point(p, 6, 60, 50, 1e-9);
  EXPECT_NEAR(mm->width, 200, 1e-9);
  EXPECT_NEAR(mm->height, 100, 1e-9);
  Image in = parse(body, "in", attrs);
  ASSERT_TRUE(in);
  expect_point(in->shapes[0].paths[0], 6, 60 / 25.4, 50 / 25.4, 1e-9);
}

TEST(SvgParse, PreserveAspectRatioAndMissingSize) {
  struct Case {
    const char* attrs;
    double x0, y0, x1, y1;  // where (0,0) and (100,100) of the viewBox land
  } cases[] = {
      // meet, centred: scale 1, shifted right by 50
      {"width=\"200\" height=\"100\" viewBox=\"0 0 100 100\"", 50, 0, 150, 100},
      {"width=\"200\" height=\"100\" viewBox=\"0 0 100 100\" preserveAspectRatio=\"xMinYMin meet\"",
       0, 0, 100, 100},
      {"width=\"200\" height=\"100\" viewBox=\"0 0 100 100\" preserveAspectRatio=\"none\"", 0, 0,
       200, 100},
      {"width=\"200\" height=\"100\" viewBox=\"0 0 100 100\" preserveAspectRatio=\"xMidYMid slice\"",
       0, -50, 200, 150},
      // no width and height: the viewBox size is the viewport
      {"viewBox=\"0 0 100 100\"", 0, 0, 100, 100},
      {"viewBox=\"-10 20 100 100\"", 10, -20, 110, 80},
      // neither: user units as they are
      {"", 0, 0, 100, 100},
  };
  for (const Case& c : cases) {
    Image img = parse("<path d=\"M0 0 L100 100\"/>", "px", c.attrs);
    ASSERT_TRUE(img) << c.attrs;
    const QelSvgPath& p = img->shapes[0].paths[0];
    EXPECT_NEAR(X(p, 0), c.x0, 1e-9) << c.attrs;
    EXPECT_NEAR(Y(p, 0), c.y0, 1e-9) << c.attrs;
    EXPECT_NEAR(X(p, 3), c.x1, 1e-9) << c.attrs;
    EXPECT_NEAR(Y(p, 3), c.y1, 1e-9) << c.attrs;
  }
}

TEST(SvgParse, ArcsAndCurvesBecomeCubicsOnTheCurve) {
  Image img = parse(
      "<path d=\"M10 0 A10 10 0 1 1 -10 0 A10 10 0 0 1 10 0 Z\"/>"
      "<path d=\"M0 0 Q10 10 20 0 T40 0\"/>"
      "<path d=\"M0 0 H10 V10 h-10 v-10\"/>");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->shapes.size(), 3u);
  const QelSvgPath& arc = img->shapes[0].paths[0];
  ASSERT_GE((arc.npts - 1) / 3, 2);
  expect_point(arc, 0, 10, 0);
  expect_point(arc, arc.npts - 1, 10, 0, 1e-9);
  for (int k = 0; k < (arc.npts - 1) / 3; ++k)
    for (double t = 0; t <= 1.0; t += 0.125) {
      double x, y;
      cubic_at(arc, k, t, x, y);
      EXPECT_NEAR(std::hypot(x, y), 10, 0.01) << "segment " << k << " t " << t;
    }
  // Quadratic to cubic: control points two thirds of the way to Q's.
  const QelSvgPath& q = img->shapes[1].paths[0];
  ASSERT_EQ(q.npts, 7);
  expect_point(q, 1, 20.0 / 3, 20.0 / 3);
  expect_point(q, 2, 40.0 / 3, 20.0 / 3);
  expect_point(q, 3, 20, 0);
  // The smooth continuation mirrors the control point: (30, -10).
  expect_point(q, 4, 20 + 20.0 / 3, -20.0 / 3);
  expect_point(q, 6, 40, 0);
  // Horizontal and vertical lines.
  const QelSvgPath& hv = img->shapes[2].paths[0];
  ASSERT_EQ(hv.npts, 13);
  expect_point(hv, 6, 10, 10);
  expect_point(hv, 12, 0, 0);
}

// A flat ellipse drawn as two arcs under a transform that does not keep its
// axes square to one another (a scale after a rotation, a skew; drawing
// programs write such matrices to stretch a flat ellipse into a round
// one) stays on the image of the ellipse at part size: every point of its
// cubics, taken back through the transform, lies on the ellipse as drawn.
TEST(SvgParse, ArcsUnderTransformsThatSkewTheirAxesStayOnTheEllipse) {
  const double rx = 85.055374, ry = 3.1697657, cx = 346.03275, cy = 225.05336;
  const char* d = "M 431.08812,225.05336 A 85.055374,3.1697657 0 1 1 260.97737,225.05336 "
                  "A 85.055374,3.1697657 0 1 1 431.08812,225.05336 z";
  struct Case {
    const char* transform;
    double m[6];  // the same transform as a matrix a b c d e f
  } cases[] = {
      {"matrix(1.68134,-2.58125,69.4284,45.1258,-13274.1,-6374.05)",
       {1.68134, -2.58125, 69.4284, 45.1258, -13274.1, -6374.05}},
      {"scale(1,5) rotate(30)", {std::cos(M_PI / 6), 5 * std::sin(M_PI / 6), -std::sin(M_PI / 6),
                                 5 * std::cos(M_PI / 6), 0, 0}},
      {"skewX(40) scale(0.1,3)", {0.1, 0, 3 * std::tan(40 * M_PI / 180), 3, 0, 0}},
  };
  for (const Case& c : cases) {
    Image img = parse(std::string("<path transform=\"") + c.transform + "\" d=\"" + d + "\"/>");
    ASSERT_TRUE(img) << c.transform;
    ASSERT_EQ(img->shapes.size(), 1u) << c.transform;
    const QelSvgPath& p = img->shapes[0].paths[0];
    const double* m = c.m;
    const double det = m[0] * m[3] - m[1] * m[2];
    double worst = 0;
    for (int k = 0; k < (p.npts - 1) / 3; ++k)
      for (double t = 0; t <= 1.0; t += 0.0625) {
        double x, y;
        cubic_at(p, k, t, x, y);
        const double u = x - m[4], v = y - m[5];
        const double ux = (m[3] * u - m[2] * v) / det, uy = (-m[1] * u + m[0] * v) / det;
        worst = std::max(worst, std::fabs(std::hypot((ux - cx) / rx, (uy - cy) / ry) - 1));
      }
    // The cubics stand for sixteenths of a turn: within 1e-7 of the radius.
    EXPECT_LT(worst, 1e-6) << c.transform;
  }
}

TEST(SvgParse, DegenerateArcsFollowTheSvgRules) {
  // A radius of 0 (either one) makes the arc a straight line to its end;
  // an arc that ends where it starts is left out; radii too small to reach
  // the end are scaled up (a half turn); a relative arc works the same.
  // None of them stops the import or gives a coordinate that is no number.
  struct Case {
    const char* d;
    int segments;       // cubic segments of the path
    double mx, my;      // a point the path passes through at its middle
  };
  const Case cases[] = {
      {"M0 0 A0 10 0 0 1 96 0", 1, 48, 0},
      {"M0 0 A10 0 30 1 0 96 0", 1, 48, 0},
      {"M0 0 a0 0 0 0 0 96 0", 1, 48, 0},
      {"M10 10 A20 20 0 0 1 10 10 L50 10", 1, 30, 10},
      {"M10 10 a20 20 0 1 1 0 0 L50 10", 1, 30, 10},
      // (a half turn in cubic segments of at most a sixteenth of a turn)
      {"M0 0 A1 1 0 0 1 96 0", 9, 48, -48},
      {"M0 0 A1e-300 1e-300 0 0 1 96 0 L96 10", -1, 0, 0},
      {"M0 0 A1e300 1e300 0 0 1 96 0 L96 10", -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    std::string error;
    Image img = parse(std::string("<path d=\"") + c.d + "\"/>", "px", "", &error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->shapes.size(), 1u);
    const QelSvgPath& p = img->shapes[0].paths[0];
    for (double v : p.pts) EXPECT_TRUE(std::isfinite(v));
    if (c.segments < 0) continue;  // only that it reads, finite
    ASSERT_EQ((p.npts - 1) / 3, c.segments);
    // The middle of the path: its middle segment at t = 0.5 (a cubic piece
    // of a circle of 48 lies on it within a hundredth of a unit).
    double x, y;
    cubic_at(p, c.segments / 2, 0.5, x, y);
    EXPECT_NEAR(x, c.mx, 0.01);
    EXPECT_NEAR(y, c.my, 0.01);
  }
}

TEST(SvgParse, UseReferencesAreCounted) {
  // References that would draw are counted (they are not read); those in
  // definitions draw only through another reference and are not.
  Image img = parse(
      "<defs><path id=\"p\" d=\"M0 0 L1 1\"/><g id=\"g\"><use href=\"#p\"/></g></defs>"
      "<use href=\"#p\"/><g><use href=\"#g\" x=\"5\"/></g><symbol id=\"s\"><use href=\"#p\"/></symbol>"
      "<path d=\"M5 5 L6 6\"/>");
  ASSERT_TRUE(img);
  EXPECT_EQ(img->use_elements, 2);
  EXPECT_EQ(img->shapes.size(), 1u);
}

TEST(SvgParse, BasicShapesWithTheirStartPoints) {
  Image img = parse(
      "<rect x=\"1\" y=\"2\" width=\"10\" height=\"5\"/>"
      "<rect x=\"1\" y=\"2\" width=\"10\" height=\"5\" rx=\"1\"/>"
      "<circle cx=\"5\" cy=\"6\" r=\"2\"/>"
      "<ellipse cx=\"5\" cy=\"6\" rx=\"3\" ry=\"2\"/>"
      "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>"
      "<polyline points=\"0,0 10,0 10,10\"/>"
      "<polygon points=\"0 0, 10 0, 10 10\"/>");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->shapes.size(), 7u);
  const char* names[] = {"rect", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(img->shapes[i].element, names[i]);
    ASSERT_EQ(img->shapes[i].paths.size(), 1u) << names[i];
  }
  const QelSvgPath& rect = img->shapes[0].paths[0];
  expect_point(rect, 0, 1, 2);
  expect_point(rect, 3, 11, 2);
  expect_point(rect, rect.npts - 1, 1, 2);
  EXPECT_TRUE(rect.closed);
  const QelSvgPath& rounded = img->shapes[1].paths[0];
  expect_point(rounded, 0, 2, 2);
  expect_point(rounded, rounded.npts - 1, 2, 2, 1e-9);
  EXPECT_TRUE(rounded.closed);
  const QelSvgPath& circle = img->shapes[2].paths[0];
  expect_point(circle, 0, 7, 6);
  expect_point(circle, circle.npts - 1, 7, 6, 1e-9);
  for (int k = 0; k < (circle.npts - 1) / 3; ++k) {
    double x, y;
    cubic_at(circle, k, 0.5, x, y);
    EXPECT_NEAR(std::hypot(x - 5, y - 6), 2, 0.005);
  }
  expect_point(img->shapes[3].paths[0], 0, 8, 6);
  const QelSvgPath& line = img->shapes[4].paths[0];
  ASSERT_EQ(line.npts, 4);
  expect_point(line, 0, 1, 2);
  expect_point(line, 3, 3, 4);
  const QelSvgPath& polyline = img->shapes[5].paths[0];
  EXPECT_EQ(polyline.npts, 7);
  EXPECT_FALSE(polyline.closed);
  const QelSvgPath& polygon = img->shapes[6].paths[0];
  EXPECT_EQ(polygon.npts, 10);
  EXPECT_TRUE(polygon.closed);
  expect_point(polygon, 9, 0, 0);
}

TEST(SvgParse, ContentOfNonDrawingElementsIsSkipped) {
  const char* skipped[] = {"defs", "symbol", "text", "clipPath", "mask", "pattern", "marker"};
  for (const char* el : skipped) {
    std::string body = std::string("<") + el + "><path d=\"M0 0 L1 1\"/><rect width=\"1\" height=\"1\"/></" +
                       el + "><path d=\"M5 5 L6 6\"/>";
    Image img = parse(body);
    ASSERT_TRUE(img) << el;
    ASSERT_EQ(img->shapes.size(), 1u) << el;
    expect_point(img->shapes[0].paths[0], 0, 5, 5);
  }
  Image img = parse(
      "<defs><path id=\"p\" d=\"M0 0 L1 1\"/></defs>"
      "<use xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"#p\"/>"
      "<image width=\"10\" height=\"10\"/><title>t</title><desc>d</desc>"
      "<a><path d=\"M2 2 L3 3\"/></a><switch><g><path d=\"M4 4 L5 5\"/></g></switch>");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->shapes.size(), 2u);
  expect_point(img->shapes[0].paths[0], 0, 2, 2);
  expect_point(img->shapes[1].paths[0], 0, 4, 4);
}

TEST(SvgParse, FilesWithoutNamespaceAndForeignAttributesAreRead) {
  Image img(qelnsvgParse(
      "<svg width=\"96\" height=\"96\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\">"
      "<g inkscape:label=\"layer\" data-name=\"x\" style=\"fill:none;foo:bar\">"
      "<path d=\"M0 0 L96 0\" fancy=\"1\"/></g></svg>",
      "in", 96));
  ASSERT_TRUE(img);
  ASSERT_EQ(img->shapes.size(), 1u);
  expect_point(img->shapes[0].paths[0], 3, 1, 0);
}

TEST(SvgParse, MalformedInputIsReportedNeverACrash) {
  struct Case {
    const char* name;
    std::string doc;
  } cases[] = {
      {"empty", ""},
      {"not xml", "this is not a drawing"},
      {"unclosed", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0 L1 1\"/>"},
      {"other root", "<html><body/></html>"},
      {"deep", ""},
  };
  std::string deep = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
  for (int i = 0; i < 50000; ++i) deep += "<g>";
  cases[4].doc = deep;
  for (const Case& c : cases) {
    std::string error;
    QelSvgImage* img = qelnsvgParse(c.doc, "in", 96, &error);
    EXPECT_EQ(img, nullptr) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    qelnsvgDelete(img);
  }
  std::string error;
  EXPECT_EQ(qelnsvgParseFromFile("no/such/file.svg", "in", 96, &error), nullptr);
  EXPECT_NE(error.find("no/such/file.svg"), std::string::npos);
  EXPECT_EQ(qelnsvgParse("<svg/>", "furlong", 96, &error), nullptr);
}

TEST(SvgParse, EmptyDocumentGivesNoShapes) {
  Image img = parse("<g/><path d=\"\"/><path d=\"M1 1\"/><rect width=\"0\" height=\"5\"/>");
  ASSERT_TRUE(img);
  EXPECT_TRUE(img->shapes.empty());
}

TEST(SvgParse, RealTracerOutputOfSquareWithHole) {
  // 60 x 40 pixels, a 30 pixel black square at (10, 5) with a 10 pixel hole.
  ASSERT_TRUE(svgtest::write_bmp("sq.bmp", svgtest::square_with_hole(60, 40, 10, 5, 30, 10)));
  ASSERT_EQ(platform::run_program({"potrace", "-s", "-o", "sq.svg", "sq.bmp"}), 0);
  std::string error;
  Image img(qelnsvgParseFromFile("sq.svg", "in", 96, &error));
  ASSERT_TRUE(img) << error;
  // The tracer writes sizes in points at 72 per inch: 1 pixel = 1/72 inch.
  EXPECT_NEAR(img->width, 60.0 / 72, 1e-6);
  EXPECT_NEAR(img->height, 40.0 / 72, 1e-6);
  std::vector<const QelSvgPath*> paths;
  for (const auto& s : img->shapes)
    for (const auto& p : s.paths) paths.push_back(&p);
  ASSERT_EQ(paths.size(), 2u);
  // Outer contour and hole, as boxes in inches with the top edge at y 0.
  double box[2][4];
  for (int k = 0; k < 2; ++k) {
    const QelSvgPath& p = *paths[k];
    EXPECT_TRUE(p.closed);
    box[k][0] = box[k][1] = 1e9;
    box[k][2] = box[k][3] = -1e9;
    for (int i = 0; i < p.npts; i += 3) {
      box[k][0] = std::min(box[k][0], X(p, i));
      box[k][1] = std::min(box[k][1], Y(p, i));
      box[k][2] = std::max(box[k][2], X(p, i));
      box[k][3] = std::max(box[k][3], Y(p, i));
    }
  }
  const double px = 1.0 / 72;
  EXPECT_NEAR(box[0][0], 10 * px, 0.5 * px);
  EXPECT_NEAR(box[0][1], 5 * px, 0.5 * px);
  EXPECT_NEAR(box[0][2], 40 * px, 0.5 * px);
  EXPECT_NEAR(box[0][3], 35 * px, 0.5 * px);
  EXPECT_NEAR(box[1][0], 20 * px, 0.5 * px);
  EXPECT_NEAR(box[1][2], 30 * px, 0.5 * px);
}

TEST(SvgParse, AnElementThatCannotBeReadIsLeftOutByNameAndTheRestIsRead) {
  // Each bad element beside a sound square: the square is read, the bad
  // element (with all it holds) is named with the reason, and so is every
  // shape a group left out held, by element.
  const struct {
    const char* bad;
    const char* named;
    std::vector<std::string> shapes_with_it;
  } cases[] = {
      {"<path id=\"p1\" d=\"M0 0 L x 1\"/>", "<path id=\"p1\">: the value of \"d\"", {}},
      {"<g transform=\"spin(3)\"><path d=\"M0 0 L1 1\"/><circle r=\"3\"/></g>", "<g>: the value of \"transform\"",
       {"<path>: left out with <g>", "<circle>: left out with <g>"}},
      {"<g id=\"holes\" transform=\"spin(3)\"><g><rect id=\"r1\" width=\"1\" height=\"1\"/></g><text>T</text></g>",
       "<g id=\"holes\">: the value of \"transform\"", {"<rect id=\"r1\">: left out with <g id=\"holes\">"}},
      {"<rect width=\"wide\" height=\"2\"/>", "<rect>: the value of \"width\"", {}},
      {"<circle id=\"c\" r=\"-2\"/>", "<circle id=\"c\">: \"r\" is negative", {}},
      {"<path d=\"M0 0 L1e308 0\" transform=\"scale(1e10)\"/>", "<path>: a coordinate is out of range", {}},
  };
  const std::string square = "<path id=\"sq\" d=\"M10 10 H20 V20 H10 Z\"/>";
  for (const auto& c : cases) {
    std::string error;
    Image img = parse(square + c.bad, "px", "", &error);
    ASSERT_TRUE(img) << c.bad << ": " << error;
    ASSERT_EQ(img->shapes.size(), 1u) << c.bad;
    EXPECT_EQ(img->shapes[0].id, "sq");
    ASSERT_EQ(img->elements_left_out.size(), 1 + c.shapes_with_it.size()) << c.bad;
    EXPECT_EQ(img->elements_left_out[0].rfind(c.named, 0), 0u) << img->elements_left_out[0];
    for (std::size_t k = 0; k < c.shapes_with_it.size(); ++k)
      EXPECT_EQ(img->elements_left_out[1 + k], c.shapes_with_it[k]);
  }
  // A viewBox that cannot be read leaves the whole drawing out, and says so
  // (naming its shapes).
  Image box = parse(square, "px", "viewBox=\"0 0 a b\"");
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->shapes.empty());
  ASSERT_EQ(box->elements_left_out.size(), 2u);
  EXPECT_EQ(box->elements_left_out[0].rfind("<svg>: the value of \"viewBox\"", 0), 0u) << box->elements_left_out[0];
  EXPECT_EQ(box->elements_left_out[1], "<path id=\"sq\">: left out with <svg>");
}

// Numbers that end in their point, as the SVG number grammar allows them
// ("12.", "20.e1"), read as the numbers they are, in path data, point lists,
// lengths, the viewBox and transforms; a point that starts the next number
// stays a separator.
TEST(SvgParse, NumbersEndingInTheirPointAreRead) {
  Image img = parse(
      "<path d=\"M 3 3 L 12. 5 L 10. 3.5.5 7 L1.e1 0 z\"/>"
      "<polygon points=\"0,0 4.,0 4.,4.\"/>"
      "<rect x=\"1.\" y=\"2.\" width=\"3.\" height=\"4.\"/>"
      "<g transform=\"translate(5.,6.)\"><circle cx=\"1.\" cy=\"0\" r=\"2.\"/></g>",
      "px", "width=\"20.\" height=\"22.\" viewBox=\"0 0 20. 22.\"");
  ASSERT_TRUE(img);
  EXPECT_TRUE(img->elements_left_out.empty()) << ::testing::PrintToString(img->elements_left_out);
  EXPECT_DOUBLE_EQ(img->width, 20);
  EXPECT_DOUBLE_EQ(img->height, 22);
  ASSERT_EQ(img->shapes.size(), 4u);
  const QelSvgPath& p = img->shapes[0].paths[0];
  expect_point(p, 3, 12, 5);
  expect_point(p, 6, 10, 3.5);
  expect_point(p, 9, 0.5, 7);  // "3.5.5" is 3.5 and .5
  expect_point(p, 12, 10, 0);
  expect_point(img->shapes[1].paths[0], 6, 4, 4);
  expect_point(img->shapes[2].paths[0], 0, 1, 2);
  // The circle about (6, 6) of radius 2 starts at its right.
  expect_point(img->shapes[3].paths[0], 0, 8, 6);
}

TEST(SvgParse, WhatBrowsersReadIsReadAndWhatIsNotConvertedIsCounted) {
  // A link on a path and a d on a polygon do not belong there: passed over
  // and counted by element; the polygon is read from its points.
  Image img = parse(
      "<path xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"#a\" d=\"M0 0 L1 1\"/>"
      "<polygon points=\"0,0 4,0 4,4\" d=\"M0 0 L9 9\"/>"
      // Numbers run together the way the SVG number grammar allows.
      "<g transform=\"translate(60-10)\"><path d=\"M0 0 L1 0\"/></g>"
      "<path transform=\"translate(.5.5)scale(2e-1-1)\" d=\"M10 10 L20 10\"/>"
      "<text x=\"1\">A</text><text>B<tspan>C</tspan></text><image width=\"2\" height=\"2\"/>"
      "<defs><text>D</text><rect id=\"r\" width=\"1\" height=\"1\"/></defs>"
      "<rect width=\"9\" height=\"9\" clip-path=\"url(#c)\"/><g style=\"clip-path:url(#c)\"/>"
      "<style>path { transform: rotate(5deg) } .a{fill:red}</style>"
      "<rect width=\"3\" height=\"3\" style=\"transform: scale(2)\"/>");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->shapes.size(), 6u);
  EXPECT_TRUE(img->elements_left_out.empty());
  ASSERT_EQ(img->attributes_passed_over.size(), 2u);
  EXPECT_EQ(img->attributes_passed_over[0], (std::pair<std::string, int>("attribute \"href\" on <path>", 1)));
  EXPECT_EQ(img->attributes_passed_over[1], (std::pair<std::string, int>("attribute \"d\" on <polygon>", 1)));
  expect_point(img->shapes[1].paths[0], 3, 4, 0);
  expect_point(img->shapes[2].paths[0], 0, 60, -10);
  // translate(0.5, 0.5) then scale(0.2, -1): (10, 10) lands at (2.5, -9.5).
  expect_point(img->shapes[3].paths[0], 0, 2.5, -9.5);
  EXPECT_EQ(img->text_elements, 2);
  EXPECT_EQ(img->image_elements, 1);
  EXPECT_EQ(img->clipped_elements, 2);
  EXPECT_EQ(img->css_transforms, 2);
}
