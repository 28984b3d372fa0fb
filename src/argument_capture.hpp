// Records the first arguments of the functions that KESTRUNE_CAPTURE_FUNCTIONS names.
#pragma once

#include <string_view>

#include "structs/symbol_meta.hpp"
#include "zend/engine.hpp"

namespace kestrune {

// Reads the variable. Once for the process, before any call is observed.
void init_arg_capture_config();

bool captures_any_arguments();
bool captures_arguments_of(std::string_view function_name);

void capture_arguments(SymbolMeta& meta, zend_execute_data& call);

}  // namespace kestrune
