#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/stop_flag.hpp"

namespace kestrune {

// What the operating system says about the host. Counters are totals from an origin that doesn't
// matter; turning them into rates is up to the caller. A figure that can't be read is absent, zero
// or empty, and costs no other figure. Texts are bytes, not always UTF-8.
//
// A reader belongs to one thread. It holds no lock of the C library at a fork.
class HostReader {
 public:
  struct CpuTicks {  // Of all cores together.
    std::uint64_t busy = 0;
    std::uint64_t total = 0;
  };

  struct Memory {
    std::uint64_t used_bytes = 0;
    std::uint64_t total_bytes = 0;
    std::uint64_t swap_bytes = 0;
  };

  struct OwnProcess {
    std::uint64_t resident_bytes = 0;
    std::uint64_t cpu_ns = 0;
    std::uint64_t read_bytes = 0;  // From and to storage.
    std::uint64_t written_bytes = 0;
  };

  struct Interface {
    std::string name;
    std::uint64_t received_bytes = 0;
    std::uint64_t transmitted_bytes = 0;
  };

  struct Process {
    std::uint32_t pid = 0;
    std::uint64_t start_stamp = 0;  // Tells apart two processes that had the same id.
    std::string name;
    std::uint64_t cpu_ns = 0;
    std::uint64_t resident_bytes = 0;
    std::uint64_t run_time_s = 0;
  };

  struct Identity {
    std::string system_name;
    std::string kernel_version;
    std::string os_version;
    std::string host_name;
    std::string cpu_arch;
  };

  struct Processor {
    std::string brand;
    std::string vendor_id;
  };

  struct Mount {
    std::string mount_point;
    std::uint64_t total_bytes = 0;
    std::uint64_t available_bytes = 0;
  };

  virtual ~HostReader() = default;

  virtual std::optional<CpuTicks> cpu_ticks() = 0;
  virtual Memory memory() = 0;
  virtual std::optional<OwnProcess> own_process() = 0;

  // These two replace the contents of a list that the caller reuses. Listing the processes takes
  // milliseconds, and is cut short when `stop` is set.
  virtual void list_interfaces(std::vector<Interface>& interfaces) = 0;
  virtual void list_processes(std::vector<Process>& processes, const StopFlag& stop) = 0;

  // The name of the user a process runs as. Names are remembered until the next reload.
  virtual std::optional<std::string> user_of(std::uint32_t pid) = 0;
  virtual void reload_users() = 0;

  virtual Identity identity() = 0;
  virtual std::vector<Processor> processors() = 0;

  // Real file systems only. May block for as long as a network mount does.
  virtual std::vector<Mount> mounts() = 0;
};

// Once for the process, before any thread uses a reader.
void prepare_host_readers();

// Where the system is read through files, `root` stands before their paths.
std::unique_ptr<HostReader> make_host_reader(std::string root = {});

}  // namespace kestrune
