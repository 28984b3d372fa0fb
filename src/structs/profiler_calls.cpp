// The profiler's per-call path. A call that has been seen before and isn't traced costs one look-up
// of its function, and in each span one look-up of its path and two readings of the clock.

#include <utility>

#include "argument_capture.hpp"
#include "platform/wall_time.hpp"
#include "structs/profiler.hpp"
#include "zend/function_cache.hpp"
#include "zend/memory_tracking.hpp"
#include "zend/trace_callbacks.hpp"
#include "zend/zend_function.hpp"

namespace kestrune {
namespace {

Stamps stamps_for(const SpanContainer& span) {
  return take_stamps(span.has(KESTRUNE_FLAG_PRECISE_CLOCK), span.has(KESTRUNE_FLAG_CPU_TIME));
}

// Moves the frame from its path's plain aggregate to the one for what the call is about to do.
[[gnu::noinline]] void run_begin_callbacks(SpanContainer& span, Symbol& frame,
                                           zend_execute_data& call, const FunctionInfo& function,
                                           Flags combined_flags) {
  if (!span.has(CALLBACK_FLAGS) && !captures_any_arguments()) return;
  auto [meta, incomplete] = process_trace_callbacks(call, function, combined_flags);
  frame.traced = function.traced;
  frame.provisional = incomplete;
  frame.aggregate = incomplete ? &span.aggregates.provisional(*frame.aggregate, std::move(meta))
                               : &span.aggregates.with_meta(*frame.aggregate, std::move(meta));
}

[[gnu::noinline]] void run_end_callbacks(SpanContainer& span, Symbol& frame,
                                         zend_execute_data& call, zval* return_value) {
  if (span.has(CALLBACK_FLAGS)) process_trace_callbacks_end(*frame.traced, call, return_value);
  if (frame.provisional) {
    complete_meta(*frame.traced, call, return_value, frame.aggregate->meta);
    frame.aggregate = &span.aggregates.settle(*frame.aggregate);
    frame.provisional = false;
  }
}

// The stamps enclose the callbacks, whose time counts towards the call that caused them.
void open_frame(SpanContainer& span, zend_execute_data& call, const FunctionInfo& function,
                Flags combined_flags) {
  Vector<Symbol>& frames = span.frames_of(CURRENT_FIBER_ID);
  SymbolAgg& parent = frames.empty() ? span.aggregates.root() : *frames.back().path;
  SymbolAgg& path = span.aggregates.path(parent, function.id);
  Symbol& frame = frames.emplace_back(&call, path, stamps_for(span));
  ++span.open_frames;

  if (function.traced != nullptr || function.captured) [[unlikely]] {
    run_begin_callbacks(span, frame, call, function, combined_flags);
  }
  if (!frame.aggregate->has_calls) {
    resolve_source_location(*call.func, frame.aggregate->declaration);
    frame.aggregate->has_calls = true;
  }
}

void close_frame(SpanContainer& span, zend_execute_data& call, zval* return_value) {
  Vector<Symbol>& frames = span.frames_of(CURRENT_FIBER_ID);
  // The span missed the call's begin if it wasn't enabled then.
  if (frames.empty() || frames.back().call != &call) return;

  Symbol& frame = frames.back();
  if (frame.traced != nullptr) [[unlikely]] {
    run_end_callbacks(span, frame, call, return_value);
  }
  const Stamps elapsed = elapsed_between(frame.start, stamps_for(span));
  frame.aggregate->add_call(elapsed.wall_ns, elapsed.cpu_ns);
  frames.pop_back();
  --span.open_frames;
}

}  // namespace

void ThreadProfiler::record_symbol_start(zend_execute_data& call) {
  const FunctionInfo function = resolve_function(*call.func);
  for (SpanContainer* span : active_spans_) open_frame(*span, call, function, combined_flags_);
  if (!memory_spans_.empty()) update_memory_owners(memory_spans_);
  if (function.magic && wants(KESTRUNE_FLAG_MAGIC_METHODS)) {
    runtime_events.record_magic_method(*function.magic);
  }
}

void ThreadProfiler::record_symbol_end(zend_execute_data& call, zval* return_value) {
  for (SpanContainer* span : active_spans_) close_frame(*span, call, return_value);
  if (!draining_spans_.empty()) [[unlikely]] {
    for (SpanContainer* span : draining_spans_) close_frame(*span, call, return_value);
    const auto drained = [](const SpanContainer* span) { return span->open_frames == 0; };
    if (std::erase_if(draining_spans_, drained) != 0) spans_changed();
  }
  if (!memory_spans_.empty()) update_memory_owners(memory_spans_);
}

}  // namespace kestrune
