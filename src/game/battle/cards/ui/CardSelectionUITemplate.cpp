/*
 * Builds the pick screen's object tree in code and wires it into a CardSelectionUI component on
 * the root. Register stores the builder under the screen's path; the builder then works from the
 * root down through one full-screen panel that holds the title, cards, toast, guides, buttons and
 * slots. Card and slot views enter the component's lists as they are made, so creation order is
 * list order. The other parts are handed over in one block at the end, after which the panel is
 * switched off.
 */
#include "game/battle/cards/ui/CardSelectionUITemplate.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/battle/cards/ui/CardChoiceUI.h"
#include "game/battle/cards/ui/CardViewTemplates.h"
#include "game/ui/widgets/units/UnitSlotComponent.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
constexpr engine::Color CLAIM_COLOR{0.3f, 0.75f, 0.35f, 1.0f};
// The three groups of cards across the screen's width: three large normal cards, five elite
// cards, four horde cards.
constexpr float CARD_SCALE_NORMAL = 1.3f;
// Below 1, so PlaceCardView also passes the texts of these cards through SetReadableFontSize; the
// cards of the other two groups keep their font sizes.
constexpr float CARD_SCALE_ELITE = 0.85f;
constexpr float CARD_SCALE_HORDE = 1.0f;
// Under the cards' row (its largest cards end near -140).
constexpr float GUIDE_Y = -220.0f;

engine::GameObject* Element(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position = {}) {
  return UITemplates::Element(parent, name, size, position);
}

engine::Text* Label(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position, float fontSize) {
  return UITemplates::Label(parent, name, size, position, fontSize);
}

