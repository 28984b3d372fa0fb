// What decides whether a call reaches the profiler. Only for the PHP thread.
#pragma once

#include <cstdint>

namespace kestrune {

// Written by the profiler, read by the observer handlers at every call.
inline constinit std::uint32_t active_span_count = 0;
inline constinit std::uint32_t draining_span_count = 0;

// Set while PHP code runs on our behalf, the only way in which the profiler can be re-entered.
// Such code is not profiled, and can't change the spans.
inline constinit bool OBSERVER_GUARD = false;

// How many calls the guard has turned away in this process.
inline constinit std::uint64_t RECURSION_GUARD_FIRES = 0;

}  // namespace kestrune
