// The least that any observer costs, for the benchmark to compare with.
//
// The gate floor observes every call and only tests a flag. With FLOOR=clock in the environment the
// flag is set, and it also reads the clock. floor_read_proc() is the floor of the monitor.

#include <php.h>

#include <Zend/zend_observer.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace {

bool reads_clock = false;

void begin(zend_execute_data* /*call*/) {
  timespec now;
  if (reads_clock) clock_gettime(CLOCK_MONOTONIC, &now);
}

void end(zend_execute_data* call, zval* /*return_value*/) { begin(call); }

zend_result start_module(int /*type*/, int /*module_number*/) {
  const char* const floor = std::getenv("FLOOR");
  reads_clock = floor != nullptr && std::string_view(floor) == "clock";
  zend_observer_fcall_register([](zend_execute_data* /*call*/) {
    return zend_observer_fcall_handlers{begin, end};
  });
  return SUCCESS;
}

void read_file(int directory, const char* path) {
  char text[4096];
  const int file = openat(directory, path, O_RDONLY);
  [[maybe_unused]] const ssize_t length = read(file, text, sizeof text);
  close(file);
}

void read_processes() {
  DIR* const directory = opendir("/proc");
  while (const dirent* entry = readdir(directory)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    read_file(dirfd(directory), (std::string(entry->d_name) + "/stat").c_str());
  }
  closedir(directory);
}

// For some seconds, reads the monitor's files as often as the monitor does.
void floor_read_proc(zend_execute_data* execute_data, zval* /*return_value*/) {
  zend_long seconds = 0;
  if (zend_parse_parameters(ZEND_NUM_ARGS(), "l", &seconds) == FAILURE) return;
  for (zend_long ms = 0; ms < seconds * 1000; ms += 30) {
    for (const char* path : {"/proc/stat", "/proc/meminfo", "/proc/self/statm", "/proc/net/dev"}) {
      read_file(AT_FDCWD, path);
    }
    if (ms % 500 < 30) read_processes();
    usleep(30'000);
  }
}

// clang-format off
ZEND_BEGIN_ARG_INFO(arginfo_seconds, 0)
  ZEND_ARG_INFO(0, seconds)
ZEND_END_ARG_INFO()

const zend_function_entry functions[] = {
    ZEND_NAMED_FE(floor_read_proc, floor_read_proc, arginfo_seconds)
    PHP_FE_END
};

zend_module_entry entry = {
    STANDARD_MODULE_HEADER, "floor", functions, start_module, nullptr, nullptr, nullptr, nullptr,
    "1", STANDARD_MODULE_PROPERTIES,
};
// clang-format on

}  // namespace

extern "C" ZEND_DLEXPORT zend_module_entry* get_module() { return &entry; }
