#pragma once
// The built-in layouts of the Vordan screens: "UI/VordanUpgradeUI" ("CurrentLevelText",
// "TotalHealthIncreaseText", "TotalDamageReductionText", "UpgradeButton", "StatsButton",
// "UpgradeTabButton", "SkinTabButton", "CloseButton", rows "VordanSkillItem_<Type>" made from
// "UI/VordanSkillItemUI" with "SkillLevelText", "SkillDescriptionText", "UpgradeButton"),
// "UI/VordanStatsPopupUI" (its ten texts, named after their fields, "CloseButton",
// "BackgroundButton") and "UI/VordanSkillUpgradePopup" ("CurrentLevelText", "NextLevelText",
// "SkillDescriptionText", "HealthBonusText", "CostCurrencyIcon", "CostText", "UpgradeButton",
// "CloseButton", "BackgroundButton"). A template already registered at a path is left alone.

namespace game {

struct VordanScreenTemplates {
  static constexpr const char* SKILL_ITEM_PATH = "UI/VordanSkillItemUI";
  static void RegisterAll();
};

}  // namespace game
