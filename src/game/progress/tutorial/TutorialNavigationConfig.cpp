/*
 * Holds a fixed table of settings per navigation target and answers lookups with pointers into it.
 * The table is built on the first lookup and does not change afterwards, so a returned pointer
 * stays good while the program runs and must not be deleted by the caller.
 */
#include "game/progress/tutorial/TutorialNavigationConfig.h"

namespace game {

const std::map<ETutorialTarget, TutorialTargetConfig>& TutorialNavigationConfig::Table() {
  // The lambda runs once, when control first gets here; the language guards this initialisation
  // against concurrent first calls.
  static const std::map<ETutorialTarget, TutorialTargetConfig> table = [] {
    using T = ETutorialTarget;
    const std::vector<TutorialTargetConfig> rows = {
        {T::FirstCardSelection, "", {}, 30.0f, true},
        {T::TreasureBoxListButton, "Button - TreasureBoxButton", {"TreasureBoxButton", "보물상자"}, 35.0f, false},
        {T::FirstClearTreasureBox, "", {}, 40.0f, true},
        {T::TreasureBoxListCloseButton, "", {}, 30.0f, true},
        {T::HeroUpgradeTabButton, "Button - HeroUpgradeButton", {"HeroUpgradeButton", "영웅업그레이드"}, 35.0f, false},
        {T::FirstChipInInventory, "", {}, 30.0f, true},
        {T::ChipEquipButton, "", {}, 35.0f, true},
        {T::EquipmentTab, "", {}, 30.0f, false},
        {T::FirstEquipmentInInventory, "", {}, 30.0f, true},
        {T::EquipmentEquipButton, "", {}, 35.0f, true},
        {T::HeroUpgradeUIButton, "", {}, 30.0f, false},
        {T::FirstHeroUpgradeButton, "", {}, 35.0f, true},
        {T::HeroUpgradeBackButton, "", {}, 30.0f, false},
        {T::LobbyTabButton, "", {}, 35.0f, false},
        {T::GameStartButton, "Button - GameStart", {"GameStart", "게임시작", "Start"}, 35.0f, false},
        {T::UnitUpgradeTabButton, "", {}, 35.0f, false},
        {T::TurretUnitSlot, "", {}, 30.0f, true},
        {T::TurretUpgradeButton, "", {}, 35.0f, true},
        {T::UnitUpgradeCloseButton, "", {}, 30.0f, false},
        {T::PatrolButton, "Button - PatrolUI", {"PatrolUI", "순찰"}, 35.0f, false},
        {T::PatrolReceiveButton, "", {}, 30.0f, true},
        {T::DungeonButton, "", {}, 35.0f, false},
        {T::LuckyDungeonButton, "", {}, 35.0f, false},
        {T::EnhancementTabButton, "", {}, 35.0f, false},
        {T::WorkshopRefinementButton, "", {}, 35.0f, false},
    };
    std::map<ETutorialTarget, TutorialTargetConfig> map;
    // Rows are keyed by their own target, so their order has no effect. If two rows named the same
    // target, the later one would silently replace the earlier.
    for (const TutorialTargetConfig& row : rows) map[row.target] = row;
    return map;
  }();
  return table;
}

const TutorialTargetConfig* TutorialNavigationConfig::GetConfig(ETutorialTarget target) {
  const auto& table = Table();
  auto found = table.find(target);
  // A target without a row gives null, so the caller must test the pointer before reading it.
  return found != table.end() ? &found->second : nullptr;
}

}  // namespace game
