#include "functions.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "lib.hpp"

namespace kestrune {
namespace {

void return_cell(zval* return_value, zval* cell) {
  if (cell == nullptr) RETURN_NULL();
  ZVAL_COPY_VALUE(return_value, cell);
  std::free(cell);
}

void reject_parameters(const char* message) { php_error_docref(nullptr, E_ERROR, "%s", message); }

PHP_FUNCTION(kestrune_enable) {
  char* name = nullptr;
  std::size_t length = 0;
  zend_long flags = 0;
  if (zend_parse_parameters(ZEND_NUM_ARGS(), "s|l", &name, &length, &flags) == FAILURE) {
    return reject_parameters(
        "kestrune_enable: Invalid parameters, expected a string <span_name> and an optional long "
        "<flags>");
  }
  if (REQUEST_IS_OPEN) kestrune_enable_span(name, static_cast<std::uint64_t>(flags));
}

PHP_FUNCTION(kestrune_disable) {
  char* name = nullptr;
  std::size_t length = 0;
  if (zend_parse_parameters(ZEND_NUM_ARGS(), "s", &name, &length) == FAILURE) {
    return reject_parameters("kestrune_disable: Invalid parameters, expected a string <span_name>");
  }
  kestrune_disable_span(name);
}

PHP_FUNCTION(kestrune_get_data) { return_cell(return_value, kestrune_get_data_internal()); }

PHP_FUNCTION(kestrune_version) { return_cell(return_value, kestrune_version_internal()); }

PHP_FUNCTION(kestrune_wire_version) { RETURN_LONG(kestrune_wire_version_internal()); }

PHP_FUNCTION(kestrune_get_flags) {
  RETURN_LONG(static_cast<zend_long>(kestrune_get_flags_internal()));
}

PHP_FUNCTION(kestrune_reset) { kestrune_reset(); }

PHP_FUNCTION(kestrune_set_attribute) {
  char* key = nullptr;
  char* value = nullptr;
  std::size_t length = 0;
  if (zend_parse_parameters(ZEND_NUM_ARGS(), "ss", &key, &length, &value, &length) == FAILURE) {
    return reject_parameters(
        "kestrune_set_attribute: Invalid parameters, expected a string <key> and a string <value>");
  }
  kestrune_set_attribute_internal(key, value);
}

// clang-format off

// This form makes reflection report every parameter as required, the flags included.
ZEND_BEGIN_ARG_INFO(arginfo_enable, 0)
  ZEND_ARG_INFO(0, spanName)
  ZEND_ARG_INFO(0, flags)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO(arginfo_disable, 0)
  ZEND_ARG_INFO(0, spanName)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO(arginfo_set_attribute, 0)
  ZEND_ARG_INFO(0, key)
  ZEND_ARG_INFO(0, value)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO(arginfo_none, 0)
ZEND_END_ARG_INFO()

}  // namespace

const zend_function_entry kestrune_functions[] = {
    PHP_FE(kestrune_enable, arginfo_enable)
    PHP_FE(kestrune_disable, arginfo_disable)
    PHP_FE(kestrune_get_data, arginfo_none)
    PHP_FE(kestrune_version, arginfo_none)
    PHP_FE(kestrune_wire_version, arginfo_none)
    PHP_FE(kestrune_get_flags, arginfo_none)
    PHP_FE(kestrune_reset, arginfo_none)
    PHP_FE(kestrune_set_attribute, arginfo_set_attribute)
    PHP_FE_END
};

// clang-format on

}  // namespace kestrune
