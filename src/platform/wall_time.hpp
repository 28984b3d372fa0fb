// The stamps at the begin and the end of a call. Only for the PHP thread.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/clock.hpp"
#include "platform/cpu_tracking.hpp"
#include "support/saturating.hpp"

namespace kestrune {

inline constinit CpuClock<> CPU_CLOCK;

struct Stamps {
  std::uint64_t wall_ns = 0;
  std::uint64_t cpu_ns = 0;  // 0 when not measured.
};

inline Stamps take_stamps(bool precise_clock, bool cpu_time) {
  const std::uint64_t wall_ns = precise_clock ? precise_now_ns() : coarse_now_ticks();
  if (!cpu_time) return {wall_ns, 0};
  return {wall_ns,
          CPU_CLOCK.at(precise_clock || COARSE_CLOCK_IS_FINE ? wall_ns : precise_now_ns())};
}

inline Stamps elapsed_between(Stamps start, Stamps end) {
  const std::uint64_t wall_ns = saturating_sub(end.wall_ns, start.wall_ns);
  const std::uint64_t cpu_ns = saturating_sub(end.cpu_ns, start.cpu_ns);
  // A correction of the CPU clock can land in a call that is shorter than the correction.
  return {wall_ns, COARSE_CLOCK_IS_FINE ? std::min(cpu_ns, wall_ns) : cpu_ns};
}

}  // namespace kestrune
