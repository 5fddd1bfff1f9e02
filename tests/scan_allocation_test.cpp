/*
 * Checks that is_way takes no heap memory on texts of about a million characters, by comparing
 * allocation counts.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "counted_new.h"
#include "test_veldrum_qamx.h"

namespace {

TEST(IsWay, AllocatesNothingOnALongWayOrALongNonWay) {
  std::string way;
  while (way.size() < (std::size_t{1} << 20)) {
    way += "S34e45w98n1";
  }
  std::string non_way = way;
  non_way.back() = 'x';

  // The expectations could allocate, so the verdicts are checked after the count.
  const std::size_t before = counted_new::allocations;
  const bool way_verdict = TEST_VELDRUM_QAMX::is_way(way);
  const bool non_way_verdict = TEST_VELDRUM_QAMX::is_way(non_way);
  EXPECT_EQ(counted_new::allocations, before);

  EXPECT_TRUE(way_verdict);
  EXPECT_FALSE(non_way_verdict);
}

}  // namespace
