// Where the monitor's workers leave their results. No lock is taken while one of these is held.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "monitor/sample_ring.hpp"
#include "structs/system.hpp"
#include "support/guarded.hpp"
#include "support/no_destructor.hpp"

namespace kestrune {

// A forked child starts with these empty...
inline NoDestructor<Guarded<SampleRing>> SYSTEM_SAMPLE_RING;
inline NoDestructor<Guarded<std::vector<ProcessSnapshot>>> TOP_PROCESSES;
inline NoDestructor<Guarded<std::optional<SystemStats>>> SYSTEM_STATS;

// ...and goes on counting from its parent's figures.
inline constinit std::atomic<std::uint64_t> STATS_ITERS = 0;
inline constinit std::atomic<std::uint64_t> PROCESS_ITERS = 0;
inline constinit std::atomic<std::uint64_t> WORKER_STARTS = 0;

}  // namespace kestrune
