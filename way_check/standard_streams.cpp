#include "standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace {

[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

void standard_streams::write_out(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
    fail("write error");
  }
}

void standard_streams::end_line() {
  if (std::fputc('\n', stdout) == EOF) {
    fail("write error");
  }
}

void standard_streams::wait_for_character() {
  // Unbuffered, so that the one character is all the input gives up and the
  // rest stays for whoever reads it next.
  std::setvbuf(stdin, nullptr, _IONBF, 0);
  if (std::getchar() == EOF && std::ferror(stdin) != 0) {
    fail("read error");
  }
}

void standard_streams::flush_out() {
  if (std::fflush(stdout) != 0) {
    fail("write error");
  }
}
