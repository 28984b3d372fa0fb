#include <string_view>
#include <utility>

#include "flags.hpp"
#include "functions.hpp"
#include "lib.hpp"
#include "observer.hpp"

#include <ext/standard/info.h>

#ifndef KESTRUNE_SUPPORT_URL
#define KESTRUNE_SUPPORT_URL "https://kestrune.example/support"
#endif

namespace kestrune {
namespace {

constexpr std::pair<std::string_view, Flags> FLAG_CONSTANTS[] = {
    {"KESTRUNE_FLAG_PRECISE_CLOCK", KESTRUNE_FLAG_PRECISE_CLOCK},
    {"KESTRUNE_FLAG_WALL_TIME", KESTRUNE_FLAG_WALL_TIME},
    {"KESTRUNE_FLAG_CPU_TIME", KESTRUNE_FLAG_CPU_TIME},
    {"KESTRUNE_FLAG_MEMORY", KESTRUNE_FLAG_MEMORY},
    {"KESTRUNE_FLAG_ARGUMENTS", KESTRUNE_FLAG_ARGUMENTS},
    {"KESTRUNE_FLAG_EXCEPTIONS", KESTRUNE_FLAG_EXCEPTIONS},
    {"KESTRUNE_FLAG_FILE_COMPILATION", KESTRUNE_FLAG_FILE_COMPILATION},
    {"KESTRUNE_FLAG_FILE_DEFINITIONS", KESTRUNE_FLAG_FILE_DEFINITIONS},
    {"KESTRUNE_FLAG_SESSIONS", KESTRUNE_FLAG_SESSIONS},
    {"KESTRUNE_FLAG_SERIALIZATION", KESTRUNE_FLAG_SERIALIZATION},
    {"KESTRUNE_FLAG_REGEX", KESTRUNE_FLAG_REGEX},
    {"KESTRUNE_FLAG_PDO", KESTRUNE_FLAG_PDO},
    {"KESTRUNE_FLAG_MONGODB", KESTRUNE_FLAG_MONGODB},
    {"KESTRUNE_FLAG_ELASTICSEARCH", KESTRUNE_FLAG_ELASTICSEARCH},
    {"KESTRUNE_FLAG_CACHES", KESTRUNE_FLAG_CACHES},
    {"KESTRUNE_FLAG_HTTP", KESTRUNE_FLAG_HTTP},
    {"KESTRUNE_FLAG_MAIL", KESTRUNE_FLAG_MAIL},
    {"KESTRUNE_FLAG_FILE_OPERATIONS", KESTRUNE_FLAG_FILE_OPERATIONS},
    {"KESTRUNE_FLAG_PROC", KESTRUNE_FLAG_PROC},
    {"KESTRUNE_FLAG_PROCESS_LIST", KESTRUNE_FLAG_PROCESS_LIST},
    {"KESTRUNE_FLAG_ERRORS", KESTRUNE_FLAG_ERRORS},
    {"KESTRUNE_FLAG_MAGIC_METHODS", KESTRUNE_FLAG_MAGIC_METHODS},
    {"KESTRUNE_FLAG_OPCACHE", KESTRUNE_FLAG_OPCACHE},
    {"KESTRUNE_FLAG_ALL", KESTRUNE_FLAG_ALL},
};

// The engine takes observers only at its own start-up, and a later one corrupts it. So after dl()
// there are the functions and the constants, but nothing is hooked or started and no span opens.
bool is_loaded_by_dl(int type) { return type == MODULE_TEMPORARY; }

zend_result module_startup(int type, int module_number) {
  for (const auto& [name, value] : FLAG_CONSTANTS) {
    zend_register_long_constant(name.data(), name.size(), static_cast<zend_long>(value),
                                CONST_PERSISTENT, module_number);
  }
  if (is_loaded_by_dl(type)) {
    // This kind bypasses the script's error handler, which might throw.
    zend_error(E_CORE_WARNING,
               "Kestrune records nothing when loaded by dl(): it belongs in php.ini");
    return SUCCESS;
  }
  register_observers();
  kestrune_monitor_start();
  kestrune_runtime_events_install();
  return SUCCESS;
}

zend_result module_shutdown(int type, int /*module_number*/) {
  if (is_loaded_by_dl(type)) return SUCCESS;
  kestrune_runtime_events_uninstall();
  kestrune_monitor_stop();
  return SUCCESS;
}

zend_result request_startup(int type, int /*module_number*/) {
  if (is_loaded_by_dl(type)) return SUCCESS;
  kestrune_monitor_start();
  kestrune_reset();
  REQUEST_IS_OPEN = true;
  return SUCCESS;
}

zend_result request_shutdown(int /*type*/, int /*module_number*/) {
  REQUEST_IS_OPEN = false;
  kestrune_reset();
  return SUCCESS;
}

void module_info(zend_module_entry* module) {
  php_info_print_table_start();
  php_info_print_table_row(2, "Status", "enabled");
  php_info_print_table_row(2, "Version", VERSION);
  php_info_print_table_row(2, "Support", KESTRUNE_SUPPORT_URL);
  php_info_print_table_end();
  display_ini_entries(module);
}

zend_module_entry kestrune_module_entry = {
    STANDARD_MODULE_HEADER,
    "kestrune",
    kestrune_functions,
    module_startup,
    module_shutdown,
    request_startup,
    request_shutdown,
    module_info,
    VERSION,
    STANDARD_MODULE_PROPERTIES,
};

}  // namespace
}  // namespace kestrune

extern "C" ZEND_DLEXPORT zend_module_entry* get_module() {
  return &kestrune::kestrune_module_entry;
}
