#include "support/digest.hpp"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace kestrune {

std::uint64_t digest(std::string_view text, std::uint64_t seed) {
  return XXH3_64bits_withSeed(text.data(), text.size(), seed);
}

}  // namespace kestrune
