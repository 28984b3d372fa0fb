// A profile's own series of host samples. The sample ring forgets after half a second, so while the
// trace window is open a worker copies from it, ever more rarely as the trace grows old.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/thread.hpp"
#include "structs/system.hpp"
#include "support/stop_flag.hpp"

namespace kestrune {

// The time between two kept samples at a given age of the trace: from 25 ms to five minutes.
std::uint32_t retention_interval_ms(std::int32_t age_ms);

// Samples in order of time. Safe from any thread, and whole and unlocked in a forked child.
class TraceHistogramStore {
 public:
  // Starts over with what the ring holds now.
  void seed_from_ring();
  void clear();

  // Does nothing unless the sample is later than the last one.
  void append(const SystemStatSnapshot& sample);

  // Appends the ring's newest sample as if it had been taken at the given time.
  void append_latest_sample(std::int32_t time_ms);

  std::vector<SystemStatSnapshot> samples() const;

 private:
  std::vector<SystemStatSnapshot> samples_;
};

// Feeds a store for as long as it exists, or not at all if it gets no thread.
class TraceHistogramRetentionWorker {
 public:
  TraceHistogramRetentionWorker(TraceHistogramStore& store, std::int32_t start_ms);
  TraceHistogramRetentionWorker(const TraceHistogramRetentionWorker&) = delete;
  TraceHistogramRetentionWorker& operator=(const TraceHistogramRetentionWorker&) = delete;
  ~TraceHistogramRetentionWorker();

 private:
  std::unique_ptr<StopFlag> stop_flag_;
  std::optional<Thread> thread_;
  pid_t pid_;
};

// The rows that go into a payload, with times counted from `start_ms`: the samples from half a
// second before the window to half a second after it, thinned out inside it.
std::vector<SystemStatSnapshot> select_histogram_rows(std::span<const SystemStatSnapshot> samples,
                                                      std::int32_t start_ms, std::int32_t end_ms);

}  // namespace kestrune
