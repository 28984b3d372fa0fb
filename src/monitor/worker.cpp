#include "monitor/worker.hpp"

#include <unistd.h>

#include <optional>
#include <utility>

#include "monitor/epoch.hpp"
#include "monitor/host_description.hpp"
#include "monitor/process_sampler.hpp"
#include "monitor/records.hpp"
#include "monitor/stats_sampler.hpp"
#include "platform/thread.hpp"

namespace kestrune {
namespace {

struct MonitorWorkers {
  StopFlag stop_flag;
  std::optional<Thread> stats_handle;
  std::optional<Thread> process_handle;
};

NoDestructor<std::optional<MonitorWorkers>> MONITOR_WORKERS;
constinit pid_t MONITOR_PID = 0;
constinit bool HOST_STATS_STARTED = false;
constinit bool MONITOR_ATFORK_ONCE = false;

// Takes no lock, and neither frees nor allocates.
void reset_after_fork() {
  MONITOR_WORKERS.renew();
  SYSTEM_SAMPLE_RING.renew();
  TOP_PROCESSES.renew();
  SYSTEM_STATS.renew();
  unset_epoch();
  HOST_STATS_STARTED = false;
  MONITOR_PID = 0;
}

std::optional<Thread> start_sampler(void (*sampler)(HostReader&, StopFlag&), StopFlag& stop_flag) {
  return Thread::start([sampler, &stop_flag] {
    isolate_descriptors();
    sampler(*make_host_reader(), stop_flag);
  });
}

bool start_host_description() {
  return Thread::start_detached([] {
    isolate_descriptors();
    host_description_worker();
  });
}

// A child made by a raw system call runs no fork handlers.
void forget_workers_of_parent() {
  if (MONITOR_PID != 0 && MONITOR_PID != getpid()) reset_after_fork();
}

}  // namespace

void start_monitor_workers() {
  if (!std::exchange(MONITOR_ATFORK_ONCE, true)) {
    prepare_host_readers();
    on_fork(reset_after_fork);
  }
  forget_workers_of_parent();
  if (!*MONITOR_WORKERS) {
    MONITOR_WORKERS->emplace();
    MONITOR_PID = getpid();
    restart_epoch();
  }

  auto& [stop_flag, stats, processes] = **MONITOR_WORKERS;
  if (!stats || !processes) {
    if (!stats) stats = start_sampler(system_stats_sampler, stop_flag);
    if (!processes) processes = start_sampler(process_list_sampler, stop_flag);
    if (stats && processes) ++WORKER_STARTS;
  }
  if (!HOST_STATS_STARTED) HOST_STATS_STARTED = start_host_description();
}

void stop_monitor_workers() {
  forget_workers_of_parent();
  if (!*MONITOR_WORKERS) return;
  auto& [stop_flag, stats, processes] = **MONITOR_WORKERS;
  stop_flag.set();
  if (stats) stats->join();
  if (processes) processes->join();
  MONITOR_WORKERS->reset();
}

}  // namespace kestrune
