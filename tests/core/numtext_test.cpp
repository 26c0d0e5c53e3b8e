#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

#include "numtext.h"

TEST(NumText, FixedTable) {
  struct Case { double v; int p; const char* want; };
  const Case cases[] = {
      {2.5, 4, "2.5000"},       {1.23456, 3, "1.235"},   {2.0, 0, "2"},
      {-0.00004, 4, "-0.0000"}, {-0.0, 6, "-0.000000"}, {0.1, 6, "0.100000"},
      {123456789.125, 2, "123456789.12"}, {-3.5, 0, "-4"}, {1e-7, 6, "0.000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(numtext::fixed(c.v, c.p), c.want) << c.v << " p=" << c.p;
}

TEST(NumText, GeneralIsStreamDefault) {
  struct Case { double v; const char* want; };
  const Case cases[] = {{1.0, "1"}, {0.1, "0.1"}, {123456.0, "123456"}, {1234567.0, "1.23457e+06"},
                        {0.00001, "1e-05"}, {-2.5, "-2.5"}, {3.14159265359, "3.14159"}, {100.0, "100"}};
  for (const auto& c : cases) EXPECT_EQ(numtext::general(c.v), c.want);
}

TEST(NumText, ParseLikeCRuntime) {
  double v = -1;
  std::size_t used = 0;
  EXPECT_TRUE(numtext::parse_double("  7.5 mm", v, &used));
  EXPECT_DOUBLE_EQ(v, 7.5);
  EXPECT_EQ(used, 5u);
  EXPECT_TRUE(numtext::parse_double("-1e3x", v));
  EXPECT_DOUBLE_EQ(v, -1000);
  EXPECT_TRUE(numtext::parse_double("+.5", v));
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_FALSE(numtext::parse_double("abc", v));
  EXPECT_FALSE(numtext::parse_double("", v));
  EXPECT_FALSE(numtext::parse_double("   ", v));
  bool range = false;
  EXPECT_TRUE(numtext::parse_double("1e999", v, nullptr, &range));
  EXPECT_TRUE(range);
  EXPECT_FALSE(numtext::parse_double_strict("1.5x", v));
  EXPECT_TRUE(numtext::parse_double_strict(" 1.5 \r", v));
  EXPECT_FALSE(numtext::parse_double_strict("nan", v));
  bool ok = true;
  EXPECT_EQ(numtext::to_int("12abc", &ok), 12);
  EXPECT_TRUE(ok);
  EXPECT_EQ(numtext::to_int("x", &ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(numtext::to_int("99999999999", &ok), 0);
  EXPECT_FALSE(ok);
}

// A comma-decimal locale in the process must not change any conversion.
TEST(NumText, IgnoresProcessLocale) {
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"};
  for (const char* n : names)
    if (std::setlocale(LC_ALL, n)) break;
  double v = 0;
  EXPECT_TRUE(numtext::parse_double("2.75", v));
  EXPECT_DOUBLE_EQ(v, 2.75);
  EXPECT_EQ(numtext::fixed(2.75, 3), "2.750");
  EXPECT_EQ(numtext::general(2.75), "2.75");
  std::setlocale(LC_ALL, "C");
}

// The reading of plain decimal numbers takes a quicker path than strtod; it
// must give the same value, length and range flag for every text.
TEST(NumText, ParseMatchesStrtodOnEveryForm) {
  locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  std::vector<std::string> texts = {
      "0", "-0", "0.0", "-0.000", ".5", "-.5", "5.", "1e5", "1e", "1e+", "1e-", "1.5E-3x", "0x1p3",
      "0X10", "-0x8", "+1", " 1", "\t-2", "inf", "-inf", "nan", "infinity", "-", ".", "-.", "e5",
      "1e400", "-1e400", "1e-400", "4.9e-324", "2.2250738585072014e-308", "2.225073858507201e-308",
      "0.0000000000", "12.5000000000 7", "1,5", "123abc", "9007199254740993", "1e-5", "00012",
      "0000.00001", "1.7976931348623157e308", "1.7976931348623159e308", ""};
  std::mt19937_64 rng(7);
  char buf[64];
  const char* forms[] = {"%.17g", "%.10f", "%f", "%.6e", "%g", "%.3f"};
  for (int i = 0; i < 20000; ++i) {
    double v;
    const uint64_t bits = rng();
    std::memcpy(&v, &bits, sizeof v);
    if (i % 2) v = std::ldexp(static_cast<double>(rng() % 2000000) - 1000000, static_cast<int>(rng() % 60) - 40);
    if (!std::isfinite(v)) continue;
    std::snprintf(buf, sizeof buf, forms[i % 6], v);
    texts.push_back(buf);
  }
  for (const std::string& t : texts) {
    char* end = nullptr;
    errno = 0;
    const double want = strtod_l(t.c_str(), &end, c);
    const bool want_range = errno == ERANGE;
    double got = 0;
    std::size_t used = 99;
    bool range = false;
    const bool ok = numtext::parse_double(t, got, &used, &range);
    ASSERT_EQ(ok, end != t.c_str()) << t;
    if (!ok) continue;
    ASSERT_EQ(used, static_cast<std::size_t>(end - t.c_str())) << t;
    ASSERT_EQ(range, want_range) << t;
    if (std::isnan(want)) {
      ASSERT_TRUE(std::isnan(got)) << t;
    } else {
      ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << t;
    }
  }
  freelocale(c);
}

// The program's own digits for fixed-point text give what the library's
// conversion gives for every kind of value (random bits, exact binary
// fractions whose last digit is a tie, decimals, values past the range the
// program writes itself), and append_fixed says the number its text reads as.
TEST(NumText, FixedMatchesTheLibraryOnEveryKindOfValue) {
  std::mt19937_64 rng(11);
  std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.03125, -0.03125, 0.00005, -0.00004, 1e15,
                                9007199254.7409915, 123456789012.5, 4.9e-324, 2.2250738585072014e-308, 1e300,
                                -1e300, 0.0000005, 0.0000015, 1e-7};
  for (int i = 0; i < 200000; ++i) {
    double v = 0;
    switch (i % 5) {
      case 0: {
        const uint64_t bits = rng();
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
      case 1:  // exact binary fractions, many of them ties at the last digit
        v = std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 80));
        break;
      case 2:
        v = static_cast<double>(rng() % 200000000) / std::pow(10.0, static_cast<double>(rng() % 9));
        break;
      case 3:
        v = std::ldexp(1.0, static_cast<int>(rng() % 120) - 60) * static_cast<double>(rng() % 64);
        break;
      default:
        v = (static_cast<double>(rng() % 100000000) + 0.5) / std::pow(10.0, static_cast<double>(rng() % 8));
        break;
    }
    if (rng() & 1) v = -v;
    if (std::isfinite(v)) values.push_back(v);
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double v = values[i];
    for (int d : {static_cast<int>(i % 8), 4, 6}) {
      char want[400];
      const auto r = std::to_chars(want, want + sizeof want, v, std::chars_format::fixed, d);
      const std::string text(want, r.ptr);
      ASSERT_EQ(numtext::fixed(v, d), text) << v << " d=" << d;
      std::string out = "x";
      const double said = numtext::append_fixed(out, v, d);
      ASSERT_EQ(out, "x" + text);
      double read = 0;
      std::from_chars(text.data(), text.data() + text.size(), read);
      ASSERT_EQ(std::memcmp(&said, &read, sizeof said), 0) << text;
      ASSERT_EQ(numtext::to_double(text.data(), text.data() + text.size()), read) << text;
    }
  }
}

// The value of six decimals without the text is the value of the text, bit
// for bit (the sign of zero included): exact halves of the last decimal,
// values a hair either side of them, every size up to and past the range
// the shortcut covers, points on circles as the flattening makes them.
TEST(NumText, SixDecimalValueIsTheValueOfTheText) {
  std::vector<double> values = {0.0, -0.0, 1e-7, -1e-7, 2.4e-7, -2.6e-7, 0.25e-6, 0.5e-6, -0.5e-6, 0.75e-6,
                                1e-6, -1e-6, 0.0078125, -0.0078125, 1.0 / 1024, 0.5, 1.5, 2.5, -2.5, 1e9,
                                -1e9, 999999999.9999995, 4.5e15, 1e300, -1e300, 5e-324, 123.4565, 0.1234565};
  std::mt19937_64 rng(11);
  for (int i = 0; i < 200000; ++i) {
    double v = 0;
    switch (i % 5) {
      case 0: {  // any bits
        const uint64_t bits = rng();
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
      case 1:  // halves of the last decimal that a double holds exactly: k / 2^7 and finer
        v = std::ldexp(static_cast<double>(static_cast<int64_t>(rng() % 2000000001) - 1000000000),
                       -static_cast<int>(rng() % 20));
        break;
      case 2: {  // next to an exact half
        const double h = std::ldexp(static_cast<double>(2 * (rng() % 100000) + 1), -7);
        v = std::nextafter(h, (rng() % 2) ? 1e300 : -1e300);
        if (rng() % 2) v = -v;
        break;
      }
      case 3: {  // on a circle, as the flattening computes its points
        const double c = (static_cast<double>(rng() % 2000000) - 1000000) / 64;
        const double r = static_cast<double>(rng() % 100000) / 997;
        v = c + r * std::cos(static_cast<double>(rng() % 100000) / 1000);
        break;
      }
      default:  // every size
        v = std::ldexp(static_cast<double>(rng() % 4000000) - 2000000, static_cast<int>(rng() % 90) - 60);
        break;
    }
    values.push_back(v);
  }
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    const double want = numtext::to_double(numtext::f6(v));
    const double got = numtext::f6_value(v);
    ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << numtext::general(v, 17) << " " << numtext::f6(v);
  }
}

// Fixed-point text made from the integer of the last decimal is the
// library's exactly rounded text, for every number of decimals the
// shortcut takes and values of every size, exact halves and their
// neighbours included.
TEST(NumText, FixedIsTheExactlyRoundedText) {
  std::mt19937_64 rng(13);
  std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, 0.05, 0.125, -0.125, 1e-11, -1e-11, 4e15, 5e15,
                                123456.78905, 0.0078125, 1.0 / 3};
  for (int i = 0; i < 100000; ++i) {
    double v = 0;
    switch (i % 4) {
      case 0: {
        const uint64_t bits = rng();
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
      case 1:
        v = std::ldexp(static_cast<double>(static_cast<int64_t>(rng() % 2000000001) - 1000000000),
                       -static_cast<int>(rng() % 40));
        break;
      case 2:
        v = std::nextafter(std::ldexp(static_cast<double>(2 * (rng() % 100000) + 1), -static_cast<int>(rng() % 12)),
                           (rng() % 2) ? 1e300 : -1e300);
        break;
      default:
        v = std::ldexp(static_cast<double>(rng() % 4000000) - 2000000, static_cast<int>(rng() % 80) - 60);
        break;
    }
    values.push_back(v);
  }
  char buf[400];
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    for (int d = 0; d <= 11; ++d) {
      auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
      ASSERT_EQ(numtext::fixed(v, d), std::string(buf, r.ptr)) << numtext::general(v, 17) << " " << d;
    }
  }
}

// The stream's default form made from the fixed-point text is the library's
// own, for every count of significant digits the shortcut takes, at the
// powers of ten and where the rounding carries into the next one.
TEST(NumText, GeneralIsTheLibrarysText) {
  std::mt19937_64 rng(17);
  std::vector<double> values = {1, -1, 10, 99999.95, 999999.5, 999999.4, 123456.5, 0.5, 1e-5, 1.5, 2.5, 100000,
                                9.9999995, 9.99999949, 12345.65};
  for (int i = 0; i < 100000; ++i) {
    double v = 0;
    switch (i % 3) {
      case 0:
        v = std::ldexp(static_cast<double>(rng() % 4000000) - 2000000, static_cast<int>(rng() % 50) - 30);
        break;
      case 1:
        v = std::nextafter(std::pow(10.0, static_cast<double>(rng() % 12)) * ((rng() % 2) ? 1 : 0.9999995),
                           (rng() % 2) ? 1e300 : -1e300);
        break;
      default: {
        const uint64_t bits = rng();
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
    }
    values.push_back(v);
  }
  char buf[400];
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    for (int p = 1; p <= 12; ++p) {
      auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, p);
      ASSERT_EQ(numtext::general(v, p), std::string(buf, r.ptr)) << numtext::fixed(v, 20) << " " << p;
    }
  }
}

