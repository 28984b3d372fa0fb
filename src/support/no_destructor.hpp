#pragma once

#include <new>

namespace kestrune {

// Holds a process-wide object that is never destroyed, so that a thread may still use it while the
// process exits.
template <class T>
class NoDestructor {
 public:
  NoDestructor() { renew(); }
  NoDestructor(const NoDestructor&) = delete;
  NoDestructor& operator=(const NoDestructor&) = delete;

  // Builds a new object over the old one without reading it. This is for a forked child, whose
  // copy may be locked or half changed by a thread that no longer exists.
  void renew() { new (storage_) T(); }

  T& operator*() { return *std::launder(reinterpret_cast<T*>(storage_)); }
  T* operator->() { return &**this; }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace kestrune
