#include "serialization/binary_trie.hpp"

#include <algorithm>
#include <cstddef>
#include <tuple>

#include "serialization/leb128.hpp"
#include "structs/function_data.hpp"

namespace kestrune {
namespace {

constexpr std::size_t MOST_IDS_IN_HEADER = 4;
constexpr std::size_t MOST_CHILDREN_IN_HEADER = 31;

void write_numbers(String& out, auto... numbers) { (write_leb128(out, numbers), ...); }

void encode_data(String& out, const FunctionData& data) {
  const auto& [wall, cpu, memory] = std::tie(data.wall_us, data.cpu_us, data.memory);
  const bool has_cpu = !cpu.is_zero();
  const bool has_memory = memory.allocation_count != 0;
  const bool has_location = data.file || data.line != 0;
  const bool has_meta = !data.meta.empty();
  const bool has_flags = data.function_flags != 0;
  const bool single = data.count == 1 && wall.is_one_value() && cpu.is_one_value();
  out += static_cast<char>(has_cpu | has_memory << 1 | has_location << 2 | has_meta << 3 |
                           has_flags << 4 | single << 5);

  if (single) {
    write_numbers(out, wall.total);
    if (has_cpu) write_numbers(out, cpu.total);
  } else {
    write_numbers(out, data.count, wall.total, wall.min, wall.max);
    if (has_cpu) write_numbers(out, cpu.total, cpu.min, cpu.max);
  }
  if (has_memory) {
    write_numbers(out, memory.bytes_allocated, memory.net_bytes(), memory.allocation_count,
                  memory.peak_net_bytes, memory.bytes_freed);
  }
  if (has_location) write_numbers(out, data.file.value_or(0), data.line);
  if (has_meta) {
    write_numbers(out, data.meta.size());
    for (const auto& [key, value] : data.meta) {
      write_varint_string(out, key);
      write_varint_string(out, value);
    }
  }
  if (has_flags) write_numbers(out, data.function_flags);
}

// Without its children.
void encode_trie_node(String& out, const TrieNode& node, std::span<const GlossaryId> remap) {
  const std::size_t ids = std::min(node.ids.size(), MOST_IDS_IN_HEADER);
  const std::size_t children = std::min(node.children.size(), MOST_CHILDREN_IN_HEADER);
  const bool has_data = node.aggregate != nullptr;
  out += static_cast<char>((ids - 1) | children << 2 | std::size_t{has_data} << 7);

  if (ids == MOST_IDS_IN_HEADER) write_numbers(out, node.ids.size() - ids);
  for (const GlossaryId id : node.ids) write_numbers(out, remap[id]);
  if (children == MOST_CHILDREN_IN_HEADER) write_numbers(out, node.children.size() - children);
  if (has_data) encode_data(out, FunctionData(*node.aggregate, node.file));
}

}  // namespace

String encode_trie(const Trie& trie, std::span<const GlossaryId> remap) {
  String out;
  write_numbers(out, trie.roots.size());
  Vector<NodeIndex> pending(trie.roots.rbegin(), trie.roots.rend());
  while (!pending.empty()) {
    const TrieNode& node = trie.nodes[pending.back()];
    pending.pop_back();
    encode_trie_node(out, node, remap);
    pending.insert(pending.end(), node.children.rbegin(), node.children.rend());
  }
  return out;
}

}  // namespace kestrune
