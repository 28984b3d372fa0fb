#include "zend/zend_function.hpp"

#include "zend/zend_string.hpp"

namespace kestrune {

String get_name(const zend_function& function) {
  String name;
  if (function.common.scope != nullptr && !is_fake_closure(function)) {
    name.append(get_string(function.common.scope->name)).append("::");
  }
  name.append(get_string(function.common.function_name));
  return name;
}

bool is_named(const zend_function& function, std::string_view class_name, std::string_view name) {
  const zend_class_entry* const scope = function.common.scope;
  return get_bytes(function.common.function_name) == name &&
         get_bytes(scope != nullptr ? scope->name : nullptr) == class_name;
}

void resolve_source_location(const zend_function& function, Declaration& declaration) {
  declaration.fn_flags = function.common.fn_flags;
  if (function.type == ZEND_USER_FUNCTION) {
    const std::string_view file = get_string(function.op_array.filename);
    if (!file.empty()) declaration.file = STRING_POOL->intern(file);
    declaration.line = function.op_array.line_start;
  }
}

}  // namespace kestrune
