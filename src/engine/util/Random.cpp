/*
 * Produces a repeatable stream of 32-bit words from four words of state and derives floats and
 * bounded integers from it. Each draw goes through NextUInt, which advances the state, so the
 * number of earlier draws decides what a later one returns.
 */
#include "engine/util/Random.h"

#include <chrono>
#include <random>

namespace engine {

void Random::InitState(int32_t seed) {
  // Each word follows from the previous one with the Knuth multiplier, so no seed gives the
  // all-zero state xorshift cannot leave.
  _state.s0 = static_cast<uint32_t>(seed);
  _state.s1 = _state.s0 * 1812433253u + 1u;
  _state.s2 = _state.s1 * 1812433253u + 1u;
  _state.s3 = _state.s2 * 1812433253u + 1u;
}

void Random::SetState(const State& state) {
  _state = state;
  // From all zeros NextUInt would return zero forever, so the state of seed 0, whose second word
  // is 1, takes its place.
  if (_state.s0 == 0 && _state.s1 == 0 && _state.s2 == 0 && _state.s3 == 0) InitState(0);
}

uint32_t Random::NextUInt() {
  uint32_t t = _state.s0 ^ (_state.s0 << 11);
  _state.s0 = _state.s1;
  _state.s1 = _state.s2;
  _state.s2 = _state.s3;
  _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ t ^ (t >> 8);
  return _state.s3;
}

float Random::Value() {
  // The low 23 bits are divided by their largest value, so 0 and exactly 1 can both come out.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

uint32_t Random::Below(uint32_t bound) {
  // Multiply-and-shift with rejection of the short last interval: exactly uniform.
  uint64_t product = uint64_t{NextUInt()} * bound;
  auto low = static_cast<uint32_t>(product);
  if (low < bound) {
    // This is 2^32 mod bound: for bound 10 it is 6, so low words 0 to 5 are drawn again.
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = uint64_t{NextUInt()} * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  if (minInclusive < maxExclusive) {
    // The difference is taken in 64 bits because the full int32 span does not fit int32_t.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + Below(span));
  }
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(minInclusive) - maxExclusive);
  // Range(5, 2) has span 3 and gives 5, 4 or 3.
  return static_cast<int32_t>(static_cast<int64_t>(minInclusive) - Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = Value();
  if (t >= 1.0f) return maxInclusive;
  return minInclusive + (maxInclusive - minInclusive) * t;
}

Random& Random::Shared() {
  static Random shared([] {
    std::random_device device;
    const auto now = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<int32_t>(device() ^ now);
  }());
  return shared;
}

}  // namespace engine
