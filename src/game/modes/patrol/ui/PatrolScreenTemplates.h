#pragma once
// The built-in layout of the patrol popup "UI/PatrolUI", drawn with plain colours: the texts
// "TitleText", "DescriptionText", "PatrolTimeText", "MaxPatrolTimeText", "AccumulatedTimeText",
// "StaminaText", "NormalTitleText", "StageProgressText", "EliteTitleText",
// "EliteStageProgressText", "HourlyGoldText", "HourlyKitText", "NoRewardsText",
// "FastPatrolCountText"; the reward row "AccumulatedRewardsParent"; the currency bar
// "TopCurrencyBox"; the buttons "ClaimButton", "FastPatrolButton" (with "FastPatrolButtonText",
// "FastPatrolCostText" and the ad mark "FastPatrolImage"), "PatrolPlusButton", "VipBannerButton"
// inside "VipBanner", "CloseButton" and the dim "BackgroundButton". A template already
// registered at the path is left alone.

namespace game {

struct PatrolScreenTemplates {
  static void RegisterAll();
};

}  // namespace game
