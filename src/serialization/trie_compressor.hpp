#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "interning/func_name_pool.hpp"
#include "interning/string_pool.hpp"
#include "structs/aggregate_table.hpp"
#include "structs/trie.hpp"
#include "support/containers.hpp"

namespace kestrune {

// KESTRUNE_CALLTREE_THRESHOLD_US, read once per process.
std::uint64_t calltree_threshold_us();
std::uint64_t parse_calltree_threshold(std::string_view text);

// Turns the aggregates of spans into trees over one glossary of name parts and one file list. It
// refers to the aggregates and pools that it is given, and must not outlive them.
class TrieCompressor {
 public:
  TrieCompressor(const FuncNamePool& function_names, const StringPool& file_names,
                 std::uint64_t threshold_us);

  // Leaves out the aggregates with less wall time than the threshold. Those of one path become
  // siblings, by ascending wall time, and the path's children hang under the last.
  void add_to_trie(std::string_view span_name, const AggregateTable& aggregates);

  // Renumbers the glossary, most used part first, and sorts the children by it. Call it once, last.
  void optimize_glossary_by_frequency();

  const Vector<std::string_view>& glossary() const { return glossary_; }
  const Vector<std::string_view>& files() const { return files_; }
  const Vector<Trie>& tries() const { return tries_; }
  std::uint64_t pruned_count() const { return pruned_count_; }

 private:
  Vector<const SymbolAgg*> prune(const AggregateTable& aggregates);
  std::span<const GlossaryId> ids_of(FunctionId function);
  std::optional<std::uint32_t> index_of(std::optional<StringPool::Id> file);

  const FuncNamePool& function_names_;
  const StringPool& file_names_;
  std::uint64_t threshold_us_;

  Vector<std::string_view> glossary_;
  TextMap<GlossaryId> glossary_index_;
  Vector<Vector<GlossaryId>> ids_by_function_;  // Shared by the nodes.
  Vector<std::string_view> files_;
  Vector<std::optional<std::uint32_t>> file_index_;
  Vector<Trie> tries_;
  std::uint64_t pruned_count_ = 0;
};

}  // namespace kestrune
