/*
 * Reads the host's figures from text files, mainly under /proc, and asks the system directly where
 * a call serves better. The file-based methods share one path: path_to puts the root before a
 * name, read_start or read_whole loads the file into a shared buffer, and the small parsers above
 * the class cut views out of it. Those views must be used up before the next read. A file that
 * can't be opened becomes empty text, which ends as zeros, empty texts or an absent result.
 */
#include "platform/host_reader.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <map>
#include <string_view>
#include <utility>

#include "platform/clock.hpp"
#include "support/ascii.hpp"
#include "support/number_text.hpp"
#include "support/saturating.hpp"

namespace kestrune {
namespace {

constexpr std::uint64_t KIB = 1024;
constexpr std::uint64_t RUSAGE_BLOCK_BYTES = 512;
constexpr std::string_view BLANKS = " \t";

// Kernel interfaces and memory. Looking at an autofs entry would even mount it.
constexpr std::string_view PSEUDO_FILE_SYSTEMS[] = {
    "autofs",     "binfmt_misc", "bpf",      "cgroup",     "cgroup2", "configfs",  "debugfs",
    "devpts",     "devtmpfs",    "efivarfs", "fuse.lxcfs", "fusectl", "hugetlbfs", "mqueue",
    "nfsd",       "nsfs",        "proc",     "pstore",     "ramfs",   "rootfs",    "rpc_pipefs",
    "securityfs", "selinuxfs",   "sysfs",    "tmpfs",      "tracefs",
};

std::uint64_t number(std::string_view digits) { return parse_unsigned(digits).value_or(0); }

// Removes the first N blank-separated fields from the text. Missing ones are empty.
template <std::size_t N>
std::array<std::string_view, N> take_fields(std::string_view& text) {
  std::array<std::string_view, N> fields;
  for (std::string_view& field : fields) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    field = take_until(text, ' ');
  }
  return fields;
}

// The value of the first line "key<separator>value", or the empty text.
std::string_view value_of(std::string_view lines, std::string_view key, char separator) {
  while (!lines.empty()) {
    std::string_view line = take_until(lines, '\n');
    if (line.starts_with(key) && trim_any(take_until(line, separator), BLANKS) == key) {
      return trim_any(line, BLANKS);
    }
  }
  return {};
}

// The mount table writes a blank, tab, line feed or backslash as three octal digits.
std::string unescape_path(std::string_view escaped) {
  std::string path(take_until(escaped, '\\'));
  while (escaped.size() >= 3) {
    // In "/mnt/my\040disk" the digits give 0 * 64 + 4 * 8 + 0 = 32, a blank, so the path becomes
    // "/mnt/my disk". take_until has already removed the backslash.
    path += static_cast<char>((escaped[0] - '0') * 64 + (escaped[1] - '0') * 8 + escaped[2] - '0');
    escaped.remove_prefix(3);
    path += take_until(escaped, '\\');
  }
  return path;
}

std::uint64_t to_ns(timeval time) {
  return static_cast<std::uint64_t>(time.tv_sec) * NS_PER_S +
         static_cast<std::uint64_t>(time.tv_usec) * NS_PER_US;
}

class LinuxHostReader final : public HostReader {
 public:
  explicit LinuxHostReader(std::string root) : root_(std::move(root)) {}

  std::optional<CpuTicks> cpu_ticks() override {
    std::string_view lines = read_start(path_to("/proc/stat"));
    std::string_view line = take_until(lines, '\n');
    const auto [label, user, nice, system, idle, iowait, irq, softirq, steal] =
        take_fields<9>(line);
    if (label != "cpu") return std::nullopt;
    // Waiting for storage counts as idle. The guest times further along the line are left out,
    // because the kernel has already counted them in user and nice. For "cpu 100 0 50 800 50 0 0
    // 0", busy is 150 and total 1000.
    const std::uint64_t busy = number(user) + number(nice) + number(system) + number(irq) +
                               number(softirq) + number(steal);
    return CpuTicks{busy, busy + number(idle) + number(iowait)};
  }

  Memory memory() override {
    const std::string_view lines = read_start(path_to("/proc/meminfo"));
    // The file gives figures such as "16384 kB", so the unit is cut off and the number multiplied:
    // 16384 * 1024 = 16777216 bytes. A missing key gives 0.
    const auto bytes = [&](std::string_view key) {
      std::string_view value = value_of(lines, key, ':');
      return number(take_until(value, ' ')) * KIB;
    };
    const std::uint64_t total = bytes("MemTotal");
    return {saturating_sub(total, bytes("MemAvailable")), total, bytes("SwapTotal")};
  }

