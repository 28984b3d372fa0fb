// The operating system's clocks. All count nanoseconds from an origin of their own.
#pragma once

#include <cstdint>

namespace kestrune {

inline constexpr std::uint64_t NS_PER_US = 1'000;
inline constexpr std::uint64_t NS_PER_MS = 1'000'000;
inline constexpr std::uint64_t NS_PER_S = 1'000'000'000;

// The monotonic clock at full resolution, which stands still while the machine sleeps.
std::uint64_t precise_now_ns();

// The cheapest monotonic clock; a tick is a nanosecond. Only for the PHP thread.
std::uint64_t coarse_now_ticks();

// Whether the coarse clock keeps within a microsecond of the precise one.
extern const bool COARSE_CLOCK_IS_FINE;

// User plus system time of the calling thread, or 0 on failure. A system call.
std::uint64_t get_cpu_time();

}  // namespace kestrune
