#include "zend/utils.hpp"

#include <algorithm>
#include <cstddef>

#include "support/saturating.hpp"
#include "zend/unobserved.hpp"

namespace kestrune {
namespace {

// Finds out whether a value's JSON text surely fits a number of bytes, in steps bounded by that
// number. Arrays share their elements, so a few hundred bytes can stand for terabytes of text.
class JsonBudget {
 public:
  explicit JsonBudget(std::size_t bytes) : bytes_left_(bytes) {}

  bool covers(zval* value, int depth = 0) {
    ZVAL_DEREF(value);
    if (depth > PHP_JSON_PARSER_DEFAULT_DEPTH || !spend(LONGEST_SCALAR)) return false;
    if (Z_TYPE_P(value) == IS_STRING) return covers(Z_STR_P(value));
    if (Z_TYPE_P(value) == IS_ARRAY) return covers(Z_ARRVAL_P(value), false, depth);
    // What jsonSerialize will return can't be known without running it.
    if (Z_TYPE_P(value) != IS_OBJECT ||
        instanceof_function(Z_OBJCE_P(value), php_json_serializable_ce)) {
      return true;
    }
    HashTable* const properties = zend_get_properties_for(value, ZEND_PROP_PURPOSE_JSON);
    const bool covered = properties == nullptr || covers(properties, true, depth);
    zend_release_properties(properties);
    return covered;
  }

 private:
  static constexpr std::size_t LONGEST_SCALAR = 48;  // With an integer key and punctuation.
  static constexpr std::size_t LONGEST_ESCAPE = 6;

  bool covers(HashTable* members, bool are_properties, int depth) {
    zend_string* key = nullptr;
    zval* member = nullptr;
    ZEND_HASH_FOREACH_STR_KEY_VAL_IND(members, key, member) {
      const bool is_hidden = are_properties && key != nullptr && ZSTR_LEN(key) != 0 &&
                             ZSTR_VAL(key)[0] == '\0';  // Private or protected.
      if (is_hidden) continue;
      if ((key != nullptr && !covers(key)) || !covers(member, depth + 1)) return false;
    }
    ZEND_HASH_FOREACH_END();
    return true;
  }

  bool covers(const zend_string* string) { return spend(ZSTR_LEN(string) * LONGEST_ESCAPE); }

  bool spend(std::size_t bytes) {
    if (bytes > bytes_left_) return false;
    bytes_left_ -= bytes;
    return true;
  }

  std::size_t bytes_left_;
};

// The text is built in the request's heap, and exists twice whenever it has to move.
std::size_t affordable_json_bytes() {
  constexpr std::size_t LEAST = 64 << 10;
  constexpr std::size_t MOST = 64 << 20;
  const auto limit = static_cast<std::size_t>(PG(memory_limit));
  return std::clamp(saturating_sub(limit, zend_memory_usage(true)) / 3, LEAST, MOST);
}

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
    if (JsonBudget(affordable_json_bytes()).covers(&value)) {
      call_function_by_name("json_encode", &value, json.get());
    }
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