  // getrusage has finer CPU times than /proc/self/stat and the figures of /proc/self/io, which a
  // process that has dropped root may no longer read.
  std::optional<OwnProcess> own_process() override {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return std::nullopt;
    // getrusage knows the peak of resident memory but not its present size, which is the second
    // number here, in pages. Should this read fail, the size is 0 and the other figures still
    // stand.
    std::string_view line = read_start(path_to("/proc/self/statm"));
    const auto [size, resident] = take_fields<2>(line);
    return OwnProcess{
        .resident_bytes = number(resident) * page_bytes_,
        .cpu_ns = to_ns(usage.ru_utime) + to_ns(usage.ru_stime),
        .read_bytes = static_cast<std::uint64_t>(usage.ru_inblock) * RUSAGE_BLOCK_BYTES,
        .written_bytes = static_cast<std::uint64_t>(usage.ru_oublock) * RUSAGE_BLOCK_BYTES,
    };
  }

  void list_interfaces(std::vector<Interface>& interfaces) override {
    interfaces.clear();
    for (std::string_view lines = read_whole(path_to("/proc/net/dev")); !lines.empty();) {
      std::string_view line = take_until(lines, '\n');
      const std::string_view name = trim_any(take_until(line, ':'), BLANKS);
      if (line.empty()) continue;  // A heading.
      const auto counters = take_fields<9>(line);
      // Eight receive counters come first and the transmit counters after them. Both groups begin
      // with bytes, hence 0 and 8.
      interfaces.push_back({std::string(name), number(counters[0]), number(counters[8])});
    }
  }

  void list_processes(std::vector<Process>& processes, const StopFlag& stop) override {
    processes.clear();
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(path_to("/proc")), closedir);
    if (!directory) return;
    // Process start times count from boot and include time spent suspended, as CLOCK_BOOTTIME
    // does. One reading serves the whole list.
    timespec since_boot{};
    clock_gettime(CLOCK_BOOTTIME, &since_boot);

    while (const dirent* entry = readdir(directory.get())) {
      if (stop.is_set()) return;
      if (!is_digit(entry->d_name[0])) continue;
      // The name is relative to the open directory, so the root isn't needed again. A process that
      // ended since it was listed gives empty text and is skipped.
      path_.assign(entry->d_name).append("/stat");
      if (auto process = parse_process(read_start(path_.c_str(), dirfd(directory.get())),
                                       static_cast<std::uint64_t>(since_boot.tv_sec))) {
        processes.push_back(std::move(*process));
      }
    }
  }

  // The owner of a process's directory is normally its effective user. No name is looked up here:
  // the answer is absent until reload_users has read the table, and for users the table doesn't
  // hold.
  std::optional<std::string> user_of(std::uint32_t pid) override {
    struct stat directory {};
    if (stat(path_to("/proc/" + std::to_string(pid)), &directory) != 0) return std::nullopt;
    const auto user = users_.find(directory.st_uid);
    if (user == users_.end()) return std::nullopt;
    return user->second;
  }

  // Not getpwuid: it takes locks, loads modules and may wait for a server, and a child forked
  // meanwhile would inherit all of that half done.
  void reload_users() override {
    users_.clear();
    for (std::string_view lines = read_whole(path_to("/etc/passwd")); !lines.empty();) {
      std::string_view line = take_until(lines, '\n');
      const std::string_view name = take_until(line, ':');
      take_until(line, ':');
      // The id is the third field. When several names share one, the first stays, since
      // try_emplace doesn't replace. A line without a numeric id is passed over.
      if (const auto uid = parse_unsigned(take_until(line, ':'))) users_.try_emplace(*uid, name);
    }
  }

  Identity identity() override {
    utsname kernel{};
    uname(&kernel);
    std::string_view release = read_whole(path_to("/etc/os-release"));
    if (release.empty()) release = read_whole(path_to("/usr/lib/os-release"));
    const auto text = [&](std::string_view key) {
      return std::string(trim_any(value_of(release, key, '='), "\"'"));
    };
    return {text("NAME"), kernel.release, text("PRETTY_NAME"), kernel.nodename, kernel.machine};
  }

  std::vector<Processor> processors() override {
    std::vector<Processor> processors;
    for (std::string_view lines = read_whole(path_to("/proc/cpuinfo")); !lines.empty();) {
      std::string_view line = take_until(lines, '\n');
      const std::string_view key = trim_any(take_until(line, ':'), BLANKS);
      if (key == "processor") processors.emplace_back();
      if (processors.empty()) continue;
      // Arm has no names here, only numbers for the part and its maker.
      auto& [brand, vendor_id] = processors.back();
      // A model name replaces a part number found earlier, and a part number doesn't replace a
      // model name, so their order doesn't matter.
      if (key == "model name" || (key == "CPU part" && brand.empty())) {
        brand = trim_any(line, BLANKS);
      }
      if (key == "vendor_id" || key == "CPU implementer") vendor_id = trim_any(line, BLANKS);
    }
    return processors;
  }

