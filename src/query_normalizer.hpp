// Turns a query into a short text that reads the same whatever its values. All texts are valid
// UTF-8, and every function takes time linear in their length.
#pragma once

#include <string_view>

#include "support/containers.hpp"

namespace kestrune {

// Where a backslash in a string escapes the next character. Whoever gets this wrong takes the text
// between two strings for a string, and the second string for SQL.
enum class BackslashEscapes { ALWAYS, NEVER, IN_E_STRINGS };

// By the name of a PDO driver. An unknown one is taken to be like MySQL.
BackslashEscapes escapes_of_driver(std::string_view driver);

// The four steps below, in their order.
String normalize_sql(std::string_view sql, BackslashEscapes escapes);

// Drops comments, and puts "?" for strings and numbers.
String replace_query_literals(std::string_view text, BackslashEscapes escapes);

// Of six or more placeholders in a list, or rows after VALUES, these keep three and a count.
String collapse_placeholder_lists(String text);
String collapse_values_rows(String text);

// Cuts a text of more than 16 KiB, and says how much is missing.
String truncate_query(String text);

// Keeps three items and a count of each array of six or more, then truncates. Requires valid JSON.
String normalize_json_query(std::string_view json);

// The kind of statement, as a constant: "SELECT", "INSERT", ..., or "OTHER".
std::string_view classify_query(std::string_view sql);

}  // namespace kestrune
