#include <cstddef>
#include <vector>

#include "gate.hpp"
#include "methods/methods.hpp"
#include "monitor/epoch.hpp"
#include "monitor/records.hpp"
#include "serialization/compression.hpp"
#include "serialization/payload.hpp"
#include "serialization/trie_compressor.hpp"
#include "structs/profiler.hpp"
#include "zend/opcache.hpp"

namespace kestrune {
namespace {

// After a fatal error the heap may be full to its last page, and a second one would lose the
// profile of the very request that needs explaining. The engine puts the limit back when it ends.
void leave_room_after_fatal_error(std::size_t payload_bytes) {
  if (!CG(unclean_shutdown) || PG(memory_limit) < 0) return;
  zend_set_memory_limit(static_cast<std::size_t>(PG(memory_limit)) + payload_bytes +
                        2 * ZEND_MM_CHUNK_SIZE);
}

std::vector<SystemStatSnapshot> histogram_rows(ThreadProfiler::Window window) {
  THREAD_PROFILER->capture_boundary_sample(window);
  std::vector<SystemStatSnapshot> samples = THREAD_PROFILER->trace_histogram();
  if (samples.empty()) {
    const SampleRing ring = SYSTEM_SAMPLE_RING->copy();
    samples.assign(ring.samples().begin(), ring.samples().end());
  }
  return select_histogram_rows(samples, window.start_ms, window.end_ms);
}

MonitorDebug monitor_debug() {
  return {
      .stats_iters = STATS_ITERS,
      .process_iters = PROCESS_ITERS,
      .worker_starts = WORKER_STARTS,
      .buffer_size =
          SYSTEM_SAMPLE_RING->with([](SampleRing& ring) { return ring.samples().size(); }),
      .uptime_ms = epoch_millis(),
      .recursion_guard_fires = RECURSION_GUARD_FIRES,
  };
}

String gather_payload(const std::optional<ThreadProfiler::Window>& window) {
  const Flags flags = THREAD_PROFILER->flags_of_all_spans();
  const ProfilingData data{
      .system = SYSTEM_STATS->copy(),
      .histogram = window ? histogram_rows(*window) : std::vector<SystemStatSnapshot>(),
      .attributes = *ATTRIBUTES,
      .processes = (flags & KESTRUNE_FLAG_PROCESS_LIST) != 0 ? TOP_PROCESSES->copy()
                                                             : std::vector<ProcessSnapshot>(),
      .debug = monitor_debug(),
      .events = THREAD_PROFILER->runtime_events,
      .opcache = (flags & KESTRUNE_FLAG_OPCACHE) != 0 ? fetch_opcache_stats() : std::nullopt,
  };

  TrieCompressor compressor(*FUNC_NAME_POOL, *STRING_POOL, calltree_threshold_us());
  for (const SpanContainer& span : THREAD_PROFILER->containers()) {
    compressor.add_to_trie(span.name, span.aggregates);
  }
  compressor.optimize_glossary_by_frequency();
  return build_payload(compressor, data);
}

}  // namespace

String get_data() {
  leave_room_after_fatal_error(0);
  const std::optional<ThreadProfiler::Window> window = THREAD_PROFILER->window();
  const std::int64_t duration_ms = window ? std::int64_t{window->end_ms} - window->start_ms : 0;
  String stream = compress_brotli(gather_payload(window), compression_quality(duration_ms));
  leave_room_after_fatal_error(stream.size());
  return stream;
}

}  // namespace kestrune
