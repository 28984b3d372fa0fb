#include "fiber_tracking.hpp"

#include "support/containers.hpp"
#include "support/no_destructor.hpp"

namespace kestrune {
namespace {

NoDestructor<HashMap<const void*, FiberId>> FIBER_ID_MAP;
constinit FiberId NEXT_FIBER_ID = 1;

}  // namespace

FiberId fiber_id_of(const void* context) {
  const auto [entry, is_new] = FIBER_ID_MAP->try_emplace(context, NEXT_FIBER_ID);
  if (is_new) ++NEXT_FIBER_ID;
  return entry->second;
}

void reset_fiber_ids() {
  CURRENT_FIBER_ID = MAIN_FIBER;
  recycle(*FIBER_ID_MAP);
}

}  // namespace kestrune
