// Numbers as text and back, whatever the script's locale.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "support/containers.hpp"

namespace kestrune {

String decimal(std::integral auto value) {
  char digits[24];
  return {digits, std::to_chars(digits, std::end(digits), value).ptr};
}

// The fewest digits that read back as the same double, never with an exponent.
String shortest_decimal(double value);

// The double to the nearest millionth, with all six decimals.
String six_decimals(double value);

// Absent unless the text is nothing but the digits of a number that fits.
std::optional<std::uint64_t> parse_unsigned(std::string_view digits);

}  // namespace kestrune
