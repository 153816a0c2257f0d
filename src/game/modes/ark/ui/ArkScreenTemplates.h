#pragma once
// The built-in layouts of the Ark screens, drawn with plain colours: "UI/ArkLobbyUI" (its panels
// "ArkIntroPanel", "ArkResultPanel" and "ArkLobbyPanel", the buttons "IntroEnterButton",
// "IntroBackButton", "LobbyBackButton", "SkipButton", and the intro animation whose events sound
// the rocket and open the lobby panel), "UI/ArkGameResultUI", "UI/ArkRulePanelPopup",
// "UI/ArkUpgradePopup", "UI/ArkStageInfoPopup", "UI/ArkPatrolUI", "UI/ArkUnitEditPopup",
// "UI/ArkRankingInfoPopup", "UI/ArkRewardListPopup", the module list, detail and package chooser
// popups, and the widgets "UI/ArkUnitSlot", "UI/ArkBanSlot", "UI/ArkCardSlot", "UI/ArkRankGroup",
// "UI/ArkModuleIcon", "UI/ArkModuleSlot", "UI/ArkModulePackageSelectionSlot" and
// "UI/ArkRankingDisplaySlot". A template already registered at a path is left alone.

#include <memory>
#include "engine/core/Vector2.h"

namespace engine {
class AnimatorController;
}

namespace game {

struct ArkScreenTemplates {
  static constexpr const char* UNIT_SLOT_PATH = "UI/ArkUnitSlot";
  // The Ark's reward tile: the shared item tile drawn wider, so the Ark's longest name ("Ark Rare
  // Key") reads whole on one line over its amount.
  static constexpr const char* ITEM_TILE_PATH = "UI/ArkItemTile";
  static constexpr engine::Vector2 ITEM_TILE_SIZE{244.0f, 200.0f};
  static constexpr const char* BAN_SLOT_PATH = "UI/ArkBanSlot";
  static constexpr const char* CARD_SLOT_PATH = "UI/ArkCardSlot";
  static constexpr const char* RANK_GROUP_PATH = "UI/ArkRankGroup";
  static constexpr const char* MODULE_ICON_PATH = "UI/ArkModuleIcon";
  static constexpr const char* MODULE_SLOT_PATH = "UI/ArkModuleSlot";
  static constexpr const char* MODULE_PACKAGE_SLOT_PATH = "UI/ArkModulePackageSelectionSlot";
  static constexpr const char* RANKING_SLOT_PATH = "UI/ArkRankingDisplaySlot";
  static constexpr const char* GACHA_SLOT_PATH = "UI/ArkGachaSlot";
  static constexpr const char* SHOP_ITEM_PATH = "UI/ArkShopItem";
  // Intro clip length and its event times (seconds).
  static constexpr float INTRO_LENGTH = 1.6f;
  static void RegisterAll();
  // The gacha's slot widget "UI/ArkGachaSlot", "UI/ArkGachaRatePopup", "UI/ArkGachaResultPopup",
  // the shop row "UI/ArkShopItem", "UI/ArkShopPopup" and "UI/ArkVvipPackagePopupUI".
  static void RegisterGachaTemplates();
  // The intro animation: "Idle", then on the trigger "Intro" the launch (skip button, rocket
  // launch, rocket loop, loop stop, then OnIntroAnimationComplete at its end).
  static std::shared_ptr<engine::AnimatorController> IntroController();
  // The Ark wallet bars (the lobby's, the upgrade popup's) name each currency under its icon: a
  // label WALLET_NAME under every slot, which the bar fills as it binds its currencies (empty where
  // the texts do not name one); a name that would come within WALLET_NAME_CLEARANCE of the slot's
  // end reads in its short form where it has one.
  static constexpr const char* WALLET_NAME = "CurrencyName";
  static constexpr float WALLET_NAME_CLEARANCE = 30.0f;
};

}  // namespace game
