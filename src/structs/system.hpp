// What the monitor learns about the host. All texts are valid UTF-8.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "support/saturating.hpp"

namespace kestrune {

struct SystemStatSnapshot {
  std::int32_t time_ms = 0;  // On the process epoch.
  std::uint32_t system_memory_mib = 0;
  std::uint32_t process_memory_mib = 0;
  std::uint32_t system_cpu_x100 = 0;   // Percent of all cores.
  std::uint32_t process_cpu_x100 = 0;  // Percent of one core.
  // Since the sample before:
  std::uint64_t disk_read_bytes = 0;
  std::uint64_t disk_written_bytes = 0;
  std::uint64_t net_received_bytes = 0;
  std::uint64_t net_transmitted_bytes = 0;
};

struct ProcessSnapshot {
  std::uint32_t pid = 0;
  std::string name;
  std::optional<std::string> user;
  std::uint32_t cpu_usage = 0;  // Percent of one core, times 100.
  std::uint64_t memory_rss_bytes = 0;
  std::uint32_t memory_percent = 0;  // Of the host's memory, times 100.
  std::uint64_t run_time_s = 0;
};

struct Disk {
  std::uint64_t total_space = 0;
  std::uint64_t available_space = 0;

  auto operator<=>(const Disk&) const = default;
};

struct Cpu {
  std::string vendor_id;
  std::uint32_t count = 0;
};

struct SystemStats {
  std::uint32_t total_memory = 0;  // MiB
  std::uint32_t total_swap = 0;    // MiB
  std::string system_name;
  std::string kernel_version;
  std::string os_version;
  std::string host_name;
  std::string cpu_arch;
  std::map<std::string, Disk> disks;  // By mount point.
  std::map<std::string, Cpu> cpus;    // By brand.
};

constexpr std::uint32_t to_mib(std::uint64_t bytes) {
  return saturating_cast<std::uint32_t>(bytes >> 20);
}

// A share in hundredths of a percent; 0 of nothing.
constexpr std::uint32_t percent_x100(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return 0;
  return saturating_cast<std::uint32_t>(static_cast<double>(part) / static_cast<double>(whole) *
                                        10000.0);
}

}  // namespace kestrune
