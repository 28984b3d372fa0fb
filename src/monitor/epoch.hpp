// The process epoch: the origin of every time in milliseconds. Safe from any thread.
#pragma once

#include <cstdint>

namespace kestrune {

// Milliseconds since the epoch, saturating. The first call sets an epoch that is unset.
std::int32_t epoch_millis();

void restart_epoch();
void unset_epoch();

}  // namespace kestrune
