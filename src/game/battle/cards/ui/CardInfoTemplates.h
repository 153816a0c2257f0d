#pragma once
// The built-in layouts of the lucky pick screen ("UI/CardSelectionLuckyUI": twelve lucky card
// views "Card0" … "Card11", the three count effects, the toast, the slot strip, "ClaimButton" and
// "RefreshButton"), the selected-cards panel ("UI/SelectedCardsInfoPanel": "CloseButton",
// "UnitButton0" … "UnitButton4" and the card list), the keyword tooltip ("UI/KeywordTooltipUI"),
// the six card detail popups (each with its full-screen "BackgroundButton"), the combination
// panel and its condition-unit button ("UI/ConditionUnitButton"), the card unlock popup
// ("UI/CardUnlockPopupUI") and the stat list's card line ("UI/CardUnlockStatItem"), all in
// placeholder colours. RegisterAll also binds the card detail opener and the card unlock popup; a template already registered at a path (a
// test's) is left alone.

namespace game {

struct CardInfoTemplates {
  static constexpr const char* CARD_UNLOCK_STAT_ITEM_PATH = "UI/CardUnlockStatItem";
  static void RegisterAll();
};

}  // namespace game
