#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fiber_tracking.hpp"
#include "flags.hpp"
#include "structs/aggregate_table.hpp"
#include "structs/symbol.hpp"
#include "support/containers.hpp"

namespace kestrune {

// A span: its open calls, on each fiber, and the aggregates of all its calls. It keeps the flags of
// its first enable.
struct SpanContainer {
  SpanContainer(std::string_view span_name, Flags given_flags)
      : name(span_name), flags(effective_flags(given_flags)) {}

  bool has(Flags any) const { return (flags & any) != 0; }

  // Innermost last. Valid until the frames of another fiber are asked for.
  Vector<Symbol>& frames_of(FiberId fiber) {
    return fiber == MAIN_FIBER ? frames : frames_of_fiber(fiber);
  }
  [[gnu::noinline]] Vector<Symbol>& frames_of_fiber(FiberId fiber) { return fiber_frames[fiber]; }

  const String name;
  const Flags flags;
  std::size_t open_frames = 0;  // On all fibers together.
  Vector<Symbol> frames;
  HashMap<FiberId, Vector<Symbol>> fiber_frames;
  AggregateTable aggregates;
};

}  // namespace kestrune
