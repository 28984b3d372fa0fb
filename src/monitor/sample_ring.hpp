#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "structs/system.hpp"

namespace kestrune {

inline constexpr std::size_t SAMPLE_RING_CAPACITY = 22;
inline constexpr std::int32_t SAMPLE_WINDOW_MS = 500;

// The host samples of the last half second. A plain value that allocates nothing.
class SampleRing {
 public:
  void push(const SystemStatSnapshot& sample) {
    std::size_t dropped = 0;
    while (dropped < size_ && (samples_[dropped].time_ms < sample.time_ms - SAMPLE_WINDOW_MS ||
                               size_ - dropped == SAMPLE_RING_CAPACITY)) {
      ++dropped;
    }
    std::shift_left(samples_.begin(), samples_.end(), static_cast<std::ptrdiff_t>(dropped));
    size_ -= dropped;
    samples_[size_++] = sample;
  }

  // Oldest first.
  std::span<const SystemStatSnapshot> samples() const { return {samples_.data(), size_}; }

  std::optional<SystemStatSnapshot> newest() const {
    if (size_ == 0) return std::nullopt;
    return samples_[size_ - 1];
  }

 private:
  std::array<SystemStatSnapshot, SAMPLE_RING_CAPACITY> samples_;
  std::size_t size_ = 0;
};

}  // namespace kestrune
