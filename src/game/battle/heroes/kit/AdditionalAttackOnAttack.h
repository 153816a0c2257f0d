#pragma once
// The chip effect AdditionalAttackOnAttack (516), shared by the heroes: after an attack, each of
// the hero's applied effects of that type, in order, rolls once; it passes when its value (a
// percent) is at least a uniform draw in [0, 100], and then starts as many extra attacks as the
// integer part of its sub-value. The hero's policy gives the first wait, the gap between the extra
// attacks and, through the attack it hands over, the target rule. Waits are scaled game time;
// after every wait the run ends silently when the hero is gone or dead.
//
// Extra attacks never roll again: an attack started from inside the run (the attack callback, or
// an attack the hero marks with IsStartingExtraAttack and later reports with mayRoll false) does
// not start a new run, so a chance of 100 % never multiplies the attacks without end. A hero whose
// extra attacks do roll again asks ExpectedExtraAttacks first: only below one extra attack per
// attack does every chain of extra attacks come to an end.

#include <cstdint>
#include <functional>

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

class UnitController;

struct AdditionalAttackPolicy {
  int32_t firstWaitMs = 500;
  // The wait after an extra attack before the next (read when it is due).
  std::function<int32_t()> gapMs = [] { return 300; };
  // Whether the last extra attack of an effect is followed by its gap too.
  bool gapAfterLast = false;
};

class AdditionalAttackOnAttack {
 public:
  // Rolls the hero's effects after one of its attacks; nothing when `mayRoll` is false or the
  // call comes from inside an extra attack. `attack` performs one extra attack.
  engine::Task<> TryTrigger(UnitController& hero, EUnitType unitType, const AdditionalAttackPolicy& policy,
                            std::function<void()> attack, bool mayRoll = true);
  // The same, for a hero whose extra attack may find no target: `attack` answers whether it
  // attacked, and a slot that did not is passed over without its gap.
  engine::Task<> TryTriggerOnTargets(UnitController& hero, EUnitType unitType, const AdditionalAttackPolicy& policy,
                                     std::function<bool()> attack, bool mayRoll = true);
  // The extra attacks one attack of the hero starts on average: the sum over its effects of the
  // chance (clamped to [0, 1]) times the whole number of attacks.
  static float ExpectedExtraAttacks(EUnitType unitType);
  // True while an extra attack is being started (inside the attack callback).
  bool IsStartingExtraAttack() const { return _startingDepth > 0; }
  // The extra attacks started so far (for statistics and tests).
  int32_t ExtraAttackCount() const { return _extraAttackCount; }

 private:
  int32_t _startingDepth = 0;
  int32_t _extraAttackCount = 0;
};

}  // namespace game
