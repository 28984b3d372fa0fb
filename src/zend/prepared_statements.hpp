// A PDO statement's SQL is only seen when the statement is made. It is kept here for the calls that
// execute the statement and fetch from it.
#pragma once

#include <string_view>

#include "query_normalizer.hpp"
#include "support/containers.hpp"
#include "zend/engine.hpp"

namespace kestrune {

struct PreparedQuery {
  String query;  // Normalised.
  std::string_view query_type;
  bool executed = false;  // Whether there is a result that may still be fetched.
};

// The name of the connection's driver, in a call of one of PDO's own methods. Empty in any other.
std::string_view pdo_driver_of(const zend_execute_data& call);

void store_prepared_query(const zend_object* statement, std::string_view sql,
                          BackslashEscapes escapes, bool executed);

// Null for a statement that was made while no span was collecting. Valid until the next change.
PreparedQuery* get_prepared_query(const zend_object* statement);

// Statements are known by their address, which the engine reuses. So whenever one of these
// functions returns, span or no span, what it returned must be forgotten first.
bool makes_statements(const zend_function& function);
void forget_prepared_query(const zval* return_value);

void reset_prepared_statements();

}  // namespace kestrune
