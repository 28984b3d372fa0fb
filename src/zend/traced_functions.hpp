#pragma once

#include <string_view>

#include "flags.hpp"

namespace kestrune {

class Call;

// A function whose calls carry metadata.
struct TracedFunction {
  using Callback = void (*)(Call&);

  Flags gate;  // An enabled span must have this flag for anything to be recorded, unless it is 0.
  std::string_view name;
  Callback begin;               // Records the metadata.
  Callback end = nullptr;       // Records nothing, and runs whatever the gate says.
  Callback complete = nullptr;  // Records the metadata that is known only at the end.
};

// Matches exactly, letter case included. Null for every other function.
const TracedFunction* find_traced_function(std::string_view name);

}  // namespace kestrune
