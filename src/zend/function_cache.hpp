#pragma once

#include <optional>

#include "interning/func_name_pool.hpp"
#include "structs/runtime_events.hpp"
#include "zend/engine.hpp"

namespace kestrune {

struct TracedFunction;

// Everything that follows from a function's name.
struct FunctionInfo {
  FunctionId id = 0;
  std::optional<MagicMethodKind> magic;
  bool captured = false;  // Whether its arguments are recorded.
  const TracedFunction* traced = nullptr;
};

// Reads the name at a function's first call in the request, and is one look-up from then on.
FunctionInfo resolve_function(const zend_function& function);

void reset_function_cache();

}  // namespace kestrune
