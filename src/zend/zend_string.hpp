#pragma once

#include <string_view>

#include "support/utf8.hpp"
#include "zend/engine.hpp"

namespace kestrune {

// Empty for a null string.
inline std::string_view get_bytes(const zend_string* string) {
  if (string == nullptr) return "";
  return {ZSTR_VAL(string), ZSTR_LEN(string)};
}

// Empty, too, unless the bytes are valid UTF-8.
inline std::string_view get_string(const zend_string* string) {
  return utf8_or_empty(get_bytes(string));
}

}  // namespace kestrune
