// The cards a hero gets before any pick: the starting selections of its chips, counted once per
// battle when a mode prepares its opening cards first.

#include <cmath>
#include <utility>

#include "game/battle/cards/CardManager.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game {

namespace {

constexpr std::pair<EUnitType, EChipEffectType> STARTING_SELECTION_CHIPS[] = {
    {EUnitType::Marine, EChipEffectType::MarineStartingCardSelections},
    {EUnitType::Turret, EChipEffectType::TurretStartingCardSelections},
    {EUnitType::Archon, EChipEffectType::ArchonStartingCardSelections},
    {EUnitType::DrFrost, EChipEffectType::DrFrostStartingCardSelections},
    {EUnitType::Marauder, EChipEffectType::MarauderStartingCardSelections},
    {EUnitType::Templer, EChipEffectType::TemplerStartingCardSelections},
    {EUnitType::Dragoon, EChipEffectType::DragoonStartingCardSelections},
    {EUnitType::Vessel, EChipEffectType::VesselStartingCardSelections},
    {EUnitType::Carrier, EChipEffectType::CarrierStartingCardSelections},
    {EUnitType::Ninja, EChipEffectType::NinjaStartingCardSelections},
    {EUnitType::Thor, EChipEffectType::ThorStartingCardSelections},
    {EUnitType::AirMan, EChipEffectType::AirManStartingCardSelections},
};

}  // namespace

int32_t CardManager::RoundChipValue(float value) {
  // Banker's rounding whatever the floating-point environment says.
  const double floor = std::floor(static_cast<double>(value));
  const double fraction = static_cast<double>(value) - floor;
  double rounded = floor;
  if (fraction > 0.5) {
    rounded = floor + 1.0;
  } else if (fraction == 0.5) {
    rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
  }
  return static_cast<int32_t>(rounded);
}

void CardManager::ApplyStartingCardSelectionsFromChips() {
  ChipEffectManager* chips = Find<ChipEffectManager>();
  if (chips == nullptr) return;
  for (const auto& [hero, effect] : STARTING_SELECTION_CHIPS) {
    const int32_t n = RoundChipValue(chips->GetTotalEffectValue(hero, effect));
    if (n <= 0) continue;
    _unitCardSelectionCounts[hero] = n;
    _unitEnhancementCounts[hero] = n;
  }
}

void CardManager::ApplyPreBattleCardEffects() {
  if (_preBattleEffectsApplied) return;
  ApplyStartingCardSelectionsFromChips();
  PreRegisterSkinSkillCardIDs();
  _preBattleEffectsApplied = true;
}

}  // namespace game
