#pragma once
// The built-in layouts of the progress screens: "UI/DailyQuestUI" ("BackgroundButton",
// "CloseButton", "TitleText", the list "QuestList") with its row "UI/DailyQuestItemUI"
// ("DescriptionText", "RewardDisplay", "ProgressBar", "ProgressText", "ClaimButton",
// "ClaimedOverlay", "UnClaimedOverlay"), and "UI/ContentsContinueUI" (the same frame, the list
// "ContentList") with its row "UI/ContentsContinueItemUI" ("ContentIcon", "ContentTitleText",
// "UnlockLevelText", "UnlockRewardDisplay", "UnlockRewardVfx", "MoveToContentButton",
// "LockedDim"), and "UI/ContentsContinueTimelineUI" (the same frame, the list "LevelSectionList")
// with its level section "UI/ContentsContinueLevelSectionUI" ("LevelText", "SpotImage",
// "UpperLineImage", "UnderLineImage", "StaticUpperLineImage", "CardContainer") and card
// "UI/ContentsContinueCardUI" ("ContentTitleText", "UnlockLevelText", "UnlockRewardDisplay",
// "ClaimButton" with "ClaimButtonClaimed", "MoveToContentButton"), and "UI/NewbieTrainingUI" ("DayTab_1" … "DayTab_7", the list "MissionList", the
// track "MilestoneContainer", "PremiumPurchaseButton", "CloseButton") with its quest row
// "UI/NewbieTrainingQuestItemUI" ("ClaimButton", "ShortcutButton") and its milestone step
// "UI/NewbieTrainingRewardComponent" (slots "FreeReward_{step}" / "PremiumReward_{step}").
// A template already registered at a path is left alone.

#include <cstdint>

namespace game {

struct ProgressScreenTemplates {
  static constexpr const char* DAILY_QUEST_ITEM_PATH = "UI/DailyQuestItemUI";
  static constexpr const char* CONTENTS_CONTINUE_ITEM_PATH = "UI/ContentsContinueItemUI";
  static constexpr const char* CONTENTS_CONTINUE_CARD_PATH = "UI/ContentsContinueCardUI";
  static constexpr const char* CONTENTS_CONTINUE_SECTION_PATH = "UI/ContentsContinueLevelSectionUI";
  static constexpr const char* NEWBIE_QUEST_ITEM_PATH = "UI/NewbieTrainingQuestItemUI";
  static constexpr const char* NEWBIE_MILESTONE_PATH = "UI/NewbieTrainingRewardComponent";
  static constexpr const char* REWARD_SLOT_PATH = "UI/RewardItemComponent";
  static constexpr int32_t NEWBIE_DAY_TABS = 7;
  static void RegisterAll();
};

}  // namespace game
