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

#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace game {

class HordeTierImage;

struct HordeRankingScreenTemplates {
  static constexpr const char* ROW_PATH = "UI/HordeRankingDisplaySlot";
  static constexpr const char* MY_ROW_PATH = "UI/MyHordeRankingDisplaySlot";
  static constexpr const char* HEADER_PATH = "UI/HordeRankingHeaderSlot";
  static constexpr const char* REWARD_SLOT_PATH = "UI/HordeRankRewardSlot";
  static void RegisterAll();
  // A touchable tier emblem (HordeTierImage with its image and button) under parent.
  static HordeTierImage* TierImage(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                   engine::Vector2 position);
};

}  // namespace game
