#pragma once

// Fixed ASCII classification: <cctype> follows the locale and is undefined
// for a negative char, while the notation means exactly these codes.
namespace ascii {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr char to_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace ascii
