// What PHP code can ask for that reaches across the core's modules.
#pragma once

#include <string_view>

#include "flags.hpp"
#include "structs/data.hpp"
#include "support/containers.hpp"
#include "support/no_destructor.hpp"

namespace kestrune {

inline NoDestructor<Attributes> ATTRIBUTES;

// May throw Bailout.
void enable_span(std::string_view name, Flags flags);

// Dropped unless a span has been enabled since the last reset.
void set_attribute(std::string_view key, std::string_view value);

// The compressed payload of everything since the last reset, or no bytes on failure. May throw
// Bailout.
String get_data();

// Forgets all that belongs to the request. The monitor and its records stay.
void reset_request_state();

}  // namespace kestrune
