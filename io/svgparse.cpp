// SVG geometry reader built on SVG++ with its namespace-aware rapidxml.
// Only drawing elements outside of defs, symbol, use, text, image, clipPath,
// mask, pattern and marker are read (what is not converted is counted, an
// element whose values cannot be read is left out and named); every length, transform and viewport
// is resolved into one matrix per element, and every subpath comes out as a
// chain of cubic segments in the caller's unit.
#include "svgparse.h"

// The traversal below takes more policy parameters than the library's
// default limit.
#define BOOST_PARAMETER_MAX_ARITY 15

#include <rapidxml_ns/rapidxml_ns.hpp>
#include <svgpp/policy/xml/rapidxml_ns.hpp>
#include <svgpp/svgpp.hpp>
#include <svgpp/utility/arc_endpoint_to_center.hpp>
#include <svgpp/utility/arc_to_bezier.hpp>

#include <boost/array.hpp>
#include <boost/mpl/set.hpp>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "numtext.h"
#include "textfile.h"
#include "tolerances.h"

namespace {

const char kSvgNamespace[] = "http://www.w3.org/2000/svg";

// Deepest element nesting accepted.  The XML parser and the traversal are
// recursive, so a hostile file must not reach the end of the stack.
const int kMaxDepth = 400;

typedef rapidxml_ns::xml_node<char> const* XmlElement;

// What every element context shares: the image being built and the factor
// from user units (pixels at the caller's dpi) to the output unit.
struct Collector {
  QelSvgImage* image = nullptr;
  double px_per_unit = 1;
  // The chord deviation in the output unit: a closepath that comes back
  // within it of the subpath's start closes by moving the last end.
  double closing_gap = 0;
  bool viewport_seen = false;
};

class Context {
 public:
  typedef svgpp::factory::length::unitless<> length_factory_type;

  Context(Collector& out, double dpi) : out_(&out) {
    length_factory_.set_absolute_units_coefficient(dpi, svgpp::tag::length_units::in());
  }

  // A child element starts with its parent's transform, units and viewport,
  // and with no path of its own.
  Context(Context& parent, XmlElement xml)
      : out_(parent.out_),
        length_factory_(parent.length_factory_),
        disabled_(parent.disabled_) {
    for (int i = 0; i < 6; ++i) m_[i] = parent.m_[i];
    if (xml) {
      element_.assign(xml->local_name(), xml->local_name_size());
      for (const rapidxml_ns::xml_attribute<char>* a = xml->first_attribute(); a; a = a->next_attribute())
        if (a->prefix_size() == 0 && std::string(a->local_name(), a->local_name_size()) == "id")
          id_.assign(a->value(), a->value_size());
    }
    // A shape inside a group that was left out goes with it, and is named
    // too: the user looks for the shapes, not for the group.
    if (disabled_) {
      left_out_with_ = parent.left_out_ ? parent.describe() : parent.left_out_with_;
      if (!left_out_with_.empty() && is_shape(element_))
        out_->image->elements_left_out.push_back(describe() + ": left out with " + left_out_with_);
    }
  }

  static bool is_shape(const std::string& e) {
    return e == "path" || e == "rect" || e == "circle" || e == "ellipse" || e == "line" || e == "polyline" ||
           e == "polygon";
  }

  length_factory_type const& length_factory() const { return length_factory_; }

  // The element for the user: its name and its id, if it has one.
  std::string describe() const { return "<" + element_ + (id_.empty() ? ">" : " id=\"" + id_ + "\">"); }

  // A value of the element could not be read: the element and everything
  // in it are left out (a part of a shape could be cut in a wrong shape)
  // and named with the reason; the rest of the file is read.
  void leave_out(const std::string& why) {
    if (left_out_) return;
    left_out_ = disabled_ = true;
    out_->image->elements_left_out.push_back(describe() + ": " + why);
    std::vector<QelSvgShape>& shapes = out_->image->shapes;
    if (shape_index_ >= 0 && shape_index_ + 1 == static_cast<int>(shapes.size())) shapes.pop_back();
    else if (shape_index_ >= 0) shapes[shape_index_].paths.clear();
    shape_index_ = -1;
    path_ = QelSvgPath();
    open_ = false;
  }

