/*
 * Builds the widget trees of the card screens, popups and small card widgets in code and registers
 * each builder under the path it is found by. RegisterAll is the entry point. A builder gets a
 * root object, adds the rect transform and the screen component, creates the children through the
 * small helpers at the top and stores them in the component's reference fields, which the
 * component later fills with content. The detail popups share BuildDetailFrame, and the chain
 * popups add BuildChainFrame and BuildChainSlot. Later siblings are drawn over earlier ones, so
 * the order in which children are created matters.
 */
#include "game/battle/cards/ui/CardInfoTemplates.h"

#include <string>
#include <tuple>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/ui/CardChoiceLuckyUI.h"
#include "game/battle/cards/ui/CardChoiceTextLinkHandler.h"
#include "game/battle/cards/ui/CardDetailPanelOpener.h"
#include "game/battle/cards/ui/CardDetailPanels.h"
#include "game/battle/cards/ui/CardFrameView.h"
#include "game/battle/cards/ui/CardSelectionLuckyUI.h"
#include "game/battle/cards/ui/unlock/CardUnlockPopupUI.h"
#include "game/battle/cards/ui/unlock/CardUnlockStatItem.h"
#include "game/battle/cards/ui/CardViewTemplates.h"
#include "game/battle/cards/ui/ChainCardDetailPanels.h"
#include "game/battle/cards/ui/CombineInfoPanel.h"
#include "game/battle/cards/ui/SelectedCardsInfoPanel.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/KeywordTooltipUI.h"
#include "game/ui/core/UIEventHandler.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/units/UnitSelectionStatus.h"
#include "game/ui/widgets/buttons/ConditionUnitButton.h"
#include "game/ui/widgets/WidgetSprites.h"
#include "game/ui/widgets/units/UnitSlotComponent.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color INFO_PANEL_COLOR{0.12f, 0.14f, 0.2f, 1.0f};
constexpr engine::Color INFO_BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
constexpr engine::Color INFO_SLOT_COLOR{0.22f, 0.26f, 0.34f, 1.0f};
// Translucent, because the condition button lays it over the hero's icon, which has to stay
// visible.
constexpr engine::Color INFO_HIGHLIGHT_COLOR{1.0f, 0.85f, 0.2f, 0.45f};

// The position is an offset from the parent's centre with y pointing up, so the default places the
// element in the middle.
engine::GameObject* InfoElement(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {}) {
  return UITemplates::Element(parent, name, size, position);
}

engine::Text* InfoLabel(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position, float fontSize) {
  return UITemplates::Label(parent, name, size, position, fontSize);
}

// White is the neutral tint: a picture set later appears in its own colours.
engine::Image* InfoImage(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                         engine::Color color = engine::Color::White()) {
  return UITemplates::Fill(*InfoElement(parent, name, size, position), color);
}

engine::Button* InfoButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                           const std::string& label) {
  return UITemplates::LabelledButton(parent, name, size, position, INFO_BUTTON_COLOR, label, 32.0f);
}

// A card description whose keyword links open the keyword tooltip.
engine::Text* LinkedDescription(engine::Text* text) {
  // Rich text turns the link tags into links, and the raycast target lets the pointer hit the
  // text. The handler sits on the same object as the text. Without any of the three, a tap on a
  // keyword opens nothing.
  text->SetRichText(true);
  text->SetRaycastTarget(true);
  text->gameObject()->AddComponent<CardChoiceTextLinkHandler>();
  return text;
}

// The full-screen background that closes a detail popup, the panel root, its content, canvas
// group, title and title background.
// A detail popup on a full-screen root (its rect transform first, then the screen).
template <class Panel>
Panel* NewDetailPanel(engine::GameObject& root) {
  // Stretched over the parent, so the dimming background built inside it can cover the whole
  // screen.
  root.AddComponent<engine::RectTransform>()->Stretch();
  return root.AddComponent<Panel>();
}

// Builds the part the detail popups share and returns the panel root, to which the caller adds its
// own content. Panel can be any type that has the reference fields assigned here; no common base
// class is required.
template <class Panel>
engine::GameObject* BuildDetailFrame(engine::GameObject& root, Panel& panel, Vector2 size) {
  // The canvas group sits on the outer root, so a fade takes the dimmed background along. The
  // content transform below is the panel root, so a scale animation leaves the background at full
  // size.
  panel._panelCanvasGroup = root.AddComponent<engine::CanvasGroup>();
  // Created before the panel root so it lies behind it and catches the clicks beside the panel.
  engine::GameObject* background = InfoElement(root, "BackgroundButton", {});
  background->GetComponent<engine::RectTransform>()->Stretch();
  UITemplates::Veil(UITemplates::Fill(*background, UITemplates::DIM_COLOR, true));
  panel._backgroundButton = background->AddComponent<engine::Button>();
  engine::GameObject* panelRoot = InfoElement(root, "PanelRoot", size);
  panel._panelRoot = panelRoot;
  panel._contentTransform = panelRoot->transform();
  UITemplates::Fill(*panelRoot, INFO_PANEL_COLOR, true);
  // The title's centre is 70 below the top edge. For a panel of 700 x 900 that is y = 450 - 70 =
  // 380, and the band of 660 x 90 ends 25 below the edge. The label is created after the band so
  // that it is drawn on top, and is 10 narrower on each side.
  panel._titleBackground = InfoImage(*panelRoot, "TitleBackground", {size.x - 40.0f, 90.0f}, {0.0f, size.y * 0.5f - 70.0f});
  panel._panelTitleText = InfoLabel(*panelRoot, "Title", {size.x - 60.0f, 90.0f}, {0.0f, size.y * 0.5f - 70.0f}, 40.0f);
  return panelRoot;
}

