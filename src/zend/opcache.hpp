// The opcode cache, as its PHP functions report it. These may throw Bailout.
#pragma once

#include <optional>

#include "structs/data.hpp"

namespace kestrune {

// Notes the hit and miss counts, from which the request's own are counted.
void take_opcache_baseline();
void reset_opcache_baseline();

// Absent when the cache is not loaded, is switched off or won't tell this script.
std::optional<OpcacheStats> fetch_opcache_stats();

}  // namespace kestrune
