#include "monitor/trace_histogram.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <utility>

#include "monitor/epoch.hpp"
#include "monitor/records.hpp"
#include "support/no_destructor.hpp"
#include "support/saturating.hpp"

namespace kestrune {
namespace {

// Guards the samples of every store. A child keeps its parent's histogram, so a fork takes this
// lock: renewing it in the child would leave a list that the worker had half grown.
NoDestructor<std::mutex> STORE_MUTEX;
constinit bool STORE_ATFORK_ONCE = false;

std::optional<SystemStatSnapshot> newest_sample() {
  return SYSTEM_SAMPLE_RING->with([](const SampleRing& ring) { return ring.newest(); });
}

void trace_retention_worker(StopFlag& stop_flag, TraceHistogramStore& store,
                            std::int32_t start_ms) {
  std::chrono::milliseconds interval{};
  do {
    const std::optional<SystemStatSnapshot> sample = newest_sample();
    if (sample && sample->time_ms >= start_ms) store.append(*sample);
    interval = std::chrono::milliseconds(retention_interval_ms(epoch_millis() - start_ms));
  } while (!stop_flag.wait_for(interval));
}

}  // namespace

// Two curves that meet at ten seconds for an age of two minutes. The second doubles every ten.
std::uint32_t retention_interval_ms(std::int32_t age_ms) {
  const double age = std::max(age_ms, 0);
  const double interval = age <= 120'000 ? std::fma(4602.076761, std::expm1(age / 104081.51), 25.0)
                                         : 10'000 * std::exp2((age - 120'000) / 600'000);
  return static_cast<std::uint32_t>(std::lround(std::clamp(interval, 25.0, 300'000.0)));
}

void TraceHistogramStore::seed_from_ring() {
  const SampleRing ring = SYSTEM_SAMPLE_RING->copy();
  const std::lock_guard lock(*STORE_MUTEX);
  samples_.assign(ring.samples().begin(), ring.samples().end());
}

void TraceHistogramStore::clear() {
  const std::lock_guard lock(*STORE_MUTEX);
  samples_.clear();
}

void TraceHistogramStore::append(const SystemStatSnapshot& sample) {
  const std::lock_guard lock(*STORE_MUTEX);
  if (samples_.empty() || samples_.back().time_ms < sample.time_ms) samples_.push_back(sample);
}

void TraceHistogramStore::append_latest_sample(std::int32_t time_ms) {
  if (std::optional<SystemStatSnapshot> sample = newest_sample()) {
    sample->time_ms = time_ms;
    append(*sample);
  }
}

std::vector<SystemStatSnapshot> TraceHistogramStore::samples() const {
  const std::lock_guard lock(*STORE_MUTEX);
  return samples_;
}

TraceHistogramRetentionWorker::TraceHistogramRetentionWorker(TraceHistogramStore& store,
                                                             std::int32_t start_ms)
    : stop_flag_(std::make_unique<StopFlag>()), pid_(getpid()) {
  if (!std::exchange(STORE_ATFORK_ONCE, true)) {
    on_fork([] { STORE_MUTEX.renew(); }, [] { STORE_MUTEX->lock(); },
            [] { STORE_MUTEX->unlock(); });
  }
  thread_ = Thread::start([&stop_flag = *stop_flag_, &store,
                           start_ms] { trace_retention_worker(stop_flag, store, start_ms); },
                          "kestrune-trace-retention");
}

TraceHistogramRetentionWorker::~TraceHistogramRetentionWorker() {
  if (!thread_) return;
  if (pid_ != getpid()) {
    // The thread stayed in the parent. Even destroying the flag would wait for it to wake up.
    [[maybe_unused]] const StopFlag* const abandoned = stop_flag_.release();
    return;
  }
  stop_flag_->set();
  thread_->join();
}

std::vector<SystemStatSnapshot> select_histogram_rows(std::span<const SystemStatSnapshot> samples,
                                                      std::int32_t start_ms, std::int32_t end_ms) {
  const std::int64_t first = std::int64_t{start_ms} - SAMPLE_WINDOW_MS;
  const std::int64_t last = std::int64_t{end_ms} + SAMPLE_WINDOW_MS;
  std::vector<SystemStatSnapshot> nearby;
  for (const SystemStatSnapshot& sample : samples) {
    if (sample.time_ms >= first && sample.time_ms <= last) nearby.push_back(sample);
  }
  std::ranges::stable_sort(nearby, {}, &SystemStatSnapshot::time_ms);

  std::vector<SystemStatSnapshot> rows;
  std::int64_t next_due = start_ms;
  for (auto sample = nearby.begin(); sample != nearby.end();) {
    const std::int32_t time = sample->time_ms;
    const auto later =
        std::ranges::upper_bound(sample, nearby.end(), time, {}, &SystemStatSnapshot::time_ms);
    // The window's last sample is kept, due or not.
    if (time < start_ms || time >= next_due || later == nearby.end() || later->time_ms > end_ms) {
      rows.push_back(*sample);
      rows.back().time_ms = saturating_cast<std::int32_t>(std::int64_t{time} - start_ms);
      if (time >= start_ms) next_due = time + std::int64_t{retention_interval_ms(time - start_ms)};
    }
    sample = later;
  }
  return rows;
}

}  // namespace kestrune