// The one reader of typed numbers and of the numbers of settings and
// parameter files: a decimal number as the whole text, blanks around it
// aside; everything the C library would also take (hexadecimal, inf, nan,
// a leading number with text behind it) is refused.
TEST(NumText, ReadNumberTakesOnlyADecimalNumber) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1.5", true, 1.5},     {" 2", true, 2},        {"2 \t\r\n", true, 2},  {"-0", true, 0},
      {"+3", true, 3},        {".5", true, 0.5},      {"5.", true, 5},        {"-2.5e1", true, -25},
      {"1E-3", true, 0.001},  {"1e300", true, 1e300}, {"007", true, 7},       {"0e0", true, 0},
      {"0x5", false, 0},      {"0x10", false, 0},     {"0X1p3", false, 0},    {"1,5", false, 0},
      {"inf", false, 0},      {"-INF", false, 0},     {"nan", false, 0},      {"infinity", false, 0},
      {"2mm", false, 0},      {"", false, 0},         {"   ", false, 0},      {".", false, 0},
      {"-", false, 0},        {"1e", false, 0},       {"1e+", false, 0},      {"1.2.3", false, 0},
      {"1 000", false, 0},    {"- 1", false, 0},      {"++1", false, 0},      {"1e400", false, 0},
      {"-1e400", false, 0},   {"1e-400", false, 0},   {"1.5x", false, 0},     {"e5", false, 0},
  };
  for (const auto& c : cases) {
    double v = -7;
    EXPECT_EQ(numtext::read_number(c.text, v), c.ok) << "[" << c.text << "]";
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
      if (v == 0) { EXPECT_FALSE(std::signbit(v)) << "-0 reads as 0"; }
    } else {
      EXPECT_EQ(v, -7) << c.text;
    }
  }
  EXPECT_TRUE(numtext::has_decimal_comma("1,5"));
  EXPECT_TRUE(numtext::has_decimal_comma(" -0,25 "));
  EXPECT_FALSE(numtext::has_decimal_comma("1,5,0"));
  EXPECT_FALSE(numtext::has_decimal_comma("0x5"));
}

// What the program writes for a number read: plain fixed-point that reads
// back to the same double, never an exponent or a hexadecimal form.
TEST(NumText, PlainTextReadsBackAsTheNumber) {
  struct Case {
    double v;
    const char* want;
  } cases[] = {{2500, "2500"}, {0.4, "0.4"},   {3.8, "3.8"},     {-0.0, "0"},    {1e-3, "0.001"},
               {-100, "-100"}, {0.1 + 0.2, "0.30000000000000004"}, {1e6, "1000000"}, {0.0295, "0.0295"}};
  for (const auto& c : cases) EXPECT_EQ(numtext::plain(c.v), c.want) << c.v;
  std::mt19937_64 rng(39);
  std::uniform_real_distribution<double> mag(-6, 6);
  for (int i = 0; i < 2000; ++i) {
    const double v = (i % 2 ? -1 : 1) * std::pow(10.0, mag(rng));
    const std::string t = numtext::plain(v);
    double back = 0;
    ASSERT_TRUE(numtext::read_number(t, back)) << t;
    EXPECT_EQ(back, v) << t;
    EXPECT_EQ(t.find_first_of("eE"), std::string::npos) << t;
  }
}
