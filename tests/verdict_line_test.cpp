/*
 * Checks, byte for byte, the line that test writes to standard output. StdoutCapture points the
 * descriptor at a MemoryFile and puts the original back when it is destroyed, so line_written_for
 * can wrap a single call. The samples include quotes, line breaks, a NUL and a text of 300000
 * characters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "memory_file.h"
#include "test_veldrum_qamx.h"

namespace {

using namespace std::string_view_literals;

// Sends standard output to a memory file for as long as it lives.
class StdoutCapture {
 public:
  StdoutCapture() {
    // Sends text buffered earlier to the real output, not into the file.
    std::fflush(stdout);
    dup2(file_.fd(), STDOUT_FILENO);
  }
  ~StdoutCapture() {
    // Must come before the descriptor is restored, or leftover text would reach the real output.
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  [[nodiscard]] std::string bytes() const {
    // The line may still sit in the stdio buffer, where the file does not show it.
    std::fflush(stdout);
    return file_.contents();
  }

 private:
  // Initialised before the constructor body redirects the descriptor, so it keeps the original.
  int saved_ = dup(STDOUT_FILENO);
  MemoryFile file_;
};

std::string line_written_for(const std::string& sample) {
  const StdoutCapture capture;
  TEST_VELDRUM_QAMX().test(sample);
  return capture.bytes();
}

struct LineCase {
  std::string_view sample;
  std::string_view line;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.sample));
}

class VerdictLine : public testing::TestWithParam<LineCase> {};

TEST_P(VerdictLine, QuotesTheSampleUnchangedAndEndsWithTheVerdict) {
  EXPECT_EQ(line_written_for(std::string(GetParam().sample)), GetParam().line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Samples, VerdictLine, testing::Values(
    LineCase{"", "is_way (\"\") = True\n"},
    LineCase{"s34x", "is_way (\"s34x\") = False\n"},
    LineCase{"S34e45w98", "is_way (\"S34e45w98\") = True\n"},
    // Nothing in the sample is escaped, and its length, not a NUL, decides
    // what is written.
    LineCase{"n1\"e2", "is_way (\"n1\"e2\") = False\n"},
    LineCase{"n1\ne2", "is_way (\"n1\ne2\") = False\n"},
    LineCase{"n1\0\xC9"sv, "is_way (\"n1\0\xC9\") = False\n"sv}));
// clang-format on

TEST(VerdictLineOfALongSample, IsWrittenWhole) {
  std::string way;
  for (int leg = 0; leg < 100000; ++leg) {
    way += "w98";
  }
  EXPECT_EQ(line_written_for(way), "is_way (\"" + way + "\") = True\n");
}

}  // namespace
