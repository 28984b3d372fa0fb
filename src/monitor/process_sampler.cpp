#include "monitor/process_sampler.hpp"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <tuple>
#include <utility>

#include "monitor/records.hpp"
#include "platform/clock.hpp"
#include "support/saturating.hpp"
#include "support/utf8.hpp"

namespace kestrune {
namespace {

constexpr std::chrono::milliseconds CYCLE_PERIOD{500};
constexpr std::uint32_t CYCLES_PER_USER_RELOAD = 20;
constexpr std::ptrdiff_t TOP_COUNT = 50;
constexpr auto PID = &HostReader::Process::pid;

}  // namespace

ProcessSampler::ProcessSampler(HostReader& host)
    : host_(host), total_memory_(host.memory().total_bytes) {
  host_.reload_users();
}

std::optional<std::vector<ProcessSnapshot>> ProcessSampler::cycle(std::uint64_t now_ns,
                                                                  const StopFlag& stop_flag) {
  processes_.swap(earlier_processes_);
  host_.list_processes(processes_, stop_flag);
  if (stop_flag.is_set()) return std::nullopt;
  std::ranges::sort(processes_, {}, PID);

  const std::uint64_t interval_ns = now_ns - std::exchange(listed_at_ns_, now_ns);
  candidates_.clear();
  for (const HostReader::Process& process : processes_) {
    candidates_.push_back({&process, cpu_usage(process, interval_ns)});
  }
  dedup_top_processes();

  std::vector<ProcessSnapshot> top;
  top.reserve(candidates_.size());
  for (const Candidate& candidate : candidates_) top.push_back(snapshot_process(candidate));
  if (++cycles_ % CYCLES_PER_USER_RELOAD == 0) host_.reload_users();
  return top;
}

std::uint32_t ProcessSampler::cpu_usage(const HostReader::Process& process,
                                        std::uint64_t interval_ns) const {
  const auto earlier = std::ranges::lower_bound(earlier_processes_, process.pid, {}, PID);
  if (earlier == earlier_processes_.end() || earlier->pid != process.pid ||
      earlier->start_stamp != process.start_stamp) {
    return 0;
  }
  return percent_x100(saturating_sub(process.cpu_ns, earlier->cpu_ns), interval_ns);
}

// Leaves the candidates that are among the first by CPU or by memory, each once, in their final
// order. Ties go to the lower id.
void ProcessSampler::dedup_top_processes() {
  const auto keep_first_by = [this](auto figure, std::vector<Candidate>& kept) {
    const auto last = candidates_.begin() + std::min(TOP_COUNT, std::ssize(candidates_));
    std::ranges::nth_element(candidates_, last, [&](const Candidate& a, const Candidate& b) {
      return std::pair(figure(b), a.process->pid) < std::pair(figure(a), b.process->pid);
    });
    kept.insert(kept.end(), candidates_.begin(), last);
  };
  std::vector<Candidate> kept;
  keep_first_by([](const Candidate& c) { return c.cpu_usage; }, kept);
  keep_first_by([](const Candidate& c) { return c.process->resident_bytes; }, kept);

  std::ranges::sort(kept, [](const Candidate& a, const Candidate& b) {
    return std::tie(b.cpu_usage, b.process->resident_bytes, a.process->pid) <
           std::tie(a.cpu_usage, a.process->resident_bytes, b.process->pid);
  });
  const auto same = [](const Candidate& a, const Candidate& b) { return a.process == b.process; };
  candidates_.assign(kept.begin(), std::unique(kept.begin(), kept.end(), same));
}

ProcessSnapshot ProcessSampler::snapshot_process(const Candidate& candidate) {
  const HostReader::Process& process = *candidate.process;
  const std::optional<std::string> user = host_.user_of(process.pid);
  return {
      .pid = process.pid,
      .name = utf8_lossy(process.name),
      .user = user ? std::optional(utf8_lossy(*user)) : std::nullopt,
      .cpu_usage = candidate.cpu_usage,
      .memory_rss_bytes = process.resident_bytes,
      .memory_percent = percent_x100(process.resident_bytes, total_memory_),
      .run_time_s = process.run_time_s,
  };
}

void process_list_sampler(HostReader& host, StopFlag& stop_flag) {
  ProcessSampler sampler(host);
  while (auto top = sampler.cycle(precise_now_ns(), stop_flag)) {
    TOP_PROCESSES->store(std::move(*top));
    ++PROCESS_ITERS;
    if (stop_flag.wait_for(CYCLE_PERIOD)) return;
  }
}

}  // namespace kestrune