  std::vector<Mount> mounts() override {
    std::vector<Mount> mounts;
    for (std::string_view lines = read_whole(path_to("/proc/self/mounts")); !lines.empty();) {
      std::string_view line = take_until(lines, '\n');
      const auto [device, escaped_path, type] = take_fields<3>(line);
      if (std::ranges::count(PSEUDO_FILE_SYSTEMS, type) != 0) continue;
      std::string path = unescape_path(escaped_path);
      struct statvfs space {};
      // The look-up goes through the root, but the result keeps the path as the table has it.
      // path_to writes to path_ and not to the read buffer, so the remaining lines stay intact.
      if (statvfs(path_to(path), &space) != 0) continue;
      // Both block counts are in units of f_frsize, which can differ from f_bsize: 1000 blocks of
      // 4096 are 4096000 bytes.
      mounts.push_back(
          {std::move(path), space.f_blocks * space.f_frsize, space.f_bavail * space.f_frsize});
    }
    return mounts;
  }

 private:
  static constexpr std::size_t CHUNK_BYTES = 4096;

  // Reads "pid (name) state ...". The name may hold any byte, parentheses included.
  std::optional<Process> parse_process(std::string_view line, std::uint64_t uptime_s) const {
    // The first " (" and the last ") " enclose the name, as no later field contains a parenthesis.
    // In "42 (a) b) S 1" they are at 2 and 8, so the name is the 4 bytes from 4 on, "a) b".
    // Without " (", open is npos and fails the test below.
    const std::size_t open = line.find(" (");
    const std::size_t close = line.rfind(") ");
    if (close == std::string_view::npos || open >= close) return std::nullopt;

    // Numbered as in proc(5), where the first field after the name is the third.
    enum Field : std::size_t { FIRST = 3, UTIME = 14, STIME = 15, STARTTIME = 22, RSS = 24 };
    std::string_view rest = line.substr(close + 2);
    const auto fields = take_fields<RSS - FIRST + 1>(rest);
    const auto field = [&](Field index) { return number(fields[index - FIRST]); };
    // At 100 ticks per second a tick is 10000000 ns, so 250 + 50 ticks make 3 s. A start at 6000
    // ticks is second 60, and with an uptime of 100 s the process has run for 40. One that started
    // after the uptime was taken gets 0.
    return Process{
        .pid = static_cast<std::uint32_t>(number(line.substr(0, open))),
        .start_stamp = field(STARTTIME),
        .name = std::string(line.substr(open + 2, close - open - 2)),
        .cpu_ns = (field(UTIME) + field(STIME)) * (NS_PER_S / ticks_per_s_),
        .resident_bytes = field(RSS) * page_bytes_,
        .run_time_s = saturating_sub(uptime_s, field(STARTTIME) / ticks_per_s_),
    };
  }

  // Valid until the next call.
  const char* path_to(std::string_view path) { return path_.assign(root_).append(path).c_str(); }

  // Both give the empty text on failure, and a view that is valid until the next read.
  std::string_view read_start(const char* path, int directory = AT_FDCWD) {
    return read_file(directory, path, false);
  }
  std::string_view read_whole(const char* path) { return read_file(AT_FDCWD, path, true); }

  std::string_view read_file(int directory, const char* path, bool whole) {
    const int file = openat(directory, path, O_RDONLY | O_CLOEXEC);
    if (file < 0) return {};
    std::size_t length = 0;
    ssize_t count = 0;
    // A short read needn't be the end of a file in /proc, so reading the whole goes on until read
    // gives 0 or an error. What came before an error is kept.
    do {
      if (buffer_.size() < length + CHUNK_BYTES) buffer_.resize(2 * length + CHUNK_BYTES);
      count = read(file, &buffer_[length], CHUNK_BYTES);
      if (count > 0) length += static_cast<std::size_t>(count);
    } while (whole && count > 0);
    close(file);
    return {buffer_.data(), length};
  }

  const std::string root_;
  const std::uint64_t page_bytes_ = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  const std::uint64_t ticks_per_s_ = static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
  std::string path_;
  std::string buffer_;
  std::map<std::uint64_t, std::string> users_;
};

}  // namespace

// Nothing to prepare: users come from the password file, without the library's locks.
void prepare_host_readers() {}

std::unique_ptr<HostReader> make_host_reader(std::string root) {
  return std::make_unique<LinuxHostReader>(std::move(root));
}

}  // namespace kestrune
