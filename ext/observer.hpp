#pragma once

namespace kestrune {

// Only during module start-up.
void register_observers();

}  // namespace kestrune
