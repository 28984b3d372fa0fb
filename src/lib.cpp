#include "lib.hpp"

#include "fiber_tracking.hpp"
#include "gate.hpp"
#include "methods/methods.hpp"
#include "monitor/worker.hpp"
#include "structs/profiler.hpp"
#include "support/utf8.hpp"
#include "zend/boundary.hpp"
#include "zend/event_hooks.hpp"
#include "zend/unobserved.hpp"
#include "zend/zval.hpp"

using namespace kestrune;

void kestrune_enable_span(const char* name, std::uint64_t flags) {
  if (name == nullptr || OBSERVER_GUARD) return;
  serve_engine([&] { enable_span(utf8_lossy(name), flags); });
}

void kestrune_disable_span(const char* name) {
  if (name == nullptr || OBSERVER_GUARD) return;
  serve_engine([&] { THREAD_PROFILER->disable_span(utf8_lossy(name)); });
}

zval* kestrune_get_data_internal() {
  zval* cell = nullptr;
  if (!OBSERVER_GUARD) serve_engine([&] { cell = zval_new_stringl(get_data()); });
  if (cell == nullptr) serve_engine([&] { cell = zval_new_stringl(""); });
  return cell;
}

void kestrune_reset() {
  if (!OBSERVER_GUARD) serve_engine(reset_request_state);
}

std::uint64_t kestrune_get_flags_internal() { return THREAD_PROFILER->flags_of_all_spans(); }

void kestrune_set_attribute_internal(const char* key, const char* value) {
  if (key == nullptr || value == nullptr) return;
  serve_engine([&] { set_attribute(utf8_lossy(key), utf8_lossy(value)); });
}

zval* kestrune_version_internal() {
  zval* cell = nullptr;
  serve_engine([&] { cell = zval_new_stringl(VERSION); });
  return cell;
}

std::uint32_t kestrune_wire_version_internal() { return 1; }

void kestrune_monitor_start() { serve_engine(start_monitor_workers); }
void kestrune_monitor_stop() { serve_engine(stop_monitor_workers); }

void kestrune_runtime_events_install() {
  install_event_hooks();
  Unobserved::install();
}

void kestrune_runtime_events_uninstall() {
  Unobserved::uninstall();
  uninstall_event_hooks();
}

void kestrune_symbol_begin(zend_execute_data* call) {
  if (OBSERVER_GUARD) [[unlikely]] {
    ++RECURSION_GUARD_FIRES;
    return;
  }
  serve_engine([&] { THREAD_PROFILER->record_symbol_start(*call); });
}

void kestrune_symbol_end(zend_execute_data* call, zval* return_value) {
  if (OBSERVER_GUARD) [[unlikely]] {
    return;
  }
  serve_engine([&] { THREAD_PROFILER->record_symbol_end(*call, return_value); });
}

std::uint64_t kestrune_fiber_switch(const zend_fiber_context* /*from*/,
                                    const zend_fiber_context* to, const zend_fiber_context* main) {
  return kestrune_sync_current_fiber(to, main);
}

std::uint64_t kestrune_sync_current_fiber(const zend_fiber_context* current,
                                          const zend_fiber_context* main) {
  serve_engine([&] { sync_fiber_id(current, main); });
  return CURRENT_FIBER_ID;
}
