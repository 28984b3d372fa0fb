#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "structs/opcache_views.hpp"
#include "structs/runtime_events.hpp"
#include "structs/system.hpp"
#include "support/containers.hpp"

namespace kestrune {

using Attributes = HashMap<String, String, TextHash>;

// The extension's own vital signs.
struct MonitorDebug {
  std::uint64_t stats_iters = 0;
  std::uint64_t process_iters = 0;
  std::uint64_t worker_starts = 0;
  std::uint64_t buffer_size = 0;
  std::int32_t uptime_ms = 0;
  std::uint64_t recursion_guard_fires = 0;
};

struct OpcacheStats {
  RawOpcacheStatus status;
  std::uint64_t hits_delta = 0;
  std::uint64_t misses_delta = 0;
  std::optional<RawOpcacheConfiguration> configuration;
};

// All that goes into a payload besides the call trees.
struct ProfilingData {
  std::optional<SystemStats> system;
  std::vector<SystemStatSnapshot> histogram;  // Times count from the window's start.
  const Attributes& attributes;
  std::vector<ProcessSnapshot> processes;
  MonitorDebug debug;
  const RuntimeEvents& events;
  std::optional<OpcacheStats> opcache;
};

}  // namespace kestrune
