// What we keep of opcache_get_status() and opcache_get_configuration(), read from their JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

struct RawMemoryUsage {
  std::uint64_t used_memory = 0;
  std::uint64_t free_memory = 0;
  std::uint64_t wasted_memory = 0;
  float current_wasted_percentage = 0;
};

struct RawInternedStrings {
  std::uint64_t used_memory = 0;
  std::uint64_t free_memory = 0;
  std::uint64_t buffer_size = 0;
  std::uint32_t number_of_strings = 0;
};

struct RawOpcacheStatistics {
  std::uint32_t num_cached_scripts = 0;
  std::uint32_t num_cached_keys = 0;
  std::uint32_t max_cached_keys = 0;
  std::uint64_t hits = 0;
  std::uint64_t misses = 0;
  std::uint32_t oom_restarts = 0;
  std::uint32_t hash_restarts = 0;
  std::uint32_t manual_restarts = 0;
  float opcache_hit_rate = 0;
};

struct RawJit {
  bool enabled = false;
  bool on = false;
  std::uint32_t kind = 0;
  std::uint32_t opt_level = 0;
  std::uint64_t buffer_size = 0;
  std::uint64_t buffer_free = 0;
};

struct RawOpcacheStatus {
  bool opcache_enabled = false;
  bool cache_full = false;
  bool restart_pending = false;
  bool restart_in_progress = false;
  RawMemoryUsage memory_usage;
  RawInternedStrings interned_strings_usage;
  RawOpcacheStatistics opcache_statistics;
  std::optional<RawJit> jit;
};

struct RawOpcacheDirectives {
  bool validate_timestamps = false;
  std::uint32_t revalidate_freq = 0;
  bool save_comments = false;
  bool huge_code_pages = false;
  std::string jit_mode;
  std::string preload;
  std::uint64_t memory_consumption = 0;
  std::uint32_t max_accelerated_files = 0;
};

struct RawOpcacheConfiguration {
  RawOpcacheDirectives directives;
};

// A record is an object, or an array of its fields in order. Unknown keys are skipped and missing
// ones keep their defaults. A repeated key, or a value of the wrong type or range, fails the whole.
std::optional<RawOpcacheStatus> read_opcache_status(std::string_view json);
std::optional<RawOpcacheConfiguration> read_opcache_configuration(std::string_view json);

}  // namespace kestrune
