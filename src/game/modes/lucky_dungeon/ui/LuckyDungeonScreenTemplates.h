#pragma once
// The built-in layout of the lucky lobby, drawn with plain colours: "UI/LobbyDungeonLuckyUI" with
// the texts "StageNumberText", "BestDefenseRecordText", "RemainText", "GuiedText"; the buttons
// "PrevSubButton", "NextSubButton", "StageInfoButton", "CancelButton", "LuckyStartButton" (its red
// dot "GameStartRedDot"), "BuyEntranceButton", "RuleButton"; the lock guide "GuiedPanel"; the
// clear mark "ClearOverlay"; the boss slot machine "SlotMachine" with the columns "LeftSlot",
// "CenterSlot", "RightSlot"; the currency bar; and the buy panel "BuyPanel" ("ConfirmButton",
// "ExitButton", "ExitButton2", "GemAmountText", "PurchaseMessageText",
// "RemainingPurchaseCountText", "GemPopupButton"). A template already registered is left alone.

#include "engine/ui/Color.h"

namespace game {

struct LuckyDungeonScreenTemplates {
  // The fills of the screen's buttons and of its start button; the screen tints them lit or dim.
  static constexpr engine::Color BUTTON_COLOR{0.3f, 0.22f, 0.55f, 1.0f};
  static constexpr engine::Color START_COLOR{0.95f, 0.75f, 0.1f, 1.0f};
  static void RegisterAll();
};

}  // namespace game