  // An attribute that does not belong to its element (as "href" on a
  // <path>): passed over and counted.
  void pass_over_attribute(const std::string& name) {
    const std::string key = "attribute \"" + name + "\" on <" + element_ + ">";
    auto& list = out_->image->attributes_passed_over;
    for (auto& kv : list)
      if (kv.first == key) {
        ++kv.second;
        return;
      }
    list.emplace_back(key, 1);
  }

  void css_transform_seen() { ++out_->image->css_transforms; }

  void on_exit_element() { finish_subpath(); }

  // Viewport of an svg element.
  void set_viewport(double x, double y, double w, double h) {
    if (!out_->viewport_seen) {
      out_->viewport_seen = true;
      out_->image->width = w / out_->px_per_unit;
      out_->image->height = h / out_->px_per_unit;
    }
    length_factory_.set_viewport_size(w, h);
  }
  void set_viewbox_size(double w, double h) { length_factory_.set_viewport_size(w, h); }
  void get_reference_viewport_size(double&, double&) {}
  void disable_rendering() { disabled_ = true; }

  // Transforms: each one maps the element's coordinates into its parent's.
  void transform_matrix(const boost::array<double, 6>& t) {
    double r[6];
    r[0] = m_[0] * t[0] + m_[2] * t[1];
    r[1] = m_[1] * t[0] + m_[3] * t[1];
    r[2] = m_[0] * t[2] + m_[2] * t[3];
    r[3] = m_[1] * t[2] + m_[3] * t[3];
    r[4] = m_[0] * t[4] + m_[2] * t[5] + m_[4];
    r[5] = m_[1] * t[4] + m_[3] * t[5] + m_[5];
    for (int i = 0; i < 6; ++i) m_[i] = r[i];
  }
  void transform_translate(double tx, double ty) {
    boost::array<double, 6> t = {{1, 0, 0, 1, tx, ty}};
    transform_matrix(t);
  }
  void transform_translate(double tx) { transform_translate(tx, 0); }
  void transform_scale(double sx, double sy) {
    boost::array<double, 6> t = {{sx, 0, 0, sy, 0, 0}};
    transform_matrix(t);
  }
  void transform_scale(double s) { transform_scale(s, s); }
  void transform_rotate(double deg) {
    double a = deg * M_PI / 180.0;
    boost::array<double, 6> t = {{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0}};
    transform_matrix(t);
  }
  void transform_rotate(double deg, double cx, double cy) {
    transform_translate(cx, cy);
    transform_rotate(deg);
    transform_translate(-cx, -cy);
  }
  void transform_skew_x(double deg) {
    boost::array<double, 6> t = {{1, 0, std::tan(deg * M_PI / 180.0), 1, 0, 0}};
    transform_matrix(t);
  }
  void transform_skew_y(double deg) {
    boost::array<double, 6> t = {{1, std::tan(deg * M_PI / 180.0), 0, 1, 0, 0}};
    transform_matrix(t);
  }

  // Path events, all in absolute user coordinates (the minimal path policy
  // turns every other command into these).
  void path_move_to(double x, double y, svgpp::tag::coordinate::absolute) {
    finish_subpath();
    cx_ = sx_ = x;
    cy_ = sy_ = y;
    has_point_ = true;
  }
  void path_line_to(double x, double y, svgpp::tag::coordinate::absolute) {
    double dx = x - cx_, dy = y - cy_;
    cubic(cx_ + dx / 3, cy_ + dy / 3, cx_ + 2 * dx / 3, cy_ + 2 * dy / 3, x, y);
  }
  void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                            svgpp::tag::coordinate::absolute) {
    cubic(x1, y1, x2, y2, x, y);
  }
  // A closepath draws a straight line back to the start of the subpath,
  // unless the subpath came back within the chord deviation of it: such a
  // gap is the rounding of the drawing's numbers, and a closing line that
  // short would stand square to the curve and give the kerf offset a
  // corner the drawing does not have.  The last end is moved onto the
  // start instead, with its control point, so the last segment keeps its
  // tangent and moves by no more than the gap.
  void path_close_subpath() {
    if (open_) {
      if ((cx_ != sx_ || cy_ != sy_) && !close_by_moving_end())
        path_line_to(sx_, sy_, svgpp::tag::coordinate::absolute());
      path_.closed = true;
      finish_subpath();
    }
    // Drawing goes on from the start of the closed subpath, in a new one.
    cx_ = sx_;
    cy_ = sy_;
  }
  void path_exit() { finish_subpath(); }

