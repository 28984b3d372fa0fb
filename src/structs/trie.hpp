#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "structs/symbolagg.hpp"
#include "support/containers.hpp"

namespace kestrune {

using GlossaryId = std::uint32_t;
using NodeIndex = std::uint32_t;

// One frame of a call path.
struct TrieNode {
  std::span<const GlossaryId> ids;  // The parts of its name, between the "::". Never empty.
  Vector<NodeIndex> children;
  const SymbolAgg* aggregate = nullptr;  // Null if the node only leads to others.
  std::optional<std::uint32_t> file;     // An index into the payload's file list.
};

// A span's call tree. The nodes lie side by side, so that nothing done to a tree needs recursion.
struct Trie {
  std::string_view span_name;
  Vector<NodeIndex> roots;
  Vector<TrieNode> nodes;
};

}  // namespace kestrune
