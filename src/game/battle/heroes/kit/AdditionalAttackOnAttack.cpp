/*
 * Runs a hero's bonus attacks as a coroutine that rolls, waits and attacks effect by effect.
 * TryTrigger only wraps its callback to report success, so both entry points share the loop in
 * TryTriggerOnTargets. The depth counter is raised just while the callback runs, not during waits,
 * so a nested call is refused while a later ordinary attack can start its own overlapping run.
 */
#include "game/battle/heroes/kit/AdditionalAttackOnAttack.h"

#include <algorithm>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game {

float AdditionalAttackOnAttack::ExpectedExtraAttacks(EUnitType unitType) {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return 0.0f;
  float expected = 0.0f;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(unitType)) {
    if (effect.effectType != EChipEffectType::AdditionalAttackOnAttack) continue;
    const int32_t count = engine::SaturateFloatToInt32(effect.subEffectValue);
    if (count < 1) continue;
    // Clamped because a roll passes at most once, however high the percent. An effect of 50 % with
    // sub-value 2.9 adds 0.5 * 2 = 1.0.
    expected += std::clamp(effect.effectValue / 100.0f, 0.0f, 1.0f) * static_cast<float>(count);
  }
  return expected;
}

engine::Task<> AdditionalAttackOnAttack::TryTrigger(UnitController& hero, EUnitType unitType,
                                                    const AdditionalAttackPolicy& policy, std::function<void()> attack,
                                                    bool mayRoll) {
  std::function<bool()> always = [attack = std::move(attack)] {
    attack();
    return true;
  };
  return TryTriggerOnTargets(hero, unitType, policy, std::move(always), mayRoll);
}

engine::Task<> AdditionalAttackOnAttack::TryTriggerOnTargets(UnitController& hero, EUnitType unitType,
                                                             const AdditionalAttackPolicy& policy,
                                                             std::function<bool()> attack, bool mayRoll) {
  if (!mayRoll || IsStartingExtraAttack()) co_return;
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) co_return;
  const std::vector<AppliedChipEffect> effects = chips->GetAppliedEffects(unitType);
  // The effects, policy and callback are held in the coroutine's own frame, since the caller's
  // policy or the applied effects may be gone or changed when a wait ends.
  const AdditionalAttackPolicy ownPolicy = policy;
  const std::function<bool()> ownAttack = std::move(attack);
  engine::Ref<UnitController> self(&hero);
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(&hero);
  // The token covers a destroyed hero; a hero that died but still exists is caught only by this
  // check.
  auto gone = [&self] { return !self || !self->IsAlive(); };
  // Cancellation alone is swallowed below; an exception from the attack callback still leaves the
  // coroutine.
  try {
    for (const AppliedChipEffect& effect : effects) {
      if (effect.effectType != EChipEffectType::AdditionalAttackOnAttack) continue;
      const int32_t count = engine::SaturateFloatToInt32(effect.subEffectValue);
      // The comparison is strict, so a draw equal to the value passes and 100 % cannot fail.
      if (UnitController::BattleRandom().Range(0.0f, 100.0f) > effect.effectValue) continue;
      co_await engine::Delay(ownPolicy.firstWaitMs, engine::DelayType::Scaled, token);
      if (gone()) co_return;
      for (int32_t i = 0; i < count; ++i) {
        ++_startingDepth;
        ++_extraAttackCount;
        bool attacked = false;
        try {
          attacked = ownAttack();
        } catch (...) {
          // Without this decrement a throwing callback would leave the depth above zero, and every
          // later run would be refused.
          --_startingDepth;
          throw;
        }
        --_startingDepth;
        if (!attacked) continue;
        // Leaves this effect only; the next one then rolls at once. With count 3 and the default
        // policy, attacks start 500, 800 and 1100 ms after the roll.
        if (i + 1 == count && !ownPolicy.gapAfterLast) break;
        co_await engine::Delay(ownPolicy.gapMs(), engine::DelayType::Scaled, token);
        if (gone()) co_return;
      }
    }
  } catch (const engine::OperationCanceled&) {
  }
}

}  // namespace game
