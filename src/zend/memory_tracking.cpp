#include "zend/memory_tracking.hpp"

#include <cstddef>
#include <utility>

#include "gate.hpp"
#include "support/block_table.hpp"
#include "support/containers.hpp"
#include "support/no_destructor.hpp"
#include "zend/zend_function.hpp"

namespace kestrune {
namespace {

constexpr std::size_t MAX_TRACKED_ALLOCATIONS = 500'000;

// The lists of more than one owner, each kept once.
class SharedOwners {
 public:
  [[gnu::noinline]] const MemoryOwner* intern(MemoryOwner owner) {
    const MemoryOwner*& shared = index_[{owner.aggregate, owner.next}];
    if (shared == nullptr) shared = &owners_.emplace_back(owner);
    return shared;
  }

  void clear() {
    recycle(index_);
    recycle(owners_);
  }

 private:
  StableList<MemoryOwner> owners_;
  HashMap<std::pair<SymbolAgg*, const MemoryOwner*>, const MemoryOwner*> index_;
};

constinit const MemoryOwner* MEMORY_OWNERS = nullptr;
NoDestructor<SharedOwners> SHARED_OWNERS;
NoDestructor<BlockTable<MemoryOwner>> TRACKED_ALLOCATIONS;

MemoryFigures& figures_of(const MemoryOwner& owner) {
  return owner.aggregate->as_owner.aggregate->memory;
}

void track_alloc(const void* block, std::size_t size) {
  if (TRACKED_ALLOCATIONS->size() >= MAX_TRACKED_ALLOCATIONS) return;
  // What PHP allocates on our behalf is not the script's doing.
  const MemoryOwner* owner = OBSERVER_GUARD ? nullptr : MEMORY_OWNERS;
  try {
    TRACKED_ALLOCATIONS->insert(block, {owner, size});
  } catch (const std::bad_alloc&) {
    return;
  }
  for (; owner != nullptr; owner = owner->next) figures_of(*owner).add_allocation(size);
}

void track_free(const void* block) {
  auto [owner, size] = TRACKED_ALLOCATIONS->take(block);
  for (; owner != nullptr; owner = owner->next) figures_of(*owner).add_free(size);
}

struct Handlers {
  void* (*allocate)(std::size_t) = nullptr;
  void (*release)(void*) = nullptr;
  void* (*reallocate)(void*, std::size_t) = nullptr;

  static Handlers of(zend_mm_heap* heap) {
    Handlers found;
    zend_mm_get_custom_handlers(heap, &found.allocate, &found.release, &found.reallocate);
    return found;
  }
  void put_on(zend_mm_heap* heap) const {
    zend_mm_set_custom_handlers(heap, allocate, release, reallocate);
  }
  bool operator==(const Handlers&) const = default;
};

void* memory_alloc_handler(std::size_t size);
void memory_free_handler(void* block);
void* tracked_realloc(void* block, std::size_t size);

constexpr Handlers OUR_HANDLERS{memory_alloc_handler, memory_free_handler, tracked_realloc};

constinit zend_mm_heap* HEAP = nullptr;
constinit Handlers PREVIOUS_HANDLERS;
constinit bool HELD = false;
constinit bool SUSPENDED = false;  // Held, but off the heap for the moment.

void suspend() {
  SUSPENDED = true;
  PREVIOUS_HANDLERS.put_on(HEAP);
}

void resume() {
  OUR_HANDLERS.put_on(HEAP);
  SUSPENDED = false;
}

// A heap with handlers doesn't collect its free pages when it nears memory_limit, so it must not
// see ours while it allocates. If it bails out they stay off until the owners are next updated.
template <class Allocate>
void* without_handlers(Allocate allocate) {
  suspend();
  void* const block = allocate();
  resume();
  return block;
}

void* memory_alloc_handler(std::size_t size) {
  void* const block = PREVIOUS_HANDLERS.allocate != nullptr
                          ? PREVIOUS_HANDLERS.allocate(size)
                          : without_handlers([=] { return zend_mm_alloc(HEAP, size); });
  if (block != nullptr) track_alloc(block, size);
  return block;
}

void memory_free_handler(void* block) {
  track_free(block);
  if (PREVIOUS_HANDLERS.release != nullptr) {
    PREVIOUS_HANDLERS.release(block);
  } else {
    zend_mm_free(HEAP, block);
  }
}

void* tracked_realloc(void* block, std::size_t size) {
  void* const moved = PREVIOUS_HANDLERS.reallocate != nullptr
                          ? PREVIOUS_HANDLERS.reallocate(block, size)
                          : without_handlers([=] { return zend_mm_realloc(HEAP, block, size); });
  if (moved != nullptr) {
    track_free(block);
    track_alloc(moved, size);
  }
  return moved;
}

}  // namespace

void hold_memory_handlers(bool hold) {
  if (hold == HELD) return;
  HELD = hold;
  if (hold) {
    HEAP = zend_mm_get_heap();
    PREVIOUS_HANDLERS = Handlers::of(HEAP);
    resume();
  } else {
    // Whoever owned the previous handlers may have cleared the heap's already.
    if (Handlers::of(HEAP) == OUR_HANDLERS) PREVIOUS_HANDLERS.put_on(HEAP);
    SUSPENDED = false;
  }
}

void update_memory_owners(std::span<SpanContainer* const> memory_spans) {
  const MemoryOwner* owners = nullptr;
  for (SpanContainer* span : memory_spans) {
    const Vector<Symbol>& frames = span->frames_of(CURRENT_FIBER_ID);
    if (frames.empty()) continue;
    SymbolAgg* const innermost = frames.back().aggregate;
    owners = owners == nullptr ? &innermost->as_owner : SHARED_OWNERS->intern({innermost, owners});
  }
  MEMORY_OWNERS = owners;
  if (SUSPENDED) [[unlikely]] {
    resume();
  }
}

// FFI::free would hand a block of the heap to the C library, and gc_mem_caches would free nothing.
bool inspects_heap(const zend_function& function) {
  return function.type == ZEND_INTERNAL_FUNCTION &&
         (is_named(function, "FFI", "free") || is_named(function, "", "gc_mem_caches") ||
          is_named(function, "", "phpinfo"));
}

void suspend_memory_handlers() {
  if (HELD && Handlers::of(HEAP) == OUR_HANDLERS) suspend();
}

void reset_memory_tracking() {
  MEMORY_OWNERS = nullptr;
  SHARED_OWNERS->clear();
  TRACKED_ALLOCATIONS->clear();
}

}  // namespace kestrune
