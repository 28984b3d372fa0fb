#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/clock.hpp"
#include "platform/host_reader.hpp"

namespace kestrune {
namespace {

namespace fs = std::filesystem;

class LinuxHost : public testing::Test {
 protected:
  ~LinuxHost() override { fs::remove_all(root); }

  void write(const fs::path& file, std::string_view text) const {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  }

  const fs::path root = fs::temp_directory_path() / ("kestrune-root-" + std::to_string(getpid()));
  const std::unique_ptr<HostReader> host = make_host_reader(root);
  std::vector<HostReader::Process> processes;
  std::vector<HostReader::Interface> interfaces;
  StopFlag stop;
};

TEST_F(LinuxHost, ReadsCounters) {
  write("proc/stat", "cpu  1 2 3 100 200 4 5 6 77 88\ncpu0 1 1 1 1\n");
  write("proc/meminfo", "MemTotal:  10 kB\nMemFree: 1 kB\nMemAvailable:  4 kB\nSwapTotal: 2 kB\n");
  write("proc/net/dev", "Inter-| Receive\n face |bytes\n" + std::string(5000, ' ') +
                            "eth0:12345678901 1 0 0 0 0 0 0     22 2 0 0 0 0 0 0\n");
  EXPECT_EQ(host->cpu_ticks()->busy, 21U);
  EXPECT_EQ(host->cpu_ticks()->total, 321U);
  const auto [used, total, swap] = host->memory();
  EXPECT_EQ(std::tuple(used, total, swap), std::tuple(6144U, 10240U, 2048U));
  host->list_interfaces(interfaces);
  ASSERT_EQ(interfaces.size(), 1U);
  const auto& [name, received, transmitted] = interfaces[0];
  EXPECT_EQ(std::tuple(name, received, transmitted), std::tuple("eth0", 12345678901U, 22U));
}

TEST_F(LinuxHost, SurvivesOddNamesAndVanishedProcesses) {
  write("proc/7/stat",
        "7 (a) (b \n\xFF) S 1 7 7 0 -1 0 0 0 0 0 100 200 9 9 20 0 1 0 55 4096 3 0\n");
  write("proc/8/stat", "");
  write("proc/9/gone", "");
  write("etc/passwd", "# note\nann:x:" + std::to_string(geteuid()) + ":0::/:/bin/sh\n");
  host->list_processes(processes, stop);
  ASSERT_EQ(processes.size(), 1U);
  EXPECT_EQ(processes[0].pid, 7U);
  EXPECT_EQ(processes[0].name, "a) (b \n\xFF");
  EXPECT_EQ(processes[0].cpu_ns, 3 * NS_PER_S);
  EXPECT_EQ(processes[0].resident_bytes, 3 * sysconf(_SC_PAGESIZE));

  host->reload_users();
  EXPECT_EQ(host->user_of(7), "ann");
  EXPECT_FALSE(host->user_of(6));
}

TEST_F(LinuxHost, ListsOnlyRealMounts) {
  write("my disk/file", "");
  write("proc/self/mounts",
        "proc /proc proc rw 0 0\ntmpfs / tmpfs rw 0 0\n/dev/a /my\\040disk ext4 rw 0 0\n"
        "/dev/b /gone ext4 rw 0 0\n");
  const std::vector<HostReader::Mount> mounts = host->mounts();
  ASSERT_EQ(mounts.size(), 1U);
  EXPECT_EQ(mounts[0].mount_point, "/my disk");
  EXPECT_EQ(mounts[0].total_bytes, fs::space(root).capacity);
}

TEST_F(LinuxHost, KeepsWhatNeedsNoFiles) {
  host->list_processes(processes, stop);
  host->list_interfaces(interfaces);
  EXPECT_TRUE(processes.empty() && interfaces.empty() && host->mounts().empty());
  EXPECT_FALSE(host->cpu_ticks());
  EXPECT_EQ(host->memory().used_bytes, 0U);
  EXPECT_GT(host->own_process()->cpu_ns, 0U);
  EXPECT_NE(host->identity().kernel_version, "");
}

}  // namespace
}  // namespace kestrune
