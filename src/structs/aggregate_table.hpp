#pragma once

#include <cstddef>
#include <cstdint>

#include "structs/symbolagg.hpp"
#include "support/containers.hpp"

namespace kestrune {

// The aggregates of one span. They never move, and are only ever added to.
class AggregateTable {
 public:
  // Number 0 is the root path's.
  AggregateTable() : aggregates_(1) {}

  SymbolAgg& root() { return aggregates_.front(); }

  // The aggregate of the calls without metadata that a path made to a function.
  SymbolAgg& path(SymbolAgg& parent, FunctionId function) {
    for (std::size_t i = 0; i < parent.children.size(); ++i) {
      if (parent.child_functions[i] == function) return *parent.children[i];
    }
    return further_path(parent, function);
  }

  // The aggregate of the path's calls with this metadata.
  SymbolAgg& with_meta(SymbolAgg& path, SymbolMeta meta);

  // An aggregate for a single call whose metadata is complete only when it ends. Settling it
  // returns the aggregate that the call belongs to after all: an earlier one, or itself.
  SymbolAgg& provisional(const SymbolAgg& path, SymbolMeta meta);
  SymbolAgg& settle(SymbolAgg& provisional);

  const StableList<SymbolAgg>& all() const { return aggregates_; }

 private:
  SymbolAgg& further_path(SymbolAgg& parent, FunctionId function);
  SymbolAgg& add_path(PathId parent, FunctionId function);

  StableList<SymbolAgg> aggregates_;
  HashMap<std::uint64_t, SymbolAgg*> by_path_;  // Those that their parent has no room for.
  HashMap<std::uint64_t, SymbolAgg*> by_meta_;  // By the digest of the path and the metadata.
};

}  // namespace kestrune
