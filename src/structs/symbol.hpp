#pragma once

#include "platform/wall_time.hpp"
#include "structs/symbolagg.hpp"

namespace kestrune {

struct TracedFunction;

// A call that has begun and not yet ended, as one span sees it.
struct Symbol {
  Symbol(const void* engine_frame, SymbolAgg& call_path, Stamps now)
      : call(engine_frame), path(&call_path), aggregate(&call_path), start(now) {}

  const void* call;  // Only the end of this very call closes the frame.
  SymbolAgg* path;
  SymbolAgg* aggregate;  // The path's own, unless the call carries metadata.
  Stamps start;
  bool provisional = false;                // Whether the aggregate has yet to be settled.
  const TracedFunction* traced = nullptr;  // Set when trace callbacks ran at the begin.
};

}  // namespace kestrune
