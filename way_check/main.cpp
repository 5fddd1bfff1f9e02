#include <cstdio>
#include <cstdlib>
#include <new>
#include <system_error>

#include "standard_streams.h"
#include "test_veldrum_qamx.h"

namespace {

int report_failure(const char* cause) {
  std::fflush(stdout);  // the lines written so far stay written, ahead of the report
  std::fprintf(stderr, "way_check: %s\n", cause);
  return EXIT_FAILURE;
}

}  // namespace

int main() {
  try {
    TEST_VELDRUM_QAMX program;
    program.make();
    // Without this check a full disk or a closed descriptor would lose the
    // output silently and still exit with success.
    standard_streams::flush_out();
  } catch (const std::system_error& failure) {
    return report_failure(failure.what());
  } catch (const std::bad_alloc&) {
    return report_failure("memory exhausted");
  }
  return EXIT_SUCCESS;
}
