#pragma once
// The built-in layouts of the battle pass screens: "UI/AllBattlePassUI" (tabs "Tab_Level" …
// "Tab_Minion", one panel per pass, "CloseButton"), the standalone screens "UI/DailyBattlePassUI",
// "UI/HordeBattlePassUI" and "UI/LevelBattlePassUI", the level row "UI/BattlePassItemComponent"
// (its "FreeClaimButton") and the track slot "UI/RewardItemComponent". Every panel and screen
// names its elements "LevelText", "XpText", "RemainingTimeText", "ClaimAllButton",
// "UnlockSecondTrackButton", "UnlockThirdTrackButton". The art is flat colour until it exists.

namespace game {

struct BattlePassTemplates {
  static void RegisterAll();
};

}  // namespace game
