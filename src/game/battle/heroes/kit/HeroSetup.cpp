/*
 * Turns upgrade texts into numbers and applies horde buffs and chip sums for the heroes. A
 * parameter read finds the unit's row at its current level, takes the text and parses it, and a
 * failure at any step gives none. Horde buffs pass a context check first, then change the hero's
 * values in place through the rows' pointers.
 */
#include "game/battle/heroes/kit/HeroSetup.h"

#include <charconv>

#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"

namespace game::HeroSetup {

namespace {

// The whole text as a number of type T, blanks around it and a leading '+' allowed.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  while (first < last && (*first == ' ' || *first == '\t')) ++first;
  while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
  // std::from_chars rejects a leading '+', so it is skipped here.
  if (first < last && *first == '+') ++first;
  T value{};
  auto [end, error] = std::from_chars(first, last, value);
  // The number must fill the trimmed text: " 12 " gives 12, while "12a", a blank text, "1.5" read
  // as an integer, or a value too large for T gives none.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> ParseDecimal(const std::string& text) { return ParseWhole<float>(text); }

std::optional<int32_t> ParseInteger(const std::string& text) { return ParseWhole<int32_t>(text); }

namespace {

std::shared_ptr<const BaseUpgradeDataSO> CurrentUpgradeRow(EUnitType unitType) {
  auto* units = FindManagerQuietly<UnitUpgradeManager>();
  if (units == nullptr) return nullptr;
  // The cast also gives null for an absent row or one of another type, which callers treat as no
  // row.
  return std::dynamic_pointer_cast<const BaseUpgradeDataSO>(units->GetUpgradeData(unitType, units->GetUnitLevel(unitType)));
}

}  // namespace

std::optional<std::string> UpgradeParameterValue(EUnitType unitType, const std::string& name) {
  auto row = CurrentUpgradeRow(unitType);
  if (row == nullptr) return std::nullopt;
  return row->GetParameterValue(name);
}

std::optional<std::string> UpgradeParameterText(EUnitType unitType, const std::string& name) {
  auto row = CurrentUpgradeRow(unitType);
  if (row == nullptr) return std::nullopt;
  return row->FindParameterValue(name);
}

std::optional<float> ReadUpgradeParameter(const BaseUpgradeDataSO& row, const std::string& name) {
  return ParseDecimal(row.GetParameterValue(name));
}

std::optional<float> UpgradeParameter(EUnitType unitType, const std::string& name) {
  std::optional<std::string> text = UpgradeParameterValue(unitType, name);
  if (!text) return std::nullopt;
  return ParseDecimal(*text);
}

std::optional<int32_t> UpgradeParameterInteger(EUnitType unitType, const std::string& name) {
  std::optional<std::string> text = UpgradeParameterValue(unitType, name);
  if (!text) return std::nullopt;
  return ParseInteger(*text);
}

IHordeDungeonService* HordeContext() {
  auto* horde = HeroNeighbour<IHordeDungeonService>();
  // The null test must come first, as the last test calls through the pointer.
  if (horde == nullptr || !UnitController::IsHordeDungeonStage() || !horde->IsBuffSystemInitialized()) return nullptr;
  return horde;
}

// Rows run in order and write in place, so two rows on one target compound, and so does a second
// call with the same rows.
void ApplyHordeBuffs(IHordeDungeonService& horde, std::span<const HordeBuffRow> rows) {
  for (const HordeBuffRow& row : rows) {
    if (!horde.IsBuffActive(row.buffId)) continue;
    const int32_t v = horde.GetBuffValueByEffectType(row.effectType);
    const float percent = static_cast<float>(v);
    std::visit(
        [&](auto* target) {
          // A row may hold a null pointer of either type; it is skipped.
          if (target == nullptr) return;
          using Value = std::remove_reference_t<decltype(*target)>;
          switch (row.rule) {
            // No sign test here: with a target of 2.0, v = 20 gives 1.6 and v = -10 gives 2.2.
            case EHordeBuffRule::ScaleCooldown:
              *target = static_cast<Value>(static_cast<float>(*target) * (1.0f - percent / 100.0f));
              break;
            case EHordeBuffRule::AddWhenPositive:
              // The sum is made in the target's own type, so an integer target never passes
              // through float.
              if (v > 0) *target = static_cast<Value>(*target + static_cast<Value>(v));
              break;
            case EHordeBuffRule::AddPercentWhenPositive:
              if (v > 0) *target = static_cast<Value>(static_cast<float>(*target) + percent / 100.0f);
              break;
            case EHordeBuffRule::MultiplyPercent:
              // An integer target is cut toward zero: 15 with v = 10 becomes 16.5, stored as 16.
              if (v > 0) *target = static_cast<Value>(static_cast<float>(*target) * (1.0f + percent / 100.0f));
              break;
          }
        },
        row.target);
  }
}

// True means only that the context held; it is returned even when no row's buff was active.
bool ApplyHordeBuffs(std::span<const HordeBuffRow> rows) {
  IHordeDungeonService* horde = HordeContext();
  if (horde == nullptr) return false;
  ApplyHordeBuffs(*horde, rows);
  return true;
}

float ChipTotal(EUnitType unitType, EChipEffectType effectType) {
  // Looked up on each call, so a manager that appears or goes between calls is respected.
  auto* chips = FindBattleService<ChipEffectManager>();
  return chips != nullptr ? chips->GetTotalEffectValue(unitType, effectType) : 0.0f;
}

float ChipSubTotal(EUnitType unitType, EChipEffectType effectType) {
  auto* chips = FindBattleService<ChipEffectManager>();
  return chips != nullptr ? chips->GetTotalSubEffectValue(unitType, effectType) : 0.0f;
}

}  // namespace game::HeroSetup
