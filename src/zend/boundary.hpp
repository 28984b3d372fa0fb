// The engine leaves by longjmp on a fatal error, a timeout or exhausted memory, and C++ leaves by
// exceptions. Neither may pass through the other's frames, so each is turned into the other here.
#pragma once

#include <exception>

#include "zend/engine.hpp"

namespace kestrune {

// The engine's longjmp, on its way through our frames.
struct Bailout {};

// Runs engine code that may bail out, and throws Bailout if it does. The code must neither throw
// nor own anything that has a destructor.
template <class EngineCode>
[[gnu::noinline]] void call_engine(EngineCode code) {
  bool bailed_out = false;
  zend_try { code(); }
  zend_catch { bailed_out = true; }
  zend_end_try();
  if (bailed_out) throw Bailout{};
}

// Runs our code for the engine. When our own memory runs out the work is dropped and the script
// goes on; a bailout resumes once our frames are unwound.
template <class Work>
void serve_engine(Work work) {
  try {
    return work();
  } catch (const std::exception&) {
    return;
  } catch (const Bailout&) {
    // Not from in here: the exception would never be released.
  }
  zend_bailout();
}

}  // namespace kestrune