// Builds one card of a chain popup and writes its parts into the slot, which belongs to the panel.
// The name is a prefix: "First" gives "FirstCardContainer".
void BuildChainSlot(engine::GameObject& parent, const std::string& name, Vector2 position, ChainCardSlot& slot) {
  engine::GameObject* container = InfoElement(parent, name + "CardContainer", {240.0f, 320.0f}, position);
  UITemplates::Fill(*container, INFO_SLOT_COLOR);
  slot.CardContainer = container;
  // The highlight is 12 larger than the card in both directions, so it shows as a rim of 6 on each
  // side. It goes behind the slot's other children and starts off.
  engine::GameObject* highlight = InfoElement(*container, "CardBackground", {252.0f, 332.0f});
  UITemplates::Fill(*highlight, INFO_HIGHLIGHT_COLOR);
  highlight->transform()->SetAsFirstSibling();
  highlight->SetActive(false);
  slot.CardBackground = highlight;
  engine::GameObject* iconHolder = InfoElement(*container, "CardIcon", {110.0f, 110.0f}, {0.0f, 80.0f});
  slot.CardIcon = UITemplates::Fill(*iconHolder, engine::Color::White());
  // The frame view sits on the icon's own object, so CardFrameView::ApplyTo finds it when it is
  // given the slot's icon.
  auto* frames = iconHolder->AddComponent<CardFrameView>();
  // Each tuple carries the address of a field, so the assignment at the end of the loop body
  // writes the view's own reference. The frames start off until SetFrame picks one. As children
  // they are drawn over the icon, which stays visible through their alpha of 0.4.
  for (auto [field, label, color] : {std::tuple{&frames->_normalFrame, "NormalFrame", engine::Color{0.6f, 0.6f, 0.6f, 0.4f}},
                                     std::tuple{&frames->_chainFrame, "ChainFrame", engine::Color{0.4f, 0.6f, 1.0f, 0.4f}},
                                     std::tuple{&frames->_comboFrame, "ComboFrame", engine::Color{1.0f, 0.6f, 0.2f, 0.4f}},
                                     std::tuple{&frames->_promotionFrame, "PromotionFrame", engine::Color{0.8f, 0.5f, 1.0f, 0.4f}}}) {
    engine::GameObject* frame = InfoElement(*iconHolder, label, {124.0f, 124.0f});
    UITemplates::Fill(*frame, color);
    frame->SetActive(false);
    *field = frame;
  }
  slot.CardName = InfoLabel(*container, "CardName", {220.0f, 44.0f}, {0.0f, -5.0f}, 26.0f);
  slot.CardDescription = LinkedDescription(InfoLabel(*container, "CardDescription", {220.0f, 110.0f}, {0.0f, -90.0f}, 18.0f));
  // The rank sits in the upper right corner: x from 65 to 115 and y from 115 to 155, which leaves
  // 5 to the edges at 120 and 160.
  slot.CardRankText = InfoLabel(*container, "CardRankText", {50.0f, 40.0f}, {90.0f, 135.0f}, 26.0f);
}

// ------------------------------------------------------------------ lucky pick screen

