#pragma once

#include <cstdint>
#include <string_view>

#include "interning/string_pool.hpp"
#include "support/no_destructor.hpp"

namespace kestrune {

using FunctionId = std::uint32_t;

// Function names by id. Ids start at 1; 0 stands for no function and has the empty name.
class FuncNamePool {
 public:
  FunctionId intern(std::string_view name) { return names_.intern(name) + 1; }
  std::string_view name_of(FunctionId id) const { return id == 0 ? "" : names_[id - 1]; }
  FunctionId next_id() const { return names_.size() + 1; }
  void clear() { names_.clear(); }

 private:
  StringPool names_;
};

inline NoDestructor<FuncNamePool> FUNC_NAME_POOL;

}  // namespace kestrune
