#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "support/containers.hpp"

namespace kestrune {

// Remembers the size and the owner of blocks of memory, by their address.
//
// A heap fills each page with blocks of one size, one after the other. So this table has an array
// for each page, with about one slot for each block, and is walked in order just as the heap is. A
// hash table of the blocks misses the cache at nearly every allocation, and takes twice as long.
template <class Owner>
class BlockTable {
 public:
  struct Block {
    const Owner* owner = nullptr;
    std::size_t size = 0;
  };

  std::size_t size() const { return size_; }

  // Requires an address that is a multiple of 8. A block that was in the way is forgotten.
  void insert(const void* address, Block block) {
    const auto [number, offset] = locate(address);
    Page& page = pages_[number];
    const int slot_bits =
        std::clamp(static_cast<int>(std::bit_width(block.size)) - 1, 3, PAGE_BITS);
    if (page.slots.empty() || slot_bits < page.slot_bits) [[unlikely]] {
      divide(page, slot_bits);
    }
    Slot& slot = page.slots[offset >> page.slot_bits];
    if (!slot.in_use) ++size_;
    slot = {block.owner, block.size & SIZE_MASK, offset & OFFSET_MASK, true};
    if (slot_count_ > sweep_at_) [[unlikely]] {
      sweep();
    }
  }

  // Removes a block and returns it. An unknown one has no owner.
  Block take(const void* address) {
    const auto [number, offset] = locate(address);
    const auto page = pages_.find(number);
    if (page == pages_.end() || page->second.slots.empty()) return {};
    Slot& slot = page->second.slots[offset >> page->second.slot_bits];
    if (!slot.in_use || slot.offset != offset) return {};
    slot.in_use = false;
    --size_;
    return {slot.owner, slot.size};
  }

  void clear() {
    recycle(pages_);
    size_ = slot_count_ = 0;
    sweep_at_ = FIRST_SWEEP;
  }

 private:
  static constexpr int PAGE_BITS = 12;
  static constexpr int SIZE_BITS = 63 - PAGE_BITS;
  static constexpr std::uint64_t OFFSET_MASK = (std::uint64_t{1} << PAGE_BITS) - 1;
  static constexpr std::uint64_t SIZE_MASK = (std::uint64_t{1} << SIZE_BITS) - 1;
  static constexpr std::size_t FIRST_SWEEP = 1 << 20;

  struct Slot {
    const Owner* owner;
    std::uint64_t size : SIZE_BITS;
    std::uint64_t offset : PAGE_BITS;
    bool in_use : 1;
  };

  // A slot covers no more bytes than the page's smallest block, so no two blocks start in one.
  struct Page {
    int slot_bits = 0;
    Vector<Slot> slots;
  };

  static std::pair<std::uint64_t, std::uint64_t> locate(const void* address) {
    const auto bits = reinterpret_cast<std::uintptr_t>(address);
    return {bits >> PAGE_BITS, bits & OFFSET_MASK};
  }

  [[gnu::noinline]] void divide(Page& page, int slot_bits) {
    Vector<Slot> slots(std::size_t{1} << (PAGE_BITS - slot_bits));
    for (const Slot& slot : page.slots) {
      if (slot.in_use) slots[slot.offset >> slot_bits] = slot;
    }
    slot_count_ += slots.size() - page.slots.size();
    page = {slot_bits, std::move(slots)};
  }

  // An empty page is likely to be filled again, so it is only dropped when there are many.
  [[gnu::noinline]] void sweep() {
    erase_if(pages_, [this](const auto& entry) {
      const Vector<Slot>& slots = entry.second.slots;
      if (std::ranges::any_of(slots, [](const Slot& slot) { return slot.in_use; })) return false;
      slot_count_ -= slots.size();
      return true;
    });
    sweep_at_ = std::max(FIRST_SWEEP, 2 * slot_count_);
  }

  HashMap<std::uint64_t, Page> pages_;
  std::size_t size_ = 0;
  std::size_t slot_count_ = 0;
  std::size_t sweep_at_ = FIRST_SWEEP;
};

}  // namespace kestrune