  // An elliptical arc, by the rules of SVG: an arc that ends where it
  // starts is left out; one with a radius of 0 is a straight line to its
  // end; negative radii count by their size, and radii too small to reach
  // the end are scaled up.  The rest is turned into cubic segments of at
  // most a sixteenth of a turn each: a cubic stands for its piece of the
  // ellipse within 2.7e-4 of the radius over a quarter turn, and within
  // the 4,096th part of that over a sixteenth (the error falls with the
  // sixth power of the angle), so that a circle of 10 m is drawn within a
  // micrometre and its flattening keeps to the chord deviation.
  void path_elliptical_arc_to(double rx, double ry, double rotation, bool large_arc, bool sweep,
                              double x, double y, svgpp::tag::coordinate::absolute) {
    const svgpp::tag::coordinate::absolute abs;
    if (x == cx_ && y == cy_) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (!(rx > 0) || !(ry > 0)) {
      path_line_to(x, y, abs);
      return;
    }
    const double phi = rotation * M_PI / 180.0;
    double ex = 0, ey = 0, t1 = 0, t2 = 0;
    svgpp::arc_endpoint_to_center(cx_, cy_, x, y, rx, ry, phi, large_arc, sweep, ex, ey, t1, t2);
    if (sweep && t2 < t1) t2 += 2 * M_PI;
    if (!sweep && t2 > t1) t2 -= 2 * M_PI;
    // Radii so far from the distance of the end points that the centre
    // cannot be computed: the arc is all but a straight line.
    if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(ex) || !std::isfinite(ey) ||
        !std::isfinite(t1) || !std::isfinite(t2) || std::fabs(t2 - t1) > 2 * M_PI + 1e-9) {
      path_line_to(x, y, abs);
      return;
    }
    // The arc takes one segment more than its sweep holds whole sixteenths
    // of a turn.  A quarter or half circle's sweep, worked out from its end
    // points, comes out above or below a whole number of sixteenths by the
    // rounding of where the arc lies (a half circle's by up to 3e-6 at 20 m,
    // its centre being ill-defined by its ends): measured against a
    // sixteenth 0.01 % smaller, it takes the same segments (and the same
    // chords) wherever it is drawn.
    typedef svgpp::arc_to_bezier<double> ArcToBezier;
    ArcToBezier a2b(ex, ey, rx, ry, phi, ArcToBezier::circle_angle_tag(), t1, t2,
                    ArcToBezier::max_angle_tag(), M_PI / 8 * (1 - 1e-4));
    std::vector<double> c;
    // The iterator sets a segment's points in every step it does not end
    // on; the optimizer cannot see that and warns of the unset points.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    for (ArcToBezier::iterator it(a2b); !it.eof(); it.advance()) {
      const double seg[6] = {it.p1x(), it.p1y(), it.p2x(), it.p2y(), it.p3x(), it.p3y()};
      c.insert(c.end(), seg, seg + 6);
    }
