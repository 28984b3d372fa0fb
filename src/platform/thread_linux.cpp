#include "platform/thread.hpp"

#include <sys/prctl.h>
#include <unistd.h>

namespace kestrune {

void isolate_descriptors() {
  // Before Linux 5.9 this fails, and the thread goes on sharing the process's table. So it does
  // under the sanitizers, which assume a single table and report through it.
#if defined(CLOSE_RANGE_UNSHARE) && !defined(KESTRUNE_SANITIZED)
  close_range(0, ~0U, CLOSE_RANGE_UNSHARE);
#endif
}

// pthread_setname_np refuses a name of more than 15 bytes; this cuts it.
void set_thread_name(const char* name) { prctl(PR_SET_NAME, name); }

// The library is linked with -z nodelete.
void keep_library_loaded() {}

}  // namespace kestrune
