#pragma once

#include <cstddef>

// Replaces the global operator new of the binary that links it: every
// allocation is counted, and from the one numbered failing_allocation on,
// memory has run out and every allocation fails.
namespace counted_new {

extern std::size_t allocations;
extern std::size_t failing_allocation;  // 0: none fails

// What a failing allocation does once the new handler, if any, returns.
enum class Failure {
  throws_bad_alloc,
  terminates,  // as the runtime does when not even the exception can be made
};
extern Failure failure;

}  // namespace counted_new
