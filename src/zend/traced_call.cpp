/*
 * Turns the arguments of a traced call into metadata entries. Most recording methods fetch an
 * argument, return at once if it is missing or of the wrong type, and otherwise convert it and
 * store it through put. They return the Call itself, so a table row can chain them and a skipped
 * entry doesn't stop those after it.
 */
#include "zend/traced_call.hpp"

#include <utility>

#include "redaction.hpp"
#include "support/number_text.hpp"
#include "zend/prepared_statements.hpp"
#include "zend/utils.hpp"
#include "zend/zval.hpp"

namespace kestrune {

Call& Call::put(Key key, MetaValue value) {
  meta_.set_meta(key, std::move(value));
  return *this;
}

Call& Call::set(Key key, std::string_view value) { return put(key, MetaValue(value)); }

Call& Call::text(Key key, Number number) {
  const zval* const value = argument(number);
  return value != nullptr ? put(key, to_text(*value)) : *this;
}

Call& Call::dsn(Key key, Number number) {
  const zval* const value = argument(number);
  return value != nullptr ? put(key, mask_dsn_passwords(to_text(*value))) : *this;
}

Call& Call::command(Key key, Number number) {
  const zval* const value = argument(number);
  return value != nullptr ? put(key, mask_passwords_in_text(to_text(*value))) : *this;
}

Call& Call::json(Key key, Number number) {
  zval* const value = argument(number);
  if (value == nullptr) return *this;
  ZvalValue encoded = call_json_encode(*value);
  // A value that can't be encoded gives no string here, and so no entry.
  const auto json = get_string(encoded.get());
  return json ? put(key, normalize_json_query(*json)) : *this;
}

Call& Call::string(Key key, Number number) {
  const auto value = string_argument(number);
  return value ? set(key, *value) : *this;
}

Call& Call::full_url(Key key, Number number) {
  const auto value = string_argument(number);
  return value ? put(key, mask_url_passwords(*value)) : *this;
}

Call& Call::path(Key key, Number number) {
  const auto value = string_argument(number);
  return value ? put(key, clean_url(*value)) : *this;
}

Call& Call::length(Key key, Number number) {
  const zval* const value = argument(number);
  // Anything but a string is left out rather than converted, as its length as text would say
  // little.
  if (value == nullptr || Z_TYPE_P(value) != IS_STRING) return *this;
  return put(key, decimal(Z_STRLEN_P(value)));
}

Call& Call::name_of(Key key, Number number) {
  const zval* const value = argument(number);
  if (value == nullptr || Z_TYPE_P(value) != IS_OBJECT) return *this;
  ZvalValue property = read_object_property(*Z_OBJ_P(value), ZEND_STR_NAME);
  const auto name = get_string(property.get());
  return name ? set(key, *name) : *this;
}

Call& Call::operation(std::string_view source, std::string_view query_type) {
  return set("source", source).set("query_type", query_type);
}

Call& Call::method_of(std::string_view source) {
  // In "Redis::hGet" the last colon is at 6, so the text from 7 on is "hGet". In a name without a
  // colon, rfind gives npos, adding 1 wraps to 0, and the whole name is used.
  return operation(source, function_name_.substr(function_name_.rfind(':') + 1));
}

Call& Call::sql(std::string_view source, Number number) {
  const auto sql = string_argument(number);
  // Without a text there is nothing to classify, so query_type is left out too.
  if (!sql) return set("source", source);
  // Whether a backslash escapes a quote decides where a literal ends, so normalising needs the
  // connection's rule.
  return operation(source, classify_query(*sql))
      .put("query", normalize_sql(*sql, backslash_escapes()));
}

zval* Call::argument(Number number) const { return get_argument(frame_, number); }

std::optional<std::string_view> Call::string_argument(Number number) const {
  return get_string(argument(number));
}

const zend_object* Call::self() const {
  return Z_TYPE(frame_.This) == IS_OBJECT ? Z_OBJ(frame_.This) : nullptr;
}

BackslashEscapes Call::backslash_escapes() const {
  // Outside PDO's own methods the driver name is empty, and the rule is whatever escapes_of_driver
  // gives for that.
  return escapes_of_driver(pdo_driver_of(frame_));
}

}  // namespace kestrune
