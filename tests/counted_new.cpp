/*
 * Counts allocations and fails them from a chosen one on, running the new handler, if one is set,
 * before it throws or terminates.
 */
#include "counted_new.h"

#include <cstdlib>
#include <exception>
#include <new>

std::size_t counted_new::allocations = 0;
std::size_t counted_new::failing_allocation = 0;
counted_new::Failure counted_new::failure = counted_new::Failure::throws_bad_alloc;

void* operator new(std::size_t size) {
  ++counted_new::allocations;
  if (counted_new::failing_allocation != 0 &&
      counted_new::allocations >= counted_new::failing_allocation) {
    if (const std::new_handler handler = std::get_new_handler()) {
      handler();
    }
    if (counted_new::failure == counted_new::Failure::terminates) {
      std::terminate();
    }
    throw std::bad_alloc();
  }
  // malloc may return null for a size of 0, which would pass for exhaustion here.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
