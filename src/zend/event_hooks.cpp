#include "zend/event_hooks.hpp"

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/clock.hpp"
#include "redaction.hpp"
#include "structs/profiler.hpp"
#include "zend/boundary.hpp"
#include "zend/utils.hpp"
#include "zend/zend_string.hpp"

namespace kestrune {
namespace {

constinit decltype(zend_error_cb) PREVIOUS_ERROR_CB = nullptr;
constinit decltype(zend_compile_file) PREVIOUS_COMPILE_FILE = nullptr;
constinit decltype(zend_throw_exception_hook) PREVIOUS_EXCEPTION_HOOK = nullptr;

template <class Record>
void record_if_wanted(Flags flag, Record record) {
  if (THREAD_PROFILER->wants(flag)) serve_engine([&] { record(THREAD_PROFILER->runtime_events); });
}

// Messages often quote a URL, and a file may be included from one.
String masked_message(const zend_string* text) { return mask_passwords_in_text(get_string(text)); }
String masked_file(const zend_string* name) { return mask_url_passwords(get_string(name)); }

std::string_view error_kind(int type) {
  switch (type) {
    case E_WARNING:
    case E_CORE_WARNING:
    case E_COMPILE_WARNING:
    case E_USER_WARNING: return "warning";
    case E_PARSE: return "parse";
    case E_NOTICE:
    case E_USER_NOTICE:
    case E_STRICT: return "notice";
    case E_DEPRECATED:
    case E_USER_DEPRECATED: return "deprecated";
    default: return "error";
  }
}

void runtime_error_callback(int type, zend_string* file, std::uint32_t line, zend_string* message) {
  record_if_wanted(KESTRUNE_FLAG_ERRORS, [&](RuntimeEvents& events) {
    const std::string_view kind = error_kind(type);
    events.record_error(kind, [&] {
      return ErrorSample{kind, masked_file(file), line, masked_message(message)};
    });
  });
  if (PREVIOUS_ERROR_CB != nullptr) PREVIOUS_ERROR_CB(type, file, line, message);
}

ExceptionSample sample_exception(zend_object& exception) {
  const auto text = [&](zend_known_string_id name) {
    return String(get_string(read_object_property(exception, name).get()).value_or(""));
  };
  ZvalValue line = read_object_property(exception, ZEND_STR_LINE);
  const bool has_line =
      Z_TYPE_P(line.get()) == IS_LONG && std::in_range<std::uint32_t>(Z_LVAL_P(line.get()));
  return {String(get_string(exception.ce->name)), mask_passwords_in_text(text(ZEND_STR_MESSAGE)),
          mask_url_passwords(text(ZEND_STR_FILE)),
          has_line ? static_cast<std::uint32_t>(Z_LVAL_P(line.get())) : 0};
}

void runtime_exception_hook(zend_object* exception) {
  // The engine also throws objects of its own, to unwind a fiber that is destroyed or exits.
  if (exception != nullptr && !zend_is_graceful_exit(exception) &&
      !zend_is_unwind_exit(exception)) {
    record_if_wanted(KESTRUNE_FLAG_EXCEPTIONS, [&](RuntimeEvents& events) {
      events.record_exception([&] { return sample_exception(*exception); });
    });
  }
  if (PREVIOUS_EXCEPTION_HOOK != nullptr) PREVIOUS_EXCEPTION_HOOK(exception);
}

zend_op_array* compile_file_hook(zend_file_handle* file, int type) {
  const std::uint64_t start_ns = precise_now_ns();
  zend_op_array* const compiled =
      PREVIOUS_COMPILE_FILE != nullptr ? PREVIOUS_COMPILE_FILE(file, type) : nullptr;
  record_if_wanted(KESTRUNE_FLAG_FILE_COMPILATION, [&](RuntimeEvents& events) {
    events.record_compile(masked_file(file != nullptr ? file->filename : nullptr),
                          (precise_now_ns() - start_ns) / NS_PER_US);
  });
  return compiled;
}

}  // namespace

void install_event_hooks() {
  PREVIOUS_ERROR_CB = std::exchange(zend_error_cb, runtime_error_callback);
  PREVIOUS_COMPILE_FILE = std::exchange(zend_compile_file, compile_file_hook);
  PREVIOUS_EXCEPTION_HOOK = std::exchange(zend_throw_exception_hook, runtime_exception_hook);
}

void uninstall_event_hooks() {
  zend_error_cb = PREVIOUS_ERROR_CB;
  zend_compile_file = PREVIOUS_COMPILE_FILE;
  zend_throw_exception_hook = PREVIOUS_EXCEPTION_HOOK;
}

}  // namespace kestrune
