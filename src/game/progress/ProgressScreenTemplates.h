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
// "ClaimButton" with "ClaimButtonClaimed", "MoveToContentButton"). A template already registered
// at a path is left alone.

namespace game {

struct ProgressScreenTemplates {
  static constexpr const char* DAILY_QUEST_ITEM_PATH = "UI/DailyQuestItemUI";
  static constexpr const char* CONTENTS_CONTINUE_ITEM_PATH = "UI/ContentsContinueItemUI";
  static constexpr const char* CONTENTS_CONTINUE_CARD_PATH = "UI/ContentsContinueCardUI";
  static constexpr const char* CONTENTS_CONTINUE_SECTION_PATH = "UI/ContentsContinueLevelSectionUI";
  static void RegisterAll();
};

}  // namespace game
