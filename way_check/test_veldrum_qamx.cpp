/*
 * Writes a verdict line for each built-in sample, in the listed order, and then waits for one
 * character.
 */
#include "test_veldrum_qamx.h"

#include <array>

#include "standard_streams.h"

namespace {

constexpr std::array<std::string_view, 9> samples{
    "", "x", "nx", "n1", "N23", "s34x", "S34e45", "S34e45wz4", "S34e45w98",
};

}  // namespace

void TEST_VELDRUM_QAMX::make() {
  for (const std::string_view sample : samples) {
    test(std::string(sample));
  }
  // Reached only when no write has failed, since a failure throws out of the loop.
  standard_streams::wait_for_character();
}

void TEST_VELDRUM_QAMX::test(const std::string& sample) {
  // The line is whole before its first byte goes out.
  const std::string line = "is_way (\"" + sample + "\") = " + (is_way(sample) ? "True" : "False");
  standard_streams::write_out(line);
  standard_streams::end_line();
}
