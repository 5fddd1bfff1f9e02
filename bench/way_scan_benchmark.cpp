#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "test_veldrum_qamx.h"

namespace {

// A way of exactly `length` characters made of random legs: equal legs
// would let the branch predictor learn the text and flatter the scan.
std::string random_way(std::size_t length) {
  constexpr std::string_view letters = "NnEeSsWw";
  constexpr std::string_view digits = "0123456789";
  constexpr std::mt19937::result_type seed = 20261221;
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
  std::uniform_int_distribution<std::size_t> digit(0, digits.size() - 1);
  std::bernoulli_distribution two_digits;  // even odds

  std::string way;
  way.reserve(length);
  while (way.size() < length) {
    const std::size_t left = length - way.size();
    // A single character left over could not be a leg.
    const std::size_t leg = left == 3 || (left > 4 && two_digits(random)) ? 3 : 2;
    way += letters[letter(random)];
    for (std::size_t i = 1; i < leg; ++i) {
      way += digits[digit(random)];
    }
  }
  return way;
}

void scan(benchmark::State& state, bool way) {
  const auto length = static_cast<std::size_t>(state.range(0));
  std::string text = random_way(length);
  if (!way) {
    text.back() = 'x';
  }
  if (TEST_VELDRUM_QAMX::is_way(text) != way) {
    state.SkipWithError("the text does not have the verdict it was made for");
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(TEST_VELDRUM_QAMX::is_way(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

constexpr std::int64_t shortest = 16;
constexpr std::int64_t longest = std::int64_t{64} << 20;

BENCHMARK_CAPTURE(scan, way, true)->RangeMultiplier(2)->Range(shortest, longest);
BENCHMARK_CAPTURE(scan, fails_at_last_character, false)
    ->RangeMultiplier(2)
    ->Range(shortest, longest);

}  // namespace
