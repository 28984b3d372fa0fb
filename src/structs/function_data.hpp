/*
 * Converts an aggregate into the units and widths of the payload: times in whole microseconds, and
 * a count capped at 32 bits. The metadata is only a span into the aggregate, which must therefore
 * outlive this object.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/clock.hpp"
#include "structs/symbolagg.hpp"
#include "support/saturating.hpp"

namespace kestrune {

// An aggregate's figures as the payload states them.
struct FunctionData {
  struct Micros {
    // Fractions are dropped, so 1,999 ns becomes 1. A minimum that was never set holds the
    // NO_MINIMUM marker and becomes 0, not a huge number.
    explicit Micros(const Durations& ns)
        : total(ns.total_ns / NS_PER_US),
          min(ns.min_ns == Durations::NO_MINIMUM ? 0 : ns.min_ns / NS_PER_US),
          max(ns.max_ns / NS_PER_US) {}

    // The bitwise or is zero only if all three are.
    bool is_zero() const { return (total | min | max) == 0; }
    bool is_one_value() const { return min == total && max == total; }

    std::uint64_t total;
    std::uint64_t min;
    std::uint64_t max;
  };

  FunctionData(const SymbolAgg& aggregate, std::optional<std::uint32_t> file_index)
      : file(file_index),
        line(aggregate.declaration.line),
        wall_us(aggregate.wall),
        cpu_us(aggregate.cpu),
        memory(aggregate.memory),
        count(saturating_cast<std::uint32_t>(aggregate.count)),
        function_flags(aggregate.declaration.fn_flags) {
    // Like the times, metadata describes calls that have ended.
    if (count != 0) meta = aggregate.meta.pairs();
  }

  std::optional<std::uint32_t> file;
  std::uint32_t line;
  std::span<const SymbolMeta::Pair> meta;
  Micros wall_us;
  Micros cpu_us;
  MemoryFigures memory;
  std::uint32_t count;
  std::uint32_t function_flags;
};

}  // namespace kestrune