#pragma GCC diagnostic pop
    if (c.empty()) {
      path_line_to(x, y, abs);
      return;
    }
    // The arc ends exactly at its end point.
    c[c.size() - 2] = x;
    c[c.size() - 1] = y;
    for (std::size_t i = 0; i + 6 <= c.size(); i += 6) cubic(c[i], c[i + 1], c[i + 2], c[i + 3], c[i + 4], c[i + 5]);
  }

 private:
  void cubic(double x1, double y1, double x2, double y2, double x, double y) {
    if (disabled_ || !has_point_) return;
    if (!open_) {
      // A drawing command without its own moveto starts where the last
      // subpath ended (after a closepath: at that subpath's start).
      path_ = QelSvgPath();
      sx_ = cx_;
      sy_ = cy_;
      open_ = true;
      if (!add_point(cx_, cy_)) return;
    }
    if (!add_point(x1, y1) || !add_point(x2, y2) || !add_point(x, y)) return;
    cx_ = x;
    cy_ = y;
  }

  // False, with the element left out, when the point lies beyond what a
  // number holds.
  bool add_point(double x, double y) {
    double px = (m_[0] * x + m_[2] * y + m_[4]) / out_->px_per_unit;
    double py = (m_[1] * x + m_[3] * y + m_[5]) / out_->px_per_unit;
    if (!std::isfinite(px) || !std::isfinite(py)) {
      leave_out("a coordinate is out of range");
      return false;
    }
    path_.pts.push_back(px);
    path_.pts.push_back(py);
    ++path_.npts;
    return true;
  }

  // The subpath's last end moved onto its start (and its last control
  // point with it) when it lies within the closing gap; false otherwise.
  bool close_by_moving_end() {
    std::vector<double>& p = path_.pts;
    if (path_.npts < 4) return false;
    const std::size_t end = p.size() - 2;
    const double dx = p[0] - p[end], dy = p[1] - p[end + 1];
    if (!(std::hypot(dx, dy) <= out_->closing_gap)) return false;
    p[end - 2] += dx;
    p[end - 1] += dy;
    p[end] = p[0];
    p[end + 1] = p[1];
    return true;
  }

  void finish_subpath() {
    if (!open_) return;
    open_ = false;
    if (path_.npts < 4) return;  // a lone point draws nothing
    if (shape_index_ < 0) {
      out_->image->shapes.push_back(QelSvgShape());
      shape_index_ = static_cast<int>(out_->image->shapes.size()) - 1;
      out_->image->shapes.back().element = element_;
      out_->image->shapes.back().id = id_;
    }
    out_->image->shapes[shape_index_].paths.push_back(path_);
    path_ = QelSvgPath();
  }

  Collector* out_;
  length_factory_type length_factory_;
  double m_[6] = {1, 0, 0, 1, 0, 0};
  bool disabled_ = false;
  bool left_out_ = false;
  std::string left_out_with_;  // the element left out that holds this one
  std::string element_ = "svg";
  std::string id_;
  int shape_index_ = -1;
  QelSvgPath path_;
  bool open_ = false;
  bool has_point_ = false;
  double cx_ = 0, cy_ = 0, sx_ = 0, sy_ = 0;
};

// Every path command in absolute coordinates and without shorthands,
// quadratic curves as cubic ones; elliptical arcs come to the context as
// they stand, which turns them into cubic segments itself.
struct PathPolicy : svgpp::policy::path::minimal {
  static const bool arc_as_cubic_bezier = false;
};

struct ChildContextFactories {
  template <class ParentContext, class ElementTag>
  struct apply {
    typedef svgpp::factory::context::on_stack_with_xml_element<Context> type;
  };
};

// A value of an attribute for a message: its start, when it is long.
template <class Range>
std::string value_text(const Range& value) {
  std::string v(boost::begin(value), boost::end(value));
  if (v.size() > 40) v = v.substr(0, 40) + "...";
  return v;
}

