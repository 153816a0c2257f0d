#pragma once
// The built-in layouts of the horde ranking screens, named after their fields:
//  - "UI/HordeRankingInfoPopup": "CloseButton", "RankingTabButton", "RewardTabButton" (with
//    "RankingTabText" / "RewardTabText"), "TabIndicatorImage", "RankingTabContent" (the panels
//    "TopRankPanel1".."3", the grid "LoopGridView", "RankingStatusText", "MyRankingTransform",
//    "MyRankingStatusText", "MyTierImage", "MyTierText", "PromotionInfoText",
//    "DailyScoreDetailButton", "RemainTimeText"), "RewardTabContent" (the tier buttons
//    "TierSelectButton0".."7" and the bands "GradeSlot1".."4");
//  - "UI/HordeLegacyRankingPopup": the same tabs, panels and own row, "RankingScrollContent",
//    "RankingRulesButton", "RankingRulesPanel" ("RankingRulesPanelCloseButton",
//    "RankingRulesPanelBackground") and "RewardScrollContent";
//  - the rows "UI/HordeRankingDisplaySlot" and "UI/MyHordeRankingDisplaySlot" ("RankingText",
//    "TopRankingImage", "ProfileFrameImage", "ProfileIconImage", "UserName", "MaxScore"), the
//    header "UI/HordeRankingHeaderSlot" ("HeaderRankingText", "HeaderMinClearPointText") and the
//    band "UI/HordeRankRewardSlot" ("RankRangeText", "RewardItemsContainer", "RewardIconBox",
//    "MyRewardBG", "MyRewardIndicator").
// A template already registered at a path is left alone.

namespace game {

struct HordeRankingScreenTemplates {
  static constexpr const char* ROW_PATH = "UI/HordeRankingDisplaySlot";
  static constexpr const char* MY_ROW_PATH = "UI/MyHordeRankingDisplaySlot";
  static constexpr const char* HEADER_PATH = "UI/HordeRankingHeaderSlot";
  static constexpr const char* REWARD_SLOT_PATH = "UI/HordeRankRewardSlot";
  static void RegisterAll();
};

}  // namespace game
