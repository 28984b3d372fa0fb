#include "monitor/host_description.hpp"

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "monitor/records.hpp"
#include "platform/thread.hpp"
#include "support/utf8.hpp"

namespace kestrune {
namespace {

constexpr std::chrono::seconds DISK_TIMEOUT{5};

using Disks = std::map<std::string, Disk>;

// Mounts with equal figures are one volume. It goes by its shortest path, which "/" always is.
Disks disk_enumeration_worker(HostReader& host) {
  const auto rank = [](std::string_view path) { return std::pair(path.size(), path); };
  std::map<Disk, std::string> volumes;
  for (const auto& [mount_point, total, available] : host.mounts()) {
    if (total == 0 || !is_valid_utf8(mount_point)) continue;
    std::string& kept = volumes.try_emplace({total, available}, mount_point).first->second;
    if (rank(mount_point) < rank(kept)) kept = mount_point;
  }
  Disks disks;
  for (const auto& [disk, mount_point] : volumes) disks.emplace(mount_point, disk);
  return disks;
}

Disks list_disks(const std::shared_ptr<HostReader>& host, std::chrono::milliseconds timeout) {
  struct Answer {
    Guarded<Disks> disks;
    StopFlag given;
  };
  const auto answer = std::make_shared<Answer>();
  const bool started = Thread::start_detached([host, answer] {
    answer->disks.store(disk_enumeration_worker(*host));
    answer->given.set();
  });
  if (started) answer->given.wait_for(timeout);
  return answer->disks.copy();
}

}  // namespace

SystemStats describe_host(const std::shared_ptr<HostReader>& host,
                          std::chrono::milliseconds disk_timeout) {
  const HostReader::Memory memory = host->memory();
  const HostReader::Identity identity = host->identity();
  std::map<std::string, Cpu> cpus;
  for (const auto& [brand, vendor_id] : host->processors()) {
    ++cpus.try_emplace(utf8_lossy(brand), Cpu{utf8_lossy(vendor_id)}).first->second.count;
  }
  return {
      .total_memory = to_mib(memory.total_bytes),
      .total_swap = to_mib(memory.swap_bytes),
      .system_name = utf8_lossy(identity.system_name),
      .kernel_version = utf8_lossy(identity.kernel_version),
      .os_version = utf8_lossy(identity.os_version),
      .host_name = utf8_lossy(identity.host_name),
      .cpu_arch = utf8_lossy(identity.cpu_arch),
      .disks = list_disks(host, disk_timeout),
      .cpus = std::move(cpus),
  };
}

void host_description_worker() {
  SYSTEM_STATS->store(describe_host(make_host_reader(), DISK_TIMEOUT));
}

}  // namespace kestrune
