#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "support/number_text.hpp"
#include "support/saturating.hpp"
#include "support/utf8.hpp"

namespace kestrune {
namespace {

TEST(Utf8, ReplacesEachMaximalIllFormedSubpart) {
  const std::pair<std::string, std::string> cases[] = {
      {"aé€😀", "aé€😀"},
      {"a\xFFz", "a�z"},
      {"\xE2\x82z", "�z"},          // Cut short.
      {"\xF0\x9F\x98", "�"},        // Cut short by the end.
      {"\xC0\xAF", "��"},           // Overlong.
      {"\xE0\x9F\xBF", "���"},      // Overlong.
      {"\xED\xA0\x80", "���"},      // A surrogate.
      {"\xF4\x90\x80\x80", "����"}  // Beyond U+10FFFF.
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(utf8_lossy(bytes), text);
    EXPECT_EQ(is_valid_utf8(bytes), bytes == text) << text;
  }
}

TEST(NumberText, WritesDoublesWithoutAnExponent) {
  const std::pair<double, std::string> cases[] = {
      {1234.0, "1234"},
      {0.1, "0.1"},
      {-0.0, "-0"},
      {1e-7, "0.0000001"},
      {1e23, "1" + std::string(23, '0')},
      {-1.25e30, "-125" + std::string(28, '0')},
      {5e-324, "0." + std::string(323, '0') + "5"},
      {-std::nan(""), "NaN"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(shortest_decimal(value).c_str(), text);
  EXPECT_EQ(six_decimals(2.5e-6), "0.000003");
  EXPECT_EQ(six_decimals(-0.0), "-0.000000");
  EXPECT_EQ(six_decimals(-std::numeric_limits<double>::max()).size(), 317U);
}

TEST(Saturating, StopsAtTheEndsOfTheType) {
  EXPECT_EQ(saturating_add(0xFFFFFFFEU, 2), 0xFFFFFFFFU);
  EXPECT_EQ(saturating_cast<std::int32_t>(std::int64_t{-1} << 40), INT32_MIN);
  EXPECT_EQ(saturating_cast<std::uint32_t>(4294967296.0), 0xFFFFFFFFU);
  EXPECT_EQ(saturating_cast<std::uint32_t>(std::nan("")), 0U);
}

TEST(Containers, KeepTheirRoomUnlessTheRequestWasLarge) {
  Vector<char> kept;
  for (const std::size_t megabytes : {100U, 1U}) {
    kept.resize(100);
    Vector<char>().reserve(megabytes << 20);
    recycle(kept);
    FOOTPRINT.trim();
    EXPECT_EQ(kept.capacity() != 0, megabytes == 1);
  }
}

}  // namespace
}  // namespace kestrune
