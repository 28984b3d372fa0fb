#include "platform/clock.hpp"

#include <mach/mach.h>
#include <mach/mach_time.h>
#include <pthread.h>
#include <time.h>

#include "platform/timebase.hpp"

namespace kestrune {
namespace {

Timebase init_timebase() {
  mach_timebase_info_data_t info{};
  mach_timebase_info(&info);
  return {info.numer, info.denom};
}

// Set at load rather than on first use: a fork can't then catch another thread initialising it.
const Timebase TIMEBASE = init_timebase();

std::uint64_t to_ns(time_value_t time) {
  return static_cast<std::uint64_t>(time.seconds) * NS_PER_S +
         static_cast<std::uint64_t>(time.microseconds) * NS_PER_US;
}

}  // namespace

// The approximate clock only moves when the kernel runs.
const bool COARSE_CLOCK_IS_FINE = false;

Timebase get_timebase() { return TIMEBASE; }

std::uint64_t precise_now_ns() { return TIMEBASE.to_ns(mach_absolute_time()); }

std::uint64_t coarse_now_ticks() { return clock_gettime_nsec_np(CLOCK_MONOTONIC_RAW_APPROX); }

std::uint64_t get_cpu_time() {
  // The thread library already caches this port, and renews it in a forked child.
  const mach_port_t thread = pthread_mach_thread_np(pthread_self());
  thread_basic_info_data_t info{};
  mach_msg_type_number_t count = THREAD_BASIC_INFO_COUNT;
  if (thread_info(thread, THREAD_BASIC_INFO, reinterpret_cast<thread_info_t>(&info), &count) !=
      KERN_SUCCESS) {
    return 0;
  }
  return to_ns(info.user_time) + to_ns(info.system_time);
}

}  // namespace kestrune
