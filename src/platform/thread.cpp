#include "platform/thread.hpp"

#include <csignal>
#include <exception>
#include <memory>
#include <utility>

namespace kestrune {
namespace {

struct Task {
  std::function<void()> body;
  const char* name;
};

void* run_task(void* argument) {
  const std::unique_ptr<Task> task(static_cast<Task*>(argument));
  if (task->name != nullptr) set_thread_name(task->name);
  try {
    task->body();
  } catch (const std::exception&) {
    // Out of memory. The thread's figures stop here; the process goes on.
  }
  return nullptr;
}

}  // namespace

std::optional<Thread> Thread::start(std::function<void()> body, const char* name) {
  auto* const task = new Task{std::move(body), name};

  // A thread inherits its creator's mask. Were it to block signals itself, one could get in first.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  Thread thread;
  const int error = pthread_create(&thread.handle_, nullptr, run_task, task);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);

  if (error == 0) return thread;
  delete task;
  return std::nullopt;
}

void Thread::detach() const {
  keep_library_loaded();
  pthread_detach(handle_);
}

}  // namespace kestrune
