#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "monitor/host_description.hpp"
#include "monitor/process_sampler.hpp"
#include "monitor/sample_ring.hpp"
#include "monitor/stats_sampler.hpp"
#include "monitor/trace_histogram.hpp"
#include "platform/clock.hpp"

namespace kestrune {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t MIB = 1 << 20;

struct FakeHost : HostReader {
  std::optional<CpuTicks> ticks = CpuTicks{};
  std::optional<OwnProcess> own = OwnProcess{};
  std::vector<Interface> links;
  std::vector<Process> table;
  std::vector<Mount> mounted;
  int user_reloads = 0;
  bool disks_hang = false;
  StopFlag disks_answer;

  std::optional<CpuTicks> cpu_ticks() override { return ticks; }
  Memory memory() override { return {300 * MIB + 1, 1000 * MIB, 0}; }
  std::optional<OwnProcess> own_process() override { return own; }
  void list_interfaces(std::vector<Interface>& out) override { out = links; }
  void list_processes(std::vector<Process>& out, const StopFlag& /*stop*/) override { out = table; }
  std::optional<std::string> user_of(std::uint32_t pid) override {
    return pid == 1 ? std::optional("root") : std::nullopt;
  }
  void reload_users() override { ++user_reloads; }
  Identity identity() override { return {"OS", "1", "OS 1", "host\xFF", "arm64"}; }
  std::vector<Processor> processors() override { return {{"P", "x"}, {"E", "y"}, {"P", "z"}}; }
  std::vector<Mount> mounts() override {
    if (disks_hang) disks_answer.wait_for(1h);
    return mounted;
  }
};

std::vector<SystemStatSnapshot> samples_at(std::initializer_list<std::int32_t> times) {
  std::vector<SystemStatSnapshot> samples;
  for (const std::int32_t time : times) samples.push_back({.time_ms = time});
  return samples;
}

std::vector<std::int32_t> times_of(std::span<const SystemStatSnapshot> samples) {
  std::vector<std::int32_t> times;
  for (const SystemStatSnapshot& sample : samples) times.push_back(sample.time_ms);
  return times;
}

TEST(StatsSampler, ReportsWhatHappenedSinceTheSampleBefore) {
  FakeHost host;
  host.own = {5 * MIB, NS_PER_S, 100, 100};
  host.links = {{"lo", 10, 10}, {"gone", 500, 500}, {"eth", 900, 20}};
  StatsSampler sampler(host);
  const SystemStatSnapshot first = sampler.sample(0);
  EXPECT_EQ(first.system_memory_mib, 300U);
  EXPECT_EQ(first.process_memory_mib, 5U);
  EXPECT_EQ(first.process_cpu_x100 + first.disk_read_bytes + first.net_received_bytes, 0U);

  host.own->cpu_ns += 40 * NS_PER_MS;
  EXPECT_EQ(sampler.sample(NS_PER_US).process_cpu_x100, 0U) << "too soon to tell";

  host.ticks = {1, 4};
  host.own->read_bytes = 130;
  host.own->written_bytes = 0;
  host.links = {{"new", 700, 700}, {"eth", 0, 25}, {"lo", 13, 14}};
  const SystemStatSnapshot later = sampler.sample(20 * NS_PER_MS);
  EXPECT_EQ(later.system_cpu_x100, 2500U);
  EXPECT_EQ(later.process_cpu_x100, 20000U);
  EXPECT_EQ(later.disk_read_bytes, 30U);
  EXPECT_EQ(later.disk_written_bytes, 0U);
  EXPECT_EQ(later.net_received_bytes, 3U);
  EXPECT_EQ(later.net_transmitted_bytes, 9U);

  const auto own = std::exchange(host.own, std::nullopt);
  EXPECT_EQ(sampler.sample(50 * NS_PER_MS).system_memory_mib, 300U);
  host.own = own;
  EXPECT_EQ(sampler.sample(80 * NS_PER_MS).disk_read_bytes, 0U) << "a total shown as a difference";
}

TEST(SampleRing, KeepsHalfASecondAndAtMost22) {
  SampleRing ring;
  for (const auto& sample : samples_at({0, 99, 100, 600})) ring.push(sample);
  EXPECT_EQ(times_of(ring.samples()), (std::vector{100, 600}));
  for (std::int32_t time = 0; time < 30; ++time) ring.push({.time_ms = time});
  EXPECT_EQ(ring.samples().size(), 22U);
  EXPECT_EQ(ring.samples().front().time_ms, 8);
}

TEST(ProcessSampler, KeepsTheBusiestAndTheLargest) {
  FakeHost host;
  for (std::uint32_t pid = 200; pid > 0; --pid)
    host.table.push_back({pid, 0, "p\xFF", 0, pid * MIB, 9});
  ProcessSampler sampler(host);
  StopFlag stop;
  EXPECT_EQ(sampler.cycle(NS_PER_S, stop)->size(), 100U);

  const auto process = [&](std::uint32_t pid) -> auto& { return host.table[200 - pid]; };
  process(1).cpu_ns = NS_PER_S / 2;
  process(200).cpu_ns = NS_PER_S / 4;
  process(100) = {100, 1, "reused its id", NS_PER_S, 0, 0};
  const std::vector<ProcessSnapshot> top = *sampler.cycle(2 * NS_PER_S, stop);
  ASSERT_EQ(top.size(), 99U);
  EXPECT_EQ(std::tie(top[0].pid, top[0].name, top[0].user, top[0].cpu_usage),
            std::tuple(1U, "p�", "root", 5000U));
  EXPECT_EQ(std::tie(top[1].pid, top[1].memory_percent), std::tuple(200U, 2000U));
  EXPECT_FALSE(top[1].user);
  EXPECT_EQ(top[2].pid, 199U);
  EXPECT_EQ(top.back().pid, 2U);

  for (std::uint64_t cycle = 3; cycle <= 20; ++cycle) {
    EXPECT_EQ(host.user_reloads, 1);
    sampler.cycle(cycle * NS_PER_S, stop);
  }
  EXPECT_EQ(host.user_reloads, 2);
  stop.set();
  EXPECT_FALSE(sampler.cycle(21 * NS_PER_S, stop));
}

TEST(HostDescription, NamesEachVolumeOnceAndGroupsCpus) {
  const auto host = std::make_shared<FakeHost>();
  host->mounted = {{"/data", 9, 1}, {"/", 9, 1},  {"/AA", 5, 2},  {"/C", 5, 2},
                   {"/B", 5, 2},    {"/0", 0, 0}, {"/\xFF", 3, 3}};
  const SystemStats stats = describe_host(host, 1h);
  EXPECT_EQ(stats.disks, (std::map<std::string, Disk>{{"/", {9, 1}}, {"/B", {5, 2}}}));
  EXPECT_EQ(stats.host_name, "host�");
  ASSERT_EQ(stats.cpus.size(), 2U);
  EXPECT_EQ(stats.cpus.at("P").vendor_id, "x");
  EXPECT_EQ(stats.cpus.at("P").count, 2U);
}

TEST(HostDescription, GoesWithoutDisksThatHang) {
  const auto host = std::make_shared<FakeHost>();
  host->mounted = {{"/", 9, 1}};
  host->disks_hang = true;
  const SystemStats stats = describe_host(host, 1ms);
  EXPECT_TRUE(stats.disks.empty());
  EXPECT_EQ(stats.total_memory, 1000U);
  host->disks_answer.set();
}

TEST(TraceHistogram, IntervalGrowsWithAge) {
  const std::pair<std::int32_t, std::uint32_t> cases[] = {
      {-5, 25},        {1000, 69},        {20000, 1000},     {120000, 10000},    {120001, 10000},
      {720000, 20000}, {3064132, 299999}, {3064133, 300000}, {INT32_MAX, 300000}};
  for (const auto& [age, interval] : cases) EXPECT_EQ(retention_interval_ms(age), interval) << age;
}

TEST(TraceHistogram, RowsAreThinnedInsideTheWindowOnly) {
  const auto rows = [](std::initializer_list<std::int32_t> times, std::int32_t end_ms) {
    return times_of(select_histogram_rows(samples_at(times), 1000, end_ms));
  };
  EXPECT_EQ(rows({5000, 400, 500, 501, 1000, 1010, 1010, 3000, 5400, 5401, 5401, 5600}, 5000),
            (std::vector{-500, -499, 0, 2000, 4000, 4400, 4401}));
  EXPECT_EQ(rows({1000, 1010, 1020, 1100}, 1050), (std::vector{0, 20, 100}));
}

}  // namespace
}  // namespace kestrune
