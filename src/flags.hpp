#pragma once

#include <cstdint>

namespace kestrune {

using Flags = std::uint64_t;

inline constexpr Flags KESTRUNE_FLAG_PRECISE_CLOCK = 1 << 0;
inline constexpr Flags KESTRUNE_FLAG_WALL_TIME = 1 << 1;
inline constexpr Flags KESTRUNE_FLAG_CPU_TIME = 1 << 2;
inline constexpr Flags KESTRUNE_FLAG_MEMORY = 1 << 3;
inline constexpr Flags KESTRUNE_FLAG_ARGUMENTS = 1 << 4;
inline constexpr Flags KESTRUNE_FLAG_EXCEPTIONS = 1 << 5;
inline constexpr Flags KESTRUNE_FLAG_FILE_COMPILATION = 1 << 6;
inline constexpr Flags KESTRUNE_FLAG_FILE_DEFINITIONS = 1 << 7;
inline constexpr Flags KESTRUNE_FLAG_SESSIONS = 1 << 8;
inline constexpr Flags KESTRUNE_FLAG_SERIALIZATION = 1 << 9;
inline constexpr Flags KESTRUNE_FLAG_REGEX = 1 << 10;
inline constexpr Flags KESTRUNE_FLAG_PDO = 1 << 11;
inline constexpr Flags KESTRUNE_FLAG_MONGODB = 1 << 12;
inline constexpr Flags KESTRUNE_FLAG_ELASTICSEARCH = 1 << 13;
inline constexpr Flags KESTRUNE_FLAG_CACHES = 1 << 14;
inline constexpr Flags KESTRUNE_FLAG_HTTP = 1 << 15;
inline constexpr Flags KESTRUNE_FLAG_MAIL = 1 << 16;
inline constexpr Flags KESTRUNE_FLAG_FILE_OPERATIONS = 1 << 17;
inline constexpr Flags KESTRUNE_FLAG_PROC = 1 << 18;
inline constexpr Flags KESTRUNE_FLAG_PROCESS_LIST = 1 << 19;
inline constexpr Flags KESTRUNE_FLAG_ERRORS = 1 << 20;
inline constexpr Flags KESTRUNE_FLAG_MAGIC_METHODS = 1 << 21;
inline constexpr Flags KESTRUNE_FLAG_OPCACHE = 1 << 22;
inline constexpr Flags KESTRUNE_FLAG_ALL = 0;

inline constexpr Flags DEFINED_FLAGS = (1 << 23) - 1;

// The trace callbacks run only for a span that has one of these.
inline constexpr Flags CALLBACK_FLAGS = KESTRUNE_FLAG_ARGUMENTS | KESTRUNE_FLAG_PDO |
                                        KESTRUNE_FLAG_HTTP | KESTRUNE_FLAG_FILE_OPERATIONS;

constexpr Flags effective_flags(Flags given) {
  return given == KESTRUNE_FLAG_ALL ? DEFINED_FLAGS & ~KESTRUNE_FLAG_PRECISE_CLOCK
                                    : given & DEFINED_FLAGS;
}

}  // namespace kestrune
