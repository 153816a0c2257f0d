#pragma once
// The built-in layouts of the battle pass screens: "UI/AllBattlePassUI" (tabs "LevelBattlePassTabButton" …
// "MinionBattlePassTabButton", one panel per pass, "CloseButton"), the standalone screens "UI/DailyBattlePassUI",
// "UI/HordeBattlePassUI" and "UI/LevelBattlePassUI", the level row "UI/BattlePassItemComponent"
// (its "FreeClaimButton") and the track slot "UI/RewardItemComponent". Every panel and screen
// names its elements "LevelText", "XpText", "RemainingTimeText", "ClaimAllButton",
// "UnlockSecondTrackButton", "UnlockThirdTrackButton". Each tab wears its pass's icon
// ("Sprites/UI/BattlePass/Tab/<Level|Daily|Horde|Skin|Ark|Minion>") beside its caption; panels,
// rows and the gauge are colour fills; the reward icons and their grade frames are the sprites
// each row loads when it is drawn (BattlePassItemComponent).

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class BattlePassViewParts;

struct BattlePassTemplates {
  static void RegisterAll();
  // The icon of the hub's tab `tab` (an AllBattlePassUI::EBattlePassTab value); "" out of range.
  static std::string TabIconPath(int32_t tab);
  // The header, track buttons, claim-all button and row list of a pass panel hosted elsewhere
  // (RegisterAll first, for the row template).
  static void BuildView(engine::GameObject& root, BattlePassViewParts& view);
};

}  // namespace game
