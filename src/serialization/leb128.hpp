// Unsigned LEB128: seven bits to a byte, lowest first, the top bit set on every byte but the last.
#pragma once

#include <cstdint>
#include <string_view>

#include "support/containers.hpp"

namespace kestrune {

inline void write_leb128(String& out, std::uint64_t value) {
  for (; value >= 0x80; value >>= 7) out += static_cast<char>(value | 0x80);
  out += static_cast<char>(value);
}

// The length, then the bytes.
inline void write_varint_string(String& out, std::string_view text) {
  write_leb128(out, text.size());
  out += text;
}

}  // namespace kestrune
