// Credits each block of the request's heap to the calls that were innermost when it was allocated,
// at once and in the order things happen.
#pragma once

#include <span>

#include "structs/container.hpp"
#include "zend/engine.hpp"

namespace kestrune {

// Puts our handlers on the request's heap, in front of any that are there, or takes them off.
void hold_memory_handlers(bool hold);

// From now on, blocks belong to the innermost open call of each of these spans.
void update_memory_owners(std::span<SpanContainer* const> memory_spans);

// A few of PHP's functions mistake a heap with handlers for a foreign one. Before they run, ours
// must be taken off; they return when the owners are next updated.
bool inspects_heap(const zend_function& function);
void suspend_memory_handlers();

// Forgets every block. Goes together with dropping the aggregates that own them.
void reset_memory_tracking();

}  // namespace kestrune