// Unknown elements and attributes (other programs' extensions), attributes
// that do not belong to their element and elements in places where SVG does
// not allow them are passed over; an element with a value that does not
// parse, a negative size or a missing required attribute is left out and
// named, and the rest of the file is read.
template <class C>
struct LenientErrors : svgpp::policy::error::raise_exception<C> {
  static bool unexpected_attribute(C const& ctx, svgpp::detail::attribute_id id, svgpp::tag::source::attribute) {
    const_cast<C&>(ctx).pass_over_attribute(svgpp::attribute_name<char>::by_id(id));
    return true;
  }
  template <class AttributeTag, class AttributeValue>
  static bool parse_failed(C const& ctx, AttributeTag, AttributeValue const& value) {
    const_cast<C&>(ctx).leave_out(std::string("the value of \"") + svgpp::attribute_name<char>::get<AttributeTag>() +
                                  "\" could not be read: \"" + value_text(value) + "\"");
    return true;
  }
  template <class AttributeTag>
  static bool negative_value(C const& ctx, AttributeTag) {
    const_cast<C&>(ctx).leave_out(std::string("\"") + svgpp::attribute_name<char>::get<AttributeTag>() +
                                  "\" is negative");
    return true;
  }
  template <class AttributeTag>
  static bool required_attribute_not_found(C const& ctx, AttributeTag) {
    const_cast<C&>(ctx).leave_out(std::string("\"") + svgpp::attribute_name<char>::get<AttributeTag>() +
                                  "\" is missing");
    return true;
  }
  template <class Ctx, class XMLElement, class ElementName>
  static bool unknown_element(Ctx const&, XMLElement const&, ElementName const&) {
    return true;
  }
  template <class Ctx, class XMLAttribute, class AttributeName>
  static bool unknown_attribute(Ctx const&, XMLAttribute const&, AttributeName const&,
                                BOOST_SCOPED_ENUM(svgpp::detail::namespace_id),
                                svgpp::tag::source::attribute) {
    return true;
  }
  template <class Ctx, class XMLAttribute, class AttributeName>
  static bool unknown_attribute(Ctx const& ctx, XMLAttribute const&, AttributeName const& name,
                                svgpp::tag::source::css) {
    // A transform given as a CSS property is not applied: counted.
    if (std::string(boost::begin(name), boost::end(name)) == "transform") const_cast<Ctx&>(ctx).css_transform_seen();
    return true;
  }
  template <class Ctx, class XMLElement>
  static bool unexpected_element(Ctx const&, XMLElement const&) {
    return true;
  }
};

// Path data and point lists are read after every other attribute of their
// element, so that the element's own transform is known when the points
// arrive, whatever the attribute order in the file.
template <class ElementTag>
struct DeferredAttributes {
  typedef boost::mpl::vector0<> type;
};
template <>
struct DeferredAttributes<svgpp::tag::element::path> {
  typedef boost::mpl::vector1<svgpp::tag::attribute::d> type;
};
template <>
struct DeferredAttributes<svgpp::tag::element::polyline> {
  typedef boost::mpl::vector1<svgpp::tag::attribute::points> type;
};
template <>
struct DeferredAttributes<svgpp::tag::element::polygon> {
  typedef boost::mpl::vector1<svgpp::tag::attribute::points> type;
};

struct AttributeTraversal : svgpp::policy::attribute_traversal::default_policy {
  typedef boost::mpl::quote1<DeferredAttributes> get_deferred_attributes_by_element;
};

typedef boost::mpl::set<svgpp::tag::element::svg, svgpp::tag::element::g, svgpp::tag::element::a,
                        svgpp::tag::element::switch_, svgpp::tag::element::path,
                        svgpp::tag::element::rect, svgpp::tag::element::circle,
                        svgpp::tag::element::ellipse, svgpp::tag::element::line,
                        svgpp::tag::element::polyline, svgpp::tag::element::polygon>::type
    ProcessedElements;

typedef boost::mpl::fold<
    svgpp::traits::shapes_attributes_by_element,
    boost::mpl::set<svgpp::tag::attribute::transform,
                    boost::mpl::pair<svgpp::tag::element::svg, svgpp::tag::attribute::x>,
                    boost::mpl::pair<svgpp::tag::element::svg, svgpp::tag::attribute::y>,
                    boost::mpl::pair<svgpp::tag::element::svg, svgpp::tag::attribute::width>,
                    boost::mpl::pair<svgpp::tag::element::svg, svgpp::tag::attribute::height>,
                    boost::mpl::pair<svgpp::tag::element::svg, svgpp::tag::attribute::viewBox>,
                    boost::mpl::pair<svgpp::tag::element::svg,
                                     svgpp::tag::attribute::preserveAspectRatio> >::type,
    boost::mpl::insert<boost::mpl::_1, boost::mpl::_2> >::type ProcessedAttributes;

