// PHP's headers, and what we require of the PHP they belong to.
#pragma once

#include <php.h>

// php.h renames these, which breaks std::snprintf in whatever is included after it.
#undef snprintf
#undef vsnprintf

#ifdef ZTS
#error "Kestrune needs a PHP built without thread safety (NTS)."
#endif
#if PHP_VERSION_ID < 80200
#error "Kestrune needs PHP 8.2 or later."
#endif

#include <Zend/zend_exceptions.h>
#include <Zend/zend_fibers.h>
#include <Zend/zend_observer.h>

extern "C" {
#include <ext/json/php_json.h>
// PHP may have been built without PDO.
#if __has_include(<ext/pdo/php_pdo_driver.h>)
#include <ext/pdo/php_pdo_driver.h>
#endif
}
