#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "support/containers.hpp"
#include "support/digest.hpp"

namespace kestrune {

using MetaValue = String;

// What one call did, as pairs of texts in bytewise order of their keys.
class SymbolMeta {
 public:
  using Pair = std::pair<std::string_view, MetaValue>;

  // Adds or replaces a pair. The key must be a constant of the program.
  void set_meta(std::string_view key, MetaValue value) {
    const auto at = std::ranges::lower_bound(pairs_, key, {}, &Pair::first);
    if (at != pairs_.end() && at->first == key) {
      at->second = std::move(value);
    } else {
      pairs_.emplace(at, key, std::move(value));
    }
  }

  const Vector<Pair>& pairs() const { return pairs_; }
  bool empty() const { return pairs_.empty(); }

  std::uint64_t digest_with(std::uint64_t seed) const {
    for (const auto& [key, value] : pairs_) seed = digest(value, digest(key, seed));
    return seed;
  }

 private:
  Vector<Pair> pairs_;
};

}  // namespace kestrune
