#include "support/number_text.hpp"

#include <cmath>

namespace kestrune {
namespace {

template <class... Format>
String format(double value, Format... format) {
  if (std::isnan(value)) return "NaN";
  char text[340];  // The smallest double has 324 decimals.
  return {text, std::to_chars(text, std::end(text), value, format...).ptr};
}

}  // namespace

String shortest_decimal(double value) {
  if (!std::isfinite(value) || std::abs(value) < 1e16) {
    return format(value, std::chars_format::fixed);
  }
  // From here on the fixed format spells out the exact integer: 99999999999999991611392 for 1e23.
  String text = format(value, std::chars_format::scientific);
  const std::size_t mark = text.find("e+");
  const std::size_t exponent = parse_unsigned(std::string_view(text).substr(mark + 2)).value_or(0);
  text.resize(mark);
  std::erase(text, '.');
  text.resize(exponent + (value < 0 ? 2 : 1), '0');
  return text;
}

String six_decimals(double value) { return format(value, std::chars_format::fixed, 6); }

std::optional<std::uint64_t> parse_unsigned(std::string_view digits) {
  const char* const end = digits.data() + digits.size();
  std::uint64_t value = 0;
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace kestrune
