#pragma once
// The built-in layouts of the horde screens, drawn with plain colours: "UI/HordeDungeonUI" (the
// texts "ThemeNameText", "CurrentStageText", "TodaysScoreText", "ChallengeCountText",
// "OpenTimeText", "WeeklyResetCountdownText", "MyTierText"; the buttons "HordeStartButton",
// "RankingButton", "PurchaseChallengeButton", "BuffPopupButton", "LeftThemeButton",
// "RightThemeButton", "GoToTodayThemeButton", "StageInfoButton", "HordeBattlePassButton",
// "RulePanelButton", "CloseButton"; the ten reward slots "RewardItem0".."RewardItem9"; the
// purchase panel "PurchaseChallengePanel" with "PurchaseConfirmButton", "PurchaseCancelButton",
// "PurchasePanelCloseButton", "GemPopupButton") and its reward slot "UI/HordeRewardItem"; the
// buff list "UI/HordeBuffPopupUI" ("TitleText", "CloseButton", "Dim" closing too,
// "BuffItemsContainer" of "UI/HordeBuffItem" rows with "BuffIcon", "BuffNameText",
// "BuffDescText", "RefreshButton") and the buff tooltip "UI/HordeBuffTooltipUI" ("Container" with
// "TitleText", "DescText"). A template already registered at a path is left alone.

namespace game {

struct HordeScreenTemplates {
  static constexpr const char* REWARD_ITEM_PATH = "UI/HordeRewardItem";
  static constexpr const char* BUFF_ITEM_PATH = "UI/HordeBuffItem";
  // The stage picture of theme n (1 to 5), the lobby's view of that theme.
  static constexpr const char* THEME_PICTURE_PATH = "Sprites/UI/Horde/theme_{0}";
  // The height of the theme pictures' frame; the pictures (500 x 350) fill it edge to edge.
  static constexpr float THEME_AREA_HEIGHT = 700.0f;
  static void RegisterAll();
};

}  // namespace game
