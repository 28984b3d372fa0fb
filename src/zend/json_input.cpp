#include "zend/json_input.hpp"

#include <algorithm>
#include <cstddef>

#include "support/saturating.hpp"
#include "zend/zend_string.hpp"

#include <Zend/zend_interfaces.h>

namespace kestrune {
namespace {

// The copy and the text are built in the request's heap, and exist twice whenever they have to
// move.
std::size_t affordable_bytes() {
  constexpr std::size_t LEAST = 64 << 10;
  constexpr std::size_t MOST = 64 << 20;
  const auto limit = static_cast<std::size_t>(PG(memory_limit));
  return std::clamp(saturating_sub(limit, zend_memory_usage(true)) / 3, LEAST, MOST);
}

// The engine would give a plain object a table of its properties, and keep it for good.
HashTable* properties_of(zval* value) {
  zend_object* const object = Z_OBJ_P(value);
  const bool is_plain = object->properties == nullptr &&
                        object->handlers->get_properties_for == nullptr &&
                        object->handlers->get_properties == zend_std_get_properties;
  return is_plain ? zend_std_build_object_properties_array(object)
                  : zend_get_properties_for(value, ZEND_PROP_PURPOSE_JSON);
}

class JsonCopier {
 public:
  bool copy(zval* source, zval* target, int depth) {
    ZVAL_NULL(target);
    if (depth > PHP_JSON_PARSER_DEFAULT_DEPTH || !spend(BYTES_PER_VALUE)) return false;
    zval value;  // Held, since a jsonSerialize may change where it came from.
    ZVAL_COPY_DEREF(&value, source);
    bool copied = true;
    if (Z_TYPE(value) == IS_ARRAY) {
      copied = copy_members(Z_ARR(value), false, target, depth);
    } else if (Z_TYPE(value) == IS_OBJECT) {
      copied = copy_object(&value, target, depth);
    } else {
      ZVAL_COPY(target, &value);
      if (Z_TYPE(value) == IS_STRING) copied = spend_on(Z_STR(value));
    }
    zval_ptr_dtor(&value);
    return copied;
  }

 private:
  // Upper bounds, for the copy and the text together.
  static constexpr std::size_t BYTES_PER_VALUE = 128;
  static constexpr std::size_t BYTES_PER_TABLE = 400;
  static constexpr std::size_t BYTES_PER_ESCAPE = 6;

  bool copy_object(zval* object, zval* target, int depth) {
    zend_class_entry* const type = Z_OBJCE_P(object);
    if (instanceof_function(type, php_json_serializable_ce)) {
      zval data;
      zend_call_method_with_0_params(Z_OBJ_P(object), type, nullptr, "jsonserialize", &data);
      const bool is_itself = Z_TYPE(data) == IS_OBJECT && Z_OBJ(data) == Z_OBJ_P(object);
      const bool copied = !is_itself && EG(exception) == nullptr && copy(&data, target, depth + 1);
      zval_ptr_dtor(&data);
      if (!is_itself) return copied;
    } else if ((type->ce_flags & ZEND_ACC_ENUM) != 0) {
      ZVAL_COPY(target, object);
      return true;
    }

    HashTable* const properties = properties_of(object);
    if (properties == nullptr) return false;
    const bool copied = copy_members(properties, true, target, depth);
    zend_release_properties(properties);
    // Any other array is written in braces anyway.
    if (copied && zend_array_is_list(Z_ARR_P(target))) convert_to_object(target);
    return copied;
  }

  bool copy_members(HashTable* members, bool are_properties, zval* target, int depth) {
    if (!spend(BYTES_PER_TABLE)) return false;
    array_init(target);
    zend_ulong index = 0;
    zend_string* key = nullptr;
    zval* member = nullptr;
    ZEND_HASH_FOREACH_KEY_VAL_IND(members, index, key, member) {
      if (are_properties && get_bytes(key).starts_with('\0')) continue;  // Private or protected.
      if (key != nullptr && !spend_on(key)) return false;
      zval* const slot = key != nullptr ? zend_hash_lookup(Z_ARR_P(target), key)
                                        : zend_hash_index_lookup(Z_ARR_P(target), index);
      if (!copy(member, slot, depth + 1)) return false;
    }
    ZEND_HASH_FOREACH_END();
    return true;
  }

  bool spend_on(const zend_string* string) { return spend(ZSTR_LEN(string) * BYTES_PER_ESCAPE); }

  bool spend(std::size_t bytes) {
    if (bytes > bytes_left_) return false;
    bytes_left_ -= bytes;
    return true;
  }

  std::size_t bytes_left_ = affordable_bytes();
};

}  // namespace

bool copy_for_json(zval* value, zval* copy) { return JsonCopier().copy(value, copy, 0); }

}  // namespace kestrune
