/*
 * Tells the kind of an SQL statement from its first keyword. classify_query skips leading
 * comments, puts the start of the text in upper case and looks it up as a prefix in a table. A
 * statement that begins with WITH is classified by what follows its table expressions instead. The
 * answers are views of string literals, so they outlive the query text.
 */
#include <algorithm>
#include <cstddef>
#include <utility>

#include "query_normalizer.hpp"
#include "support/ascii.hpp"
#include "support/utf8.hpp"

namespace kestrune {
namespace {

using Mapping = std::pair<std::string_view, std::string_view>;

constexpr Mapping QUERY_TYPES[] = {
    {"SELECT", "SELECT"},   {"INSERT", "INSERT"},     {"UPDATE", "UPDATE"},
    {"DELETE", "DELETE"},   {"CREATE", "CREATE"},     {"ALTER", "ALTER"},
    {"DROP", "DROP"},       {"TRUNCATE", "TRUNCATE"}, {"REPLACE", "REPLACE"},
    {"CALL", "CALL"},       {"BEGIN", "TRANSACTION"}, {"START", "TRANSACTION"},
    {"COMMIT", "COMMIT"},   {"ROLLBACK", "ROLLBACK"}, {"SET", "SET"},
    {"SHOW", "SHOW"},       {"DESCRIBE", "DESCRIBE"}, {"DESC ", "DESCRIBE"},
    {"EXPLAIN", "EXPLAIN"},
};

// The characters beyond ASCII whose upper case can be part of a keyword.
constexpr Mapping UPPER_CASE[] = {
    {"\u0131", "I"},  {"\u017F", "S"},       {"\u00DF", "SS"},      {"\uFB05", "ST"},
    {"\uFB06", "ST"}, {"\u1E96", "H\u0331"}, {"\u1E97", "T\u0308"}, {"\u1E98", "W\u030A"},
};

template <std::size_t N>
const Mapping* find_prefix(const Mapping (&table)[N], std::string_view text) {
  const Mapping* const found =
      std::ranges::find_if(table, [&](const Mapping& row) { return text.starts_with(row.first); });
  return found != std::end(table) ? found : nullptr;
}

// Enough of the text, in upper case, to hold any keyword.
String upper_case_start(std::string_view text) {
  // The length of TRUNCATE, ROLLBACK and DESCRIBE; a longer keyword in the table needs a larger
  // limit. The result can be a little longer, as one special character may add several bytes.
  constexpr std::size_t LONGEST_KEYWORD = 8;
  String upper;
  while (!text.empty() && upper.size() < LONGEST_KEYWORD) {
    if (const Mapping* const special = find_prefix(UPPER_CASE, text)) {
      upper += special->second;
      text.remove_prefix(special->first.size());
    } else {
      upper += to_upper(text[0]);
      text.remove_prefix(1);
    }
  }
  return upper;
}

std::string_view query_type_from_keyword(std::string_view upper) {
  const Mapping* const type = find_prefix(QUERY_TYPES, upper);
  return type != nullptr ? type->second : "OTHER";
}

std::string_view skip_leading_comments(std::string_view sql) {
  for (sql = trim_start(sql); sql.starts_with("--") || sql.starts_with("/*");) {
    const std::string_view close = sql.starts_with("--") ? "\n" : "*/";
    const std::size_t end = sql.find(close);
    // A comment that isn't closed swallows the rest, and the empty text is then classified as
    // OTHER.
    if (end == std::string_view::npos) return {};
    sql = trim_start(sql.substr(end + close.size()));
  }
  return sql;
}

// The statement proper follows the first group in parentheses that no comma follows.
std::string_view classify_after_table_expressions(std::string_view sql) {
  std::ptrdiff_t depth = 0;
  for (std::size_t at = 0; at < sql.size(); ++at) {
    if (sql[at] == '(') ++depth;
    if (sql[at] != ')' || --depth != 0) continue;
    // In "WITH a AS (SELECT 1), b AS (SELECT 2) UPDATE t", a comma follows the first group, so the
    // search goes on. UPDATE follows the second and is the answer. Nested parentheses don't bring
    // the depth back to 0 and are passed over.
    const std::string_view rest = trim_start(sql.substr(at + 1));
    if (!rest.starts_with(',')) return query_type_from_keyword(upper_case_start(rest));
  }
  // Reached when no group closes that way, as in text cut off at "WITH a AS (SELECT 1".
  return "SELECT";
}

}  // namespace

std::string_view classify_query(std::string_view sql) {
  sql = skip_leading_comments(trim_end(sql));
  const String start = upper_case_start(sql);
  return start.starts_with("WITH") ? classify_after_table_expressions(sql)
                                   : query_type_from_keyword(start);
}

}  // namespace kestrune
