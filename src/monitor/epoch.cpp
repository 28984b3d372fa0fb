#include "monitor/epoch.hpp"

#include <atomic>

#include "platform/clock.hpp"
#include "support/saturating.hpp"

namespace kestrune {
namespace {

constexpr std::uint64_t UNSET = 0;
constinit std::atomic<std::uint64_t> PROCESS_EPOCH = UNSET;

}  // namespace

std::int32_t epoch_millis() {
  const std::uint64_t now = precise_now_ns();
  std::uint64_t epoch = UNSET;
  if (PROCESS_EPOCH.compare_exchange_strong(epoch, now)) return 0;
  return saturating_cast<std::int32_t>(saturating_sub(now, epoch) / NS_PER_MS);
}

void restart_epoch() { PROCESS_EPOCH = precise_now_ns(); }
void unset_epoch() { PROCESS_EPOCH = UNSET; }

}  // namespace kestrune
