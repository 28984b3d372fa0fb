#include "zend/utils.hpp"

#include "zend/json_input.hpp"
#include "zend/unobserved.hpp"

namespace kestrune {
namespace {

// A function that is disabled is not in the table, or is a stand-in of the script's.
void call_function_by_name(std::string_view name, zval* argument, zval* result) {
  auto* const function = static_cast<zend_function*>(
      zend_hash_str_find_ptr(EG(function_table), name.data(), name.size()));
  if (function == nullptr || function->type != ZEND_INTERNAL_FUNCTION) return;
  zend_call_known_function(function, nullptr, nullptr, result, argument != nullptr ? 1 : 0,
                           argument, nullptr);
}

}  // namespace

ZvalValue call_php_function(std::string_view name, zval* argument) {
  ZvalValue result;
  run_unobserved([&] { call_function_by_name(name, argument, result.get()); });
  return result;
}

ZvalValue call_json_encode(zval& value) {
  ZvalValue json;
  run_unobserved([&] {
    zval plain;
    if (copy_for_json(&value, &plain)) call_function_by_name("json_encode", &plain, json.get());
    zval_ptr_dtor(&plain);
  });
  return json;
}

ZvalValue read_object_property(zend_object& object, zend_known_string_id name) {
  ZvalValue result;
  const auto read = [&] {
    zval computed;
    ZVAL_UNDEF(&computed);
    zval* const value =
        zend_read_property_ex(object.ce, &object, ZSTR_KNOWN(name), true, &computed);
    if (Z_TYPE_P(value) == IS_STRING || Z_TYPE_P(value) == IS_LONG) ZVAL_COPY(result.get(), value);
    zval_ptr_dtor(&computed);
  };
  // While an exception is pending the engine runs no __get, so there is nothing to hide.
  if (EG(exception) != nullptr) {
    call_engine(read);
  } else {
    run_unobserved(read);
  }
  return result;
}

}  // namespace kestrune
