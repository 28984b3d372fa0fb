#pragma once

#include <cstdint>
#include <string_view>

#include "support/containers.hpp"

namespace kestrune {

// The longer a profile ran, the more time its compression may take.
constexpr int compression_quality(std::int64_t duration_ms) {
  return duration_ms >= 600'000 ? 11 : duration_ms >= 30'000 ? 8 : 6;
}

// One complete raw Brotli stream, or no bytes at all if the encoder fails at any point.
String compress_brotli(std::string_view data, int quality);

}  // namespace kestrune
