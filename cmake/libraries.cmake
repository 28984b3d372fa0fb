# Finds the libraries, and gathers them in the target kestrune_libraries.

add_library(kestrune_libraries INTERFACE)

if(APPLE)
  list(APPEND CMAKE_PREFIX_PATH $ENV{HOMEBREW_PREFIX} /opt/homebrew)
else()
  # PHP loads extensions with RTLD_DEEPBIND, and Debian's mimalloc exports malloc and operator new.
  # Unless these two come before it, we would free with one allocator what the C++ library, which
  # PHP has loaded already, took from the other.
  target_link_options(kestrune_libraries INTERFACE
                      "SHELL:-Wl,--push-state,--no-as-needed,-l:libstdc++.so.6,-l:libc.so.6,--pop-state")
endif()

function(require name header library debian homebrew)
  find_path(${name}_INCLUDE_DIR ${header})
  if(library)
    find_library(${name}_LIBRARY ${library})
  endif()
  if(NOT ${name}_INCLUDE_DIR OR (library AND NOT ${name}_LIBRARY))
    message(FATAL_ERROR "${name} was not found. Install ${debian} (Debian) or ${homebrew} (Homebrew).")
  endif()
  target_include_directories(kestrune_libraries SYSTEM INTERFACE ${${name}_INCLUDE_DIR})
  target_link_libraries(kestrune_libraries INTERFACE ${${name}_LIBRARY})
endfunction()

require(Boost boost/unordered/unordered_flat_map.hpp "" "libboost1.81-dev or later" boost)
require(xxHash xxhash.h "" libxxhash-dev xxhash)
require(Brotli brotli/encode.h brotlienc libbrotli-dev brotli)
require(simdjson simdjson.h simdjson libsimdjson-dev simdjson)
if(KESTRUNE_SANITIZE)
  require(mimalloc mimalloc.h "" libmimalloc-dev mimalloc)
else()
  require(mimalloc mimalloc.h mimalloc libmimalloc-dev mimalloc)
endif()

find_package(Threads REQUIRED)
target_link_libraries(kestrune_libraries INTERFACE Threads::Threads)
