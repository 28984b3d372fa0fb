#pragma once

#include <cstdint>
#include <limits>

namespace kestrune {

// The length of a Mach time unit in nanoseconds, as a fraction: 125/3 on Apple silicon.
struct Timebase {
  std::uint64_t numer = 0;
  std::uint64_t denom = 0;

  // Rounds down and saturates. An unknown timebase counts as 1/1.
  constexpr std::uint64_t to_ns(std::uint64_t units) const {
    __extension__ using Wide = unsigned __int128;
    constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
    if (denom == 0) return units;
    const Wide product = Wide{units} * numer;
    if (product <= MAX) return static_cast<std::uint64_t>(product) / denom;
    const Wide ns = product / denom;
    return ns <= MAX ? static_cast<std::uint64_t>(ns) : MAX;
  }
};

// Defined on macOS only.
Timebase get_timebase();

}  // namespace kestrune
