#include "platform/clock.hpp"

#include <ctime>

#ifdef __x86_64__
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace kestrune {
namespace {

std::uint64_t read_clock(clockid_t clock) {
  timespec time{};
  if (clock_gettime(clock, &time) != 0) return 0;
  return static_cast<std::uint64_t>(time.tv_sec) * NS_PER_S +
         static_cast<std::uint64_t>(time.tv_nsec);
}

#ifdef __x86_64__
std::uint64_t read_cycles() { return __rdtsc(); }

bool cycles_are_invariant() {
  constexpr unsigned POWER_MANAGEMENT_LEAF = 0x80000007;
  constexpr unsigned INVARIANT_TSC = 1U << 8;
  unsigned unused = 0;
  unsigned features = 0;
  return __get_cpuid(POWER_MANAGEMENT_LEAF, &unused, &unused, &unused, &features) != 0 &&
         (features & INVARIANT_TSC) != 0;
}
#else
std::uint64_t read_cycles() { return 0; }
bool cycles_are_invariant() { return false; }
#endif

// CLOCK_MONOTONIC_COARSE moves in steps of milliseconds, too few to time a call. This clock is
// CLOCK_MONOTONIC, read once a millisecond, with the cycle counter filling in between. So it can't
// drift, and a counter that jumps costs a millisecond at worst. Nobody waits for calibration: the
// counter simply stays unused until two readings are far enough apart to give its rate.
class CycleClock {
 public:
  std::uint64_t now_ns() {
    if (ns_per_cycle_ != 0) {
      const std::uint64_t cycles = read_cycles() - anchor_cycles_;
      if (cycles < cycles_per_ms_) return anchor_ns_ + ((cycles * ns_per_cycle_) >> FRACTION_BITS);
    }
    return unusable_ ? precise_now_ns() : anchor();
  }

 private:
  static constexpr int FRACTION_BITS = 32;
  static constexpr std::uint64_t SHORTEST_BASELINE_NS = 5 * NS_PER_MS;
  // A longer baseline is more likely to hold a suspension, which only one of the two counts.
  static constexpr std::uint64_t LONGEST_BASELINE_NS = NS_PER_S;
  // A reading that took longer was interrupted, and doesn't tie the two together.
  static constexpr std::uint64_t LONGEST_READING_CYCLES = 500;

  [[gnu::noinline]] std::uint64_t anchor() {
    const std::uint64_t before = read_cycles();
    const std::uint64_t ns = precise_now_ns();
    const std::uint64_t cycles = read_cycles();
    if (cycles - before > LONGEST_READING_CYCLES) return ns;

    if (ns_per_cycle_ == 0) {
      const std::uint64_t baseline_ns = ns - anchor_ns_;
      if (baseline_ns < SHORTEST_BASELINE_NS) return ns;
      if (anchor_ns_ != 0 && baseline_ns <= LONGEST_BASELINE_NS) calibrate(baseline_ns, cycles);
    }
    anchor_ns_ = ns;
    anchor_cycles_ = before + (cycles - before) / 2;
    return ns;
  }

  void calibrate(std::uint64_t baseline_ns, std::uint64_t cycles) {
    unusable_ = cycles <= anchor_cycles_ || !cycles_are_invariant();
    if (unusable_) return;
    ns_per_cycle_ = (baseline_ns << FRACTION_BITS) / (cycles - anchor_cycles_);
    cycles_per_ms_ = (cycles - anchor_cycles_) * NS_PER_MS / baseline_ns;
  }

  std::uint64_t ns_per_cycle_ = 0;  // Fixed point; 0 until calibrated.
  std::uint64_t cycles_per_ms_ = 0;
  std::uint64_t anchor_cycles_ = 0;
  std::uint64_t anchor_ns_ = 0;
  bool unusable_ = false;
};

constinit CycleClock CYCLE_CLOCK;

}  // namespace

const bool COARSE_CLOCK_IS_FINE = true;

std::uint64_t precise_now_ns() { return read_clock(CLOCK_MONOTONIC); }
std::uint64_t coarse_now_ticks() { return CYCLE_CLOCK.now_ns(); }
std::uint64_t get_cpu_time() { return read_clock(CLOCK_THREAD_CPUTIME_ID); }

}  // namespace kestrune
