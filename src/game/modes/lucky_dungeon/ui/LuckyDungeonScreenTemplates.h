#pragma once
// The built-in layout of the lucky lobby, drawn with plain colours: "UI/LobbyDungeonLuckyUI" with
// the texts "StageNumberText", "BestDefenseRecordText", "RemainText", "GuiedText"; the buttons
// "PrevSubButton", "NextSubButton", "StageInfoButton", "CancelButton", "LuckyStartButton" (its red
// dot "GameStartRedDot"), "BuyEntranceButton", "RuleButton"; the lock guide "GuiedPanel"; the
// clear mark "ClearOverlay"; the boss slot machine "SlotMachine" with the columns "LeftSlot",
// "CenterSlot", "RightSlot"; the currency bar; and the buy panel "BuyPanel" ("ConfirmButton",
// "ExitButton", "ExitButton2", "GemAmountText", "PurchaseMessageText",
// "RemainingPurchaseCountText", "GemPopupButton"). A template already registered is left alone.

namespace game {

struct LuckyDungeonScreenTemplates {
  static void RegisterAll();
};

}  // namespace game
