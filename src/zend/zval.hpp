// Reading the engine's values. Nothing here copies an array or follows a reference.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "support/containers.hpp"
#include "zend/engine.hpp"

namespace kestrune {

// An engine value that we hold a reference to. Releasing it must not be able to run PHP code, so it
// holds no objects.
class ZvalValue {
 public:
  ZvalValue() { ZVAL_UNDEF(&value_); }
  ZvalValue(ZvalValue&& other) noexcept : value_(other.value_) { ZVAL_UNDEF(&other.value_); }
  ~ZvalValue() { zval_ptr_dtor_nogc(&value_); }

  zval* get() { return &value_; }

 private:
  zval value_{};
};

// Absent unless there is a value and it is a string; empty unless that is valid UTF-8.
std::optional<std::string_view> get_string(const zval* value);

// Any value as text: a scalar spelled out, anything else by its kind ("Array").
String to_text(const zval& value);

// Argument `number`, counted from 1, or null if the call passed fewer.
zval* get_argument(zend_execute_data& call, std::uint32_t number);

// A new engine string in a cell from malloc, which the receiver frees. Null if there is no cell to
// be had. May throw Bailout.
zval* zval_new_stringl(std::string_view bytes);

}  // namespace kestrune