typedef svgpp::document_traversal<
    svgpp::processed_elements<ProcessedElements>,
    svgpp::processed_attributes<ProcessedAttributes>,
    svgpp::context_factories<ChildContextFactories>,
    svgpp::error_policy<LenientErrors<Context> >,
    svgpp::attribute_traversal_policy<AttributeTraversal>,
    svgpp::path_policy<PathPolicy>,
    svgpp::basic_shapes_policy<svgpp::policy::basic_shapes::all_to_path>,
    svgpp::viewport_policy<svgpp::policy::viewport::as_transform>,
    svgpp::length_policy<svgpp::policy::length::forward_to_method<Context> > >
    Traversal;

// Pixels in one output unit.
bool unit_factor(const char* units, double dpi, double& px) {
  std::string u = units ? units : "";
  if (u == "px") px = 1;
  else if (u == "pt") px = dpi / 72.0;
  else if (u == "pc") px = dpi / 6.0;
  else if (u == "mm") px = dpi / 25.4;
  else if (u == "cm") px = dpi / 2.54;
  else if (u == "in") px = dpi;
  else return false;
  return true;
}

// Deepest element nesting of the text, counted without parsing (comments,
// CDATA, declarations and processing instructions passed over).
int nesting_depth(const std::string& s) {
  int depth = 0, deepest = 0;
  std::size_t i = 0, n = s.size();
  while (i < n) {
    std::size_t lt = s.find('<', i);
    if (lt == std::string::npos) break;
    if (s.compare(lt, 4, "<!--") == 0) {
      std::size_t e = s.find("-->", lt + 4);
      i = e == std::string::npos ? n : e + 3;
      continue;
    }
    if (s.compare(lt, 9, "<![CDATA[") == 0) {
      std::size_t e = s.find("]]>", lt + 9);
      i = e == std::string::npos ? n : e + 3;
      continue;
    }
    std::size_t gt = s.find('>', lt);
    if (gt == std::string::npos) break;
    char c = lt + 1 < n ? s[lt + 1] : '\0';
    if (c == '/') {
      --depth;
    } else if (c != '!' && c != '?') {
      if (s[gt - 1] != '/') {
        ++depth;
        if (depth > deepest) deepest = depth;
      }
    }
    i = gt + 1;
  }
  return deepest;
}

// The SVG number grammar lets a number follow another without a separator
// when it begins with a sign or a second point ("60-10", "1.5.5"); the
// transform reader wants one, which is put in.
std::string separate_numbers(const std::string& v) {
  std::string out;
  out.reserve(v.size() + 8);
  bool in_number = false, point = false, exponent = false;
  char prev = 0;
  for (char c : v) {
    if (c >= '0' && c <= '9') {
      if (!in_number) in_number = true, point = exponent = false;
    } else if (c == '.') {
      if (in_number && (point || exponent)) out += ' ', exponent = false;
      in_number = point = true;
    } else if ((c == 'e' || c == 'E') && in_number && !exponent && ((prev >= '0' && prev <= '9') || prev == '.')) {
      exponent = true;
    } else if (c == '-' || c == '+') {
      if (!(in_number && (prev == 'e' || prev == 'E'))) {
        if (in_number) out += ' ';
        in_number = true;
        point = exponent = false;
      }
    } else {
      in_number = false;
    }
    out += c;
    prev = c;
  }
  return out;
}

