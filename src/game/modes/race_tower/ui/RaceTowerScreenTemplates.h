#pragma once
// The built-in layouts of the race tower screens, drawn with plain colours: "UI/RaceTowerLobbyUI"
// (the title "CurTowerName", "PrevButton", "NextButton", the cells "LockedCell", "CurrentCell",
// "ClearedCell" each with "StageText", "ChallengeButton", "SweepButton", "ClearListButton" and
// "AutoModeToggle", the counts "ChallengeCountText", "RewardCountText", "ResetTimeText", the
// buttons "ExchangeButton", "RankingButton", "AchieveButton", "CloseButton", the closed overlay
// the buff icon "BuffBox/BuffIcon" and the extra-attempt panel), "UI/RaceTowerSweepPopup",
// "UI/RaceTowerNoRewardWarningPopup", "UI/RaceTowerBuffPopup", "UI/RaceTowerRankRewardPopup",
// "UI/RaceTowerRankingPopup" (the race tabs "RaceTab" + race, "RankingTabButton",
// "RankRewardTabButton", "ServerPrizeTabButton", the panels "RankingPanel", "RankRewardPanel",
// "ServerPrizePanel", "CloseButton"), "UI/RaceTowerExchangePopup" ("ScrollView", "CloseButton"),
// "UI/RaceTowerAchievePopup" (the race tabs, "ClaimAllButton", "CloseButton"),
// "UI/RaceTowerFastAutoProgressUI", the hero icon "UI/RaceTowerUnitIcon" and the rows of the
// lists (rank bands, server prizes with "RewardItem", exchange items with "BuyButton",
// achievements with "ClaimButton"). A template already registered at a path is left alone.

namespace engine {
class GameObject;
}

namespace game {

struct RaceTowerScreenTemplates {
  static constexpr const char* UNIT_ICON_PATH = "UI/RaceTowerUnitIcon";
  static constexpr const char* RANK_REWARD_SLOT_PATH = "UI/RaceTowerRankRewardSlot";
  static constexpr const char* SERVER_PRIZE_SLOT_PATH = "UI/RaceTowerServerPrizeSlot";
  static constexpr const char* EXCHANGE_ITEM_PATH = "UI/RaceTowerExchangeItemUI";
  static constexpr const char* ACHIEVE_ITEM_PATH = "UI/RaceTowerAchieveItemUI";
  // The ranking board's rows are the shared board rows drawn smaller to fit the tower's narrower
  // list, their words kept readable.
  static constexpr float RANKING_ROW_SCALE = 0.8f;
  static void FitRankingRow(engine::GameObject& row);
  static void RegisterAll();
};

}  // namespace game
