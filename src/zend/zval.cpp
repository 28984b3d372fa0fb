#include "zend/zval.hpp"

#include <cstdlib>

#include "support/number_text.hpp"
#include "zend/boundary.hpp"
#include "zend/zend_string.hpp"

namespace kestrune {
namespace {

// Each resumption is observed as a call, but only at the first are the arguments still in place.
bool is_resumed_generator(const zend_execute_data& call) {
  if ((call.func->common.fn_flags & ZEND_ACC_GENERATOR) == 0) return false;
  return call.opline == EG(exception_op) || call.opline[-1].opcode != ZEND_GENERATOR_CREATE;
}

}  // namespace

std::optional<std::string_view> get_string(const zval* value) {
  if (value == nullptr || Z_TYPE_P(value) != IS_STRING) return std::nullopt;
  return get_string(Z_STR_P(value));
}

String to_text(const zval& value) {
  switch (Z_TYPE(value)) {
    case IS_NULL: return "null";
    case IS_FALSE: return "false";
    case IS_TRUE: return "true";
    case IS_LONG: return decimal(Z_LVAL(value));
    case IS_DOUBLE: return shortest_decimal(Z_DVAL(value));
    case IS_STRING: return String(get_string(Z_STR(value)));
    case IS_ARRAY: return "Array";
    case IS_OBJECT: return "Object";
    case IS_RESOURCE: return "Resource";
    case IS_REFERENCE: return "Reference";
    default: return "undefined";
  }
}

zval* get_argument(zend_execute_data& call, std::uint32_t number) {
  if (number > ZEND_CALL_NUM_ARGS(&call) || is_resumed_generator(call)) return nullptr;
  const zend_op_array& code = call.func->op_array;
  if (!ZEND_USER_CODE(call.func->type) || number <= code.num_args) {
    return ZEND_CALL_ARG(&call, number);
  }
  // Beyond a user function's parameters, they lie behind its variables and temporaries.
  return ZEND_CALL_VAR_NUM(&call, code.last_var) + code.T + (number - 1 - code.num_args);
}

zval* zval_new_stringl(std::string_view bytes) {
  zend_string* string = nullptr;
  call_engine([&] { string = zend_string_init(bytes.data(), bytes.size(), false); });
  auto* const cell = static_cast<zval*>(std::malloc(sizeof(zval)));
  if (cell != nullptr) {
    ZVAL_NEW_STR(cell, string);
  } else {
    zend_string_efree(string);
  }
  return cell;
}

}  // namespace kestrune
