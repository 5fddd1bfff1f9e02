/*
 * Runs the built program as a child process and checks what a shell would see: its output, its
 * exit status and how much input it takes. Small owners of descriptors, pipes and a
 * pseudo-terminal supply the standard streams, start() spawns the program on them, and a waiting
 * function reaps it. Which ends the test still holds matters: a pipe ends for its reader once no
 * process has its write end open.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "memory_file.h"
#include "nine_lines.h"

namespace {

using namespace std::chrono_literals;

// Stands for a standard stream that the program starts without.
constexpr int closed = -1;

// Owns one file descriptor. Copying is deleted because two owners would close the same number
// twice, perhaps after it had gone to another file.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  [[nodiscard]] int get() const { return fd_; }
  // Marking the descriptor closed makes a second call, or the destructor after an early reset, do
  // nothing.
  void reset() {
    if (fd_ >= 0) {
      close(fd_);
    }
    fd_ = closed;
  }

 private:
  int fd_;
};

// One pipe2 call yields both ends, so the public constructor passes its result to the private one,
// which gives each end an owner.
class Pipe {
 public:
  Pipe() : Pipe(new_pipe()) {}

  Descriptor read_end;
  Descriptor write_end;

 private:
  explicit Pipe(std::array<int, 2> ends) : read_end(ends[0]), write_end(ends[1]) {}
  static std::array<int, 2> new_pipe() {
    std::array<int, 2> ends{closed, closed};
    EXPECT_EQ(pipe2(ends.data(), O_CLOEXEC), 0);
    return ends;
  }
};

// Starts the program with the given descriptors as its standard input,
// output and error; the descriptors of the test itself are all close-on-exec.
pid_t start(std::array<int, 3> streams, std::vector<std::string> args = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int target = 0; target < 3; ++target) {
    const int source = streams.at(static_cast<std::size_t>(target));
    if (source == closed) {
      posix_spawn_file_actions_addclose(&actions, target);
    } else {
      // The duplicate does not inherit close-on-exec, so the stream stays open in the program even
      // where its source is closed at the exec.
      posix_spawn_file_actions_adddup2(&actions, source, target);
    }
  }
  // The test runner may ignore SIGPIPE; the program must meet the default.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::string path = WAY_CHECK_PATH;
  // argv holds pointers into path and args, so neither may change before posix_spawn returns. The
  // list must end with a null pointer.
  std::vector<char*> argv{path.data()};
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

int wait_for(pid_t pid) {
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return status;
}

int exit_status_of(pid_t pid) {
  const int status = wait_for(pid);
  EXPECT_TRUE(WIFEXITED(status)) << "wait status " << status;
  return WEXITSTATUS(status);
}

// True once the process waits in a read of its standard input.
bool waits_for_input(pid_t pid) {
  // The kernel's syscall file gives the call number, then the arguments in hexadecimal, so this
  // matches a read of descriptor 0. On x86-64, where read is number 0, it is "0 0x0 ".
  const std::string waiting_read = std::to_string(SYS_read) + " 0x0 ";
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    std::string line;
    std::getline(syscall, line);
    if (line.starts_with(waiting_read)) {
      return true;
    }
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// The zero timeout makes poll answer at once. A hang-up counts as well as data.
bool has_data(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, 0) > 0;
}

// A pipe ends once its last write end is closed, so a caller must first close its own copy or this
// blocks. A read error ends the loop too.
std::string read_until_end(int fd) {
  std::string all;
  std::array<char, 4096> chunk{};
  ssize_t n = 0;
  while ((n = read(fd, chunk.data(), chunk.size())) > 0) {
    all.append(chunk.data(), static_cast<std::size_t>(n));
  }
  return all;
}

// What a terminal shows within ten seconds, until it has shown `expected`.
std::string read_shown(int terminal, std::string_view expected) {
  std::string shown;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // Counts characters without comparing them: wrong text of the right length also ends the wait,
  // and the caller's comparison then shows it.
  while (shown.size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{terminal, POLLIN, 0};
    std::array<char, 512> chunk{};
    ssize_t n = 0;
    if (poll(&ready, 1, 100) > 0 && (n = read(terminal, chunk.data(), chunk.size())) > 0) {
      shown.append(chunk.data(), static_cast<std::size_t>(n));
    }
  }
  return shown;
}

struct Outcome {
  int exit_status;
  std::string written;
};

// Runs the program to its end with standard error in a file, and standard
// output too unless another is given, so that what they hold, and in which
// order, shows.
Outcome run_to_end(int input, std::optional<int> output = std::nullopt,
                   std::vector<std::string> args = {}) {
  // Both streams become duplicates of one descriptor and so share its file offset: a report on
  // standard error lands behind the output and does not overwrite it.
  const MemoryFile written;
  const int status =
      exit_status_of(start({input, output.value_or(written.fd()), written.fd()}, std::move(args)));
  return {status, written.contents()};
}

class ProgramInput : public testing::TestWithParam<std::string_view> {};

// The test keeps the read end of the pipe open, so that it can read what the program left:
// "abc\ndef\n" must leave "bc\ndef\n".
TEST_P(ProgramInput, WritesTheNineLinesAndTakesOnlyTheFirstCharacter) {
  const std::string_view given = GetParam();
  Pipe input;
  ASSERT_EQ(write(input.write_end.get(), given.data(), given.size()),
            static_cast<ssize_t>(given.size()));
  // Without this close the program would wait for ever on the empty input, and read_until_end
  // below on the others.
  input.write_end.reset();

  const Outcome run = run_to_end(input.read_end.get());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.written, nine_lines);
  // The rest of the input stays for whoever reads it next.
  EXPECT_EQ(read_until_end(input.read_end.get()), given.substr(given.empty() ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(Inputs, ProgramInput, testing::Values("", "\n", "x", "abc\ndef\n"));

TEST(Program, EndsNormallyAtTheEndOfDevNull) {
  const Descriptor input(open("/dev/null", O_RDONLY | O_CLOEXEC));
  const Outcome run = run_to_end(input.get());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.written, nine_lines);
}

TEST(Program, IgnoresItsArguments) {
  const MemoryFile input("\n");
  const Outcome run = run_to_end(input.fd(), std::nullopt, {"--help", "-x", "n1"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.written, nine_lines);
}

// A standard stream that a failure case gives the program.
enum class Stream { left_closed, directory, dev_null, dev_full };

// left_closed leaves the switch and yields a Descriptor that holds no file, whose number tells
// start() to close the stream.
Descriptor opened(Stream stream) {
  switch (stream) {
    case Stream::directory:
      return Descriptor(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    case Stream::dev_null:
      return Descriptor(open("/dev/null", O_RDONLY | O_CLOEXEC));
    case Stream::dev_full:
      return Descriptor(open("/dev/full", O_WRONLY | O_CLOEXEC));
    case Stream::left_closed:
      break;
  }
  return Descriptor(closed);
}

struct StreamFailure {
  const char* name;
  Stream input;
  std::optional<Stream> output;  // none: the file of standard error
  std::string written;           // what that file holds at the end
};

void PrintTo(const StreamFailure& failure, std::ostream* os) { *os << failure.name; }

class ProgramFailure : public testing::TestWithParam<StreamFailure> {};

TEST_P(ProgramFailure, ReportsTheCauseAfterTheLinesWrittenAndExitsWithOne) {
  const StreamFailure& failure = GetParam();
  const Descriptor input = opened(failure.input);
  const Descriptor output = opened(failure.output.value_or(Stream::left_closed));
  // Two absences differ here: no output sends standard output to the file of standard error, while
  // a closed Descriptor passes on -1 and starts the program without that stream.
  const Outcome run =
      run_to_end(input.get(), failure.output ? std::optional(output.get()) : std::nullopt);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.written, failure.written);
}

// An input failure strikes after the nine lines are written, so they stand before the report. When
// the output fails, the file holds the report alone.
INSTANTIATE_TEST_SUITE_P(
    Streams, ProgramFailure,
    testing::Values(
        StreamFailure{"StdinClosed", Stream::left_closed, std::nullopt,
                      std::string(nine_lines) + "way_check: read error: Bad file descriptor\n"},
        StreamFailure{"StdinADirectory", Stream::directory, std::nullopt,
                      std::string(nine_lines) + "way_check: read error: Is a directory\n"},
        StreamFailure{"StdoutFull", Stream::dev_null, Stream::dev_full,
                      "way_check: write error: No space left on device\n"},
        StreamFailure{"StdoutClosed", Stream::dev_null, Stream::left_closed,
                      "way_check: write error: Bad file descriptor\n"}),
    [](const testing::TestParamInfo<StreamFailure>& param) {
      return std::string(param.param.name);
    });

TEST(Program, HoldsItsOutputToAPipeUntilItEnds) {
  Pipe input;
  Pipe output;
  const MemoryFile err;
  const pid_t pid = start({input.read_end.get(), output.write_end.get(), err.fd()});
  output.write_end.reset();

  // Once the program waits for its character it has written its lines, so an empty pipe at this
  // point shows that they still sit in its buffer.
  ASSERT_TRUE(waits_for_input(pid));
  EXPECT_FALSE(has_data(output.read_end.get()));
  EXPECT_EQ(write(input.write_end.get(), "x", 1), 1);
  input.write_end.reset();

  EXPECT_EQ(read_until_end(output.read_end.get()), nine_lines);
  EXPECT_EQ(exit_status_of(pid), 0);
  EXPECT_EQ(err.contents(), "");
}

TEST(Program, DiesOfSigpipeWhenNobodyReadsItsOutput) {
  const Descriptor input(open("/dev/null", O_RDONLY | O_CLOEXEC));
  Pipe output;
  // Closed before the start, so the program's first write to the pipe finds no reader. wait_for is
  // used because death by a signal is the expected end.
  output.read_end.reset();
  const MemoryFile err;
  const int status = wait_for(start({input.get(), output.write_end.get(), err.fd()}));
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "wait status " << status;
  EXPECT_EQ(err.contents(), "");
}

// A pseudo-terminal: the test types and reads the screen on one side, the
// program has the other as its standard streams.
class Terminal {
 public:
  Terminal()
      : screen_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)), device_(open_device(screen_.get())) {}

  [[nodiscard]] int device() const { return device_.get(); }

  void type(std::string_view keys) const {
    EXPECT_EQ(write(screen_.get(), keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  [[nodiscard]] std::string shown(std::string_view expected) const {
    return read_shown(screen_.get(), expected);
  }

  // Lines typed but not taken: what the shell would read next.
  [[nodiscard]] std::string left_for_the_shell() const {
    std::string left;
    std::array<char, 4096> line{};
    ssize_t n = 0;
    // has_data comes first because a read would block while no line is complete. One read hands
    // over at most one line, so the loop goes on to gather several.
    while (has_data(device_.get()) && (n = read(device_.get(), line.data(), line.size())) > 0) {
      left.append(line.data(), static_cast<std::size_t>(n));
    }
    return left;
  }

 private:
  // The device side can be opened only after grantpt and unlockpt. O_NOCTTY keeps it from becoming
  // the controlling terminal of the test.
  static int open_device(int screen) {
    EXPECT_EQ(grantpt(screen), 0);
    EXPECT_EQ(unlockpt(screen), 0);
    return open(ptsname(screen), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }

  // Must stay declared before device_: members are initialised in this order, and open_device
  // needs the screen's descriptor.
  Descriptor screen_;
  Descriptor device_;
};

// The exit status, or none if the process has not ended within ten seconds;
// it is killed then.
std::optional<int> exit_status_within_ten_seconds(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(WIFEXITED(status)) << "wait status " << status;
  return WEXITSTATUS(status);
}

struct TerminalAnswer {
  const char* name;
  std::string typed;
};

void PrintTo(const TerminalAnswer& answer, std::ostream* os) { *os << answer.name; }

class ProgramOnATerminal : public testing::TestWithParam<TerminalAnswer> {};

TEST_P(ProgramOnATerminal, ShowsTheLinesWaitsAndTakesTheWholeLineThatEndsTheWait) {
  const Terminal terminal;
  const MemoryFile err;
  const pid_t pid = start({terminal.device(), terminal.device(), err.fd()});

  // The terminal ends each line with a carriage return and a line feed.
  std::string expected;
  // Each of the nine line feeds becomes two characters, so the 211 characters of nine_lines make
  // 220 on the screen.
  for (const char c : nine_lines) {
    expected += c == '\n' ? "\r\n" : std::string(1, c);
  }
  // Read before typing, because the terminal echoes typed keys to the same screen.
  EXPECT_EQ(terminal.shown(expected), expected);
  ASSERT_TRUE(waits_for_input(pid));

  terminal.type(GetParam().typed);
  EXPECT_EQ(exit_status_within_ten_seconds(pid), 0);
  EXPECT_EQ(err.contents(), "");
  EXPECT_EQ(terminal.left_for_the_shell(), "");
}

// LongLine is 3,001 characters with its line feed and still fits in the one read of up to 4,096
// that the program makes.
INSTANTIATE_TEST_SUITE_P(Lines, ProgramOnATerminal,
                         testing::Values(TerminalAnswer{"EmptyLine", "\n"},
                                         TerminalAnswer{"ShortLine", "abc\n"},
                                         // Ctrl-D ends a line without a line feed.
                                         TerminalAnswer{"LineEndedByEndOfFile", "xyz\x04"},
                                         TerminalAnswer{"LongLine", std::string(3000, 'w') + "\n"}),
                         [](const testing::TestParamInfo<TerminalAnswer>& param) {
                           return std::string(param.param.name);
                         });

TEST(Program, LeavesALineTypedAheadOnATerminalForTheShell) {
  const Terminal terminal;
  // Typed before the start, so the program's first read finds two lines waiting. A terminal read
  // returns at most one line, so "abc" goes and "def" stays.
  terminal.type("abc\ndef\n");
  const MemoryFile err;
  EXPECT_EQ(exit_status_within_ten_seconds(start({terminal.device(), terminal.device(), err.fd()})),
            0);
  EXPECT_EQ(err.contents(), "");
  EXPECT_EQ(terminal.left_for_the_shell(), "def\n");
}

TEST(Program, TakesWhatHasArrivedFromATerminalInRawModeWithoutWaitingForMore) {
  const Terminal terminal;
  termios raw{};
  ASSERT_EQ(tcgetattr(terminal.device(), &raw), 0);
  cfmakeraw(&raw);
  // Set before the start, so that the program meets raw mode. A read then returns as soon as a
  // byte has come, so "x" ends the wait without a line feed and without filling the buffer.
  ASSERT_EQ(tcsetattr(terminal.device(), TCSANOW, &raw), 0);
  const MemoryFile err;
  const pid_t pid = start({terminal.device(), terminal.device(), err.fd()});
  ASSERT_TRUE(waits_for_input(pid));

  terminal.type("x");
  EXPECT_EQ(exit_status_within_ten_seconds(pid), 0);
  EXPECT_EQ(err.contents(), "");
}

}  // namespace
