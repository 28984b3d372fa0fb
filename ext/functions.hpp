#pragma once

#include "zend/engine.hpp"

namespace kestrune {

extern const zend_function_entry kestrune_functions[];

// PHP code can still run after the request's final reset: a session's write handler does. A span
// enabled then would leave our handlers on a heap that is about to be shut down.
inline constinit bool REQUEST_IS_OPEN = false;

}  // namespace kestrune
