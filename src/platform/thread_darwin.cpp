#include "platform/thread.hpp"

#include <dlfcn.h>

namespace kestrune {

// macOS has one table for each process. Its host reader opens no files.
void isolate_descriptors() {}

void set_thread_name(const char* name) { pthread_setname_np(name); }

// The linker has no flag for this, so the library opens itself once more and never closes it.
// Only the first call does: it comes from module start-up, when no fork can interrupt it.
void keep_library_loaded() {
  [[maybe_unused]] static void* const PINNED = []() -> void* {
    Dl_info library{};
    if (dladdr(reinterpret_cast<const void*>(&keep_library_loaded), &library) == 0) return nullptr;
    return dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }();
}

}  // namespace kestrune
