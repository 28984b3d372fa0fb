#include "platform/host_reader.hpp"

#include <libproc.h>
#include <mach/mach.h>
#include <net/if.h>
#include <net/route.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/sysctl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <iterator>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/thread.hpp"
#include "platform/timebase.hpp"
#include "support/no_destructor.hpp"
#include "support/saturating.hpp"

namespace kestrune {
namespace {

// A user's name can only be had from the directory service, through library code with locks of its
// own. A fork waits for a look-up to finish, so that the child inherits none of them held.
NoDestructor<std::mutex> USER_LOOKUP;

std::optional<std::string> look_up_user(uid_t uid) {
  const std::lock_guard lock(*USER_LOOKUP);
  passwd entry{};
  passwd* found = nullptr;
  char texts[4096];
  if (getpwuid_r(uid, &entry, texts, sizeof texts, &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  return found->pw_name;
}

template <class T>
T sysctl_value(const char* name) {
  T value{};
  std::size_t size = sizeof value;
  return sysctlbyname(name, &value, &size, nullptr, 0) == 0 ? value : T{};
}

std::string sysctl_text(const char* name) {
  char text[256] = {};
  std::size_t size = sizeof text - 1;
  return sysctlbyname(name, text, &size, nullptr, 0) == 0 ? text : "";
}

template <class Info>
bool read_process(pid_t pid, int flavor, Info& info) {
  constexpr int SIZE = sizeof(Info);
  return proc_pidinfo(pid, flavor, 0, &info, SIZE) == SIZE;
}

// Widens a counter that wraps at 32 bits, as long as it is read at least once in each lap.
class WideCounter {
 public:
  std::uint64_t advance_to(std::uint32_t reading) {
    return total_ += reading - static_cast<std::uint32_t>(total_);
  }

 private:
  std::uint64_t total_ = 0;
};

class DarwinHostReader final : public HostReader {
 public:
  ~DarwinHostReader() override { mach_port_deallocate(mach_task_self(), host_); }

  // Not host_statistics, which answers frequent callers from a cache up to a second old.
  std::optional<CpuTicks> cpu_ticks() override {
    natural_t cores = 0;
    processor_info_array_t info = nullptr;
    mach_msg_type_number_t words = 0;
    if (host_processor_info(host_, PROCESSOR_CPU_LOAD_INFO, &cores, &info, &words) !=
        KERN_SUCCESS) {
      return std::nullopt;
    }
    const auto* const loads = reinterpret_cast<const processor_cpu_load_info*>(info);
    std::uint32_t busy = 0;
    std::uint32_t idle = 0;
    for (natural_t core = 0; core < cores; ++core) {
      const auto& ticks = loads[core].cpu_ticks;
      busy += ticks[CPU_STATE_USER] + ticks[CPU_STATE_NICE] + ticks[CPU_STATE_SYSTEM];
      idle += ticks[CPU_STATE_IDLE];
    }
    vm_deallocate(mach_task_self(), reinterpret_cast<vm_address_t>(info), words * sizeof *info);
    const std::uint64_t busy_ticks = busy_ticks_.advance_to(busy);
    return CpuTicks{busy_ticks, busy_ticks + idle_ticks_.advance_to(idle)};
  }

  Memory memory() override {
    Memory memory{.total_bytes = sysctl_value<std::uint64_t>("hw.memsize"),
                  .swap_bytes = sysctl_value<xsw_usage>("vm.swapusage").xsu_total};
    vm_statistics64_data_t pages{};
    mach_msg_type_number_t words = HOST_VM_INFO64_COUNT;
    if (host_statistics64(host_, HOST_VM_INFO64, reinterpret_cast<host_info64_t>(&pages), &words) ==
        KERN_SUCCESS) {
      // What the system itself calls used: applications' memory, wired and compressed.
      const std::uint64_t applications =
          saturating_sub(pages.internal_page_count, pages.purgeable_count);
      memory.used_bytes =
          (applications + pages.wire_count + pages.compressor_page_count) * vm_kernel_page_size;
    }
    return memory;
  }

  std::optional<OwnProcess> own_process() override {
    rusage_info_v2 usage{};
    if (proc_pid_rusage(getpid(), RUSAGE_INFO_V2, reinterpret_cast<rusage_info_t*>(&usage)) != 0) {
      return std::nullopt;
    }
    return OwnProcess{
        .resident_bytes = usage.ri_resident_size,
        .cpu_ns = get_timebase().to_ns(usage.ri_user_time + usage.ri_system_time),
        .read_bytes = usage.ri_diskio_bytesread,
        .written_bytes = usage.ri_diskio_byteswritten,
    };
  }

  void list_interfaces(std::vector<Interface>& interfaces) override {
    interfaces.clear();
    int name[] = {CTL_NET, PF_ROUTE, 0, 0, NET_RT_IFLIST2, 0};
    std::size_t size = 0;
    if (sysctl(name, std::size(name), nullptr, &size, nullptr, 0) != 0) return;
    messages_.resize(size);
    if (sysctl(name, std::size(name), messages_.data(), &size, nullptr, 0) != 0) return;

    // Messages of several types and lengths follow each other without alignment.
    if_msghdr2 message{};
    for (std::size_t at = 0; at + sizeof message <= size; at += message.ifm_msglen) {
      std::memcpy(&message, &messages_[at], sizeof message);
      if (message.ifm_msglen == 0) break;
      if (message.ifm_type != RTM_IFINFO2) continue;
      // The fields have 64 bits, but the kernel fills only 32 of them for third-party programs.
      auto& [received, transmitted] = traffic_[message.ifm_index];
      interfaces.push_back(
          {std::to_string(message.ifm_index),
           received.advance_to(static_cast<std::uint32_t>(message.ifm_data.ifi_ibytes)),
           transmitted.advance_to(static_cast<std::uint32_t>(message.ifm_data.ifi_obytes))});
    }
  }

  void list_processes(std::vector<Process>& processes, const StopFlag& stop) override {
    constexpr int ROOM_FOR_NEW_PROCESSES = 64;
    processes.clear();
    // The call answers in numbers of ids, but takes the buffer's size in bytes.
    const int expected = proc_listallpids(nullptr, 0);
    if (expected <= 0) return;
    pids_.resize(static_cast<std::size_t>(expected + ROOM_FOR_NEW_PROCESSES));
    const int listed =
        proc_listallpids(pids_.data(), static_cast<int>(pids_.size() * sizeof(pid_t)));
    pids_.resize(saturating_cast<std::size_t>(listed));

    const auto now_s = static_cast<std::uint64_t>(std::time(nullptr));
    for (const pid_t pid : pids_) {
      if (stop.is_set()) return;
      // Fails for a process that has ended and, unless we are root, for those of other users.
      proc_taskallinfo info{};
      if (!read_process(pid, PROC_PIDTASKALLINFO, info)) continue;
      const auto& [bsd, task] = info;
      std::string name(bsd.pbi_name, strnlen(bsd.pbi_name, sizeof bsd.pbi_name));
      if (name.empty()) name.assign(bsd.pbi_comm, strnlen(bsd.pbi_comm, sizeof bsd.pbi_comm));
      processes.push_back({
          .pid = static_cast<std::uint32_t>(pid),
          .start_stamp = bsd.pbi_start_tvsec,
          .name = std::move(name),
          .cpu_ns = get_timebase().to_ns(task.pti_total_user + task.pti_total_system),
          .resident_bytes = task.pti_resident_size,
          .run_time_s = saturating_sub(now_s, bsd.pbi_start_tvsec),
      });
    }
  }

  std::optional<std::string> user_of(std::uint32_t pid) override {
    proc_bsdshortinfo info{};
    if (!read_process(static_cast<pid_t>(pid), PROC_PIDT_SHORTBSDINFO, info)) return std::nullopt;
    const auto [user, is_new] = users_.try_emplace(info.pbsi_uid);
    if (is_new) user->second = look_up_user(info.pbsi_uid);
    return user->second;
  }

  void reload_users() override { users_.clear(); }

  Identity identity() override {
    utsname kernel{};
    uname(&kernel);
    const std::string version = sysctl_text("kern.osproductversion");
    return {kernel.sysname, kernel.release, version.empty() ? "" : "macOS " + version,
            kernel.nodename, kernel.machine};
  }

  std::vector<Processor> processors() override {
    Processor processor{sysctl_text("machdep.cpu.brand_string"), sysctl_text("machdep.cpu.vendor")};
    // Apple's own processors have no vendor entry.
    if (processor.brand.starts_with("Apple")) processor.vendor_id = "Apple";
    const auto count = saturating_cast<std::size_t>(sysctl_value<int>("hw.logicalcpu"));
    return std::vector(count, processor);
  }

  std::vector<Mount> mounts() override {
    std::vector<struct statfs> table(
        saturating_cast<std::size_t>(getfsstat(nullptr, 0, MNT_NOWAIT)));
    const auto table_bytes = static_cast<int>(table.size() * sizeof(struct statfs));
    if (table.empty()) return {};
    table.resize(saturating_cast<std::size_t>(getfsstat(table.data(), table_bytes, MNT_NOWAIT)));

    std::vector<Mount> mounts;
    for (const struct statfs& entry : table) {
      const std::string_view type = entry.f_fstypename;
      if (type == "devfs" || type == "autofs" || type == "nullfs" || type == "tmpfs") continue;
      // The table's own figures are old, and of a different age for each volume of a disk.
      struct statfs space {};
      if (statfs(entry.f_mntonname, &space) != 0) continue;
      mounts.push_back(
          {entry.f_mntonname, space.f_blocks * space.f_bsize, space.f_bavail * space.f_bsize});
    }
    return mounts;
  }

 private:
  const host_t host_ = mach_host_self();
  WideCounter busy_ticks_;
  WideCounter idle_ticks_;
  std::map<unsigned, std::pair<WideCounter, WideCounter>> traffic_;
  std::map<uid_t, std::optional<std::string>> users_;
  std::vector<char> messages_;
  std::vector<pid_t> pids_;
};

}  // namespace

// The library registers fork handlers of its own when it first asks the directory service. Ours
// must run before those, and so be registered after them. Our own id may not do: those of root and
// the other system users are answered from a file.
void prepare_host_readers() {
  constexpr uid_t FIRST_ORDINARY_USER = 501;
  look_up_user(FIRST_ORDINARY_USER);
  on_fork([] { USER_LOOKUP.renew(); }, [] { USER_LOOKUP->lock(); }, [] { USER_LOOKUP->unlock(); });
}

std::unique_ptr<HostReader> make_host_reader(std::string /*root*/) {
  return std::make_unique<DarwinHostReader>();
}

}  // namespace kestrune