void BuildLuckySelection(engine::GameObject& root) {
  // The screen component goes on the root and everything visible under one child panel, so the
  // panel can be switched off while the screen itself stays active.
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* panel = engine::GameObject::Create("CardSelectionPanel", root.transform());
  panel->AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(*panel, CardViewTemplates::PICK_SCREEN_DIM_COLOR, true);
  auto* mainGroup = panel->AddComponent<engine::CanvasGroup>();
  auto* screen = root.AddComponent<CardSelectionLuckyUI>();

  // Shared with the membership button further down, so that button stays level with the title.
  constexpr float TITLE_Y = 700.0f;
  engine::GameObject* titleContainer = InfoElement(*panel, "TitleContainer", {620.0f, 130.0f}, {0.0f, TITLE_Y});
  UITemplates::TitleBand(UITemplates::Fill(*titleContainer, engine::Color::White()));
  engine::Text* title = InfoLabel(*titleContainer, "Title", {560.0f, 110.0f}, {}, 64.0f);
  title->SetText("Lucky!");

  // The dealt cards, at most five, at full size, laid out as a deal of five (each deal lays out
  // its own count, CardSelectionLuckyUI::DealtCardPlace).
  engine::GameObject* cards = InfoElement(*panel, "Cards", {1440.0f, 900.0f}, {0.0f, 150.0f});
  for (int32_t i = 0; i < CardSelectionLuckyUI::CARD_VIEW_COUNT; ++i) {
    // The remainder keeps the place index within a deal when there are more views than places.
    // With a limit of five, view 7 starts at place 2, on top of view 2, until a deal lays out its
    // own cards. The view's position in _cardChoiceUIs equals i.
    const Vector2 place = CardSelectionLuckyUI::DealtCardPlace(i % CardSelectionLuckyUI::DEALT_CARD_LIMIT,
                                                               CardSelectionLuckyUI::DEALT_CARD_LIMIT);
    screen->_cardChoiceUIs.emplace_back(CardViewTemplates::PlaceCardChoiceLucky(*cards, i, place, 1.0f));
  }

  // The light behind a deal of three, four or five cards.
  const Vector2 effectSize{1440.0f, 1000.0f};
  // Builds one glow as a child of the card area, so it moves and hides together with the cards.
  auto effect = [&](const char* name, engine::Color color) {
    return UITemplates::WithSprite(InfoImage(*cards, name, effectSize, {0.0f, -250.0f}, color), UITemplates::SOFT_GLOW_SPRITE)->gameObject();
  };
  screen->_effect3Cards = effect("Effect3Cards", {0.4f, 0.8f, 1.0f, 0.35f});
  screen->_effect4Cards = effect("Effect4Cards", {0.8f, 0.5f, 1.0f, 0.4f});
  screen->_effect5Cards = effect("Effect5Cards", {1.0f, 0.85f, 0.2f, 0.45f});
  for (engine::GameObject* effect : {screen->_effect3Cards.Get(), screen->_effect4Cards.Get(), screen->_effect5Cards.Get()}) {
    // The glows are created after the cards and would cover them, so each is moved to the back.
    // The last one moved, the glow for five cards, ends up behind the other two.
    effect->transform()->SetAsFirstSibling();
    effect->SetActive(false);
  }

  // The deal's toast, between the title and the cards.
  engine::GameObject* toast = InfoElement(*panel, "Toast", {800.0f, 260.0f}, {0.0f, 480.0f});
  screen->_toastCanvasGroup = toast->AddComponent<engine::CanvasGroup>();
  // The two backgrounds meet without a gap: the title's runs from 35 to 125 and the content's from
  // -115 to 35. Changing the height of one means moving the other.
  screen->_toastTitleBackground = InfoImage(*toast, "TitleBackground", {800.0f, 90.0f}, {0.0f, 80.0f});
  screen->_toastContentBackground = InfoImage(*toast, "ContentBackground", {800.0f, 150.0f}, {0.0f, -40.0f});
  screen->_toastTitleText = InfoLabel(*toast, "ToastTitle", {780.0f, 90.0f}, {0.0f, 80.0f}, 44.0f);
  screen->_toastContentText = InfoLabel(*toast, "ToastContent", {780.0f, 150.0f}, {0.0f, -40.0f}, 36.0f);
  toast->SetActive(false);
  screen->_toastMessagePanel = toast;
  // Receives just the screen, so it can reach the toast's images through the fields set above and
  // has to come after them.
  CardViewTemplates::SetToastPictures(*screen);

  engine::Text* guide = InfoLabel(*panel, "Guide", {1000.0f, 70.0f}, {0.0f, -600.0f}, 36.0f);
  guide->gameObject()->SetActive(false);
  // The button gets a panel of its own, and the screen is given both: the panel to show or hide,
  // the button to listen to. It starts hidden, like the refresh panel below.
  engine::GameObject* claimPanel = InfoElement(*panel, "ClaimButtonPanel", {360.0f, 120.0f}, {0.0f, -700.0f});
  engine::Button* claim = CardViewTemplates::PickScreenButton(*claimPanel, "ClaimButton", {360.0f, 120.0f}, {}, {0.3f, 0.75f, 0.35f, 1.0f}, "card_select_claim");
  claimPanel->SetActive(false);
  // Beside the title, a gap after the band; its right edge where the hero slots' plate ends.
  engine::Button* membership = CardViewTemplates::PickScreenMembershipButton(*panel, {440.0f, TITLE_Y});
  engine::GameObject* refreshPanel = InfoElement(*panel, "RefreshButtonPanel", {340.0f, 120.0f}, {0.0f, -840.0f});
  engine::Button* refresh = CardViewTemplates::PickScreenButton(*refreshPanel, "RefreshButton", {340.0f, 120.0f}, {}, INFO_BUTTON_COLOR, "card_refresh_button");
  // A child of the refresh panel, so it disappears with the button. Its top edge is at -67, just
  // under the button's bottom edge at -60.
  engine::Text* refreshCount = InfoLabel(*refreshPanel, "RefreshCount", {420.0f, 56.0f}, {0.0f, -95.0f}, 35.0f);
  refreshPanel->SetActive(false);

  // The plate and the slots are siblings at the same place rather than parent and child, so the
  // canvas group on the slots acts on them without touching the plate. The plate is created first
  // and lies behind.
  engine::GameObject* slotsBackground = InfoElement(*panel, "UnitSlotsBackground", {1040.0f, 220.0f},
                                                    {0.0f, CardSelectionLuckyUI::ELITE_CARD_UNIT_SLOT_Y});
  UITemplates::PopupFrame(UITemplates::Fill(*slotsBackground, engine::Color::White()));
  engine::GameObject* slots = InfoElement(*panel, "UnitSlots", {1040.0f, 220.0f}, {0.0f, CardSelectionLuckyUI::ELITE_CARD_UNIT_SLOT_Y});
  slots->AddComponent<engine::CanvasGroup>();
  for (int32_t i = 0; i < CardSelectionLuckyUI::UNIT_SLOT_COUNT; ++i) {
    engine::GameObject* slot = engine::GameObject::Create("UnitSlot" + std::to_string(i), slots->transform());
    // Has to run before the position is set: the slot object is created bare, and the rect
    // transform fetched on the next line is not added here.
    UnitSlotComponent* view = UnitWidgetTemplates::BuildUnitSlot(*slot);
    // Spaced 210 apart and centred for five slots: index 0 lands at -420, 2 at 0 and 4 at 420.
    slot->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-420.0f + 210.0f * static_cast<float>(i), 0.0f});
    screen->_unitSlotComponents.emplace_back(view);
  }

  screen->_cardSelectionPanel = panel;
  screen->_titleText = title;
  screen->_titleContainer = titleContainer;
  screen->_mainCanvasGroup = mainGroup;
  screen->_guideText = guide;
  screen->_claimButton = claim;
  screen->_claimButtonPanel = claimPanel;
  screen->_membershipButton = membership;
  screen->_refreshButton = refresh;
  screen->_refreshButtonPanel = refreshPanel;
  screen->_refreshCountText = refreshCount;
  screen->_unitSlotsBackground = slotsBackground;
  screen->_unitSlotsContainer = slots;
  // Switched off last, when the tree and the references are complete. The root stays as it is, so
  // the screen component can turn the panel on when it opens.
  panel->SetActive(false);
}

