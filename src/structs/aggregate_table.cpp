#include "structs/aggregate_table.hpp"

#include <utility>

namespace kestrune {

SymbolAgg& AggregateTable::add_path(PathId parent, FunctionId function) {
  SymbolAgg& added = aggregates_.emplace_back();
  added.path = static_cast<PathId>(aggregates_.size() - 1);
  added.parent = parent;
  added.function_id = function;
  by_path_.emplace(path_key(parent, function), &added);
  return added;
}

SymbolAgg& AggregateTable::with_meta(SymbolAgg& path, SymbolMeta meta) {
  if (meta.empty()) return path;
  SymbolAgg*& aggregate = by_meta_[meta.digest_with(path.path)];
  if (aggregate == nullptr) aggregate = &provisional(path, std::move(meta));
  return *aggregate;
}

SymbolAgg& AggregateTable::provisional(const SymbolAgg& path, SymbolMeta meta) {
  SymbolAgg& added = aggregates_.emplace_back();
  added.path = path.path;
  added.parent = path.parent;
  added.function_id = path.function_id;
  added.meta = std::move(meta);
  return added;
}

SymbolAgg& AggregateTable::settle(SymbolAgg& provisional) {
  SymbolAgg* settled = &aggregates_[provisional.path];
  if (!provisional.meta.empty()) {
    SymbolAgg*& known = by_meta_[provisional.meta.digest_with(provisional.path)];
    if (known == nullptr) return *(known = &provisional);
    settled = known;
  }
  if (!std::exchange(settled->has_calls, true)) settled->declaration = provisional.declaration;
  settled->memory.add_later_calls(provisional.memory);
  provisional.has_calls = false;
  provisional.merged_into = settled;
  provisional.meta = {};
  return *settled;
}

}  // namespace kestrune
