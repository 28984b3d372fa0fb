#include "zend/unobserved.hpp"

#include <utility>

#include "gate.hpp"

namespace kestrune {
namespace {

constinit decltype(zend_error_cb) SCRIPT_ERROR_CB = nullptr;
constinit decltype(zend_post_startup_cb) PREVIOUS_POST_STARTUP = nullptr;
constinit decltype(zend_interrupt_function) PREVIOUS_INTERRUPT = nullptr;
constinit bool INTERRUPT_DEFERRED = false;

bool would_end_script(int type) {
  constexpr int CAN_BE_HANDLED = E_USER_ERROR | E_RECOVERABLE_ERROR;
  const bool has_handler = !Z_ISUNDEF(EG(user_error_handler)) &&
                           (type & CAN_BE_HANDLED & EG(user_error_handler_error_reporting)) != 0;
  return (type & E_FATAL_ERRORS) != 0 && !has_handler;
}

void drop_unless_fatal(int type, zend_string* file, std::uint32_t line, zend_string* message) {
  if (would_end_script(type)) SCRIPT_ERROR_CB(type, file, line, message);
}

void interrupt_unless_unobserved(zend_execute_data* call) {
  if (OBSERVER_GUARD) {
    INTERRUPT_DEFERRED = true;
  } else {
    PREVIOUS_INTERRUPT(call);
  }
}

// After the other modules have set their interrupt functions, and before the JIT compiles the
// address of the last one into its code.
zend_result after_startup() {
  if (zend_interrupt_function != nullptr) {
    PREVIOUS_INTERRUPT = std::exchange(zend_interrupt_function, interrupt_unless_unobserved);
  }
  return PREVIOUS_POST_STARTUP != nullptr ? PREVIOUS_POST_STARTUP() : SUCCESS;
}

}  // namespace

void Unobserved::install() {
  PREVIOUS_POST_STARTUP = std::exchange(zend_post_startup_cb, after_startup);
}

void Unobserved::uninstall() {
  if (zend_interrupt_function == interrupt_unless_unobserved)
    zend_interrupt_function = PREVIOUS_INTERRUPT;
}

Unobserved::Unobserved()
    : frame_(EG(current_execute_data)),
      opline_(frame_ != nullptr ? frame_->opline : nullptr),
      opline_before_exception_(EG(opline_before_exception)),
      exception_hook_(std::exchange(zend_throw_exception_hook, nullptr)),
      // In this mode errors bypass the script's handler, and go straight to the callback.
      error_handling_(std::exchange(EG(error_handling), EH_THROW)),
      json_error_(JSON_G(error_code)),
      gc_enabled_(gc_enable(false)) {
  SCRIPT_ERROR_CB = std::exchange(zend_error_cb, drop_unless_fatal);
  zend_fiber_switch_block();
  OBSERVER_GUARD = true;
}

Unobserved::~Unobserved() {
  OBSERVER_GUARD = false;
  zend_fiber_switch_unblock();
  zend_error_cb = SCRIPT_ERROR_CB;
  gc_enable(gc_enabled_);
  JSON_G(error_code) = json_error_;
  EG(error_handling) = error_handling_;
  if (std::exchange(INTERRUPT_DEFERRED, false)) zend_atomic_bool_store(&EG(vm_interrupt), true);
  zend_throw_exception_hook = exception_hook_;
  // A throw has pointed the script's frame at its exception handling.
  EG(opline_before_exception) = opline_before_exception_;
  if (frame_ != nullptr) frame_->opline = opline_;
}

void Unobserved::discard_exceptions() {
  // An exception's destructor may throw the next one.
  while (zend_object* const exception = std::exchange(EG(exception), nullptr)) {
    const bool is_exit = zend_is_unwind_exit(exception);
    OBJ_RELEASE(exception);
    // The engine doesn't look for an exception after an observer, and would go on with the call.
    if (is_exit) zend_bailout();
  }
}

}  // namespace kestrune
