#pragma once

#include "platform/wall_time.hpp"
#include "structs/symbolagg.hpp"

namespace kestrune {

struct TracedFunction;

// A call that has begun and not yet ended, as one span sees it.
struct Symbol {
  const void* call = nullptr;  // The engine's frame: only its end closes this one.
  SymbolAgg* aggregate = nullptr;
  Stamps start;
  PathId path = ROOT_PATH;
  bool provisional = false;                // Whether the aggregate has yet to be settled.
  const TracedFunction* traced = nullptr;  // Set when trace callbacks ran at the begin.
};

}  // namespace kestrune
