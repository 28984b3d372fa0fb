#include "support/block_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace kestrune {
namespace {

// Blocks of all sizes come and go, close together and over enough pages to cause sweeps.
TEST(BlockTable, AgreesWithAPlainMap) {
  const int owner = 0;
  BlockTable<int> table;
  std::map<std::uintptr_t, std::size_t> blocks;
  std::mt19937_64 random(1);
  for (int step = 0; step < 200'000; ++step) {
    const std::uintptr_t at = 8 * (random() % (step % 2 == 0 ? 1 << 12 : 1 << 28));
    const auto address = [](std::uintptr_t bits) { return std::bit_cast<const void*>(bits); };
    const auto next = blocks.lower_bound(at);
    if (next != blocks.end() && (next->first == at || blocks.size() > 300)) {
      const auto [taken_owner, size] = table.take(address(next->first));
      ASSERT_EQ(taken_owner, &owner);
      ASSERT_EQ(size, next->second);
      blocks.erase(next);
    } else {
      ASSERT_EQ(table.take(address(at)).owner, nullptr);
      const std::size_t size = random() % (8 << random() % 12);
      if (next != blocks.end() && at + size > next->first) continue;
      if (next != blocks.begin() && std::prev(next)->first + std::prev(next)->second > at) continue;
      table.insert(address(at), {&owner, size});
      blocks[at] = size;
    }
    ASSERT_EQ(table.size(), blocks.size());
  }
}

}  // namespace
}  // namespace kestrune
