#pragma once

#include <mutex>
#include <utility>

namespace kestrune {

// A value that can only be reached under its mutex.
template <class T>
class Guarded {
 public:
  template <class Access>
  auto with(Access&& access) {
    const std::lock_guard lock(mutex_);
    return std::forward<Access>(access)(value_);
  }

  T copy() {
    return with([](const T& value) { return value; });
  }

  // The old value is destroyed after the lock is released.
  void store(T value) {
    with([&](T& current) { std::swap(current, value); });
  }

 private:
  std::mutex mutex_;
  T value_{};
};

}  // namespace kestrune
