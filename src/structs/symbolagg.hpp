#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "interning/func_name_pool.hpp"
#include "interning/string_pool.hpp"
#include "structs/symbol_meta.hpp"
#include "support/saturating.hpp"

namespace kestrune {

struct Durations {
  static constexpr std::uint64_t NO_MINIMUM = std::numeric_limits<std::uint64_t>::max();

  std::uint64_t total_ns = 0;
  std::uint64_t min_ns = NO_MINIMUM;
  std::uint64_t max_ns = 0;

  void add(std::uint64_t ns) {
    total_ns = saturating_add(total_ns, ns);
    min_ns = std::min(min_ns, ns);
    max_ns = std::max(max_ns, ns);
  }
};

// The blocks that some calls allocated, wherever those were freed.
struct MemoryFigures {
  std::uint64_t bytes_allocated = 0;
  std::uint64_t bytes_freed = 0;
  std::uint64_t peak_net_bytes = 0;
  std::uint64_t allocation_count = 0;

  std::uint64_t net_bytes() const { return bytes_allocated - bytes_freed; }

  void add_allocation(std::uint64_t size) {
    bytes_allocated += size;
    ++allocation_count;
    peak_net_bytes = std::max(peak_net_bytes, net_bytes());
  }

  // Requires a block that was added.
  void add_free(std::uint64_t size) { bytes_freed += size; }

  void add_later_calls(const MemoryFigures& later) {
    peak_net_bytes = std::max(peak_net_bytes, net_bytes() + later.peak_net_bytes);
    bytes_allocated += later.bytes_allocated;
    bytes_freed += later.bytes_freed;
    allocation_count += later.allocation_count;
  }
};

struct SymbolAgg;

// Those whom a block is credited to: one aggregate for each span that had a call open.
struct MemoryOwner {
  SymbolAgg* aggregate = nullptr;
  const MemoryOwner* next = nullptr;
};

// Where a function was declared, and how.
struct Declaration {
  std::optional<StringPool::Id> file;
  std::uint32_t line = 0;  // 0 for none.
  std::uint32_t fn_flags = 0;
};

using PathId = std::uint32_t;

// The path of no calls, to which all others lead back.
inline constexpr PathId ROOT_PATH = 0;

// The calls of one span that came by one path and carried the same metadata.
//
// A span's aggregates are numbered in order of creation. The one for the calls without metadata
// also stands for the path itself, whose id is its number. So a path is stored as its last function
// and a link to its parent, which always has a smaller id.
struct SymbolAgg {
  SymbolAgg() = default;
  SymbolAgg(const SymbolAgg&) = delete;

  PathId path = ROOT_PATH;
  PathId parent = ROOT_PATH;
  FunctionId function_id = 0;
  // False until a call begins under it: every call of a path may carry metadata.
  bool has_calls = false;
  // The first few paths that lead on from this one. Most have no more than that.
  std::array<FunctionId, 3> child_functions = {};
  std::array<SymbolAgg*, 3> children = {};

  std::uint64_t count = 0;
  Durations wall;
  Durations cpu;  // Of the calls that used any.
  MemoryFigures memory;
  // The list of this one owner. It names another once this aggregate has been merged into that.
  MemoryOwner as_owner{this};

  Declaration declaration;  // Of the first call.
  SymbolMeta meta;

  void add_call(std::uint64_t wall_ns, std::uint64_t cpu_ns) {
    ++count;
    wall.add(wall_ns);
    if (cpu_ns != 0) cpu.add(cpu_ns);
  }
};

}  // namespace kestrune