// ------------------------------------------------------------------ selected cards panel

void BuildSelectedCardsPanel(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  // Added after the dimming, on the same root; the visible panel is a child of its own that the
  // component can reach through _panelRoot.
  auto* panel = root.AddComponent<SelectedCardsInfoPanel>();
  engine::GameObject* panelRoot = InfoElement(root, "PanelRoot", {1000.0f, 1700.0f});
  UITemplates::Fill(*panelRoot, INFO_PANEL_COLOR, true);
  panel->_panelRoot = panelRoot;
  panel->_panelTitleText = InfoLabel(*panelRoot, "Title", {900.0f, 90.0f}, {0.0f, 780.0f}, 40.0f);
  panel->_closeButton = InfoButton(*panelRoot, "CloseButton", {100.0f, 90.0f}, {}, "X");
  // The size passed here repeats that of the panel root, since the corner is worked out from it;
  // both have to change together.
  UITemplates::CornerCloseButton(*panel->_closeButton, {1000.0f, 1700.0f});
  // Each pass adds one entry to every per-slot list, so the same index names one hero's button,
  // icon, overlays, rank and status in all of them. Skipping an entry would shift the later ones.
  for (int32_t i = 0; i < SelectedCardsInfoPanel::SLOT_COUNT; ++i) {
    // Centred for five buttons: index 0 is at -380 and 4 at 380. With a width of 170 and a step of
    // 190, 20 stays free between neighbours.
    const Vector2 at{-380.0f + 190.0f * static_cast<float>(i), 620.0f};
    engine::Button* button = InfoButton(*panelRoot, "UnitButton" + std::to_string(i), {170.0f, 170.0f}, at, "");
    engine::GameObject& go = *button->gameObject();
    panel->_unitButtons.emplace_back(button);
    // The order of creation is the order of drawing: the overlays tint the icon, while the rank
    // and the status lie above them and stay readable.
    panel->_unitIcons.emplace_back(InfoImage(go, "Icon", {140.0f, 140.0f}, {}));
    panel->_spawnedOverlays.emplace_back(InfoImage(go, "SpawnedOverlay", {170.0f, 170.0f}, {}, {0.3f, 0.9f, 0.4f, 0.2f})->gameObject());
    panel->_unspawnedOverlays.emplace_back(InfoImage(go, "UnspawnedOverlay", {170.0f, 170.0f}, {}, {0.0f, 0.0f, 0.0f, 0.6f})->gameObject());
    panel->_unitRankIcons.emplace_back(InfoImage(go, "RankIcon", {50.0f, 50.0f}, {55.0f, 55.0f}));
    panel->_selectionStatusImages.emplace_back(InfoImage(go, "SelectionStatus", {150.0f, 24.0f}, {0.0f, -75.0f}));
  }
  panel->_selectionStatusSprites = UnitSelectionStatus::LoadShippedSprites();
  engine::GameObject* list = InfoElement(*panelRoot, "CardList", {960.0f, 1300.0f}, {0.0f, -120.0f});
  UITemplates::Fill(*list, {0.0f, 0.0f, 0.0f, 0.2f}, true);
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  list->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  engine::GameObject* content = InfoElement(*list, "Content", {960.0f, 1300.0f});
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  // Pivot and anchors at the top centre make the content hang from the upper edge of the list, so
  // a change of height extends it downward and the first row stays in place.
  contentRect->SetPivot({0.5f, 1.0f});
  contentRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  contentRect->SetAnchoredPosition({0.0f, 0.0f});
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  // Three columns take 3 * 280 + 2 * 20 = 880 of the 960 available; a fourth would need 1180. A
  // wider cell or more columns needs a wider list.
  grid->cellSize = {280.0f, 380.0f};
  grid->spacing = {20.0f, 20.0f};
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  scroll->SetContent(contentRect);
  // The list is the viewport and also carries the mask, so the scrolled area and the visible area
  // have the same bounds.
  scroll->SetViewport(list->GetComponent<engine::RectTransform>());
  scroll->horizontal = false;
  panel->_scrollRect = scroll;
  panel->_cardContainer = content->transform();
  // Over the empty list of a hero that has taken no card yet.
  engine::Text* noCards = InfoLabel(*list, "NonSelectedUnitOverlay", {900.0f, 100.0f}, {}, 36.0f);
  // Looked up while the tree is built, so the text has the language that is current at that
  // moment.
  noCards->SetText(LocalizationManager::GetLocalizedText(SelectedCardsInfoPanel::EMPTY_LIST_KEY));
  panel->_nonSelectedUnitOverlay = noCards->gameObject();
  panel->_nonSelectedUnitOverlay->SetActive(false);
}

