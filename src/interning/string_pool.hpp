#pragma once

#include <cstdint>
#include <string_view>

#include "support/containers.hpp"
#include "support/no_destructor.hpp"

namespace kestrune {

// Keeps each distinct text once, numbered from 0 in order of first sight. A text stays where it is
// until the pool is cleared.
class StringPool {
 public:
  using Id = std::uint32_t;

  Id intern(std::string_view text) {
    if (const auto known = ids_.find(text); known != ids_.end()) return known->second;
    const Id id = size();
    ids_.emplace(texts_.emplace_back(text), id);
    return id;
  }

  std::string_view operator[](Id id) const { return texts_[id]; }
  Id size() const { return static_cast<Id>(texts_.size()); }

  void clear() {
    recycle(ids_);
    recycle(texts_);
  }

 private:
  StableList<String> texts_;
  TextMap<Id> ids_;
};

// The request's source file names.
inline NoDestructor<StringPool> STRING_POOL;

}  // namespace kestrune
