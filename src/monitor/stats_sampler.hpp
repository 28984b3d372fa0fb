#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host_reader.hpp"
#include "structs/system.hpp"
#include "support/stop_flag.hpp"

namespace kestrune {

// Turns the host's counters into samples: each says what happened since the one before. The
// samples come without a time.
class StatsSampler {
 public:
  explicit StatsSampler(HostReader& host) : host_(host) {}

  SystemStatSnapshot sample(std::uint64_t now_ns);

 private:
  void measure_cpu(std::uint64_t now_ns, std::optional<std::uint64_t> own_cpu_ns,
                   SystemStatSnapshot& sample);
  void measure_network(SystemStatSnapshot& sample);

  HostReader& host_;
  std::optional<std::uint64_t> cpu_read_at_ns_;
  std::optional<HostReader::CpuTicks> ticks_;
  std::optional<std::uint64_t> own_cpu_ns_;
  std::optional<HostReader::OwnProcess> own_;
  std::vector<HostReader::Interface> interfaces_;
  std::vector<HostReader::Interface> earlier_interfaces_;
};

// The stats worker: fills SYSTEM_SAMPLE_RING about every 30 ms until it is stopped.
void system_stats_sampler(HostReader& host, StopFlag& stop_flag);

}  // namespace kestrune
