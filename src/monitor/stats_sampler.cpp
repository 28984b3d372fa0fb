#include "monitor/stats_sampler.hpp"

#include <algorithm>
#include <chrono>

#include "monitor/epoch.hpp"
#include "monitor/records.hpp"
#include "platform/clock.hpp"
#include "support/saturating.hpp"

namespace kestrune {
namespace {

constexpr std::chrono::milliseconds SAMPLE_PERIOD{30};

// The kernel accounts CPU time in ticks; over less than one, a percentage is noise.
constexpr std::uint64_t SHORTEST_CPU_INTERVAL_NS = 10 * NS_PER_MS;

void publish(const SystemStatSnapshot& sample) {
  SYSTEM_SAMPLE_RING->with([&](SampleRing& ring) { ring.push(sample); });
}

}  // namespace

SystemStatSnapshot StatsSampler::sample(std::uint64_t now_ns) {
  SystemStatSnapshot sample;
  const std::optional<HostReader::OwnProcess> own = host_.own_process();
  if (own) sample.process_memory_mib = to_mib(own->resident_bytes);
  if (own && own_) {
    sample.disk_read_bytes = saturating_sub(own->read_bytes, own_->read_bytes);
    sample.disk_written_bytes = saturating_sub(own->written_bytes, own_->written_bytes);
  }
  own_ = own;
  measure_cpu(now_ns, own ? std::optional(own->cpu_ns) : std::nullopt, sample);
  sample.system_memory_mib = to_mib(host_.memory().used_bytes);
  measure_network(sample);
  return sample;
}

void StatsSampler::measure_cpu(std::uint64_t now_ns, std::optional<std::uint64_t> own_cpu_ns,
                               SystemStatSnapshot& sample) {
  const std::uint64_t interval_ns = now_ns - cpu_read_at_ns_.value_or(now_ns);
  if (cpu_read_at_ns_ && interval_ns < SHORTEST_CPU_INTERVAL_NS) return;

  const std::optional<HostReader::CpuTicks> ticks = host_.cpu_ticks();
  if (ticks && ticks_) {
    const std::uint64_t total = saturating_sub(ticks->total, ticks_->total);
    const std::uint64_t busy = saturating_sub(ticks->busy, ticks_->busy);
    sample.system_cpu_x100 = percent_x100(std::min(busy, total), total);
  }
  if (own_cpu_ns && own_cpu_ns_) {
    sample.process_cpu_x100 = percent_x100(saturating_sub(*own_cpu_ns, *own_cpu_ns_), interval_ns);
  }
  cpu_read_at_ns_ = now_ns;
  ticks_ = ticks;
  own_cpu_ns_ = own_cpu_ns;
}

// Interface by interface, so that one coming or going doesn't show as traffic.
void StatsSampler::measure_network(SystemStatSnapshot& sample) {
  constexpr auto NAME = &HostReader::Interface::name;
  interfaces_.swap(earlier_interfaces_);
  host_.list_interfaces(interfaces_);
  std::ranges::sort(interfaces_, {}, NAME);
  for (const auto& [name, received, transmitted] : interfaces_) {
    const auto earlier = std::ranges::lower_bound(earlier_interfaces_, name, {}, NAME);
    if (earlier == earlier_interfaces_.end() || earlier->name != name) continue;
    sample.net_received_bytes += saturating_sub(received, earlier->received_bytes);
    sample.net_transmitted_bytes += saturating_sub(transmitted, earlier->transmitted_bytes);
  }
}

void system_stats_sampler(HostReader& host, StopFlag& stop_flag) {
  StatsSampler sampler(host);
  publish(sampler.sample(precise_now_ns()));
  if (stop_flag.is_set()) return;
  do {
    SystemStatSnapshot sample = sampler.sample(precise_now_ns());
    sample.time_ms = epoch_millis();
    publish(sample);
    ++STATS_ITERS;
  } while (!stop_flag.wait_for(SAMPLE_PERIOD));
}

}  // namespace kestrune
