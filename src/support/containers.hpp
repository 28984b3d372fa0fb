// The containers of the profiler's own data. They live in mimalloc: outside the request's heap, so
// they neither count against memory_limit nor show in the memory figures.
//
// Background threads use the standard containers instead. The system allocator is prepared for a
// fork while another thread is inside it; mimalloc is not.
#pragma once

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
#include <boost/unordered/unordered_flat_set.hpp>

#include "support/digest.hpp"

namespace kestrune {

#ifdef KESTRUNE_SANITIZED  // The sanitizers only see into the system allocator.
inline void* core_malloc(std::size_t size) { return std::malloc(size); }
inline void core_free(void* block) { std::free(block); }
#else
inline void* core_malloc(std::size_t size) { return mi_malloc(size); }
inline void core_free(void* block) { mi_free(block); }
#endif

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
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t /*count*/) { core_free(block); }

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

template <class Key, class Hash = boost::hash<Key>>
using HashSet = boost::unordered_flat_set<Key, Hash, std::equal_to<>, Allocator<Key>>;

struct TextHash {
  using is_transparent = void;
  using is_avalanching = std::true_type;
  std::size_t operator()(std::string_view text) const { return digest(text); }
};

// Keyed by views: whoever fills it keeps the texts alive.
template <class Value>
using TextMap = HashMap<std::string_view, Value, TextHash>;

}  // namespace kestrune
