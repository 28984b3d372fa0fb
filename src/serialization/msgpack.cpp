#include "serialization/msgpack.hpp"

#include <bit>
#include <utility>

namespace kestrune {
namespace {

// clang-format off
enum Marker : std::uint8_t {
  FIXMAP = 0x80, FIXARRAY = 0x90, FIXSTR = 0xa0,
  NIL = 0xc0, BOOL_FALSE = 0xc2, BOOL_TRUE = 0xc3,
  BIN8 = 0xc4, BIN16, BIN32,
  FLOAT32 = 0xca,
  UINT8 = 0xcc, UINT16, UINT32, UINT64,
  INT8 = 0xd0, INT16, INT32,
  STR8 = 0xd9, STR16, STR32,
  ARRAY16 = 0xdc, ARRAY32,
  MAP16 = 0xde, MAP32,
};
// clang-format on

void write_byte(String& out, auto byte) { out += static_cast<char>(byte); }

// Writes the marker and the value as a big-endian T, if the value fits one.
template <class T>
bool write_as(String& out, Marker marker, auto value) {
  if (!std::in_range<T>(value)) return false;
  write_byte(out, marker);
  for (int shift = 8 * (sizeof(T) - 1); shift >= 0; shift -= 8) write_byte(out, value >> shift);
  return true;
}

// Writes the value into the marker's low bits, if it is below their limit.
bool write_fixed(String& out, Marker marker, std::size_t limit, std::size_t value) {
  if (value < limit) write_byte(out, marker | value);
  return value < limit;
}

void write_long_length(String& out, Marker marker16, Marker marker32, std::size_t length) {
  if (!write_as<std::uint16_t>(out, marker16, length))
    write_as<std::uint32_t>(out, marker32, length);
}

}  // namespace

void msgpack_write_nil(String& out) { write_byte(out, NIL); }

void msgpack_write_bool(String& out, bool value) {
  write_byte(out, value ? BOOL_TRUE : BOOL_FALSE);
}

void msgpack_write_uint(String& out, std::uint64_t value) {
  if (value < 128) return write_byte(out, value);
  if (write_as<std::uint8_t>(out, UINT8, value)) return;
  if (write_as<std::uint16_t>(out, UINT16, value)) return;
  if (write_as<std::uint32_t>(out, UINT32, value)) return;
  write_as<std::uint64_t>(out, UINT64, value);
}

void msgpack_write_i32(String& out, std::int32_t value) {
  if (value >= 0) return msgpack_write_uint(out, static_cast<std::uint64_t>(value));
  if (value >= -32) return write_byte(out, value);
  if (write_as<std::int8_t>(out, INT8, value)) return;
  if (write_as<std::int16_t>(out, INT16, value)) return;
  write_as<std::int32_t>(out, INT32, value);
}

void msgpack_write_f32(String& out, float value) {
  write_as<std::uint32_t>(out, FLOAT32, std::bit_cast<std::uint32_t>(value));
}

void msgpack_write_str(String& out, std::string_view text) {
  if (!write_fixed(out, FIXSTR, 32, text.size()) &&
      !write_as<std::uint8_t>(out, STR8, text.size())) {
    write_long_length(out, STR16, STR32, text.size());
  }
  out += text;
}

void msgpack_write_bin(String& out, std::string_view bytes) {
  if (!write_as<std::uint8_t>(out, BIN8, bytes.size())) {
    write_long_length(out, BIN16, BIN32, bytes.size());
  }
  out += bytes;
}

void msgpack_write_array_header(String& out, std::size_t count) {
  if (!write_fixed(out, FIXARRAY, 16, count)) write_long_length(out, ARRAY16, ARRAY32, count);
}

void msgpack_write_map_header(String& out, std::size_t count) {
  if (!write_fixed(out, FIXMAP, 16, count)) write_long_length(out, MAP16, MAP32, count);
}

}  // namespace kestrune
