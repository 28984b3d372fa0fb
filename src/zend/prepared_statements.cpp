#include "zend/prepared_statements.hpp"

#include "support/no_destructor.hpp"
#include "zend/zend_function.hpp"
#include "zend/zend_string.hpp"

namespace kestrune {
namespace {

NoDestructor<HashMap<const zend_object*, PreparedQuery>> PREPARED_STATEMENTS;

}  // namespace

// Uses no symbol of PDO, which need not be loaded. Without it, a script may have a class of the
// name.
std::string_view pdo_driver_of([[maybe_unused]] const zend_execute_data& call) {
#ifdef PHP_PDO_DRIVER_H
  const zend_class_entry* const scope = call.func->common.scope;
  if (scope != nullptr && scope->type == ZEND_INTERNAL_CLASS && get_bytes(scope->name) == "PDO" &&
      Z_TYPE(call.This) == IS_OBJECT) {
    // There is no driver until the constructor has run.
    const pdo_driver_t* const driver = php_pdo_dbh_fetch_inner(Z_OBJ(call.This))->driver;
    if (driver != nullptr) return {driver->driver_name, driver->driver_name_len};
  }
#endif
  return "";
}

void store_prepared_query(const zend_object* statement, std::string_view sql,
                          BackslashEscapes escapes, bool executed) {
  PREPARED_STATEMENTS->insert_or_assign(
      statement, PreparedQuery{normalize_sql(sql, escapes), classify_query(sql), executed});
}

PreparedQuery* get_prepared_query(const zend_object* statement) {
  const auto found = PREPARED_STATEMENTS->find(statement);
  return found != PREPARED_STATEMENTS->end() ? &found->second : nullptr;
}

bool makes_statements(const zend_function& function) {
  return is_named(function, "PDO", "prepare") || is_named(function, "PDO", "query");
}

void forget_prepared_query(const zval* return_value) {
  if (return_value != nullptr && Z_TYPE_P(return_value) == IS_OBJECT) {
    PREPARED_STATEMENTS->erase(Z_OBJ_P(return_value));
  }
}

void reset_prepared_statements() { recycle(*PREPARED_STATEMENTS); }

}  // namespace kestrune
