#include "fiber_tracking.hpp"
#include "interning/func_name_pool.hpp"
#include "interning/string_pool.hpp"
#include "methods/methods.hpp"
#include "structs/profiler.hpp"
#include "zend/function_cache.hpp"
#include "zend/memory_tracking.hpp"
#include "zend/opcache.hpp"
#include "zend/prepared_statements.hpp"

namespace kestrune {

void reset_request_state() {
  reset_fiber_ids();
  reset_opcache_baseline();
  // Nothing else is ever filled before a span is enabled, which in most requests none is.
  if (THREAD_PROFILER->containers().empty()) return;

  THREAD_PROFILER->reset();
  reset_memory_tracking();
  STRING_POOL->clear();
  recycle(*ATTRIBUTES);
  reset_function_cache();
  FUNC_NAME_POOL->clear();
  reset_prepared_statements();
  FOOTPRINT.trim();
}

}  // namespace kestrune
