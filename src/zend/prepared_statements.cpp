#include "zend/prepared_statements.hpp"

#include "query_normalizer.hpp"
#include "support/no_destructor.hpp"
#include "zend/zend_function.hpp"

namespace kestrune {
namespace {

NoDestructor<HashMap<const zend_object*, PreparedQuery>> PREPARED_STATEMENTS;

}  // namespace

void store_prepared_query(const zend_object* statement, std::string_view sql, bool executed) {
  PREPARED_STATEMENTS->insert_or_assign(
      statement, PreparedQuery{normalize_sql(sql), classify_query(sql), executed});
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

void reset_prepared_statements() { PREPARED_STATEMENTS->clear(); }

}  // namespace kestrune
