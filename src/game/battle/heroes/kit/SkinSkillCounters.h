#pragma once
// The two skin-skill counters the heroes keep.
//
// EveryFourthCounter (MultiAttackEveryFourth): counts the hero's attacks; every fourth one fires
// the skill (its extra shots). HitThresholdCounter (SpecialAttackOnHit): counts hits toward a
// threshold; reaching it fires the skill, and what happens to the count then is the hero's carry
// rule: back to 0 (a hero counting one shell or hit at a time restarts there; one reporting
// several hits at once loses those beyond the threshold), or keep the hits beyond the threshold
// toward the next time (one report may then fire more than once).

#include <cstdint>

namespace game {

class EveryFourthCounter {
 public:
  static constexpr int32_t EVERY = 4;
  // Counts one attack; true on every fourth.
  bool CountAttack() {
    ++_count;
    if (_count < EVERY) return false;
    _count = 0;
    return true;
  }
  int32_t Count() const { return _count; }
  void Reset() { _count = 0; }

 private:
  int32_t _count = 0;
};

enum class EHitCarryRule : int32_t {
  ResetToZero,  // fires once per report that reaches the threshold; the count starts again at 0
  KeepExcess,   // fires once per whole threshold; the hits beyond count toward the next time
};

class HitThresholdCounter {
 public:
  HitThresholdCounter() = default;
  HitThresholdCounter(int32_t threshold, EHitCarryRule rule) : _threshold(threshold), _rule(rule) {}
  void Configure(int32_t threshold, EHitCarryRule rule) {
    _threshold = threshold;
    _rule = rule;
    _count = 0;
  }
  // Adds hits; the number of times the skill fires (KeepExcess may fire more than once).
  int32_t AddHits(int32_t hits) {
    if (_threshold <= 0 || hits <= 0) return 0;
    _count += hits;
    if (_count < _threshold) return 0;
    switch (_rule) {
      case EHitCarryRule::KeepExcess: {
        const int32_t fires = _count / _threshold;
        _count -= fires * _threshold;
        return fires;
      }
      case EHitCarryRule::ResetToZero:
        _count = 0;
        return 1;
    }
    return 0;
  }
  int32_t Count() const { return _count; }
  int32_t Threshold() const { return _threshold; }
  void Reset() { _count = 0; }

 private:
  int32_t _threshold = 0;
  EHitCarryRule _rule = EHitCarryRule::ResetToZero;
  int32_t _count = 0;
};

}  // namespace game
