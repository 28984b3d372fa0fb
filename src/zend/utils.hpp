// Asking PHP for things. Whatever goes wrong, the script sees nothing of it and the result is
// undefined. A fatal error or an exit throws Bailout.
#pragma once

#include <string_view>

#include "zend/engine.hpp"
#include "zend/zval.hpp"

namespace kestrune {

// Calls one of PHP's own functions, which must return no objects.
ZvalValue call_php_function(std::string_view name, zval* argument = nullptr);

// The string that json_encode gives, unless copy_for_json refuses the value.
ZvalValue call_json_encode(zval& value);

// A property as the object's own class sees it, if it is a string or an integer.
ZvalValue read_object_property(zend_object& object, zend_known_string_id name);

}  // namespace kestrune
