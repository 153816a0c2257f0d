#pragma once
// The built-in layouts of the lobby's screens: "UI/LobbyMainUI" (the stage panel, the start
// button and the player information bar), "UI/BottomTabHUD" (six tabs, "Tab_Shop" to
// "Tab_Guild"), "UI/StaminaPurchasePopupUI" and "UI/LevelUpAndUnlockPopupUI" (its "ConfirmButton",
// "PreviousLevelText", "CurrentLevelText", "UnitNameText"). Elements are named after the fields they fill,
// so drive scripts can reach them ("StageNameText", "NextStageButton", "GameStartButton",
// "PlayerInfoHUD" with "GoldText", "GemText", "StaminaText", "LevelText"), "UI/HeadquarterUI"
// ("VordanUpgradeButton" with "VordanUpgradeLockIcon", "CloseButton"). A template already
// registered at a path (a test's) is left alone.

namespace game {

struct LobbyTemplates {
  static void RegisterAll();
};

}  // namespace game
