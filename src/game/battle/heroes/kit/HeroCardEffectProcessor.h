#pragma once
// What the twelve card-effect appliers share: the target tests and the steps of an application,
// and the argument forms of their tables. A hero's applier names its hero class, its accepted
// codes and its rows; it holds no state.
//
// ProcessCardEffect: an absent target or one of another class gives false (OnWrongTarget may log
// it); then CanApplyEffect must hold (target present and not destroyed, alive, of the class, code
// accepted); then the hero's row carries the code out (ApplyEffect). A code without a row gives
// false, as does a row that would change nothing on the hero, so such a card is never announced
// as applied. The applier never checks or clamps the card's number; the hero's setters keep
// their own floors and caps.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "game/battle/cards/CardEffectData.h"
#include "game/battle/heroes/kit/ICardEffectProcessor.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/core/util/RLog.h"

namespace game {

namespace cardargs {

// The number read as a percentage: 20 gives 0.2.
inline float Percent(float v) { return v / 100.0f; }
// A multiplier of the percentage: 20 gives 1.2.
inline float OnePlusPercent(float v) { return 1.0f + v / 100.0f; }
// Cut toward zero (2.9 gives 2, -2.9 gives -2); numbers beyond the 32-bit range stop at its ends.
inline int32_t Trunc(float v) {
  if (std::isnan(v)) return 0;
  const double limited = std::clamp(static_cast<double>(v), static_cast<double>(std::numeric_limits<int32_t>::min()),
                                    static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(limited);
}
// To the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
inline int32_t Round(float v) { return Trunc(static_cast<float>(std::nearbyint(v))); }

}  // namespace cardargs

template <class Hero>
class HeroCardEffectProcessor : public ICardEffectProcessor {
 public:
  bool ProcessCardEffect(const CardEffectData& effectData, UnitController* targetUnit) override {
    Hero* hero = dynamic_cast<Hero*>(targetUnit);
    if (hero == nullptr) {
      OnWrongTarget(targetUnit);
      return false;
    }
    if (!CanApplyEffect(effectData, targetUnit)) return false;
    return ApplyEffect(effectData, *hero);
  }

  bool CanApplyEffect(const CardEffectData& effectData, UnitController* targetUnit) const override {
    if (targetUnit == nullptr || targetUnit->IsDestroyed() || targetUnit->gameObject() == nullptr ||
        targetUnit->gameObject()->IsDestroyed()) {
      return false;
    }
    return targetUnit->IsAlive() && dynamic_cast<Hero*>(targetUnit) != nullptr && SupportsEffect(effectData.effectType);
  }

 protected:
  static int32_t Code(ECardEffectType effectType) { return static_cast<int32_t>(effectType); }
  static bool InRange(ECardEffectType effectType, int32_t first, int32_t last) {
    return Code(effectType) >= first && Code(effectType) <= last;
  }
  // A common code (0-6) that the shared step dispatches.
  static bool IsSharedCommonCode(ECardEffectType effectType) { return InRange(effectType, 0, 6); }

  // The error line of a wrong target: the text, then the target's class name (nothing without one).
  static void LogWrongTarget(const std::string& text, UnitController* targetUnit) {
    RLog::LogError(text + (targetUnit != nullptr ? engine::ShortTypeName(typeid(*targetUnit)) : std::string()));
  }

  // Carries out the code's row on the hero; false for a code without a row.
  virtual bool ApplyEffect(const CardEffectData& effectData, Hero& hero) = 0;
  // An absent target (null) or one of another class.
  virtual void OnWrongTarget(UnitController* targetUnit) { (void)targetUnit; }
};

}  // namespace game
