#include "zend/function_cache.hpp"

#include <tuple>

#include "argument_capture.hpp"
#include "support/containers.hpp"
#include "support/no_destructor.hpp"
#include "zend/traced_functions.hpp"
#include "zend/zend_function.hpp"
#include "zend/zend_string.hpp"

namespace kestrune {
namespace {

// A closure's record dies with the closure, and that of a PDO driver's method with the connection.
// The address is then reused, so it doesn't identify the function.
constexpr std::uint32_t SHORT_LIVED_RECORD = ZEND_ACC_CLOSURE | ZEND_ACC_NEVER_CACHE;

// What the name of such a function is made from. Classes and interned strings outlive the request.
using NameSource = std::tuple<const zend_string*, const zend_class_entry*, bool>;

NoDestructor<HashMap<const zend_function*, FunctionInfo>> FUNC_ID_CACHE;
NoDestructor<HashMap<NameSource, FunctionInfo>> CLOSURE_ID_CACHE;

[[gnu::noinline]] FunctionInfo describe(const zend_function& function) {
  const String name = get_name(function);
  // $pdo->exec(...) goes by the name "exec", but isn't the function of that name.
  const bool hides_class = is_fake_closure(function) && function.common.scope != nullptr;
  return {
      .id = FUNC_NAME_POOL->intern(name),
      .magic = magic_method_from_name(get_bytes(function.common.function_name)),
      .captured = captures_arguments_of(name),
      .traced = hides_class ? nullptr : find_traced_function(name),
  };
}

template <class Cache>
FunctionInfo through(Cache& cache, const typename Cache::key_type& key,
                     const zend_function& function) {
  if (const auto known = cache.find(key); known != cache.end()) [[likely]] {
    return known->second;
  }
  return cache.emplace(key, describe(function)).first->second;
}

[[gnu::noinline]] FunctionInfo resolve_short_lived(const zend_function& function) {
  const zend_string* const name = function.common.function_name;
  if (!ZSTR_IS_INTERNED(name)) return describe(function);
  return through(*CLOSURE_ID_CACHE, {name, function.common.scope, is_fake_closure(function)},
                 function);
}

}  // namespace

FunctionInfo resolve_function(const zend_function& function) {
  if ((function.common.fn_flags & SHORT_LIVED_RECORD) != 0) return resolve_short_lived(function);
  return through(*FUNC_ID_CACHE, &function, function);
}

void reset_function_cache() {
  recycle(*FUNC_ID_CACHE);
  recycle(*CLOSURE_ID_CACHE);
}

}  // namespace kestrune
