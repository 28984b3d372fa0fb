// Character tests that ignore the locale, which the script may have changed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace kestrune {

constexpr bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
constexpr char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
constexpr bool is_word_byte(char c) {
  return to_lower(c) != to_upper(c) || is_digit(c) || c == '_';
}

// Requires `word` in lower case.
constexpr bool starts_with_ignoring_case(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && std::equal(word.begin(), word.end(), text.begin(),
                                                  [](char w, char t) { return w == to_lower(t); });
}

// The first position from `at` on that holds none of `bytes`, or the text's length.
constexpr std::size_t skip_any(std::string_view text, std::size_t at, std::string_view bytes) {
  return std::min(text.find_first_not_of(bytes, at), text.size());
}

// The first position from `at` on that holds one of `bytes`, or the text's length.
constexpr std::size_t skip_until(std::string_view text, std::size_t at, std::string_view bytes) {
  return std::min(text.find_first_of(bytes, at), text.size());
}

constexpr std::string_view trim_any(std::string_view text, std::string_view bytes) {
  text.remove_prefix(skip_any(text, 0, bytes));
  return text.substr(0, text.find_last_not_of(bytes) + 1);
}

// Removes the text up to and including the first `separator`, and returns what stood before it.
constexpr std::string_view take_until(std::string_view& text, char separator) {
  const std::string_view piece = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(piece.size() + 1, text.size()));
  return piece;
}

}  // namespace kestrune
