#pragma once

#include "zend/engine.hpp"

namespace kestrune {

// Copies a value as plain data with the same JSON text, running each jsonSerialize on the way.
// Fails for a value so large or so deep that encoding it could cost the script its memory, its time
// or its stack: arrays share their elements, so a few hundred bytes can stand for terabytes of
// text.
//
// This is engine code, to be run unobserved. The caller releases the copy, even after a failure.
bool copy_for_json(zval* value, zval* copy);

}  // namespace kestrune