// The SVG number grammar lets a number end in its point ("12.", "20.e1");
// the value readers want a digit after it, which is put in ("12.0").  A
// point that starts the next number ("1.5.5") is left as it is.
std::string complete_fractions(const std::string& v) {
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  out.reserve(v.size() + 4);
  bool in_number = false, point = false, exponent = false;
  char prev = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const char c = v[i];
    out += c;
    if (is_digit(c)) {
      if (!in_number) in_number = true, point = exponent = false;
    } else if (c == '.') {
      if (in_number && !point && !exponent) {
        if (is_digit(prev) && !(i + 1 < v.size() && is_digit(v[i + 1]))) out += '0';
      } else {
        in_number = true;
        exponent = false;
      }
      point = true;
    } else if ((c == 'e' || c == 'E') && in_number && !exponent && (is_digit(prev) || prev == '.')) {
      exponent = true;
    } else if (c == '-' || c == '+') {
      if (!(exponent && (prev == 'e' || prev == 'E'))) in_number = true, point = exponent = false;
    } else {
      in_number = false;
    }
    prev = c;
  }
  return out;
}

// The attributes whose values are numbers, lengths or point lists.
bool numeric_attribute(const std::string& name) {
  static const char* const names[] = {"d",  "points", "transform", "viewBox", "x",  "y",  "width", "height",
                                      "cx", "cy",     "r",         "rx",      "ry", "x1", "y1",    "x2", "y2"};
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

// Text value of an element (its character data and CDATA).
std::string element_text(const rapidxml_ns::xml_node<char>* e) {
  std::string t;
  for (const rapidxml_ns::xml_node<char>* c = e->first_node(); c; c = c->next_sibling())
    if (c->type() == rapidxml_ns::node_data || c->type() == rapidxml_ns::node_cdata) t.append(c->value(), c->value_size());
  return t;
}

// Number of CSS declarations of "transform" in a style sheet.
int css_transform_count(const std::string& css) {
  int n = 0;
  for (std::size_t p = css.find("transform"); p != std::string::npos; p = css.find("transform", p + 9)) {
    const bool starts = p == 0 || !(std::isalnum(static_cast<unsigned char>(css[p - 1])) || css[p - 1] == '-');
    std::size_t q = p + 9;
    while (q < css.size() && std::isspace(static_cast<unsigned char>(css[q]))) ++q;
    if (starts && q < css.size() && css[q] == ':') ++n;
  }
  return n;
}

bool has_attribute(const rapidxml_ns::xml_node<char>* e, const char* name, std::string* value = nullptr) {
  for (const rapidxml_ns::xml_attribute<char>* a = e->first_attribute(); a; a = a->next_attribute())
    if (a->prefix_size() == 0 && std::string(a->local_name(), a->local_name_size()) == name) {
      if (value) value->assign(a->value(), a->value_size());
      return true;
    }
  return false;
}

// Before the geometry is read: counts what the reader does not convert in
// the drawn content (outside of the containers whose content is drawn only
// by reference): <use>, <text> and <image> elements, elements clipped by a
// clip-path, transforms given in CSS style sheets; and gives every transform
// attribute the separators its reader needs and every number of a numeric
// attribute a digit after a point that ends it.
void survey(rapidxml_ns::xml_document<char>& doc, rapidxml_ns::xml_node<char>* node, QelSvgImage& image,
            bool drawn) {
  for (rapidxml_ns::xml_node<char>* c = node; c; c = c->next_sibling()) {
    if (c->type() != rapidxml_ns::node_element) continue;
    const std::string name(c->local_name(), c->local_name_size());
    for (rapidxml_ns::xml_attribute<char>* a = c->first_attribute(); a; a = a->next_attribute()) {
      const std::string attribute(a->local_name(), a->local_name_size());
      if (a->prefix_size() != 0 || !numeric_attribute(attribute)) continue;
      const std::string v(a->value(), a->value_size());
      std::string w = complete_fractions(v);
      if (attribute == "transform") w = separate_numbers(w);
      if (w != v) a->value(doc.allocate_string(w.c_str(), w.size() + 1), w.size());
    }
    if (name == "style") {
      image.css_transforms += css_transform_count(element_text(c));
      continue;
    }
    if (drawn) {
      std::string style;
      if (has_attribute(c, "clip-path") || (has_attribute(c, "style", &style) && style.find("clip-path") != std::string::npos))
        ++image.clipped_elements;
      if (name == "use") ++image.use_elements;
      if (name == "text") ++image.text_elements;
      if (name == "image") ++image.image_elements;
    }
    const bool by_reference = name == "defs" || name == "symbol" || name == "clipPath" || name == "mask" ||
                              name == "pattern" || name == "marker";
    if (name == "use" || name == "text" || name == "image") continue;
    survey(doc, c->first_node(), image, drawn && !by_reference);
  }
}

// Elements written without a namespace (hand-written files) are taken as SVG.
void default_namespace(rapidxml_ns::xml_node<char>* node) {
  for (rapidxml_ns::xml_node<char>* c = node; c; c = c->next_sibling()) {
    if (c->type() != rapidxml_ns::node_element) continue;
    if (c->namespace_uri_size() == 0 && c->prefix_size() == 0)
      c->namespace_uri(kSvgNamespace, sizeof(kSvgNamespace) - 1);
    default_namespace(c->first_node());
  }
}

// The viewBox of the outermost svg element: its size is the viewport when
// width or height is not given.
bool root_viewbox(XmlElement root, double& w, double& h) {
  for (rapidxml_ns::xml_attribute<char>* a = root->first_attribute(); a; a = a->next_attribute()) {
    if (a->prefix_size() != 0) continue;
    if (std::string(a->local_name(), a->local_name_size()) != "viewBox") continue;
    std::string v(a->value(), a->value_size());
    for (char& ch : v)
      if (ch == ',') ch = ' ';
    double vals[4];
    std::size_t pos = 0;
    for (int k = 0; k < 4; ++k) {
      std::size_t used = 0;
      if (!numtext::parse_double(v.substr(pos), vals[k], &used)) return false;
      pos += used;
    }
    w = vals[2];
    h = vals[3];
    return w > 0 && h > 0;
  }
  return false;
}

}  // namespace

