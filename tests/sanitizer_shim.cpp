// Preloaded into the stock PHP, so that it can run an extension built with a sanitizer.

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

template <class Function>
Function* next(Function* /*ours*/, const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

std::atomic<bool> forking = false;

bool other_threads_sleep() {
  return std::ranges::all_of(std::filesystem::directory_iterator("/proc/self/task"),
                             [](const auto& task) {
                               std::string stat;
                               std::getline(std::ifstream(task.path() / "stat"), stat);
                               return task.path().filename() == std::to_string(gettid()) ||
                                      stat.find(") S ") != std::string::npos;
                             });
}

// The programs that a test starts are not ours to check, but php-fpm starts itself to reload.
[[gnu::constructor]] void spare_children() {
  if (std::getenv("KESTRUNE_SAPI") == nullptr) unsetenv("LD_PRELOAD");
}

}  // namespace

#pragma GCC visibility push(default)

// The sanitizers refuse RTLD_DEEPBIND, with which PHP opens every extension.
void* dlopen(const char* file, int flags) noexcept {
  return next(dlopen, "dlopen")(file, flags & ~RTLD_DEEPBIND);
}

// Unlike the system's, a sanitizer's allocator deadlocks in a child if another thread was inside it
// at the fork. So a fork waits for the threads to fall asleep, and they stay so until it is done.
pid_t fork() noexcept {
  forking = true;
  for (int looks = 0; looks < 2;) looks = other_threads_sleep() ? looks + 1 : 0;
  const pid_t child = next(fork, "fork")();
  forking = false;
  return child;
}

int pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock,
                           const timespec* deadline) {
  const int result =
      next(pthread_cond_clockwait, "pthread_cond_clockwait")(condition, mutex, clock, deadline);
  while (forking) usleep(1000);
  return result;
}

#pragma GCC visibility pop
