/*
 * Answers a hero's request for an upgrade source: one bound in the installer wins, otherwise a
 * small adapter forwards to the upgrade manager. The adapters hold no manager pointer, so they can
 * be static while managers come and go. A caller gets null when neither a bound source nor the
 * manager exists.
 */
#include "game/battle/heroes/kit/HeroNeighbourServices.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"

namespace game {

namespace {

// Each read goes to the manager present at that moment (none is kept).
class HeroUpgradeManagerSource final : public IHeroUpgradeSource {
 public:
  int32_t CurrentRankID() const override {
    HeroUpgradeManager* hero = FindManagerQuietly<HeroUpgradeManager>();
    // Gives 0 when the manager has gone since the caller obtained this source.
    return hero != nullptr ? hero->CurrentRankID() : 0;
  }
  float GetParameterTotalBonus(EHeroUpgradeParameter parameter) const override {
    HeroUpgradeManager* hero = FindManagerQuietly<HeroUpgradeManager>();
    return hero != nullptr ? hero->GetParameterTotalBonus(parameter) : 0.0f;
  }
  float GetAuxiliaryProjectileDamageBonus() const override {
    HeroUpgradeManager* hero = FindManagerQuietly<HeroUpgradeManager>();
    return hero != nullptr ? hero->GetAuxiliaryProjectileDamageBonus() : 0.0f;
  }
};

class UnitUpgradeManagerSource final : public IUnitLevelSource {
 public:
  int32_t GetUnitLevel(EUnitType unitType) const override {
    UnitUpgradeManager* units = FindManagerQuietly<UnitUpgradeManager>();
    return units != nullptr ? units->GetUnitLevel(unitType) : 0;
  }
};

}  // namespace

template <>
IHeroUpgradeSource* HeroNeighbour<IHeroUpgradeSource>() {
  if (auto* bound = pellum::MainInstaller::TryResolve<IHeroUpgradeSource>()) return bound;
  // Lives until the program ends, so the returned pointer never dangles.
  static HeroUpgradeManagerSource source;
  // Null, rather than an adapter answering 0, lets callers tell a missing manager from a zero
  // rank.
  return FindManagerQuietly<HeroUpgradeManager>() != nullptr ? &source : nullptr;
}

template <>
IUnitLevelSource* HeroNeighbour<IUnitLevelSource>() {
  if (auto* bound = pellum::MainInstaller::TryResolve<IUnitLevelSource>()) return bound;
  static UnitUpgradeManagerSource source;
  return FindManagerQuietly<UnitUpgradeManager>() != nullptr ? &source : nullptr;
}

}  // namespace game
