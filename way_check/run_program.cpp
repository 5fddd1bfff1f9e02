#include "run_program.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <system_error>

#include "standard_streams.h"
#include "test_veldrum_qamx.h"

namespace {

// Takes nothing from the heap: standard error is unbuffered and the
// format plain, so it can report that memory has run out.
int report_failure(const char* cause) {
  std::fflush(stdout);  // the lines written so far stay written, ahead of the report
  std::fprintf(stderr, "way_check: %s\n", cause);
  return EXIT_FAILURE;
}

// Ends the run at the allocation that failed: a thrown std::bad_alloc
// needs memory of its own, and without it the runtime aborts.
[[noreturn]] void end_for_want_of_memory() { std::exit(report_failure("memory exhausted")); }

}  // namespace

int run_program() {
  std::set_new_handler(end_for_want_of_memory);
  try {
    TEST_VELDRUM_QAMX program;
    program.make();
    // Without this check a full disk or a closed descriptor would lose the
    // output silently and still exit with success.
    standard_streams::flush_out();
  } catch (const std::system_error& failure) {
    return report_failure(failure.what());
  }
  return EXIT_SUCCESS;
}
