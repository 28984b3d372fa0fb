#include "support/utf8.hpp"

#include <algorithm>

#include "support/ascii.hpp"

namespace kestrune {
namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\uFFFD";

constexpr std::string_view WIDE_WHITESPACE[] = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
    "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// One character, or the longest run of bytes that could have begun one.
struct Sequence {
  std::size_t length;
  bool valid;
};

Sequence first_sequence(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {1, true};
  if (lead < 0xC2 || lead > 0xF4) return {1, false};

  // The second byte's range rules out overlong forms, surrogates and values beyond U+10FFFF.
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  for (std::size_t i = 1; i < length; ++i, low = 0x80, high = 0xBF) {
    if (i == bytes.size()) return {i, false};
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < low || byte > high) return {i, false};
  }
  return {length, true};
}

bool is_whitespace(std::string_view character) {
  if (character.size() == 1) {
    return character[0] == ' ' || (character[0] >= '\t' && character[0] <= '\r');
  }
  return std::ranges::find(WIDE_WHITESPACE, character) != std::end(WIDE_WHITESPACE);
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  // Nearly every text is ASCII, and this loop without an exit is vectorised.
  char all_bits = 0;
  for (const char byte : bytes) all_bits = static_cast<char>(all_bits | byte);
  if (is_ascii(all_bits)) return true;

  while (!bytes.empty()) {
    const Sequence sequence = first_sequence(bytes);
    if (!sequence.valid) return false;
    bytes.remove_prefix(sequence.length);
  }
  return true;
}

std::string utf8_lossy(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  std::string text;
  while (!bytes.empty()) {
    const Sequence sequence = first_sequence(bytes);
    text += sequence.valid ? bytes.substr(0, sequence.length) : REPLACEMENT_CHARACTER;
    bytes.remove_prefix(sequence.length);
  }
  return text;
}

std::size_t floor_char_boundary(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && is_continuation(text[at])) --at;
  return at;
}

std::size_t ceil_char_boundary(std::string_view text, std::size_t at) {
  while (at < text.size() && is_continuation(text[at])) ++at;
  return at;
}

bool ends_with_whitespace(std::string_view text) {
  return !text.empty() && is_whitespace(text.substr(floor_char_boundary(text, text.size() - 1)));
}

std::string_view trim_start(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = ceil_char_boundary(text, 1);
    if (!is_whitespace(text.substr(0, length))) break;
    text.remove_prefix(length);
  }
  return text;
}

std::string_view trim_end(std::string_view text) {
  while (ends_with_whitespace(text)) {
    text = text.substr(0, floor_char_boundary(text, text.size() - 1));
  }
  return text;
}

}  // namespace kestrune
