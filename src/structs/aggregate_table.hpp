#pragma once

#include <cstdint>

#include "structs/symbolagg.hpp"
#include "support/containers.hpp"

namespace kestrune {

// The aggregates of one span. They never move, and are only ever added to.
class AggregateTable {
 public:
  // Number 0 is the root path's.
  AggregateTable() : aggregates_(1) {}

  // The aggregate of the calls without metadata that `parent` made to a function.
  SymbolAgg& path(PathId parent, FunctionId function) {
    const auto known = by_path_.find(path_key(parent, function));
    return known != by_path_.end() ? *known->second : add_path(parent, function);
  }

  // The aggregate of the path's calls with this metadata.
  SymbolAgg& with_meta(SymbolAgg& path, SymbolMeta meta);

  // An aggregate for a single call whose metadata is complete only when it ends. Settling it
  // returns the aggregate that the call belongs to after all: an earlier one, or itself.
  SymbolAgg& provisional(const SymbolAgg& path, SymbolMeta meta);
  SymbolAgg& settle(SymbolAgg& provisional);

  const StableList<SymbolAgg>& all() const { return aggregates_; }

 private:
  static std::uint64_t path_key(PathId parent, FunctionId function) {
    return std::uint64_t{parent} << 32 | function;
  }

  SymbolAgg& add_path(PathId parent, FunctionId function);

  StableList<SymbolAgg> aggregates_;
  HashMap<std::uint64_t, SymbolAgg*> by_path_;
  HashMap<std::uint64_t, SymbolAgg*> by_meta_;  // By the digest of the path and the metadata.
};

}  // namespace kestrune
