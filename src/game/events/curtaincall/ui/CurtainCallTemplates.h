#pragma once
// The built-in layouts of the curtain-call screens, plain colours with placeholder sprites: the
// event tab "UI/Event/CurtainCallEventPanel" (also at "UI/CurtainCallEventPanel") with the mini
// game (three wheels of eight faces, sixteen dots, two columns of six lamps, ten digit sprites,
// the board animator with its idle, bonus and special states), the shop popup
// "UI/CurtaincallShopUI" with its pass, package and exchange tabs, and the row templates
// "UI/CurtaincallPackageItemUI", "UI/CurtaincallPassItemUI" and "UI/CurtaincallPassRewardItemUI"
// (the exchange rows are the event shop's "UI/EventShopItemUI"). Elements carry their field
// names; rows are named "<RowClass>_<id>" by their owners. A template already registered is left
// alone. The ranking popup "UI/CurtaincallEventRankingPopup" (its tiers and reward table authored
// here) with its cells "UI/CurtaincallEventRankingDisplaySlot" and "UI/CurtaincallSlotHeader",
// the previous-season reward popup "UI/CurtainCallPrevSeasonRewardPopup", and the reward list
// "UI/CurtaincallRewardListPopup" with its cell "UI/CurtaincallProgressRewardSlot". The event
// tab carries the progress track above the mini game.

#include <memory>
#include <string>

namespace engine {
class AnimatorController;
}

namespace game {

struct CurtainCallTemplates {
  static constexpr const char* PACKAGE_ROW_PATH = "UI/CurtaincallPackageItemUI";
  static constexpr const char* PASS_ROW_PATH = "UI/CurtaincallPassItemUI";
  static constexpr const char* PASS_CELL_PATH = "UI/CurtaincallPassRewardItemUI";
  static constexpr const char* QUEST_ROW_PATH = "UI/CurtaincallQuestItemUI";
  static constexpr const char* RANKING_ROW_PATH = "UI/CurtaincallEventRankingDisplaySlot";
  static constexpr const char* RANKING_HEADER_PATH = "UI/CurtaincallSlotHeader";
  static constexpr const char* PROGRESS_REWARD_CELL_PATH = "UI/CurtaincallProgressRewardSlot";
  static constexpr const char* DIGIT_SPRITE_FORMAT = "Sprites/UI/CurtainCall/digit_{0}";
  static constexpr int32_t FACE_COUNT = 8;
  static constexpr int32_t DOT_COUNT = 16;
  static constexpr int32_t LAMPS_PER_COLUMN = 6;

  static void RegisterAll();
  static std::shared_ptr<engine::AnimatorController> BoardController();
};

}  // namespace game
