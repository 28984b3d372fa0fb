#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "flags.hpp"
#include "monitor/trace_histogram.hpp"
#include "structs/container.hpp"
#include "structs/runtime_events.hpp"
#include "support/containers.hpp"
#include "support/no_destructor.hpp"
#include "zend/engine.hpp"

namespace kestrune {

// The request's spans, from the first enable to the next reset.
//
// A span is enabled, draining or disabled. A draining span was disabled while calls of it were
// open: it takes no new ones, and is disabled once the last has ended. The trace window is the time
// from an enable until no span is enabled any more.
class ThreadProfiler {
 public:
  void enable_span(std::string_view name, Flags flags);
  void disable_span(std::string_view name);
  void reset();

  // The per-call path.
  void record_symbol_start(zend_execute_data& call);
  void record_symbol_end(zend_execute_data& call, zval* return_value);

  // Every span since the last reset, in any state, and the union of their flags.
  const StableList<SpanContainer>& containers() const { return containers_; }
  Flags flags_of_all_spans() const;

  // Whether an enabled span has the flag.
  bool wants(Flags flag) const { return (combined_flags_ & flag) != 0; }

  // The latest trace window, on the process epoch. While it is open, it ends now.
  struct Window {
    std::int32_t start_ms;
    std::int32_t end_ms;
  };
  std::optional<Window> window() const;

  void capture_boundary_sample(Window window);
  std::vector<SystemStatSnapshot> trace_histogram() const { return trace_store_.samples(); }

  RuntimeEvents runtime_events;

 private:
  SpanContainer* find_span(std::string_view name);
  void open_trace_window();
  void close_trace_window();
  void spans_changed();

  Vector<SpanContainer*> active_spans_;
  Vector<SpanContainer*> draining_spans_;
  Vector<SpanContainer*> memory_spans_;  // Those of both lists that track memory.
  Flags combined_flags_ = 0;
  StableList<SpanContainer> containers_;
  TextMap<SpanContainer*> containers_by_name_;

  std::optional<std::int32_t> start_ms_;
  std::optional<std::int32_t> stop_ms_;
  TraceHistogramStore trace_store_;
  std::optional<TraceHistogramRetentionWorker> retention_worker_;
};

// Without thread safety, PHP runs on one thread; so this and all other per-request state is plain
// static data.
inline NoDestructor<ThreadProfiler> THREAD_PROFILER;

}  // namespace kestrune
