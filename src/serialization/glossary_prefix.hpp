// The glossary's bytes. Numbers are LEB128.
//
//   number of texts
//   for each text, in bytewise order:
//     number of leading bytes shared with the text before
//     number of remaining bytes
//     those bytes
#pragma once

#include <span>
#include <string_view>

#include "structs/trie.hpp"
#include "support/containers.hpp"

namespace kestrune {

struct EncodedGlossary {
  String bytes;
  Vector<GlossaryId> remap;  // For each id, the position of its text in the bytes.
};

EncodedGlossary encode_glossary(std::span<const std::string_view> texts);

}  // namespace kestrune
