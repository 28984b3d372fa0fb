#include "structs/runtime_events.hpp"

#include <algorithm>

namespace kestrune {

std::optional<MagicMethodKind> magic_method_from_name(std::string_view name) {
  if (!name.starts_with("__")) return std::nullopt;
  const auto* const found = std::ranges::find(MAGIC_METHOD_NAMES, name);
  if (found == std::end(MAGIC_METHOD_NAMES)) return std::nullopt;
  return static_cast<MagicMethodKind>(found - MAGIC_METHOD_NAMES);
}

void RuntimeEvents::record_compile(std::string_view file, std::uint64_t micros) {
  count(compile_count);
  compile_time_us = saturating_add(compile_time_us, micros);
  if (!file.empty() && compiled_files.size() < MAX_SAMPLES) compiled_files.emplace_back(file);
}

bool RuntimeEvents::empty() const {
  return error_counts.empty() && exception_count == 0 && compile_count == 0 &&
         std::ranges::max(magic_method_counts) == 0;
}

}  // namespace kestrune
