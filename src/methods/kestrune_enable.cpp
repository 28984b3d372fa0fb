#include <utility>

#include "argument_capture.hpp"
#include "methods/methods.hpp"
#include "monitor/worker.hpp"
#include "platform/thread.hpp"
#include "platform/wall_time.hpp"
#include "structs/profiler.hpp"
#include "zend/opcache.hpp"

namespace kestrune {
namespace {

constinit bool FIRST_IN_PROCESS = true;

}  // namespace

void enable_span(std::string_view name, Flags flags) {
  if (std::exchange(FIRST_IN_PROCESS, false)) {
    on_fork([] { CPU_CLOCK.continue_in_child(); });
    init_arg_capture_config();
  }
  start_monitor_workers();
  const bool first_in_request = THREAD_PROFILER->containers().empty();
  if (first_in_request && (effective_flags(flags) & KESTRUNE_FLAG_OPCACHE) != 0) {
    take_opcache_baseline();
  }
  THREAD_PROFILER->enable_span(name, flags);
}

}  // namespace kestrune
