#pragma once

#include <string_view>

// The standard streams as the program uses them; every failure is thrown
// as std::system_error, whose what() reads "write error: <reason>" or
// "read error: <reason>".
namespace standard_streams {

void write_out(std::string_view text);
void end_line();

// Takes one character from standard input, and from a terminal the rest of
// its line; the end of input is no failure.
void wait_for_character();

// Buffered output to a file or a pipe fails only when it is written out,
// here at the latest.
void flush_out();

}  // namespace standard_streams
