/*
 * Counts calls of the replaced operator new around two scans of long texts, to show that is_way
 * allocates nothing.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "test_veldrum_qamx.h"

// Every allocation of this test binary goes through here and is counted.
namespace {
std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would pass for exhausted memory.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

namespace {

TEST(IsWay, AllocatesNothingOnALongWayOrALongNonWay) {
  std::string way;
  // Stops at 95326 repeats of 11 characters, 1048586 in all.
  while (way.size() < (std::size_t{1} << 20)) {
    way += "S34e45w98n1";
  }
  std::string non_way = way;
  // Turns the final "n1" into "nx", so only the end decides.
  non_way.back() = 'x';

  const std::size_t before = allocations;
  const bool way_verdict = TEST_VELDRUM_QAMX::is_way(way);
  const bool non_way_verdict = TEST_VELDRUM_QAMX::is_way(non_way);
  EXPECT_EQ(allocations, before);

  EXPECT_TRUE(way_verdict);
  EXPECT_FALSE(non_way_verdict);
}

}  // namespace
