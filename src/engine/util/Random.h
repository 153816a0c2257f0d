#pragma once
// The engine's random source: xorshift128, seedable, with the ranges the game's code expects:
//
//   engine::Random& rng = engine::Random::Shared();   // the process-wide default source
//   rng.Range(0, 10)       -> 0..9   (int: max exclusive; Range(a, a) == a)
//   rng.Range(0.5f, 2.0f)  -> 0.5..2.0 inclusive
//   rng.Value()            -> 0..1 inclusive
//
// Code that draws numbers takes a `Random&` (defaulting to Shared()) so tests can inject their
// own seeded source; tests that go through Shared() reseed it with InitState and restore it
// with GetState/SetState. A given seed always yields the same sequence on every platform.

#include <cstdint>

namespace engine {

class Random {
 public:
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  explicit Random(int32_t seed = 0) { InitState(seed); }

  void InitState(int32_t seed);
  State GetState() const { return _state; }
  void SetState(const State& state);

  // Next raw 32-bit value.
  uint32_t NextUInt();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [minInclusive, maxExclusive). Equal bounds give the bound; when min > max the
  // bounds are swapped in meaning: the result lies in (max, min].
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Uniform in [min, max], both ends included (either order).
  float Range(float minInclusive, float maxInclusive);

  // The process-wide source, seeded from the system at start-up.
  static Random& Shared();

 private:
  uint32_t Below(uint32_t bound);  // uniform in [0, bound), bound > 0
  State _state;
};

}  // namespace engine
