#include "standard_streams.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <system_error>

namespace {

// What a terminal hands over in one read: a line of up to 4,095 characters
// and its end.
constexpr std::size_t longest_terminal_line = 4096;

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
  if (isatty(STDIN_FILENO) != 0) {
    // One read takes the whole line that ends the wait, so that nothing of
    // the answer is left for the shell to run. The buffer is ours because
    // stdio's own is sized to the device's block, smaller than a line, and
    // static because standard input holds it until the exit.
    static std::array<char, longest_terminal_line> line;
    std::setvbuf(stdin, line.data(), _IOFBF, line.size());
  } else {
    // Unbuffered, so that from a pipe or a file the one character is all
    // the input gives up and the rest stays for whoever reads it next.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
  }
  if (std::getchar() == EOF && std::ferror(stdin) != 0) {
    fail("read error");
  }
}

void standard_streams::flush_out() {
  if (std::fflush(stdout) != 0) {
    fail("write error");
  }
}
