#pragma once
// The twelve hero units' data assets as the damage formulas read them: the fixed path of each
// unit's asset, its primary damage parameter, and the facts taken from it (main damage stat,
// splash damage, race, name, critical pair). Assets load through the resource manager, which
// caches them by path.

#include <array>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

class ResourceManager;

struct UnitAssetFacts {
  float mainDamage = 0.0f;    // the stat the unit's hit scales with (its primary parameter)
  float splashDamage = 0.0f;  // 0 for units without one
  EUnitRaceType race = EUnitRaceType::None;
  std::string unitName;
  float critPercentage = 0.0f;
  float critDamage = 1.0f;
};

struct UnitDataAssets {
  static constexpr const char* DAMAGE = "damage";
  static constexpr const char* SPLASH_DAMAGE = "splashDamage";

  // The asset path of the unit type, or nullptr (the Vordan, values outside the table).
  static const char* PathOf(EUnitType unitType);
  // "splashDamage" for the Archon, DrFrost, Vessel, Thor and AirMan; "damage" for every other value.
  static const char* PrimaryDamageParameter(EUnitType unitType);
  // The units with an asset, in the order the attack multipliers load.
  static const std::array<EUnitType, 12>& LoadOrder();

  // The facts of the unit's asset: loaded at once (cached by path), or nothing when the unit has
  // no asset or it is missing.
  static std::optional<UnitAssetFacts> Load(ResourceManager& resources, EUnitType unitType);
  static engine::Task<std::optional<UnitAssetFacts>> LoadAsync(ResourceManager& resources, EUnitType unitType);
};

}  // namespace game