// ------------------------------------------------------------------ keyword tooltip

void BuildKeywordTooltip(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* tooltip = root.AddComponent<KeywordTooltipUI>();
  // The root covers the screen, while the visible box is a child whose rect transform the tooltip
  // holds, so the box can be placed anywhere inside it.
  engine::GameObject* box = InfoElement(root, "Container", {620.0f, 260.0f});
  UITemplates::Fill(*box, {0.05f, 0.06f, 0.1f, 0.95f});
  tooltip->_container = box->GetComponent<engine::RectTransform>();
  tooltip->_canvasGroup = box->AddComponent<engine::CanvasGroup>();
  // The tooltip lies over other widgets; with raycasts off, the pointer still reaches what is
  // under the box.
  tooltip->_canvasGroup->SetBlocksRaycasts(false);
  tooltip->_titleText = InfoLabel(*box, "Title", {580.0f, 60.0f}, {0.0f, 80.0f}, 34.0f);
  tooltip->_descText = InfoLabel(*box, "Description", {580.0f, 160.0f}, {0.0f, -30.0f}, 26.0f);
}

// ------------------------------------------------------------------ detail popups

void BuildNormalDetail(engine::GameObject& root) {
  auto* panel = NewDetailPanel<NormalCardDetailPanel>(root);
  engine::GameObject* content = BuildDetailFrame(root, *panel, {700.0f, 900.0f});
  panel->_cardBackground = InfoImage(*content, "CardBackground", {420.0f, 580.0f}, {0.0f, -20.0f});
  // 20 larger than the background both ways and moved behind it, so a border of 10 remains visible
  // on each side. That rim carries the darkened colour.
  panel->_cardFrame = InfoImage(*content, "CardFrame", {440.0f, 600.0f}, {0.0f, -20.0f});
  panel->_cardFrame->transform()->SetAsFirstSibling();
  panel->_cardIcon = InfoImage(*content, "CardIcon", {180.0f, 180.0f}, {0.0f, 140.0f});
  panel->_cardNameText = InfoLabel(*content, "CardName", {400.0f, 60.0f}, {0.0f, 10.0f}, 34.0f);
  panel->_cardDescriptionText = LinkedDescription(InfoLabel(*content, "CardDescription", {400.0f, 200.0f}, {0.0f, -130.0f}, 24.0f));
  panel->_cardRankText = InfoLabel(*content, "CardRank", {80.0f, 60.0f}, {160.0f, 230.0f}, 34.0f);
  // Colours, names and fields are parallel arrays read with one index, and the loop bound is their
  // length. A further frame needs an entry in all three and a higher bound.
  const engine::Color colors[] = {{0.6f, 0.6f, 0.6f, 0.3f}, {0.4f, 0.6f, 1.0f, 0.3f}, {1.0f, 0.6f, 0.2f, 0.3f}, {0.8f, 0.5f, 1.0f, 0.3f}};
  const char* names[] = {"NormalSpawnFrame", "ChainFrame", "CombineFrame", "PromotionFrame"};
  engine::Ref<engine::GameObject>* fields[] = {&panel->_normalSpawnFrame, &panel->_chainFrame, &panel->_combineFrame,
                                               &panel->_promotionFrame};
  // Drawn last, over the whole card, hence the low alpha of 0.3. The frames are left on here; the
  // panel's InitializePanel turns them off.
  for (int i = 0; i < 4; ++i) *fields[i] = InfoImage(*content, names[i], {460.0f, 620.0f}, {0.0f, -20.0f}, colors[i])->gameObject();
}

