#pragma once
// The built-in layouts of the upgrade screens: "UI/UnitUpgradeUI" (eleven "UnitUpgradeSlot_<Unit>"
// with "UnitNameText", "LevelText", "KitCountText", "KitSlider", "DetailButton", "LockOverlay",
// "LockInfoButton"; "CriticalMultiplierText"), "UI/UnitUpgradeDetailPopupUI" ("UpgradeTabButton",
// "SkinTabButton", "CloseButton", "CurrentLevelText", "GoldCostText", "KitCostText",
// "UpgradeButton", "CardInfoButton", "CriticalBonusText", rows "ParameterItem_<key>") and
// "UI/UnitCardInfoUI" (rank blocks "RankTitle_<n>" / "RankBlock_<n>") and "UI/HeroUpgradeUI"
// ("UpgradeOption0" to "UpgradeOption2", each with "NameText", "ValueText", "GoldCostText",
// "KitCostText", "CountText"; "CurrentRankNameText", "NextRankNameText", "CurrentUpgradeCountText",
// "CloseButton"). Elements are named after
// the fields they fill. Registering also maps the unit upgrade tab to its panel. A template
// already registered at a path (a test's) is left alone.

namespace game {

struct UpgradeScreenTemplates {
  static constexpr const char* PARAMETER_ITEM_PATH = "UI/UnitUpgradeParameterItem";
  static constexpr const char* CARD_UNLOCK_ITEM_PATH = "UI/CardUnlockItem";
  static constexpr const char* RANK_TITLE_PATH = "UI/UnitCardInfoRankTitle";
  static constexpr const char* RANK_BLOCK_PATH = "UI/UnitCardInfoRankBlock";
  static void RegisterAll();
};

}  // namespace game
