#pragma once
// The built-in layouts of the progress screens: "UI/DailyQuestUI" ("BackgroundButton",
// "CloseButton", "TitleText", the list "QuestList") with its row "UI/DailyQuestItemUI"
// ("DescriptionText", "RewardDisplay", "ProgressBar", "ProgressText", "ClaimButton",
// "ClaimedOverlay", "UnClaimedOverlay"), and "UI/ContentsContinueUI" (the same frame, the list
// "ContentList") with its row "UI/ContentsContinueItemUI" ("ContentIcon", "ContentTitleText",
// "UnlockLevelText", "UnlockRewardDisplay", "UnlockRewardVfx", "MoveToContentButton",
// "LockedDim"). A template already registered at a path is left alone.

namespace game {

struct ProgressScreenTemplates {
  static constexpr const char* DAILY_QUEST_ITEM_PATH = "UI/DailyQuestItemUI";
  static constexpr const char* CONTENTS_CONTINUE_ITEM_PATH = "UI/ContentsContinueItemUI";
  static void RegisterAll();
};

}  // namespace game
