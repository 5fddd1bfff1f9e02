#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ascii.h"

// Checks texts against the way notation: legs of a direction letter
// followed by one or two digits, as in "S34e45w98".
class TEST_VELDRUM_QAMX {
 public:
  // Writes the verdict line of each built-in sample, then waits for one
  // character on standard input.
  void make();

  // Writes `is_way ("<sample>") = True` or `... = False` as one line.
  void test(const std::string& sample);

  static constexpr bool is_way(std::string_view s) {
    // No digit is a direction letter, so a leg always ends where the
    // digits end and one greedy pass never has to go back.
    std::size_t p = 0;
    while (p + 1 < s.size() && is_direction(s[p]) && ascii::is_digit(s[p + 1])) {
      p += 2;
      if (p < s.size() && ascii::is_digit(s[p])) {
        ++p;
      }
    }
    return p == s.size();
  }

  static constexpr bool is_direction(char c) {
    const char lower = ascii::to_lower(c);
    return lower == 'e' || lower == 'n' || lower == 's' || lower == 'w';
  }
};
