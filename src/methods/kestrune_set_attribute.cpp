#include "methods/methods.hpp"
#include "structs/profiler.hpp"

namespace kestrune {

void set_attribute(std::string_view key, std::string_view value) {
  if (THREAD_PROFILER->containers().empty()) return;
  ATTRIBUTES->insert_or_assign(String(key), String(value));
}

}  // namespace kestrune
