#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "query_normalizer.hpp"
#include "structs/symbol_meta.hpp"
#include "zend/engine.hpp"

namespace kestrune {

// A call of a traced function, with the words in which the table of traced functions says what to
// record. Arguments count from 1. An entry whose argument is missing or unfit is left out.
class Call {
 public:
  using Key = std::string_view;  // A constant.
  using Number = std::uint32_t;

  Call(std::string_view function_name, zend_execute_data& frame, const zval* return_value,
       SymbolMeta& meta)
      : function_name_(function_name), frame_(frame), return_value_(return_value), meta_(meta) {}

  Call& set(Key key, std::string_view value);

  // Any argument, as text.
  Call& text(Key key, Number argument);
  Call& dsn(Key key, Number argument);
  Call& command(Key key, Number argument);
  Call& json(Key key, Number argument);

  // A string argument: as it is; without passwords; also without query string, and shortened.
  Call& string(Key key, Number argument);
  Call& full_url(Key key, Number argument);
  Call& path(Key key, Number argument);
  Call& length(Key key, Number argument);

  // An object argument's "name" property.
  Call& name_of(Key key, Number argument);

  // "source", and as "query_type" the given text or the name of the method.
  Call& operation(std::string_view source, std::string_view query_type);
  Call& method_of(std::string_view source);

  // "source", "query" and "query_type" from an SQL argument.
  Call& sql(std::string_view source, Number argument);

  zval* argument(Number number) const;
  std::optional<std::string_view> string_argument(Number number) const;

  // Null where there is none. A result exists only at the end of a call that returned.
  const zend_object* self() const;
  const zval* result() const { return return_value_; }

  // The rule of the connection that the call is made on.
  BackslashEscapes backslash_escapes() const;

 private:
  Call& put(Key key, MetaValue value);

  std::string_view function_name_;
  zend_execute_data& frame_;
  const zval* return_value_;
  SymbolMeta& meta_;
};

}  // namespace kestrune
