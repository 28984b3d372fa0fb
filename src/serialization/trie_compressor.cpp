/*
 * Builds one tree per span from its flat list of aggregates, and replaces name parts and files by
 * indexes that all trees share. add_to_trie prunes and orders the aggregates and links nodes by
 * path, while ids_of and index_of fill the glossary and the file list on first use. The nodes hold
 * spans into ids_by_function_, so optimize_glossary_by_frequency renumbers them all by rewriting
 * those lists in place.
 */
#include "serialization/trie_compressor.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <tuple>

#include "platform/clock.hpp"
#include "support/number_text.hpp"

namespace kestrune {
namespace {

constexpr std::uint64_t DEFAULT_THRESHOLD_US = 100;
constexpr NodeIndex NO_NODE = std::numeric_limits<NodeIndex>::max();

// Nodes with equal ids stay in their order of creation.
void sort_by_ids(Vector<NodeIndex>& siblings, const Vector<TrieNode>& nodes) {
  std::ranges::sort(siblings, [&](NodeIndex a, NodeIndex b) {
    // Nodes of one function share one list of ids, so equal pointers mean equal ids. The index
    // then breaks the tie, since this sort is not stable.
    if (nodes[a].ids.data() == nodes[b].ids.data()) return a < b;
    return std::ranges::lexicographical_compare(nodes[a].ids, nodes[b].ids);
  });
}

}  // namespace

std::uint64_t parse_calltree_threshold(std::string_view text) {
  // Only one sign is dropped: "+250" is parsed as "250". Whatever parse_unsigned gives no value
  // for falls back to 100.
  if (text.starts_with('+')) text.remove_prefix(1);
  return parse_unsigned(text).value_or(DEFAULT_THRESHOLD_US);
}

std::uint64_t calltree_threshold_us() {
  static const std::uint64_t CALLTREE_THRESHOLD_US = [] {
    const char* const variable = std::getenv("KESTRUNE_CALLTREE_THRESHOLD_US");
    // getenv returns null for an unset variable, and a string_view must not be built from null.
    return parse_calltree_threshold(variable != nullptr ? variable : "");
  }();
  return CALLTREE_THRESHOLD_US;
}

// The two lookup tables get their size here and never grow, so the pools must already hold every
// function and file that the aggregates mention.
TrieCompressor::TrieCompressor(const FuncNamePool& function_names, const StringPool& file_names,
                               std::uint64_t threshold_us)
    : function_names_(function_names),
      file_names_(file_names),
      threshold_us_(threshold_us),
      ids_by_function_(function_names.next_id()),
      file_index_(file_names.size()) {}

void TrieCompressor::add_to_trie(std::string_view span_name, const AggregateTable& aggregates) {
  const Vector<const SymbolAgg*> kept = prune(aggregates);
  if (kept.empty()) return;

  Trie& trie = tries_.emplace_back();
  trie.span_name = span_name;
  trie.nodes.reserve(kept.size());
  // A path's number is the position of its first aggregate in all(), so this size covers every
  // path.
  Vector<NodeIndex> last_node_of_path(aggregates.all().size(), NO_NODE);
  const auto add_node = [&](const SymbolAgg& call) -> TrieNode& {
    const auto index = static_cast<NodeIndex>(trie.nodes.size());
    (call.parent == ROOT_PATH ? trie.roots : trie.nodes[last_node_of_path[call.parent]].children)
        .push_back(index);
    // Overwritten by each further aggregate of the path, which is why children hang under the last
    // one.
    last_node_of_path[call.path] = index;
    TrieNode& node = trie.nodes.emplace_back();
    node.ids = ids_of(call.function_id);
    return node;
  };

  // Collected from the innermost outwards and created from the back, as a parent needs its node
  // first. If path 7 has parent 5, whose parent 2 hangs under the root, and neither has a node,
  // the nodes are made in the order 2, 5, 7.
  Vector<const SymbolAgg*> ancestors;
  for (const SymbolAgg* aggregate : kept) {
    // Callers that are still running, or were pruned, get a node without figures.
    for (PathId path = aggregate->parent; path != ROOT_PATH && last_node_of_path[path] == NO_NODE;
         path = ancestors.back()->parent) {
      ancestors.push_back(&aggregates.all()[path]);
    }
    for (; !ancestors.empty(); ancestors.pop_back()) add_node(*ancestors.back());

    // Valid only until the next add_node: added ancestors can push the nodes past the reserved
    // size and move them.
    TrieNode& node = add_node(*aggregate);
    node.aggregate = aggregate;
    node.file = index_of(aggregate->declaration.file);
  }
  sort_by_ids(trie.roots, trie.nodes);
}

// In order of path, which puts every aggregate of a path before any of its descendants.
Vector<const SymbolAgg*> TrieCompressor::prune(const AggregateTable& aggregates) {
  Vector<const SymbolAgg*> kept;
  for (const SymbolAgg& aggregate : aggregates.all()) {
    // Entries without ended calls, such as the root or a caller still running, are not counted as
    // pruned.
    if (!aggregate.has_calls) continue;
    // The division drops fractions: with a threshold of 100, 99,999 ns counts as 99 and is pruned,
    // while 100,000 ns is kept.
    if (aggregate.wall.total_ns / NS_PER_US >= threshold_us_) {
      kept.push_back(&aggregate);
    } else {
      ++pruned_count_;
    }
  }
  const auto before = [](const SymbolAgg* a, const SymbolAgg* b) {
    return std::tie(a->path, a->wall.total_ns) < std::tie(b->path, b->wall.total_ns);
  };
  // Aggregates with metadata are appended after their path's first one, so position 9 may hold
  // path 3 and break the order.
  if (!std::ranges::is_sorted(kept, before)) std::ranges::stable_sort(kept, before);
  return kept;
}

std::span<const GlossaryId> TrieCompressor::ids_of(FunctionId function) {
  constexpr std::string_view SEPARATOR = "::";
  Vector<GlossaryId>& ids = ids_by_function_[function];
  // Empty means not split yet. A split yields at least one part, even for an empty name.
  if (!ids.empty()) return ids;

  const std::string_view name = function_names_.name_of(function);
  // For "A::run", the first part is "A" and `at` becomes 3; the next is "run" and `at` becomes 8,
  // past the size of 6. With <=, a name that ends in the separator gets an empty last part.
  for (std::size_t at = 0; at <= name.size();) {
    const std::string_view part = name.substr(at, name.find(SEPARATOR, at) - at);
    const auto [entry, is_new] =
        glossary_index_.try_emplace(part, static_cast<GlossaryId>(glossary_.size()));
    if (is_new) glossary_.push_back(part);
    ids.push_back(entry->second);
    at += part.size() + SEPARATOR.size();
  }
  return ids;
}

std::optional<std::uint32_t> TrieCompressor::index_of(std::optional<StringPool::Id> file) {
  if (!file) return std::nullopt;
  std::optional<std::uint32_t>& index = file_index_[*file];
  if (!index) {
    index = static_cast<std::uint32_t>(files_.size());
    files_.push_back(file_names_[*file]);
  }
  return index;
}

void TrieCompressor::optimize_glossary_by_frequency() {
  Vector<std::uint64_t> uses(glossary_.size());
  for (const Trie& trie : tries_) {
    for (const TrieNode& node : trie.nodes) {
      // Counted per node, so a function with five nodes counts its parts five times.
      for (const GlossaryId id : node.ids) ++uses[id];
    }
  }
  Vector<GlossaryId> old_ids(glossary_.size());
  std::iota(old_ids.begin(), old_ids.end(), 0);
  // old_ids maps new to old, and new_ids is its inverse: uses of 1, 5, 3 give old_ids 1, 2, 0 and
  // new_ids 2, 0, 1.
  std::ranges::stable_sort(old_ids, [&](GlossaryId a, GlossaryId b) { return uses[a] > uses[b]; });

  const Vector<std::string_view> old_glossary = glossary_;
  Vector<GlossaryId> new_ids(glossary_.size());
  for (GlossaryId id = 0; id < old_ids.size(); ++id) {
    new_ids[old_ids[id]] = id;
    glossary_[id] = old_glossary[old_ids[id]];
  }
  // Goes by function, not by node, or a shared list would be renumbered repeatedly.
  // glossary_index_ keeps the old ids, so no trie can be added afterwards.
  for (Vector<GlossaryId>& ids : ids_by_function_) {
    for (GlossaryId& id : ids) id = new_ids[id];
  }
  for (Trie& trie : tries_) {
    for (TrieNode& node : trie.nodes) sort_by_ids(node.children, trie.nodes);
  }
}

}  // namespace kestrune
