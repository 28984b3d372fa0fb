#pragma once

#include <cstdint>

#include "platform/clock.hpp"

namespace kestrune {

// A thread's CPU time, at a fraction of the cost of asking the kernel each time. A thread that was
// running a few microseconds ago has been running since, so its CPU time has grown by the wall
// time. The kernel is asked after a longer gap, and once a millisecond so that errors don't add up.
template <std::uint64_t (*KernelCpuTime)() = get_cpu_time>
class CpuClock {
 public:
  // Requires `wall_ns` within a microsecond of the precise clock.
  std::uint64_t at(std::uint64_t wall_ns) {
    const std::uint64_t gap = wall_ns - wall_ns_;
    wall_ns_ = wall_ns;
    if (gap < LONGEST_GAP_NS && wall_ns < trusted_until_ns_) [[likely]] {
      cpu_ns_ += gap;
    } else {
      cpu_ns_ = inherited_ns_ + KernelCpuTime();
      trusted_until_ns_ = wall_ns + NS_PER_MS;
    }
    return cpu_ns_;
  }

  // The kernel counts a forked child from zero. Going on from the parent's figure keeps the calls
  // that were open at the fork measurable.
  void continue_in_child() {
    inherited_ns_ = cpu_ns_;
    trusted_until_ns_ = 0;
  }

 private:
  static constexpr std::uint64_t LONGEST_GAP_NS = 5 * NS_PER_US;

  std::uint64_t wall_ns_ = 0;
  std::uint64_t cpu_ns_ = 0;
  std::uint64_t trusted_until_ns_ = 0;
  std::uint64_t inherited_ns_ = 0;
};

}  // namespace kestrune
