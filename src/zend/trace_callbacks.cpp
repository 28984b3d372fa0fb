/*
 * Wraps a call's frame in a Call and hands it to the callbacks of its row in the table of traced
 * functions, which write into the metadata that the Call refers to.
 */
#include "zend/trace_callbacks.hpp"

#include "argument_capture.hpp"
#include "zend/traced_call.hpp"
#include "zend/traced_functions.hpp"

namespace kestrune {

CallMeta process_trace_callbacks(zend_execute_data& frame, const FunctionInfo& function,
                                 Flags combined_flags) {
  CallMeta result;
  const TracedFunction* const traced = function.traced;
  // All bits of the gate must be set, so a gate of 0 passes whatever the flags are.
  if (traced != nullptr && (combined_flags & traced->gate) == traced->gate) {
    Call call(traced->name, frame, nullptr, result.meta);
    traced->begin(call);
    result.incomplete = traced->complete != nullptr;
  }
  if (function.captured) capture_arguments(result.meta, frame);
  return result;
}

void process_trace_callbacks_end(const TracedFunction& traced, zend_execute_data& frame,
                                 const zval* return_value) {
  if (traced.end == nullptr) return;
  // A Call must have somewhere to write, but whatever an end callback puts here is dropped.
  SymbolMeta unused;
  Call call(traced.name, frame, return_value, unused);
  traced.end(call);
}

void complete_meta(const TracedFunction& traced, zend_execute_data& frame, const zval* return_value,
                   SymbolMeta& meta) {
  // There is no check for null here: call this only where `incomplete` was set.
  Call call(traced.name, frame, return_value, meta);
  traced.complete(call);
}

}  // namespace kestrune
