# Finds the PHP to build for, and defines add_php_extension().

find_program(PHP_CONFIG php-config DOC "The php-config of the PHP to build for")
if(NOT PHP_CONFIG)
  message(FATAL_ERROR "php-config was not found. Install php-dev (Debian) or php (Homebrew).")
endif()

function(ask_php_config variable option)
  execute_process(COMMAND ${PHP_CONFIG} ${option} OUTPUT_VARIABLE answer
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} ${answer} PARENT_SCOPE)
endfunction()

ask_php_config(PHP_VERSION --version)
ask_php_config(PHP_BINARY --php-binary)
ask_php_config(PHP_INCLUDE_DIR --include-dir)
ask_php_config(PHP_EXTENSION_DIR --extension-dir)

if(PHP_VERSION VERSION_LESS 8.2)
  message(FATAL_ERROR "Kestrune needs PHP 8.2 or later, but ${PHP_CONFIG} is for ${PHP_VERSION}.")
endif()
file(STRINGS ${PHP_INCLUDE_DIR}/main/php_config.h thread_safe REGEX "^#define ZTS 1")
if(thread_safe)
  message(FATAL_ERROR "Kestrune needs a PHP built without thread safety (NTS), "
                      "but ${PHP_CONFIG} is for a thread-safe one.")
endif()

function(add_php_extension name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
  target_include_directories(${name} SYSTEM PRIVATE ${PHP_INCLUDE_DIR} ${PHP_INCLUDE_DIR}/main
                             ${PHP_INCLUDE_DIR}/Zend ${PHP_INCLUDE_DIR}/TSRM)
  if(APPLE)
    # A bundle, whose engine symbols come from the program that loads it.
    target_link_options(${name} PRIVATE LINKER:-undefined,dynamic_lookup)
  endif()
endfunction()
