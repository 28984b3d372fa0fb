// Arithmetic that stops at the ends of a type instead of wrapping.
#pragma once

#include <concepts>
#include <limits>
#include <type_traits>
#include <utility>

namespace kestrune {

template <std::unsigned_integral T>
constexpr T saturating_add(T a, std::type_identity_t<T> b) {
  const T sum = a + b;
  return sum < a ? std::numeric_limits<T>::max() : sum;
}

template <std::unsigned_integral T>
constexpr T saturating_sub(T a, std::type_identity_t<T> b) {
  return a > b ? a - b : 0;
}

template <std::integral To, std::integral From>
constexpr To saturating_cast(From value) {
  if (std::in_range<To>(value)) return static_cast<To>(value);
  return value > 0 ? std::numeric_limits<To>::max() : std::numeric_limits<To>::min();
}

// Negative values and NaN give 0.
template <std::unsigned_integral To, std::floating_point From>
constexpr To saturating_cast(From value) {
  constexpr To MAX = std::numeric_limits<To>::max();
  if (!(value > 0)) return 0;
  return value >= static_cast<From>(MAX) ? MAX : static_cast<To>(value);
}

}  // namespace kestrune
