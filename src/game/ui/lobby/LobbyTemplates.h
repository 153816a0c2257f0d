#pragma once
// The built-in layouts of the lobby's screens: "UI/LobbyMainUI" (the stage panel, the start
// button and the player information bar), "UI/BottomTabHUD" (six tabs, "Tab_ShopButton" to
// "Tab_GuildButton"), "UI/StaminaPurchasePopupUI" and "UI/LevelUpAndUnlockPopupUI" (its "ConfirmButton",
// "PreviousLevelText", "CurrentLevelText", "UnitNameText"). Elements are named after the fields they fill,
// so drive scripts can reach them ("StageNameText", "NextStageButton", "GameStartButton",
// "PlayerInfoHUD" with "GoldText", "GemText", "StaminaText", "LevelText"), "UI/HeadquarterUI"
// ("VordanUpgradeButton" with "VordanUpgradeLockIcon", "CloseButton"). A template already
// registered at a path (a test's) is left alone.

#include "engine/core/Vector2.h"

namespace game {

struct LobbyTemplates {
  // Where the player bar runs along the top of the lobby's canvas (centre and size, in canvas
  // units): a screen that brings its own balances over the lobby lays its top bar over it.
  static constexpr float PLAYER_BAR_Y = 1330.0f;
  static constexpr engine::Vector2 PLAYER_BAR_SIZE{1340.0f, 200.0f};
  static void RegisterAll();
};

}  // namespace game
