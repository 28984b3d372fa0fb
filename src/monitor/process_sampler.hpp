#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host_reader.hpp"
#include "structs/system.hpp"
#include "support/stop_flag.hpp"

namespace kestrune {

// Picks the 50 processes that used most CPU since the cycle before, and the 50 largest.
class ProcessSampler {
 public:
  explicit ProcessSampler(HostReader& host);

  // Ordered by CPU use, then by size. Absent when a stop cut the cycle short.
  std::optional<std::vector<ProcessSnapshot>> cycle(std::uint64_t now_ns,
                                                    const StopFlag& stop_flag);

 private:
  struct Candidate {
    const HostReader::Process* process;
    std::uint32_t cpu_usage;
  };

  std::uint32_t cpu_usage(const HostReader::Process& process, std::uint64_t interval_ns) const;
  void dedup_top_processes();
  ProcessSnapshot snapshot_process(const Candidate& candidate);

  HostReader& host_;
  std::uint64_t total_memory_;
  std::uint32_t cycles_ = 0;
  std::uint64_t listed_at_ns_ = 0;
  std::vector<HostReader::Process> processes_;  // By id.
  std::vector<HostReader::Process> earlier_processes_;
  std::vector<Candidate> candidates_;
};

// The process worker: replaces TOP_PROCESSES about every 500 ms until it is stopped.
void process_list_sampler(HostReader& host, StopFlag& stop_flag);

}  // namespace kestrune