// Expects a fresh root: the RectTransform and the screen component are added without looking for
// existing ones, so a second run on the same root would build a second panel.
void BuildCardSelection(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* panel = engine::GameObject::Create("CardSelectionPanel", root.transform());
  panel->AddComponent<engine::RectTransform>()->Stretch();
  panel->AddComponent<engine::Image>()->SetColor(CardViewTemplates::PICK_SCREEN_DIM_COLOR);
  auto* mainGroup = panel->AddComponent<engine::CanvasGroup>();

  // The title stands clear above the unit slots, whichever height the offer puts them at.
  constexpr float TITLE_Y = CardSelectionUI::ELITE_CARD_UNIT_SLOT_Y + 110.0f + 70.0f;
  engine::GameObject* titleContainer = Element(*panel, "TitleContainer", {620.0f, 130.0f}, {0.0f, TITLE_Y});
  UITemplates::TitleBand(UITemplates::Fill(*titleContainer, engine::Color::White()));
  engine::Text* title = Label(*titleContainer, "Title", {560.0f, 110.0f}, {}, 64.0f);

  // The row's centre lies at 150. The tallest cards are 440 * 1.3 = 572 high and so end at 150 -
  // 286 = -136, which leaves room above the guide's upper edge at -220 + 35 = -185.
  engine::GameObject* cards = Element(*panel, "Cards", {1440.0f, 900.0f}, {0.0f, 150.0f});
  // The component sits on the root, not on the panel, so switching the panel off does not
  // deactivate the object that carries it.
  auto* screen = root.AddComponent<CardSelectionUI>();
  // A normal card is 300 * 1.3 = 390 wide, so steps of 440 leave gaps of 50. A changed scale needs
  // new steps here, and the same goes for the two lists below.
  const Vector2 NORMAL[] = {{-440.0f, 0.0f}, {0.0f, 0.0f}, {440.0f, 0.0f}};
  // An elite offer deals the first of its five views: from the centre outwards, so three cards
  // (the usual offer) stand centred.
  const Vector2 ELITE[] = {{0.0f, 0.0f}, {-275.0f, 0.0f}, {275.0f, 0.0f}, {-550.0f, 0.0f}, {550.0f, 0.0f}};
  // Four cards have no middle one, so the row is centred on the gap between the second and third:
  // steps of 330 around zero, 30 between cards 300 wide.
  const Vector2 HORDE[] = {{-495.0f, 0.0f}, {-165.0f, 0.0f}, {165.0f, 0.0f}, {495.0f, 0.0f}};
  // The index runs on through the three loops and matches the position in _cardChoiceUIs: normal
  // cards get 0 to 2, elite 3 to 7, horde 8 to 11. Reordering the loops or changing a group's size
  // shifts the ranges after it.
  int32_t index = 0;
  // The groups overlap on the same parent, which works because PlaceCardView returns each view
  // with its object inactive.
  for (Vector2 p : NORMAL) screen->_cardChoiceUIs.emplace_back(CardViewTemplates::PlaceCardChoice(*cards, index++, p, CARD_SCALE_NORMAL));
  for (Vector2 p : ELITE) screen->_cardChoiceUIs.emplace_back(CardViewTemplates::PlaceCardChoice(*cards, index++, p, CARD_SCALE_ELITE));
  for (Vector2 p : HORDE) screen->_cardChoiceUIs.emplace_back(CardViewTemplates::PlaceCardChoice(*cards, index++, p, CARD_SCALE_HORDE));

  engine::GameObject* toast = Element(*panel, "Toast", {800.0f, 260.0f}, {0.0f, 450.0f});
  auto* toastGroup = toast->AddComponent<engine::CanvasGroup>();
  engine::GameObject* toastTitleBg = Element(*toast, "TitleBackground", {800.0f, 90.0f}, {0.0f, 80.0f});
  auto* toastTitleImage = toastTitleBg->AddComponent<engine::Image>();
  toastTitleImage->SetRaycastTarget(false);
  engine::GameObject* toastContentBg = Element(*toast, "ContentBackground", {800.0f, 150.0f}, {0.0f, -40.0f});
  auto* toastContentImage = toastContentBg->AddComponent<engine::Image>();
  // The content background reaches down to 450 - 40 - 75 = 335 and an elite card up to 150 + 187 =
  // 337, so an image that took touches here would cover the cards' top edge.
  toastContentImage->SetRaycastTarget(false);
  engine::Text* toastTitle = Label(*toast, "ToastTitle", {780.0f, 90.0f}, {0.0f, 80.0f}, 44.0f);
  engine::Text* toastContent = Label(*toast, "ToastContent", {780.0f, 150.0f}, {0.0f, -40.0f}, 36.0f);
  toast->SetActive(false);

  // The guide, the claim and the refresh stand just under the cards, not down over the field.
  engine::Text* guide = Label(*panel, "Guide", {1000.0f, 70.0f}, {0.0f, GUIDE_Y}, 36.0f);
  guide->gameObject()->SetActive(false);
  // Shares the place and size of the guide above, so the two would print over each other if both
  // were active.
  engine::Text* hordeGuide = Label(*panel, "HordeGuide", {1000.0f, 70.0f}, {0.0f, GUIDE_Y}, 36.0f);
  hordeGuide->gameObject()->SetActive(false);

  // Centred at -335 with its upper edge at -275, 20 under the guide's lower edge at -255. The
  // panel is what gets hidden, while the button inside stays active, so showing the button means
  // activating the panel.
  engine::GameObject* claimPanel = Element(*panel, "ClaimButtonPanel", {360.0f, 120.0f}, {0.0f, GUIDE_Y - 115.0f});
  engine::Button* claim = CardViewTemplates::PickScreenButton(*claimPanel, "ClaimButton", {360.0f, 120.0f}, {}, CLAIM_COLOR, "card_select_claim");
  claimPanel->SetActive(false);
  // Beside the title, clear of the hero slots under it; its right edge where the slots' plate ends.
  engine::Button* membership = CardViewTemplates::PickScreenMembershipButton(*panel, {440.0f, TITLE_Y});
  // Has the same centre as the claim panel, so the two are alternatives: with both active, the
  // buttons would lie on each other.
  engine::GameObject* refreshPanel = Element(*panel, "RefreshButtonPanel", {340.0f, 120.0f}, {0.0f, GUIDE_Y - 115.0f});
  engine::Button* refresh = CardViewTemplates::PickScreenButton(*refreshPanel, "RefreshButton", {340.0f, 120.0f}, {}, BUTTON_COLOR, "card_refresh_button");
  // A child of the refresh panel, so it comes and goes with the button. Its upper edge at -95 + 28
  // = -67 clears the button's lower edge at -60.
  engine::Text* refreshCount = Label(*refreshPanel, "RefreshCount", {420.0f, 56.0f}, {0.0f, -95.0f}, 35.0f);
  refreshPanel->SetActive(false);

  engine::GameObject* slotsBackground = Element(*panel, "UnitSlotsBackground", {1120.0f, 220.0f}, {0.0f, 600.0f});
  auto* slotsPlate = slotsBackground->AddComponent<engine::Image>();
  // The plate behind the unit slots: a framed panel, so the slots' pictures read against it.
  UITemplates::PopupFrame(slotsPlate);
  slotsPlate->SetRaycastTarget(false);
  // Over the plate, what each slot's pips count, shown and hidden with the plate.
  engine::Text* pipsCaption =
      Label(*slotsBackground, "RankPipsCaption", {1040.0f, 50.0f}, {0.0f, 110.0f + 10.0f + 25.0f}, UiStyle::CAPTION_FONT_SIZE);
  pipsCaption->SetText(LocalizationManager::GetLocalizedText("card_slot_rank_pips_caption"));
  pipsCaption->SetColor({0.7f, 0.76f, 0.88f, 1.0f});
  // A sibling of the plate, not its child: moving or hiding one leaves the other as it is, so both
  // need the same change. The plate is 40 wider on each side.
  engine::GameObject* slots = Element(*panel, "UnitSlots", {1040.0f, 220.0f}, {0.0f, 600.0f});
  slots->AddComponent<engine::CanvasGroup>();
  for (int32_t i = 0; i < CardSelectionUI::UNIT_SLOT_COUNT; ++i) {
    engine::GameObject* slot = engine::GameObject::Create("UnitSlot" + std::to_string(i), slots->transform());
    // This call has to come before the placing below, which uses the slot's RectTransform without
    // a null check; Create alone is not relied on to add one.
    UnitSlotComponent* view = UnitWidgetTemplates::BuildUnitSlot(*slot);
    // Slot 0 lands at -420, slot 2 at 0 and slot 4 at 420. The start value centres a row of five,
    // so another UNIT_SLOT_COUNT needs another start.
    slot->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-420.0f + 210.0f * static_cast<float>(i), 0.0f});
    screen->_unitSlotComponents.emplace_back(view);
  }

  screen->_cardSelectionPanel = panel;
  screen->_titleText = title;
  screen->_titleContainer = titleContainer;
  screen->_mainCanvasGroup = mainGroup;
  screen->_toastMessagePanel = toast;
  screen->_toastTitleText = toastTitle;
  screen->_toastContentText = toastContent;
  screen->_toastCanvasGroup = toastGroup;
  screen->_toastTitleBackground = toastTitleImage;
  screen->_toastContentBackground = toastContentImage;
  // Loads the toast's two title and two content sprites into the screen's fields; the toast's
  // images themselves are given none here.
  CardViewTemplates::SetToastPictures(*screen);
  screen->_guideText = guide;
  screen->_hordeModeGuideText = hordeGuide;
  screen->_claimButton = claim;
  screen->_claimButtonPanel = claimPanel;
  screen->_membershipButton = membership;
  screen->_refreshButton = refresh;
  screen->_refreshButtonPanel = refreshPanel;
  screen->_refreshCountText = refreshCount;
  screen->_unitSlotsBackground = slotsBackground;
  screen->_unitSlotsContainer = slots;
  panel->SetActive(false);
}

}  // namespace

// The path is derived from the class through UIManager::TypeName, so it follows a rename of
// CardSelectionUI. Calling this again does nothing once the path is taken.
void CardSelectionUITemplate::Register() {
  const std::string path = "UI/" + UIManager::TypeName(typeid(CardSelectionUI));
  if (!engine::Templates::Exists(path)) engine::Templates::Register(path, BuildCardSelection);
}

}  // namespace game
