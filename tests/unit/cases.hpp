#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "support/containers.hpp"

namespace kestrune {

struct Case {
  String input;
  std::optional<String> output = std::nullopt;  // Absent for the input itself.
};

void expect_all(auto function, std::initializer_list<Case> cases) {
  for (const auto& [input, output] : cases) {
    EXPECT_EQ(function(input), output.value_or(input)) << "for " << input.substr(0, 200);
  }
}

inline String repeat(const String& piece, int times) {
  String text;
  while (times-- > 0) text += piece;
  return text;
}

}  // namespace kestrune
