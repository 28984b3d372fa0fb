// The core's entry points. They run on the PHP thread and report no failure to the script: what
// can't be done is left undone.
//
// A text ends at its first NUL, ill-formed UTF-8 in it is replaced, and a null pointer makes the
// call do nothing. A returned value is a cell from malloc, or null; the caller takes the value and
// frees the cell.
#pragma once

#include <cstdint>

#include "zend/engine.hpp"

namespace kestrune {
inline constexpr char VERSION[] = "1.0.114";
}

#pragma GCC visibility push(default)
extern "C" {

// From PHP code that runs on our behalf, these four are refused; the data is then the empty string.
void kestrune_enable_span(const char* name, std::uint64_t flags);
void kestrune_disable_span(const char* name);
zval* kestrune_get_data_internal();
void kestrune_reset();

std::uint64_t kestrune_get_flags_internal();
void kestrune_set_attribute_internal(const char* key, const char* value);
zval* kestrune_version_internal();
std::uint32_t kestrune_wire_version_internal();

void kestrune_monitor_start();
void kestrune_monitor_stop();
void kestrune_runtime_events_install();
void kestrune_runtime_events_uninstall();

// These two require the current fiber to be synchronised.
void kestrune_symbol_begin(zend_execute_data* call);
void kestrune_symbol_end(zend_execute_data* call, zval* return_value);

std::uint64_t kestrune_fiber_switch(const zend_fiber_context* from, const zend_fiber_context* to,
                                    const zend_fiber_context* main);
std::uint64_t kestrune_sync_current_fiber(const zend_fiber_context* current,
                                          const zend_fiber_context* main);
}
#pragma GCC visibility pop
