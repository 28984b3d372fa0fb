#include "platform/clock.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "platform/cpu_tracking.hpp"
#include "platform/timebase.hpp"

namespace kestrune {
namespace {

TEST(Clock, CoarseKeepsWithPreciseBeforeAndAfterCalibration) {
  constexpr std::uint64_t TOLERANCE_NS = 2 * NS_PER_US;
  for (std::uint64_t before = precise_now_ns(), end = before + 100 * NS_PER_MS; before < end;) {
    const std::uint64_t coarse = coarse_now_ticks();
    const std::uint64_t after = precise_now_ns();
    ASSERT_GE(coarse + TOLERANCE_NS, before);
    ASSERT_LE(coarse, after + TOLERANCE_NS);
    before = after;
  }
}

TEST(Clock, TimebaseIsExactAndSaturates) {
  EXPECT_EQ((Timebase{125, 3}.to_ns(3)), 125U);
  EXPECT_EQ((Timebase{125, 3}.to_ns(300'000'000'000'000'001)), 12'500'000'000'000'000'041U);
  EXPECT_EQ((Timebase{125, 3}.to_ns(UINT64_MAX)), UINT64_MAX);
  EXPECT_EQ(Timebase{}.to_ns(7), 7U);
}

std::uint64_t kernel_ns = 0;
int kernel_calls = 0;

std::uint64_t ask_kernel() {
  ++kernel_calls;
  return kernel_ns;
}

TEST(CpuClock, AsksTheKernelOnlyAfterAGapOrAMillisecond) {
  CpuClock<ask_kernel> clock;
  std::uint64_t wall_ns = NS_PER_S;
  for (int call = 0; call < 10'000; ++call) {
    ASSERT_EQ(clock.at(wall_ns += NS_PER_US), kernel_ns);
    kernel_ns += NS_PER_US;
  }
  EXPECT_EQ(kernel_calls, 10);

  // Early in a millisecond, so that only the gap gives the sleep away.
  clock.at(wall_ns += NS_PER_US);
  ASSERT_EQ(kernel_calls, 11);
  EXPECT_EQ(clock.at(wall_ns += 100 * NS_PER_US), kernel_ns) << "a sleep counted as CPU time";

  const std::uint64_t at_fork = std::exchange(kernel_ns, 7);
  clock.continue_in_child();
  EXPECT_EQ(clock.at(wall_ns + 1), at_fork + 7);
}

}  // namespace
}  // namespace kestrune
