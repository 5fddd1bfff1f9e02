#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "counted_new.h"
#include "memory_file.h"
#include "nine_lines.h"
#include "run_program.h"

namespace counted_new {

void PrintTo(Failure kind, std::ostream* os) {
  *os << (kind == Failure::throws_bad_alloc ? "WhenTheFailureCanBeThrown"
                                            : "WhenNoExceptionCanBeMade");
}

}  // namespace counted_new

namespace {

// An exception that escapes the run ends it by std::terminate, as it would
// end the program, instead of going back into the test in the child.
[[noreturn]] void run_as_the_program() noexcept { std::exit(run_program()); }

struct Outcome {
  std::optional<int> exit_status;  // none: ended by a signal
  std::string written;
};

// Runs the whole program in a child process whose memory runs out at the
// allocation numbered `failing`, with standard input at its end and
// standard output and error in one file, so that what they hold, and in
// which order, shows.
Outcome run_failing_at(std::size_t failing, counted_new::Failure failure) {
  const MemoryFile written;
  std::fflush(nullptr);  // or the child would write out this process's buffers too
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    dup2(written.fd(), STDOUT_FILENO);
    dup2(written.fd(), STDERR_FILENO);
    counted_new::allocations = 0;
    counted_new::failing_allocation = failing;
    counted_new::failure = failure;
    run_as_the_program();
  }
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return {WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt,
          written.contents()};
}

class MemoryExhaustion : public testing::TestWithParam<counted_new::Failure> {};

TEST_P(MemoryExhaustion, EndsTheRunWithOneReportAfterTheWholeLinesWhereverItStrikes) {
  constexpr std::string_view report = "way_check: memory exhausted\n";
  constexpr std::size_t beyond_any_run = 1000;
  // From the run's first allocation on, until one that the run never reaches.
  std::size_t failing = 1;
  for (; failing < beyond_any_run; ++failing) {
    SCOPED_TRACE("allocation " + std::to_string(failing) + " failing");
    const Outcome run = run_failing_at(failing, GetParam());
    ASSERT_TRUE(run.exit_status) << "ended by a signal: " << run.written;
    if (run.exit_status == EXIT_SUCCESS) {
      EXPECT_EQ(run.written, nine_lines);
      break;
    }
    EXPECT_EQ(run.exit_status, EXIT_FAILURE);
    ASSERT_TRUE(run.written.ends_with(report)) << run.written;
    const std::string_view lines =
        std::string_view(run.written).substr(0, run.written.size() - report.size());
    EXPECT_TRUE(nine_lines.starts_with(lines) && (lines.empty() || lines.ends_with('\n'))) << lines;
  }
  EXPECT_GT(failing, 1U) << "the run allocates nothing, so no failure was tried";
  EXPECT_LT(failing, beyond_any_run) << "the run never got past its allocations";
}

INSTANTIATE_TEST_SUITE_P(Allocations, MemoryExhaustion,
                         testing::Values(counted_new::Failure::throws_bad_alloc,
                                         counted_new::Failure::terminates),
                         [](const testing::TestParamInfo<counted_new::Failure>& param) {
                           return testing::PrintToString(param.param);
                         });

}  // namespace
