// Numbers the fibers, so that each gets a call stack of its own. Only for the PHP thread.
#pragma once

#include <cstdint>

namespace kestrune {

using FiberId = std::uint64_t;

inline constexpr FiberId MAIN_FIBER = 0;
inline constinit FiberId CURRENT_FIBER_ID = MAIN_FIBER;

// A context keeps its id until the next reset. No id is handed out twice in a process.
FiberId fiber_id_of(const void* context);

inline FiberId sync_fiber_id(const void* context, const void* main_context) {
  const bool is_main = context == main_context || context == nullptr;
  return CURRENT_FIBER_ID = is_main ? MAIN_FIBER : fiber_id_of(context);
}

void reset_fiber_ids();

}  // namespace kestrune
