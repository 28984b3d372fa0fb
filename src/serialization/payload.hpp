// The payload before compression: one MessagePack map. Each record's writer lists its keys in their
// order, and docs/payload.md says what they mean.
#pragma once

#include "serialization/trie_compressor.hpp"
#include "structs/data.hpp"
#include "support/containers.hpp"

namespace kestrune {

String build_payload(const TrieCompressor& compressor, const ProfilingData& data);

}  // namespace kestrune
