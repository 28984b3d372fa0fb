#pragma once

#include "zend/boundary.hpp"
#include "zend/engine.hpp"

namespace kestrune {

// While one exists, PHP code runs without the script or the profile noticing: its calls are not
// profiled, its warnings and exceptions reach no handler, hook or log, and it can't switch fibers.
// Signal handlers and the cycle collector, which are the script's own code, wait until it is gone.
class Unobserved {
 public:
  // At module start-up and shutdown.
  static void install();
  static void uninstall();

  Unobserved();
  Unobserved(const Unobserved&) = delete;
  Unobserved& operator=(const Unobserved&) = delete;
  ~Unobserved();

  // Drops what was thrown, and bails out if that was an exit.
  static void discard_exceptions();

 private:
  zend_execute_data* frame_;
  const zend_op* opline_;
  const zend_op* opline_before_exception_;
  void (*exception_hook_)(zend_object*);
  zend_error_handling_t error_handling_;
  php_json_error_code json_error_;
  bool gc_enabled_;
};

// Runs engine code unobserved, under the rules of call_engine. Throws Bailout if it ends the
// request with a fatal error or an exit. Does nothing while an exception is pending, as PHP code
// can't run.
template <class EngineCode>
void run_unobserved(EngineCode code) {
  if (EG(exception) != nullptr) return;
  const Unobserved scope;
  call_engine([&] {
    code();
    Unobserved::discard_exceptions();
  });
}

}  // namespace kestrune
