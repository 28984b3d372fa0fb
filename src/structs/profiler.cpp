#include "structs/profiler.hpp"

#include <algorithm>

#include "gate.hpp"
#include "monitor/epoch.hpp"
#include "zend/memory_tracking.hpp"

namespace kestrune {

void ThreadProfiler::enable_span(std::string_view name, Flags flags) {
  SpanContainer* span = find_span(name);
  if (span == nullptr) {
    span = &containers_.emplace_back(name, flags);
    containers_by_name_.emplace(span->name, span);
  }
  if (std::ranges::count(active_spans_, span) != 0) return;

  if (active_spans_.empty()) open_trace_window();
  active_spans_.push_back(span);
  std::erase(draining_spans_, span);
  spans_changed();
}

void ThreadProfiler::disable_span(std::string_view name) {
  SpanContainer* const span = find_span(name);
  if (std::ranges::count(active_spans_, span) == 0) return;

  if (span->open_frames != 0) draining_spans_.push_back(span);
  std::erase(active_spans_, span);
  spans_changed();
  if (active_spans_.empty()) close_trace_window();
}

void ThreadProfiler::reset() {
  retention_worker_.reset();
  trace_store_.clear();
  start_ms_.reset();
  stop_ms_.reset();

  recycle(active_spans_);
  recycle(draining_spans_);
  recycle(memory_spans_);
  spans_changed();
  recycle(containers_by_name_);
  recycle(containers_);
  runtime_events = {};
}

Flags ThreadProfiler::flags_of_all_spans() const {
  Flags flags = 0;
  for (const SpanContainer& span : containers_) flags |= span.flags;
  return flags;
}

std::optional<ThreadProfiler::Window> ThreadProfiler::window() const {
  if (!start_ms_) return std::nullopt;
  return Window{*start_ms_, stop_ms_ ? *stop_ms_ : epoch_millis()};
}

// A window ends before its start when the epoch has restarted, as it does in a forked child.
void ThreadProfiler::capture_boundary_sample(Window window) {
  if (window.end_ms >= window.start_ms) trace_store_.append_latest_sample(window.end_ms);
}

SpanContainer* ThreadProfiler::find_span(std::string_view name) {
  const auto found = containers_by_name_.find(name);
  return found != containers_by_name_.end() ? found->second : nullptr;
}

void ThreadProfiler::open_trace_window() {
  start_ms_ = epoch_millis();
  stop_ms_.reset();
  trace_store_.seed_from_ring();
  trace_store_.append_latest_sample(*start_ms_);
  retention_worker_.emplace(trace_store_, *start_ms_);
}

void ThreadProfiler::close_trace_window() {
  stop_ms_ = epoch_millis();
  retention_worker_.reset();
  capture_boundary_sample(*window());
}

// Brings everything that follows from the two lists up to date.
void ThreadProfiler::spans_changed() {
  active_span_count = static_cast<std::uint32_t>(active_spans_.size());
  draining_span_count = static_cast<std::uint32_t>(draining_spans_.size());

  combined_flags_ = 0;
  for (const SpanContainer* span : active_spans_) combined_flags_ |= span->flags;

  memory_spans_.clear();
  for (const auto* spans : {&active_spans_, &draining_spans_}) {
    for (SpanContainer* span : *spans) {
      if (span->has(KESTRUNE_FLAG_MEMORY)) memory_spans_.push_back(span);
    }
  }
  hold_memory_handlers(!memory_spans_.empty());
  update_memory_owners(memory_spans_);
}

}  // namespace kestrune
