/*
 * Holds engine::PortableFloatToChars and engine::PortableFloatFromChars against std::to_chars and
 * std::from_chars on the same inputs. Written text is compared as strings, first for picked edge
 * values and then for random bit patterns. Parsing is compared by error code, by how far the
 * pointer advanced and, on success, by value. The reference is the library the tests are built
 * with, so that library must have the floating-point overloads.
 */
#include "engine/math/FloatChars.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

// The printf-based conversions stand in for the standard ones where the standard library lacks
// them (the browser build); they must give the standard library's exact answers.
namespace {

template <class T>
std::string Standard(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <class T>
std::string Portable(T v) {
  char buf[64];
  auto r = engine::PortableFloatToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

TEST(FloatCharsTest, ShortestTextMatchesTheStandardLibrary) {
  const double doubles[] = {0.0, -0.0, 1.0, -1.5, 0.1, 100.0, 1e21, 1e22, 123456789012345680.0, 1e-5, 0.0001,
                            1e-7, 5e-324, DBL_MAX, DBL_MIN, 3.141592653589793, 2.5e15, 1234.5678, 1e16, 1e15};
  // Compared as text, so -0.0 has to give "-0"; a numeric comparison would accept "0" as well.
  for (double d : doubles) EXPECT_EQ(Portable(d), Standard(d)) << d;
  const float floats[] = {0.1f, 1.0f, 100.0f, 1e10f, 3.4028235e38f, 1e-45f, 1.17549435e-38f, 0.3f, 16777216.f,
                          123.456f, -2.5e-3f};
  for (float f : floats) EXPECT_EQ(Portable(f), Standard(f)) << f;
  EXPECT_EQ(Portable(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(Portable(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(Portable(std::nan("")), "nan");

  // The fixed seed gives the same patterns on each run, so a failure can be repeated. Random bits,
  // unlike random values, spread over all exponents, subnormals included.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    ASSERT_EQ(Portable(d), Standard(d)) << bits;
    float f;
    const auto fbits = std::uint32_t(bits >> 32);
    std::memcpy(&f, &fbits, sizeof f);
    if (std::isfinite(f)) {
      ASSERT_EQ(Portable(f), Standard(f)) << fbits;
    }
  }
}

TEST(FloatCharsTest, TooSmallBufferIsRefused) {
  char buf[3];
  EXPECT_EQ(engine::PortableFloatToChars(buf, buf + sizeof buf, 1234.5).ec, std::errc::value_too_large);
}

TEST(FloatCharsTest, ParsingAcceptsAndStopsWhereTheStandardLibraryDoes) {
  const char* cases[] = {"1.5", "-2e3", "1e", "0x1p3", "-0x10", " 1", "+1", "", "-", ".5", "5.", "1e400", "1e-400", "5e-324", "0",
                         "inf", "-nan", "12abc", "e5", "1.2.3", "00012", "1E+2x"};
  for (const char* text : cases) {
    const char* end = text + std::strlen(text);
    // No case spells -7, so a parse that reports success without writing its result shows up as a
    // mismatch.
    double ours = -7, theirs = -7;
    const auto a = engine::PortableFloatFromChars(text, end, ours);
    const auto b = std::from_chars(text, end, theirs, std::chars_format::general);
    EXPECT_EQ(a.ec, b.ec) << text;
    EXPECT_EQ(a.ptr - text, b.ptr - text) << text;
    // NaN is unequal even to itself, so "-nan" is held to error code and pointer alone.
    if (b.ec == std::errc() && !std::isnan(theirs)) {
      EXPECT_EQ(ours, theirs) << text;
    }
  }
}

}  // namespace
