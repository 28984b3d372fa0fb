#pragma once

#include <cstdint>
#include <string_view>

namespace kestrune {

// A fast 64-bit hash of the text and its length, the same in every process. To digest several
// texts, pass each result on as the next seed.
std::uint64_t digest(std::string_view text, std::uint64_t seed = 0);

}  // namespace kestrune