void BuildCombineDetail(engine::GameObject& root) {
  auto* panel = NewDetailPanel<CombineCardDetailPanel>(root);
  engine::GameObject* content = BuildDetailFrame(root, *panel, {800.0f, 1000.0f});
  // The two heroes stand side by side with 60 between them: the left box ends at -30 and the right
  // one starts at 30.
  engine::GameObject* self = InfoElement(*content, "SelfUnit", {300.0f, 260.0f}, {-180.0f, 250.0f});
  panel->_selfUnitContainer = self;
  panel->_selfUnitBackground = UITemplates::Fill(*self, INFO_SLOT_COLOR);
  panel->_selfUnitIcon = InfoImage(*self, "Icon", {160.0f, 160.0f}, {0.0f, 20.0f});
  panel->_selfUnitRankIcon = InfoImage(*self, "RankIcon", {60.0f, 60.0f}, {0.0f, -95.0f});
  engine::GameObject* condition = InfoElement(*content, "ConditionUnit", {300.0f, 260.0f}, {180.0f, 250.0f});
  panel->_conditionUnitContainer = condition;
  panel->_conditionUnitBackground = UITemplates::Fill(*condition, INFO_SLOT_COLOR);
  panel->_conditionUnitIcon = InfoImage(*condition, "Icon", {160.0f, 160.0f}, {0.0f, 20.0f});
  panel->_conditionUnitRankIcon = InfoImage(*condition, "RankIcon", {60.0f, 60.0f}, {0.0f, -95.0f});
  // The result sits below both heroes. Its top edge is at 60 and their bottom edges are at 120,
  // which leaves 60 between the rows.
  engine::GameObject* result = InfoElement(*content, "ResultCard", {600.0f, 440.0f}, {0.0f, -160.0f});
  panel->_resultCardContainer = result;
  panel->_resultCardBackground = UITemplates::Fill(*result, INFO_SLOT_COLOR);
  panel->_resultCardIcon = InfoImage(*result, "Icon", {140.0f, 140.0f}, {0.0f, 120.0f});
  panel->_resultCardName = InfoLabel(*result, "Name", {560.0f, 60.0f}, {0.0f, 20.0f}, 32.0f);
  panel->_resultCardDescription = LinkedDescription(InfoLabel(*result, "Description", {560.0f, 160.0f}, {0.0f, -110.0f}, 24.0f));
  panel->_resultCardRankText = InfoLabel(*result, "Rank", {80.0f, 60.0f}, {240.0f, 180.0f}, 32.0f);
}

// Creates the panel and the shared frame for one chain pattern. The panel comes back through the
// reference parameter, so the type of the caller's pointer selects the template instance, and its
// slots are ready to be filled.
template <class Panel>
engine::GameObject* BuildChainFrame(engine::GameObject& root, Panel*& panel, bool titleBackground) {
  panel = NewDetailPanel<Panel>(root);
  engine::GameObject* content = BuildDetailFrame(root, *panel, {1000.0f, 1200.0f});
  if (!titleBackground) {
    // The shared frame has just created this band, so it is taken out again at once and the
    // finished tree does not contain it. The title label is a separate object and stays.
    if (engine::Image* background = panel->_titleBackground.Get()) engine::Object::DestroyImmediate(background->gameObject());
    // Reset so that the field reads as empty instead of referring to the destroyed object.
    panel->_titleBackground = {};
  }
  return content;
}

void BuildSingleChain(engine::GameObject& root) {
  SingleChainCardDetailPanel* panel = nullptr;
  engine::GameObject* content = BuildChainFrame(root, panel, true);
  // Two cards of width 240 at -150 and 150, with 60 between them.
  BuildChainSlot(*content, "First", {-150.0f, 0.0f}, panel->_firstCard);
  BuildChainSlot(*content, "Second", {150.0f, 0.0f}, panel->_secondCard);
}

void BuildDoubleChain(engine::GameObject& root) {
  DoubleChainCardDetailPanel* panel = nullptr;
  engine::GameObject* content = BuildChainFrame(root, panel, true);
  // The first card stands above its two followers: its lower edge is at 70 and their upper edge at
  // -40.
  BuildChainSlot(*content, "First", {0.0f, 230.0f}, panel->_firstCard);
  BuildChainSlot(*content, "Left", {-160.0f, -200.0f}, panel->_leftCard);
  BuildChainSlot(*content, "Right", {160.0f, -200.0f}, panel->_rightCard);
}

void BuildLinearThreeChain(engine::GameObject& root) {
  LinearThreeChainCardDetailPanel* panel = nullptr;
  // The one chain popup built without a title background. The three cards reach from -420 to 420
  // inside a panel that ends at -500 and 500.
  engine::GameObject* content = BuildChainFrame(root, panel, false);
  BuildChainSlot(*content, "First", {-300.0f, 0.0f}, panel->_firstCard);
  BuildChainSlot(*content, "Second", {0.0f, 0.0f}, panel->_secondCard);
  BuildChainSlot(*content, "Third", {300.0f, 0.0f}, panel->_thirdCard);
}

void BuildBranchMergeChain(engine::GameObject& root) {
  BranchMergeChainCardDetailPanel* panel = nullptr;
  engine::GameObject* content = BuildChainFrame(root, panel, true);
  // Three rows, 330 apart: one card, its two branches, and the card they join in. The cards are
  // 320 high, so rows are 10 apart and a taller slot would need a wider step.
  BuildChainSlot(*content, "First", {0.0f, 330.0f}, panel->_firstCard);
  BuildChainSlot(*content, "Left", {-160.0f, 0.0f}, panel->_leftCard);
  BuildChainSlot(*content, "Right", {160.0f, 0.0f}, panel->_rightCard);
  BuildChainSlot(*content, "Final", {0.0f, -330.0f}, panel->_finalCard);
}

