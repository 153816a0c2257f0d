#pragma once
// The set-up steps the heroes share, each written once:
//  - CastHeroData: the hero's own data asset out of the spawner's record, or null with the hero's
//    error text logged ("TurretDataSO를 찾을 수 없습니다!").
//  - UpgradeParameter: a named number of the hero's upgrade row at its current level, read through
//    the row's own reader, which answers "0" for a name the row lacks, so such a row gives 0. A
//    missing row or level source, and a text that does not read as a number, answer none, and the
//    hero keeps its data asset's value.
//  - HordeContext / ApplyHordeBuffs: the horde dungeon's buffs apply only in a horde stage (mode
//    Horde, stage 4000-4999) with the buff system initialised; each hero lists its buffs as rows
//    of (buff id, effect type, rule, target).
//  - ChipTotal / ChipSubTotal: the sums of a chip effect's values over the hero's applied effects
//    (0 without the chip feature and in Ark mode).
// Main thread only; nothing here keeps a manager across calls.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/util/RLog.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/meta/chips/EChipEffectType.h"

namespace game {

class BaseUpgradeDataSO;
class IHordeDungeonService;

// How a horde buff's value v (an integer percent) changes its target.
enum class EHordeBuffRule : int32_t {
  ScaleCooldown,     // target x (1 - v/100), whatever the sign of v
  AddWhenPositive,   // target + v, only when v > 0
  AddPercentWhenPositive,  // target + v/100, only when v > 0
  MultiplyPercent,   // target x (1 + v/100), only when v > 0
};

struct HordeBuffRow {
  int32_t buffId = 0;
  int32_t effectType = 0;
  EHordeBuffRule rule = EHordeBuffRule::ScaleCooldown;
  std::variant<float*, int32_t*> target;
};

namespace HeroSetup {

// The record as the hero's own data type; null (with `errorText` logged) when it is not one.
template <class DataSO>
std::shared_ptr<const DataSO> CastHeroData(const std::shared_ptr<const HeroUnitDataSO>& unitData, const char* errorText) {
  auto data = std::dynamic_pointer_cast<const DataSO>(unitData);
  if (data == nullptr) RLog::LogError(errorText);
  return data;
}

// The text as a decimal number (surrounding blanks allowed); none when it is not one whole.
std::optional<float> ParseDecimal(const std::string& text);

// The text as a whole number (surrounding blanks and a sign allowed); none when it is not one.
std::optional<int32_t> ParseInteger(const std::string& text);

// The row's own answer for the named parameter of the unit's upgrade row at its current level
// ("0" for a name the row lacks); none when the row or the upgrade manager is missing.
std::optional<std::string> UpgradeParameterValue(EUnitType unitType, const std::string& name);
// The text of the named parameter of the unit's upgrade row at its current level; none when the
// name, the row or the upgrade manager is missing.
std::optional<std::string> UpgradeParameterText(EUnitType unitType, const std::string& name);
// The named parameter of a row as a number (0 when the row lacks it); none when it is not a number.
std::optional<float> ReadUpgradeParameter(const BaseUpgradeDataSO& row, const std::string& name);
// The unit's parameter read as a decimal number; none also when the text is not one.
std::optional<float> UpgradeParameter(EUnitType unitType, const std::string& name);
// The unit's parameter read as a whole number; none also when the text is not one.
std::optional<int32_t> UpgradeParameterInteger(EUnitType unitType, const std::string& name);

// The horde service when the battle is a horde stage with its buffs ready, else null.
IHordeDungeonService* HordeContext();

// Applies each row whose buff is active, in order; nothing outside the horde context. Returns
// whether the context held.
bool ApplyHordeBuffs(std::span<const HordeBuffRow> rows);
// The same against a given service (no context check).
void ApplyHordeBuffs(IHordeDungeonService& horde, std::span<const HordeBuffRow> rows);

float ChipTotal(EUnitType unitType, EChipEffectType effectType);
float ChipSubTotal(EUnitType unitType, EChipEffectType effectType);

}  // namespace HeroSetup
}  // namespace game
