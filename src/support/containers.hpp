// The containers of the profiler's own data. They live in mimalloc: outside the request's heap, so
// they neither count against memory_limit nor show in the memory figures.
//
// Background threads use the standard containers instead. The system allocator is prepared for a
// fork while another thread is inside it; mimalloc is not.
//
// Data that lasts as long as the process uses them too: a single block left in mimalloc can keep
// 32 MiB from going back to the system.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <mimalloc.h>
#include <boost/container/deque.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include "support/digest.hpp"

namespace kestrune {

#ifdef KESTRUNE_SANITIZED  // The sanitizers only see into the system allocator.
inline void* core_malloc(std::size_t size) { return std::malloc(size); }
inline void core_free(void* block) { std::free(block); }
inline void core_collect() {}
#else
inline void* core_malloc(std::size_t size) { return mi_malloc(size); }
inline void core_free(void* block) { mi_free(block); }
inline void core_collect() { mi_collect(true); }
#endif

// What the containers hold. After an ordinary request their memory is kept for the next one, which
// is much cheaper than asking the system again; after a large one it is given back.
class Footprint {
 public:
  void add(std::size_t bytes) { peak_ = std::max(peak_, bytes_ += bytes); }
  void remove(std::size_t bytes) { bytes_ -= bytes; }

  // At any time since the last trim.
  bool was_large() const { return peak_ > LARGE_BYTES; }

  // For when the containers have been emptied.
  void trim() {
    if (was_large()) core_collect();
    peak_ = bytes_;
  }

 private:
  static constexpr std::size_t LARGE_BYTES = std::size_t{32} << 20;

  std::size_t bytes_ = 0;
  std::size_t peak_ = 0;
};

inline constinit Footprint FOOTPRINT;

// Empties a container that outlives the request. It keeps its room unless the request was large.
template <class Container>
void recycle(Container& container) {
  if (FOOTPRINT.was_large()) {
    Container().swap(container);
  } else {
    container.clear();
  }
}

// Throws when memory runs out, where mi_stl_allocator may abort the process.
template <class T>
struct Allocator {
  using value_type = T;

  Allocator() = default;
  template <class U>
  constexpr Allocator(const Allocator<U>& /*other*/) {}

  T* allocate(std::size_t count) {
    void* block = core_malloc(count * sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    FOOTPRINT.add(count * sizeof(T));
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t count) {
    FOOTPRINT.remove(count * sizeof(T));
    core_free(block);
  }

  friend bool operator==(Allocator, Allocator) { return true; }
};

using String = std::basic_string<char, std::char_traits<char>, Allocator<char>>;

template <class T>
using Vector = std::vector<T, Allocator<T>>;

// A list whose elements never move while it grows.
template <class T>
using StableList =
    boost::container::deque<T, Allocator<T>,
                            boost::container::deque_options_t<boost::container::block_size<32>>>;

template <class Key, class Value, class Hash = boost::hash<Key>>
using HashMap = boost::unordered_flat_map<Key, Value, Hash, std::equal_to<>,
                                          Allocator<std::pair<const Key, Value>>>;

struct TextHash {
  using is_transparent = void;
  using is_avalanching = std::true_type;
  std::size_t operator()(std::string_view text) const { return digest(text); }
};

// Keyed by views: whoever fills it keeps the texts alive.
template <class Value>
using TextMap = HashMap<std::string_view, Value, TextHash>;

}  // namespace kestrune