void BuildConditionUnitButton(engine::GameObject& root) {
  const bool wasActive = root.activeSelf();
  // Off while the components are added, so the button does not come alive before its references
  // are set. The earlier state is restored at the end instead of simply switching on, since the
  // root may arrive inactive.
  root.SetActive(false);
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({150.0f, 150.0f});
  auto* button = root.AddComponent<ConditionUnitButton>();
  button->_backgroundImage = UITemplates::Fill(root, INFO_SLOT_COLOR, true);
  button->_button = root.AddComponent<engine::Button>();
  button->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
  button->_unitIcon = InfoImage(root, "Icon", {120.0f, 120.0f}, {});
  engine::GameObject* selected = InfoImage(root, "Selected", {150.0f, 150.0f}, {}, INFO_HIGHLIGHT_COLOR)->gameObject();
  selected->SetActive(false);
  button->_selectedIndicator = selected;
  // The whole button is the scale target, so background, icon and selection mark grow together.
  button->_scaleTarget = root.transform();
  // The hover animations follow the pointer over the element.
  auto* pointer = root.AddComponent<UIEventHandler>();
  // The two pointer listeners hold a reference, not the bare pointer, and do nothing once the
  // button is gone.
  engine::Ref<ConditionUnitButton> hovered(button);
  pointer->OnEnterEvent.Add(MakeUIEventAction([hovered](const PointerEventData&) {
    if (ConditionUnitButton* b = hovered.Get()) b->OnHoverEnter();
  }));
  pointer->OnExitEvent.Add(MakeUIEventAction([hovered](const PointerEventData&) {
    if (ConditionUnitButton* b = hovered.Get()) b->OnHoverExit();
  }));
  root.SetActive(wasActive);
}

void BuildCombineInfo(engine::GameObject& root) {
  // Uses the same frame as the detail popups, so the closing background, the title and the
  // animated content are laid out the same way.
  auto* panel = NewDetailPanel<CombineInfoPanel>(root);
  engine::GameObject* content = BuildDetailFrame(root, *panel, {900.0f, 1300.0f});
  engine::GameObject* main = InfoElement(*content, "MainUnit", {280.0f, 260.0f}, {-250.0f, 380.0f});
  panel->_mainUnitContainer = main;
  panel->_mainUnitBackground = UITemplates::Fill(*main, INFO_SLOT_COLOR);
  panel->_mainUnitIcon = InfoImage(*main, "Icon", {150.0f, 150.0f}, {0.0f, 30.0f});
  // Each hero shows two rank icons, the current one on the left at -50 and the required one on the
  // right at 50. The condition hero below repeats this layout.
  panel->_mainUnitCurrentRankIcon = InfoImage(*main, "CurrentRank", {56.0f, 56.0f}, {-50.0f, -90.0f});
  panel->_mainUnitRequiredRankIcon = InfoImage(*main, "RequiredRank", {56.0f, 56.0f}, {50.0f, -90.0f});
  engine::GameObject* buttons = InfoElement(*content, "ConditionUnits", {800.0f, 160.0f}, {0.0f, 160.0f});
  auto* row = buttons->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 20.0f;
  // Expansion and size control are off, so the row sets positions and the buttons keep their own
  // 150 x 150. Four of them take 4 * 150 + 3 * 20 = 660 of the 800 available.
  row->childForceExpandWidth = false;
  row->childControlWidth = false;
  row->childControlHeight = false;
  panel->_conditionUnitsContainer = buttons->transform();
  engine::GameObject* condition = InfoElement(*content, "ConditionUnitInfo", {280.0f, 260.0f}, {250.0f, 380.0f});
  panel->_conditionUnitInfoContainer = condition;
  panel->_conditionUnitBackground = UITemplates::Fill(*condition, INFO_SLOT_COLOR);
  panel->_conditionUnitIcon = InfoImage(*condition, "Icon", {150.0f, 150.0f}, {0.0f, 30.0f});
  panel->_conditionUnitCurrentRankIcon = InfoImage(*condition, "CurrentRank", {56.0f, 56.0f}, {-50.0f, -90.0f});
  panel->_conditionUnitRequiredRankIcon = InfoImage(*condition, "RequiredRank", {56.0f, 56.0f}, {50.0f, -90.0f});
  engine::GameObject* card = InfoElement(*content, "CombineCard", {700.0f, 520.0f}, {0.0f, -260.0f});
  panel->_combineCardContainer = card;
  panel->_combineCardBackground = UITemplates::Fill(*card, INFO_SLOT_COLOR);
  panel->_combineCardIcon = InfoImage(*card, "Icon", {140.0f, 140.0f}, {0.0f, 160.0f});
  panel->_combineCardName = InfoLabel(*card, "Name", {640.0f, 60.0f}, {0.0f, 60.0f}, 32.0f);
  panel->_combineCardDescription = InfoLabel(*card, "Description", {640.0f, 160.0f}, {0.0f, -70.0f}, 24.0f);
  panel->_combineCardRankIcon = InfoImage(*card, "RankIcon", {60.0f, 60.0f}, {290.0f, 200.0f});
  panel->_combineCardAcquisitionStatus = InfoLabel(*card, "AcquisitionStatus", {640.0f, 50.0f}, {0.0f, -200.0f}, 28.0f);
  // As large as the card and created after its other children, so it darkens all of them. The
  // limit text is its child and appears and disappears with it.
  engine::GameObject* overlay = InfoElement(*card, "LevelLimitOverlay", {700.0f, 520.0f});
  UITemplates::Fill(*overlay, {0.0f, 0.0f, 0.0f, 0.7f});
  panel->_levelLimitOverlay = overlay;
  panel->_levelLimitText = InfoLabel(*overlay, "LevelLimitText", {640.0f, 80.0f}, {}, 34.0f);
  overlay->SetActive(false);
}

