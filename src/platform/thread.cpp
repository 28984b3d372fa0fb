/*
 * Starts joinable and detached threads by one route. Both start methods pack the body into a Task
 * on the heap, create_thread hands it to the new thread with signals blocked, and run_task takes
 * it over, runs it and frees it. The creator's own signal mask is put back whether or not a thread
 * was made.
 */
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

std::optional<pthread_t> create_thread(std::unique_ptr<Task> task, int detach_state) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return std::nullopt;
  pthread_attr_setdetachstate(&attributes, detach_state);

  // A thread inherits its creator's mask. Were it to block signals itself, one could get in first.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  pthread_t handle{};
  const int error = pthread_create(&handle, &attributes, run_task, task.get());
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  pthread_attr_destroy(&attributes);

  // On failure the task is still ours and is freed on return. On success run_task owns it and may
  // already have freed it, so the pointer released below must not be followed.
  if (error != 0) return std::nullopt;
  [[maybe_unused]] const Task* const owned_by_thread = task.release();
  return handle;
}

}  // namespace

std::optional<Thread> Thread::start(std::function<void()> body, const char* name) {
  const auto handle =
      create_thread(std::make_unique<Task>(Task{std::move(body), name}), PTHREAD_CREATE_JOINABLE);
  return handle ? std::optional(Thread(*handle)) : std::nullopt;
}

bool Thread::start_detached(std::function<void()> body) {
  keep_library_loaded();
  return create_thread(std::make_unique<Task>(Task{std::move(body), nullptr}),
                       PTHREAD_CREATE_DETACHED)
      .has_value();
}

}  // namespace kestrune
