// MessagePack, always in the smallest form that holds the value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/containers.hpp"

namespace kestrune {

// Each appends to `out`. Lengths and counts must fit 32 bits.
void msgpack_write_nil(String& out);
void msgpack_write_bool(String& out, bool value);
void msgpack_write_uint(String& out, std::uint64_t value);
void msgpack_write_i32(String& out, std::int32_t value);
void msgpack_write_f32(String& out, float value);
void msgpack_write_str(String& out, std::string_view text);
void msgpack_write_bin(String& out, std::string_view bytes);
void msgpack_write_array_header(String& out, std::size_t count);
void msgpack_write_map_header(String& out, std::size_t count);

}  // namespace kestrune
