// An extension that was there first. It counts what reaches its hooks, its observer and its heap
// handlers.

#include <php.h>

#include <Zend/zend_exceptions.h>
#include <Zend/zend_observer.h>

#include <utility>

namespace {

zend_long errors = 0;
zend_long exceptions = 0;
zend_long compilations = 0;
zend_long allocations = 0;
zend_long calls = 0;

decltype(zend_error_cb) next_error_cb = nullptr;
decltype(zend_compile_file) next_compile_file = nullptr;

zend_result start_module(int /*type*/, int /*module_number*/) {
  next_error_cb = std::exchange(
      zend_error_cb, [](int type, zend_string* file, uint32_t line, zend_string* message) {
        ++errors;
        next_error_cb(type, file, line, message);
      });
  next_compile_file = std::exchange(zend_compile_file, [](zend_file_handle* file, int type) {
    ++compilations;
    return next_compile_file(file, type);
  });
  zend_throw_exception_hook = [](zend_object* /*exception*/) { ++exceptions; };
  zend_observer_fcall_register([](zend_execute_data* /*call*/) -> zend_observer_fcall_handlers {
    return {[](zend_execute_data* /*call*/) { ++calls; }, nullptr};
  });
  return SUCCESS;
}

zend_result start_request(int /*type*/, int /*module_number*/) {
  zend_mm_set_custom_handlers(
      zend_mm_get_heap(),
      [](size_t size) {
        ++allocations;
        return zend_mm_alloc(zend_mm_get_heap(), size);
      },
      [](void* block) { zend_mm_free(zend_mm_get_heap(), block); },
      [](void* block, size_t size) { return zend_mm_realloc(zend_mm_get_heap(), block, size); });
  return SUCCESS;
}

zend_result end_request(int /*type*/, int /*module_number*/) {
  zend_mm_set_custom_handlers(zend_mm_get_heap(), nullptr, nullptr, nullptr);
  return SUCCESS;
}

void neighbour_counts(zend_execute_data* /*call*/, zval* return_value) {
  array_init(return_value);
  add_assoc_long(return_value, "errors", errors);
  add_assoc_long(return_value, "exceptions", exceptions);
  add_assoc_long(return_value, "compilations", compilations);
  add_assoc_long(return_value, "allocations", allocations);
  add_assoc_long(return_value, "calls", calls);
}

// clang-format off
ZEND_BEGIN_ARG_INFO(arginfo_none, 0)
ZEND_END_ARG_INFO()

const zend_function_entry functions[] = {
    ZEND_NAMED_FE(neighbour_counts, neighbour_counts, arginfo_none)
    PHP_FE_END
};

zend_module_entry entry = {
    STANDARD_MODULE_HEADER, "neighbour", functions, start_module, nullptr, start_request,
    end_request, nullptr, "1", STANDARD_MODULE_PROPERTIES,
};
// clang-format on

}  // namespace

extern "C" ZEND_DLEXPORT zend_module_entry* get_module() { return &entry; }
