#include "argument_capture.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include <boost/unordered/unordered_flat_set.hpp>

#include "redaction.hpp"
#include "support/ascii.hpp"
#include "support/no_destructor.hpp"
#include "support/number_text.hpp"
#include "support/utf8.hpp"
#include "zend/zend_string.hpp"
#include "zend/zval.hpp"

namespace kestrune {
namespace {

constexpr std::string_view ARGUMENT_KEYS[] = {"arg1", "arg2", "arg3", "arg4", "arg5"};
constexpr std::size_t MAX_VALUE_LEN = 100;

struct ArgCaptureConfig {
  boost::unordered_flat_set<std::string, TextHash, std::equal_to<>> function_names;
};

NoDestructor<ArgCaptureConfig> ARG_CAPTURE_CONFIG;

String string_text(std::string_view string) {
  if (looks_like_credential(string)) return String(REDACTED);
  String text = mask_dsn_passwords(string);
  if (text.size() <= MAX_VALUE_LEN) return text;
  return text.substr(0, floor_char_boundary(text, MAX_VALUE_LEN)) + "...";
}

String argument_text(const zval& argument) {
  switch (Z_TYPE(argument)) {
    case IS_DOUBLE: return six_decimals(Z_DVAL(argument));
    case IS_STRING: return string_text(get_string(Z_STR(argument)));
    case IS_ARRAY: return "[array]";
    case IS_OBJECT: return "[object]";
    case IS_RESOURCE: return "[resource]";
    case IS_REFERENCE: return "[reference]";
    default: return to_text(argument);
  }
}

}  // namespace

void init_arg_capture_config() {
  const char* const variable = std::getenv("KESTRUNE_CAPTURE_FUNCTIONS");
  for (std::string_view names = variable != nullptr ? variable : ""; !names.empty();) {
    const std::string_view name = trim_any(take_until(names, ','), " \t");
    if (!name.empty()) ARG_CAPTURE_CONFIG->function_names.emplace(name);
  }
}

bool captures_any_arguments() { return !ARG_CAPTURE_CONFIG->function_names.empty(); }

bool captures_arguments_of(std::string_view function_name) {
  return captures_any_arguments() && ARG_CAPTURE_CONFIG->function_names.contains(function_name);
}

void capture_arguments(SymbolMeta& meta, zend_execute_data& call) {
  std::uint32_t number = 0;
  for (const std::string_view key : ARGUMENT_KEYS) {
    const zval* const argument = get_argument(call, ++number);
    if (argument == nullptr) return;
    meta.set_meta(key, argument_text(*argument));
  }
}

}  // namespace kestrune
