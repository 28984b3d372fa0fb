/*
 * Creates the aggregates of a span and finds them again by path or by metadata. A path's number is
 * the position of its first aggregate, which is how settle() gets from a provisional one back to
 * its path. The maps keep plain pointers, which relies on the list never moving its elements.
 */
#include "structs/aggregate_table.hpp"

#include <utility>

namespace kestrune {

SymbolAgg& AggregateTable::further_path(SymbolAgg& parent, FunctionId function) {
  for (std::size_t i = 0; i < parent.children.size(); ++i) {
    if (parent.children[i] != nullptr) continue;
    parent.children[i] = &add_path(parent.path, function);
    parent.child_functions[i] = function;
    return *parent.children[i];
  }
  // The parent fills the upper half of the key: parent 2 and function 5 give 0x200000005.
  SymbolAgg*& child = by_path_[std::uint64_t{parent.path} << 32 | function];
  if (child == nullptr) child = &add_path(parent.path, function);
  return *child;
}

SymbolAgg& AggregateTable::add_path(PathId parent, FunctionId function) {
  SymbolAgg& added = aggregates_.emplace_back();
  added.path = static_cast<PathId>(aggregates_.size() - 1);
  added.parent = parent;
  added.function_id = function;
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
    // The first call with this metadata keeps its own aggregate, which later ones are merged into.
    if (known == nullptr) return *(known = &provisional);
    settled = known;
  }
  if (!std::exchange(settled->has_calls, true)) settled->declaration = provisional.declaration;
  settled->memory.add_later_calls(provisional.memory);
  // Without has_calls the emptied aggregate is skipped when the tries are built; its as_owner now
  // leads to the one that took over.
  provisional.has_calls = false;
  provisional.as_owner.aggregate = settled;
  provisional.meta = {};
  return *settled;
}

}  // namespace kestrune
