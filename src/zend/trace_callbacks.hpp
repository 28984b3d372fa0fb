// Runs the callbacks of traced functions, and argument capture. Any of these may throw Bailout.
#pragma once

#include "flags.hpp"
#include "structs/symbol_meta.hpp"
#include "zend/engine.hpp"
#include "zend/function_cache.hpp"

namespace kestrune {

struct CallMeta {
  SymbolMeta meta;
  bool incomplete = false;  // Whether complete_meta has more to add when the call ends.
};

// `combined_flags` are those of all enabled spans, not just of the one that the call is for.
CallMeta process_trace_callbacks(zend_execute_data& frame, const FunctionInfo& function,
                                 Flags combined_flags);

void process_trace_callbacks_end(const TracedFunction& traced, zend_execute_data& frame,
                                 const zval* return_value);

void complete_meta(const TracedFunction& traced, zend_execute_data& frame, const zval* return_value,
                   SymbolMeta& meta);

}  // namespace kestrune