// The card unlock popup: a full-screen background that closes it and a body with the title, the
// message and a row of card cells.
void BuildCardUnlockPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<CardUnlockPopupUI>();
  engine::GameObject* background = InfoElement(root, "BackgroundButton", {});
  background->GetComponent<engine::RectTransform>()->Stretch();
  UITemplates::Veil(UITemplates::Fill(*background, UITemplates::DIM_COLOR, true));
  // Background and body have separate canvas groups, so each can be faded without the other.
  popup->_backgroundCanvasGroup = background->AddComponent<engine::CanvasGroup>();
  popup->_backgroundButton = background->AddComponent<engine::Button>();
  engine::GameObject* body = InfoElement(root, "PopupContainer", {960.0f, 900.0f});
  UITemplates::Fill(*body, INFO_PANEL_COLOR);
  // The body's rect transform is handed out on its own, which lets the popup move or scale the
  // body while the background stays put.
  popup->_popupContainer = body->GetComponent<engine::RectTransform>();
  popup->_popupCanvasGroup = body->AddComponent<engine::CanvasGroup>();
  popup->_titleText = InfoLabel(*body, "TitleText", {880.0f, 90.0f}, {0.0f, 370.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_messageText = InfoLabel(*body, "MessageText", {880.0f, 70.0f}, {0.0f, 280.0f}, 34.0f);
  engine::GameObject* cards = InfoElement(*body, "CardContainer", {900.0f, 560.0f}, {0.0f, -60.0f});
  auto* layout = cards->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 12.0f;
  layout->childAlignment = engine::Alignment::Center;
  popup->_cardContainer = cards->transform();
  // The template of a card cell is looked up while this builder runs, so it has to be registered
  // by then. RegisterAll calls the unit widgets' registration before it registers this popup.
  popup->_cardItemPrefab = engine::Templates::Find(UnitWidgetTemplates::UNIT_CARD_ITEM_PATH);
}

// One line of a hero's stat list: "In battle, [card] Unlock".
void BuildCardUnlockStatItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({760.0f, 56.0f});
  auto* item = root.AddComponent<CardUnlockStatItem>();
  // The three parts fill the 760 of the line from edge to edge: prefix -380 to -200, button -190
  // to 190, suffix 200 to 380, with 10 between them.
  item->_prefixText = InfoLabel(root, "PrefixText", {180.0f, 56.0f}, {-290.0f, 0.0f}, 28.0f);
  // TextButton returns the button and hands out its label through the last argument; the item
  // needs both, one to listen to and one to write the card's name into.
  engine::Text* name = nullptr;
  item->_cardNameButton =
      UITemplates::TextButton(root, "CardNameButton", {380.0f, 56.0f}, {0.0f, 0.0f}, INFO_BUTTON_COLOR, "", 28.0f, &name);
  item->_cardNameText = name;
  item->_suffixText = InfoLabel(root, "SuffixText", {180.0f, 56.0f}, {290.0f, 0.0f}, 28.0f);
}

// The path comes from the type T, so T has to be the screen the builder adds and the type the UI
// manager is asked to show. With another type the screen would be registered under the wrong path.
template <class T>
void RegisterInfoScreen(engine::TemplateBuilder builder) {
  UITemplates::RegisterOnce(UITemplates::ScreenPath<T>(), std::move(builder));
}

}  // namespace

void CardInfoTemplates::RegisterAll() {
  RegisterInfoScreen<CardSelectionLuckyUI>(BuildLuckySelection);
  RegisterInfoScreen<SelectedCardsInfoPanel>(BuildSelectedCardsPanel);
  RegisterInfoScreen<KeywordTooltipUI>(BuildKeywordTooltip);
  RegisterInfoScreen<NormalCardDetailPanel>(BuildNormalDetail);
  RegisterInfoScreen<CombineCardDetailPanel>(BuildCombineDetail);
  RegisterInfoScreen<SingleChainCardDetailPanel>(BuildSingleChain);
  RegisterInfoScreen<DoubleChainCardDetailPanel>(BuildDoubleChain);
  RegisterInfoScreen<LinearThreeChainCardDetailPanel>(BuildLinearThreeChain);
  RegisterInfoScreen<BranchMergeChainCardDetailPanel>(BuildBranchMergeChain);
  RegisterInfoScreen<CombineInfoPanel>(BuildCombineInfo);
  // Not a screen but a part used inside one, so it is registered under a path of its own instead
  // of one made from a type. The stat item below is handled the same way.
  UITemplates::RegisterOnce("UI/ConditionUnitButton", BuildConditionUnitButton);
  UnitWidgetTemplates::RegisterAll();
  RegisterInfoScreen<CardUnlockPopupUI>(BuildCardUnlockPopup);
  UITemplates::RegisterOnce(CARD_UNLOCK_STAT_ITEM_PATH, BuildCardUnlockStatItem);
  // Bound after the popups it can ask for have their templates registered, so an opening through
  // the interface finds them.
  CardDetailPanelOpener::Install();
  CardUnlockPopupUI::Install();
}

}  // namespace game
