#pragma once
// The built-in layouts of the punch-king screens, drawn with plain colours:
// "UI/PunchKingLobbyUI" (the boss "BossImage", "BossNameText", "BossTypeText",
// "ImmunityIconContainer"; the counts "ChallengeCountText", "TodayBestDamageText",
// "WeeklyBestDamageText", "CurrentRankingText", "WeeklyResetCountdownText"; the buttons
// "PunchKingStartButton", "SweepButton", "PurchaseChallengeButton", "RankingButton", "ShopButton",
// "RuleButton", "StageInfoButton", "CloseButton"; the purchase panel "PurchaseChallengePanel" with
// "PurchaseConfirmButton", "PurchaseCancelButton", "PurchasePanelCloseButton", "GemPopupButton"),
// "UI/PunchKingRankRewardPopupUI" ("ClaimRewardButton", "RankingButton", "CloseButton", the top
// three "Top1Slot".."Top3Slot"), "UI/PunchKingRankingPopup" ("RankingTabButton", "RewardTabButton",
// "RulesButton", "CloseButton", the lists "RankingScrollContent" and "RewardScrollContent"), its
// row "UI/PunchKingRankingSlot" (the player's own row too), the immunity icon "UI/PunchKingImmunityIcon" and the rank band
// row "UI/PunchKingRankRewardSlot", and "UI/PunchKingStageInfoPopupUI" ("BossNameText", "BossTypeText",
// "SingleEnemyLayout", "ImmunityIconContainer" with its debuff icons "UI/PunchKingDebuffIcon",
// "NormalEnemiesContainer", "RewardScrollContent", "CloseButton"). A template already registered at
// a path is left alone.

namespace engine {
class Transform;
}  // namespace engine

namespace game {

struct PunchKingScreenTemplates {
  static constexpr const char* IMMUNITY_ICON_PATH = "UI/PunchKingImmunityIcon";
  static constexpr const char* DEBUFF_ICON_PATH = "UI/PunchKingDebuffIcon";
  static constexpr const char* RANK_REWARD_SLOT_PATH = "UI/PunchKingRankRewardSlot";
  static constexpr const char* RANKING_SLOT_PATH = "UI/PunchKingRankingSlot";
  // The caption that leads an immunity row ("Immune to"), so its debuff icons never read as the
  // boss's race beside them; shown exactly while the row holds icons.
  static constexpr const char* IMMUNITY_CAPTION = "ImmunityCaption";
  // The debuff's name beside its picture in an immunity icon of the lobby.
  static constexpr const char* IMMUNITY_NAME = "Name";
  static void ShowImmunityCaption(engine::Transform* row, bool shown);
  static void RegisterAll();
};

}  // namespace game
