#pragma once

#include <string_view>

#include "structs/symbolagg.hpp"
#include "support/containers.hpp"
#include "zend/engine.hpp"

namespace kestrune {

// "Class::method", or the bare name for a function and for a closure made from a callable.
String get_name(const zend_function& function);

// A closure made from a callable, as in strlen(...).
inline bool is_fake_closure(const zend_function& function) {
  constexpr std::uint32_t BOTH = ZEND_ACC_CLOSURE | ZEND_ACC_FAKE_CLOSURE;
  return (function.common.fn_flags & BOTH) == BOTH;
}

// Whether the function has this name and this class; the empty class name stands for none.
bool is_named(const zend_function& function, std::string_view class_name, std::string_view name);

// Internal functions have neither file nor line.
void resolve_source_location(const zend_function& function, Declaration& declaration);

}  // namespace kestrune
