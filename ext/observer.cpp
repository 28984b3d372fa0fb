#include "observer.hpp"

#include "functions.hpp"
#include "gate.hpp"
#include "lib.hpp"
#include "zend/memory_tracking.hpp"
#include "zend/prepared_statements.hpp"
#include "zend/zend_string.hpp"

namespace kestrune {
namespace {

void sync_fiber_from_executor_globals() {
  kestrune_sync_current_fiber(EG(current_fiber_context), EG(main_fiber_context));
}

// Out of line, so that a closed gate saves no registers.
[[gnu::noinline]] void observer_begin_forward(zend_execute_data* call) {
  sync_fiber_from_executor_globals();
  kestrune_symbol_begin(call);
}

[[gnu::noinline]] void observer_end_forward(zend_execute_data* call, zval* return_value) {
  sync_fiber_from_executor_globals();
  kestrune_symbol_end(call, return_value);
}

void observer_begin_handler(zend_execute_data* call) {
  if (active_span_count != 0) observer_begin_forward(call);
}

void observer_end_handler(zend_execute_data* call, zval* return_value) {
  if ((active_span_count | draining_span_count) != 0) observer_end_forward(call, return_value);
}

// Two kinds of function need something done whatever the gates say.
void heap_inspector_begin_handler(zend_execute_data* call) {
  observer_begin_handler(call);
  suspend_memory_handlers();
}

void statement_maker_end_handler(zend_execute_data* call, zval* return_value) {
  forget_prepared_query(return_value);
  observer_end_handler(call, return_value);
}

bool is_own_function(const zend_function& function) {
  return function.type == ZEND_INTERNAL_FUNCTION && function.common.scope == nullptr &&
         function.internal_function.module != nullptr &&
         function.internal_function.module->functions == kestrune_functions;
}

// When a generator is stepped through its methods, those stand for it in the tree.
bool is_stepped_generator(const zend_execute_data& call) {
  if ((call.func->common.fn_flags & ZEND_ACC_GENERATOR) == 0) return false;
  const zend_execute_data* const caller = call.prev_execute_data;
  return caller != nullptr && caller->func != nullptr && caller->func->common.scope != nullptr &&
         get_bytes(caller->func->common.scope->name) == "Generator";
}

// Asked at a function's first call in each request.
zend_observer_fcall_handlers observer_fcall_init(zend_execute_data* call) {
  const zend_function* const function = call->func;
  if (function == nullptr || function->common.function_name == nullptr ||
      (function->common.fn_flags & ZEND_ACC_CALL_VIA_TRAMPOLINE) != 0 ||
      is_own_function(*function) || is_stepped_generator(*call)) {
    return {nullptr, nullptr};
  }
  return {inspects_heap(*function) ? heap_inspector_begin_handler : observer_begin_handler,
          makes_statements(*function) ? statement_maker_end_handler : observer_end_handler};
}

void fiber_switch_observer(zend_fiber_context* from, zend_fiber_context* to) {
  kestrune_fiber_switch(from, to, EG(main_fiber_context));
}

}  // namespace

void register_observers() {
  zend_observer_fcall_register(observer_fcall_init);
  zend_observer_fiber_switch_register(fiber_switch_observer);
}

}  // namespace kestrune
