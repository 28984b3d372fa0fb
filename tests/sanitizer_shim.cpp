// Preloaded into the stock PHP, so that it can run an extension built with a sanitizer.

#include <dlfcn.h>

#include <cstdlib>

// The sanitizers refuse RTLD_DEEPBIND, with which PHP opens every extension.
extern "C" [[gnu::visibility("default")]] void* dlopen(const char* file, int flags) {
  return reinterpret_cast<decltype(&dlopen)>(dlsym(RTLD_NEXT, "dlopen"))(file,
                                                                         flags & ~RTLD_DEEPBIND);
}

// The programs that a test starts are not ours to check.
[[gnu::constructor]] static void spare_children() { unsetenv("LD_PRELOAD"); }