QelSvgImage* qelnsvgParse(const std::string& text, const char* units, double dpi,
                          std::string* error) {
  auto fail = [error](const std::string& why) -> QelSvgImage* {
    if (error) *error = why;
    return nullptr;
  };
  Collector out;
  if (!(dpi > 0) || !unit_factor(units, dpi, out.px_per_unit))
    return fail("unknown unit or resolution");
  out.closing_gap = CHORD_DEVIATION_MM / 25.4 * dpi / out.px_per_unit;
  if (nesting_depth(text) > kMaxDepth) return fail("elements are nested too deeply");

  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  QelSvgImage* image = new QelSvgImage();
  out.image = image;
  std::string why;
  try {
    rapidxml_ns::xml_document<char> doc;
    doc.parse<0>(buffer.data());
    rapidxml_ns::xml_node<char>* root = doc.first_node();
    if (!root || std::string(root->local_name(), root->local_name_size()) != "svg")
      throw std::runtime_error("the document is not an SVG drawing");
    default_namespace(root);
    survey(doc, root, *image, true);
    Context context(out, dpi);
    double vw = 0, vh = 0;
    if (root_viewbox(root, vw, vh)) context.set_viewbox_size(vw, vh);
    Traversal::load_document(static_cast<XmlElement>(root), context);
    return image;
  } catch (const rapidxml_ns::parse_error& e) {
    why = std::string("XML error: ") + e.what();
  } catch (const std::exception& e) {
    why = e.what();
  } catch (...) {
    why = "unreadable SVG data";
  }
  delete image;
  return fail(why);
}

QelSvgImage* qelnsvgParseFromFile(const std::string& path, const char* units, double dpi,
                                  std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    if (error) *error = "cannot read " + path;
    return nullptr;
  }
  const std::string text = ss.str();
  if (!textfile::head_looks_like_text(text)) {
    if (error) *error = textfile::not_text_reason("SVG drawing");
    return nullptr;
  }
  return qelnsvgParse(text, units, dpi, error);
}

void qelnsvgDelete(QelSvgImage* image) { delete image; }
