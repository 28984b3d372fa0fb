#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kestrune {

// Asks workers to end, and wakes those that are waiting.
class StopFlag {
 public:
  void set() {
    {
      const std::lock_guard lock(mutex_);
      set_.store(true, std::memory_order_relaxed);
    }
    changed_.notify_all();
  }

  bool is_set() const { return set_.load(std::memory_order_relaxed); }

  // Returns true as soon as the flag is set, or false once the time has passed.
  bool wait_for(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, time, [this] { return is_set(); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<bool> set_ = false;
};

}  // namespace kestrune
