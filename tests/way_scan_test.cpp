#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <string_view>

#include "test_veldrum_qamx.h"

namespace {

using namespace std::string_view_literals;

struct WayCase {
  std::string_view text;
  bool is_way;
};

void PrintTo(const WayCase& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.text));
}

class IsWay : public testing::TestWithParam<WayCase> {};

TEST_P(IsWay, AnswersWhetherTheWholeTextIsLegs) {
  EXPECT_EQ(TEST_VELDRUM_QAMX::is_way(GetParam().text), GetParam().is_way);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(BuiltInSamples, IsWay, testing::Values(
    WayCase{"", true},
    WayCase{"x", false},
    WayCase{"nx", false},
    WayCase{"n1", true},
    WayCase{"N23", true},
    WayCase{"s34x", false},
    WayCase{"S34e45", true},
    WayCase{"S34e45wz4", false},
    WayCase{"S34e45w98", true}));

INSTANTIATE_TEST_SUITE_P(EdgeTexts, IsWay, testing::Values(
    WayCase{"n", false},             // a lone letter
    WayCase{"1", false},             // a lone digit
    WayCase{"1n", false},            // a digit first
    WayCase{"E5", true},             // a capital letter
    WayCase{"W99S1", true},          // two digits, then one
    WayCase{"n1e2", true},           // one-digit legs
    WayCase{"n0w00", true},          // digits are never read for their value
    WayCase{"f1", false},            // a letter that is no direction
    WayCase{"n123", false},          // a third digit at the end
    WayCase{"n1234", false},         // a third digit inside
    WayCase{"n1e", false},           // a trailing letter
    WayCase{"n1se2", false},         // a leg without digits
    WayCase{"n1 e2", false},         // a space between legs
    WayCase{"\xC9" "1", false},      // code 201 keeps its case
    WayCase{"n\xB9", false},         // code 185 is no digit
    WayCase{"n1\0"sv, false},        // code 0 counts: it ends nothing
    WayCase{"\0n1"sv, false},
    WayCase{"n1\0e2"sv, false}));
// clang-format on

TEST(IsDirection, AcceptsExactlyNESWInEitherCaseAmongAll256Codes) {
  constexpr std::string_view directions = "EeNnSsWw";
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    EXPECT_EQ(TEST_VELDRUM_QAMX::is_direction(c), directions.find(c) != std::string_view::npos)
        << "code " << code;
  }
}

// Random texts, mostly letters and digits so that many of them are ways,
// checked against an independent statement of the notation.
TEST(IsWay, AgreesWithARegularExpressionOnRandomTexts) {
  const std::regex way("(?:[EeNnSsWw][0-9]{1,2})*");
  constexpr std::array<std::string_view, 3> kinds{"EeNnSsWw", "0123456789",
                                                  "xZf \0\x80\xB9\xC9\xFF"sv};
  std::mt19937 random(20261221);
  std::discrete_distribution<std::size_t> kind({4, 5, 1});
  std::uniform_int_distribution<std::size_t> length(0, 12);

  int ways = 0;
  int others = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text(length(random), '\0');
    for (char& c : text) {
      const std::string_view pool = kinds.at(kind(random));
      c = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
    }
    const bool expected = std::regex_match(text, way);
    ASSERT_EQ(TEST_VELDRUM_QAMX::is_way(text), expected) << testing::PrintToString(text);
    ++(expected ? ways : others);
  }
  // Both verdicts must be well exercised for the agreement to mean much.
  EXPECT_GT(ways, 1000);
  EXPECT_GT(others, 1000);
}

}  // namespace
