#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "support/containers.hpp"
#include "support/saturating.hpp"

namespace kestrune {

// An index into MAGIC_METHOD_NAMES.
using MagicMethodKind = std::uint8_t;

inline constexpr std::string_view MAGIC_METHOD_NAMES[] = {
    "__construct", "__destruct",  "__call",      "__callStatic", "__get",         "__set",
    "__isset",     "__unset",     "__invoke",    "__toString",   "__clone",       "__sleep",
    "__wakeup",    "__set_state", "__debugInfo", "__serialize",  "__unserialize",
};

// Matches exactly, letter case included.
std::optional<MagicMethodKind> magic_method_from_name(std::string_view name);

struct ErrorSample {
  std::string_view severity;  // A constant.
  String file;
  std::uint32_t line = 0;
  String message;
};

struct ExceptionSample {
  String class_name;
  String message;
  String file;
  std::uint32_t line = 0;
};

// What happened in the request besides calls. Every event is counted; the first hundred of a kind
// are also kept. A sample is passed as a function, so that it is only built if it will be.
struct RuntimeEvents {
  static constexpr std::size_t MAX_SAMPLES = 100;

  template <class MakeSample>
  void record_error(std::string_view kind, MakeSample make_sample) {
    count(error_counts[kind]);
    if (error_samples.size() < MAX_SAMPLES) error_samples.push_back(make_sample());
  }

  template <class MakeSample>
  void record_exception(MakeSample make_sample) {
    count(exception_count);
    if (exception_samples.size() < MAX_SAMPLES) exception_samples.push_back(make_sample());
  }

  void record_compile(std::string_view file, std::uint64_t micros);
  void record_magic_method(MagicMethodKind kind) { count(magic_method_counts[kind]); }

  bool empty() const;

  TextMap<std::uint32_t> error_counts;
  Vector<ErrorSample> error_samples;
  std::uint32_t exception_count = 0;
  Vector<ExceptionSample> exception_samples;
  std::uint32_t compile_count = 0;
  std::uint64_t compile_time_us = 0;
  Vector<String> compiled_files;
  std::uint32_t magic_method_counts[std::size(MAGIC_METHOD_NAMES)] = {};

 private:
  static void count(std::uint32_t& counter) { counter = saturating_add(counter, 1); }
};

}  // namespace kestrune
