#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrune {

bool is_valid_utf8(std::string_view bytes);

inline std::string_view utf8_or_empty(std::string_view bytes) {
  return is_valid_utf8(bytes) ? bytes : std::string_view("");
}

// Replaces each maximal subpart of an ill-formed sequence by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// The nearest character boundary at or before, or at or after, a position within valid text.
std::size_t floor_char_boundary(std::string_view text, std::size_t at);
std::size_t ceil_char_boundary(std::string_view text, std::size_t at);

// Whitespace here is every character with the Unicode White_Space property.
bool ends_with_whitespace(std::string_view text);
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);

}  // namespace kestrune
