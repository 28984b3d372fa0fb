// A call tree's bytes: the number of roots, then the roots. Numbers are LEB128, times microseconds.
//
// A node:
//   header byte    bits 0-1  number of ids - 1, at most 3
//                  bits 2-6  number of children, at most 31
//                  bit  7    has data
//   number of ids - 4            if the header says 3
//   the ids                      positions in the glossary
//   number of children - 31      if the header says 31
//   data                         if the header says so
//   the children
//
// Data:
//   presence byte  bits 0-5  CPU, memory, location, metadata, flags, single
//   times          single:     wall [, CPU]
//                  otherwise:  count, wall total, min, max [, CPU total, min, max]
//   memory         allocated, net, allocations, peak, freed
//   location       file index, line; 0 for none
//   metadata       number of pairs; for each, by key: length, key, length, value
//   flags          the engine's flags of the function
#pragma once

#include <span>

#include "structs/trie.hpp"
#include "support/containers.hpp"

namespace kestrune {

// `remap` is the encoded glossary's.
String encode_trie(const Trie& trie, std::span<const GlossaryId> remap);

}  // namespace kestrune
