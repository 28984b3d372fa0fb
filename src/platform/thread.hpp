#pragma once

#include <pthread.h>

#include <functional>
#include <optional>

namespace kestrune {

// A background thread that the script can't notice: it is born with every signal blocked, and an
// exception ends only the thread.
//
// The handle does nothing when it is dropped, which is what a forked child needs. Everywhere else,
// join it exactly once.
class Thread {
 public:
  // Absent when the system has no thread to give. A name must outlive the thread.
  static std::optional<Thread> start(std::function<void()> body, const char* name = nullptr);

  // A thread that nobody waits for, not even at exit. False when there is none to give.
  static bool start_detached(std::function<void()> body);

  void join() const { pthread_join(handle_, nullptr); }

 private:
  explicit Thread(pthread_t handle) : handle_(handle) {}

  pthread_t handle_;
};

// Runs `child` in every child that this process forks from now on, and the other two in this
// process around the fork.
inline void on_fork(void (*child)(), void (*before)() = nullptr, void (*parent)() = nullptr) {
  pthread_atfork(before, parent, child);
}

// Gives the calling thread an empty descriptor table of its own, where the system can. The files
// it opens then never take a number that the script is about to reuse, and reach no child process.
void isolate_descriptors();

// Names the calling thread, as far as the system's limit on the length allows.
void set_thread_name(const char* name);

// Keeps this library's code in memory for detached threads, although PHP unloads it at exit.
void keep_library_loaded();

}  // namespace kestrune
