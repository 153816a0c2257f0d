#include "game/ui/widgets/WidgetTemplates.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/localization/LocalizationManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/ui/core/UIManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "game/ui/widgets/animation/PopupAnimationBTTComponent.h"
#include "game/ui/widgets/animation/PopupAnimationComponent.h"
#include "game/ui/widgets/buttons/AdStatusImageController.h"
#include "game/ui/widgets/items/AcquisitionPathDisplayComponent.h"
#include "game/ui/widgets/popups/AdditionalPurchasePopup.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/popups/InduceReviewPopup.h"
#include "game/ui/widgets/popups/YoutubePopupUI.h"
#include "game/ui/widgets/popups/SupportPopupTemplates.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/core/UITransition.h"
#include "game/ui/widgets/grid/ExampleItem.h"
#include "game/ui/widgets/items/ClaimedOverlay.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/RewardCells.h"
#include "game/ui/widgets/animation/PopupOpening.h"
#include "game/ui/widgets/WidgetSprites.h"
#include "game/ui/widgets/items/ItemDropRateSlot.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color FRAME_COLOR{0.3f, 0.3f, 0.35f, 1.0f};
constexpr Vector2 TILE_SIZE{180.0f, 200.0f};
constexpr float ITEM_COUNT_FONT_SIZE = 36.0f;
// Where a tile's icon and count stand, and their boxes.
constexpr Vector2 TILE_ICON_SIZE{140.0f, 140.0f};
constexpr Vector2 TILE_ICON_POSITION{0.0f, 25.0f};
constexpr Vector2 TILE_COUNT_SIZE{170.0f, 50.0f};
constexpr Vector2 TILE_COUNT_POSITION{0.0f, -58.0f};  // just above the frame's rim
// The edge an item tile keeps clear around the parts it stacks (count, name, icon).
constexpr float TILE_MARGIN = 6.0f;
// The least share of a named tile's height its icon keeps.
constexpr float MIN_ICON_SHARE = 0.3f;
// The warm light behind a reward popup's tiles, a little muted so the tiles' frames stand out on it.
constexpr const char* REWARD_GLOW_SPRITE = "Sprites/UI/Common/reward_burst";
constexpr engine::Color REWARD_GLOW_TINT{1.0f, 1.0f, 1.0f, 0.7f};
// A popup panel's shadow, and how far it reaches past the panel's sides and top and past its foot
// (the sprite's borders, so the clear middle is the panel's own rectangle).
constexpr const char* PANEL_SHADOW_SPRITE = "Sprites/UI/Common/panel_shadow";
constexpr float PANEL_SHADOW_SIDE = 48.0f;
constexpr float PANEL_SHADOW_FOOT = 80.0f;

template <class T>
std::string ScreenPath() {
  return "UI/" + UIManager::TypeName(typeid(T));
}


engine::GameObject* WidgetElement(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position = {}) {
  return UITemplates::Element(parent, name, size, position);
}

engine::Text* WidgetLabel(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position, float fontSize) {
  return UITemplates::Label(parent, name, size, position, fontSize);
}

engine::Image* WidgetImage(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position = {}) {
  auto* image = WidgetElement(parent, name, size, position)->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  return image;
}

// Hangs an element from its parent's top edge, its middle `y` from it (below it when negative).
void TopAnchored(engine::GameObject& element, float y) {
  auto* rect = element.GetComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetAnchoredPosition({0.0f, y});
}

// The full-screen dim that catches every tap outside the panel: a night-blue veil (the opening
// fades its alpha in), so what lies behind the panel reads as a backdrop rather than a black screen.
struct Dim {
  engine::Image* image;
  engine::Button* button;
};
Dim MakeDim(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* dim = engine::GameObject::Create("Background", root.transform());
  dim->AddComponent<engine::RectTransform>()->Stretch();
  engine::Image* image = UITemplates::Veil(dim->AddComponent<engine::Image>());
  engine::Color clear = UITemplates::DIM_COLOR;
  clear.a = 0.0f;
  image->SetColor(clear);
  return {image, dim->AddComponent<engine::Button>()};
}

engine::GameObject* MakePanel(engine::GameObject& root, Vector2 size) {
  engine::GameObject* panel = WidgetElement(root, "Panel", size);
  UITemplates::PopupFrame(panel->AddComponent<engine::Image>());
  return panel;
}

// A popup's entry: the panel fades in and grows to full size while the dim behind it fades in.
void AnimateEntry(engine::GameObject& root, engine::GameObject& panel, const Dim& dim) {
  auto* entry = root.AddComponent<PopupAnimationComponent>();
  entry->_canvasGroup = panel.AddComponent<engine::CanvasGroup>();
  entry->_contentTransform = panel.GetComponent<engine::RectTransform>();
  entry->_backgroundGroup = dim.image->gameObject()->AddComponent<engine::CanvasGroup>();
  // The opening fades the dim's group in, so the veil itself rests at its full opacity: a popup
  // opened this way stands on its dim like every other.
  engine::Color veil = dim.image->color();
  veil.a = PopupOpening::BACKGROUND_ALPHA;
  dim.image->SetColor(veil);
}

void BuildItemDisplay(engine::GameObject& root) {
  WidgetTemplates::ItemDisplayLayout(root, *root.AddComponent<ItemDisplayComponent>());
}

// The recycling grid's sample row: its name, the selection mark behind it and the tap area.
void BuildExampleItem(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({600.0f, 100.0f});
  auto* background = root.AddComponent<engine::Image>();
  background->SetColor(FRAME_COLOR);
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  engine::Image* selection = WidgetImage(root, "SelectionImage", {600.0f, 100.0f});
  UITemplates::WithSprite(selection, UITemplates::GLOW_FRAME_SPRITE);
  selection->SetColor({1.0f, 0.85f, 0.3f, 1.0f});
  selection->gameObject()->SetActive(false);
  engine::Text* name = WidgetLabel(root, "NameText", {560.0f, 80.0f}, {}, 36.0f);
  name->SetRaycastTarget(false);
  auto* item = root.AddComponent<ExampleItem>();
  item->_nameText = name;
  item->_selectionImage = selection;
  item->_button = button;
}

// The full-screen colour fade: one image over the whole screen that takes no taps, hidden
// until a fade plays.
void BuildUITransition(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* fade = WidgetElement(root, "FadeImage", {100.0f, 100.0f});
  fade->GetComponent<engine::RectTransform>()->Stretch();
  auto* image = fade->AddComponent<engine::Image>();
  image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  image->SetRaycastTarget(false);
  fade->SetActive(false);
  root.AddComponent<UITransition>()->fadeImage = image;
}

void BuildAcquisitionPathRow(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({860.0f, 90.0f});
  // A place without a way there reads on the panel's frame; one the player can go to on the band,
  // with its go button.
  auto* background = UITemplates::PopupFrame(root.AddComponent<engine::Image>());
  background->SetRaycastTarget(false);
  engine::Text* text = WidgetLabel(root, "Text", {600.0f, 80.0f}, {-110.0f, 0.0f}, 34.0f);
  engine::Button* button = UITemplates::LabelledButton(root, "GoButton", {180.0f, 70.0f}, {320.0f, 0.0f},
                                                       {0.2f, 0.45f, 0.8f, 1.0f},
                                                       LocalizationManager::GetLocalizedText("acquisition_go_button"), 32.0f);

  auto* row = root.AddComponent<AcquisitionPathDisplayComponent>();
  row->_pathText = text;
  row->_pathButton = button;
  row->_backgroundImage = background;
  row->_noramlBackground = ResourceUtility::LoadSprite(UITemplates::POPUP_FRAME_SPRITE);
  row->_pathBackground = ResourceUtility::LoadSprite(UITemplates::TITLE_BAND_SPRITE);
}

ItemDropRateSlot* MakeDropRateSlot(engine::GameObject& parent) {
  engine::GameObject* go = WidgetElement(parent, "DropRateSlot", {200.0f, 160.0f});
  engine::Image* background = WidgetImage(*go, "RarityBackground", {100.0f, 100.0f}, {0.0f, 20.0f});
  engine::Image* icon = WidgetImage(*go, "Icon", {80.0f, 80.0f}, {0.0f, 20.0f});
  engine::Text* rate = WidgetLabel(*go, "Rate", {200.0f, 40.0f}, {0.0f, -55.0f}, 28.0f);
  engine::GameObject* tierBox = WidgetElement(*go, "TierBox", {90.0f, 36.0f}, {-50.0f, 60.0f});
  engine::Text* tier = WidgetLabel(*tierBox, "Tier", {90.0f, 36.0f}, {}, 24.0f);
  auto* slot = go->AddComponent<ItemDropRateSlot>();
  slot->_tierBox = tierBox;
  slot->_tierText = tier;
  slot->_icon = icon;
  slot->_rarityBackground = background;
  slot->_dropRateText = rate;
  go->SetActive(false);
  return slot;
}

void BuildItemDetailPopup(engine::GameObject& root) {
  WidgetTemplates::ItemDetailPopupLayout(root, *root.AddComponent<ItemDetailPopupUI>());
}

// The extra-purchase popup: titles, the item bought, the remaining count, the price with its
// icon, confirm and close, and over the panel the bar of what the player holds of the currencies
// its opener names.
void BuildAdditionalPurchasePopup(engine::GameObject& root) {
  Dim dim = MakeDim(root);
  constexpr Vector2 PANEL_SIZE{900.0f, 900.0f};
  engine::GameObject* panel = MakePanel(root, PANEL_SIZE);
  AnimateEntry(root, *panel, dim);
  auto* popup = root.AddComponent<AdditionalPurchasePopup>();
  popup->_backgroundCloseButton = dim.button;
  popup->_topCurrencyBox = WidgetTemplates::CurrencyBar(root, {0.0f, PANEL_SIZE.y / 2.0f + WidgetTemplates::WALLET_SLOT_HEIGHT / 2.0f + 24.0f});
  popup->_popupTitleText = WidgetLabel(*panel, "PopupTitleText", {800.0f, 70.0f}, {0.0f, 380.0f}, 44.0f);
  popup->_purchaseTitleText = WidgetLabel(*panel, "PurchaseTitleText", {800.0f, 60.0f}, {0.0f, 280.0f}, 36.0f);
  if (engine::GameObject* item = engine::Object::Instantiate(WidgetTemplates::ItemDisplayPath(), panel->transform())) {
    item->SetName("ItemDisplay");
    popup->_itemDisplay = item->GetComponent<ItemDisplayComponent>();
  }
  popup->_remainingPurchasesText = WidgetLabel(*panel, "RemainingPurchasesText", {800.0f, 50.0f}, {0.0f, -140.0f}, 30.0f);
  popup->_costIconImage = WidgetImage(*panel, "CostIcon", {60.0f, 60.0f}, {-80.0f, -230.0f});
  popup->_costPriceText = WidgetLabel(*panel, "CostPriceText", {200.0f, 60.0f}, {40.0f, -230.0f}, 36.0f);
  popup->_confirmButton =
      UITemplates::LabelledButton(*panel, "ConfirmButton", {360.0f, 110.0f}, {0.0f, -350.0f}, FRAME_COLOR,
                                  LocalizationManager::GetLocalizedText("confirm"));
  popup->_closeButton = UITemplates::LabelledButton(*panel, "CloseButton", {90.0f, 90.0f}, {390.0f, 390.0f}, FRAME_COLOR, "X");
}

void BuildRewardClaimPopup(engine::GameObject& root) {
  root.SetName("RewardClaimPopupUI");  // drive scripts reach "RewardClaimPopupUI/Background"
  Dim dim = MakeDim(root);
  engine::GameObject* panel = MakePanel(root, {1000.0f, 750.9f});
  // A little under the screen's middle: over an event's panel the popup's top edge then falls
  // between the panel's doors and what lies under them, and its foot over a clear band, so the
  // popup covers the event's middle whole instead of cutting its doors or rows in two.
  panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, RewardClaimPopupUI::PANEL_Y});
  // A tap anywhere but on a reward tile reaches the background and closes the popup.
  panel->GetComponent<engine::Image>()->SetRaycastTarget(false);
  // The shadow the panel casts round it, longest under its foot: what of the screen behind lies
  // just outside the panel's edge (a row of words the foot cuts across) sinks into it.
  engine::Image* shadow = WidgetImage(*panel, "Shadow", {});
  shadow->GetComponent<engine::RectTransform>()->Stretch(-PANEL_SHADOW_SIDE, -PANEL_SHADOW_SIDE, -PANEL_SHADOW_SIDE,
                                                         -PANEL_SHADOW_FOOT);
  UITemplates::WithSprite(shadow, PANEL_SHADOW_SPRITE)->SetType(engine::Image::Type::Sliced);
  // The light a short list's tiles stand in, behind them and under the title band; the popup
  // centres it on the rows.
  engine::Image* glow = WidgetImage(*panel, "RewardGlow", {565.0f, 565.0f});
  UITemplates::WithSprite(glow, REWARD_GLOW_SPRITE)->SetColor(REWARD_GLOW_TINT);
  TopAnchored(*glow->gameObject(), -RewardClaimPopupUI::LIST_TOP);
  // The title on its band across the frame's top edge, so it reads whatever height the panel takes;
  // the band as wide as the panel, so the popup's top is one straight edge.
  engine::GameObject* band = WidgetElement(*panel, "TitleBand", {1000.0f, 120.0f});
  TopAnchored(*band, -10.0f);
  UITemplates::TitleBand(WidgetImage(*band, "Band", {1000.0f, 120.0f}));
  engine::Text* title = WidgetLabel(*band, "Title", {700.0f, 90.0f}, {0.0f, 4.0f}, 52.0f);
  // Under the band, the description; under it the list, hung from the panel's top and as tall as
  // the popup makes it; at the panel's foot the way out the popup offers, a tap on the background.
  // Each is anchored to the edge it keeps to, so the panel's two heights need no other placing.
  engine::Text* description =
      WidgetLabel(*panel, "Description", {900.0f, RewardClaimPopupUI::DESCRIPTION_HEIGHT}, {}, 34.0f);
  TopAnchored(*description->gameObject(), -RewardClaimPopupUI::DESCRIPTION_TOP);
  engine::GameObject* view = WidgetElement(*panel, "ScrollView", {920.0f, 565.422f});
  TopAnchored(*view, -RewardClaimPopupUI::LIST_TOP);
  view->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1.0f});
  engine::Text* hint = UITemplates::TapToCloseLine(*panel, RewardClaimPopupUI::FOOT_ROOM);
  // Under a lone reward's tile, its name.
  engine::Text* rewardName = WidgetLabel(*panel, "RewardName", {900.0f, 2.0f * RewardClaimPopupUI::LONE_NAME_DROP}, {},
                                         RewardClaimPopupUI::LONE_NAME_FONT_SIZE);
  rewardName->SetRaycastTarget(false);
  TopAnchored(*rewardName->gameObject(), -RewardClaimPopupUI::LIST_TOP);
  rewardName->gameObject()->SetActive(false);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  view->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  scroll->horizontal = false;
  engine::GameObject* content = engine::GameObject::Create("Content", view->transform());
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  contentRect->SetPivot({0.5f, 1.0f});
  contentRect->SetSizeDelta({0.0f, 1200.0f});
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = TILE_SIZE;
  grid->spacing = {12.0f, 12.0f};
  grid->childAlignment = engine::Alignment::Center;
  scroll->SetViewport(view->GetComponent<engine::RectTransform>());
  scroll->SetContent(contentRect);

  auto* popup = root.AddComponent<RewardClaimPopupUI>();
  popup->uiOptions.isDestroyOnHide = false;
  popup->_popupContainer = panel->GetComponent<engine::RectTransform>();
  popup->_dimBackground = dim.image;
  popup->_backgroundButton = dim.button;
  popup->_tapToCloseText = hint;
  popup->_rewardGlow = glow;
  popup->_rewardNameText = rewardName;
  popup->_popupTitleText = title;
  popup->_popupDescriptionText = description;
  popup->_rewardScrollRect = scroll;
  popup->_rewardScrollContent = contentRect;
  popup->_itemDisplayPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  popup->_chipItemPrefab = engine::Templates::Find(EquipmentScreenTemplates::ChipCellPath());
  popup->_equipmentItemPrefab = engine::Templates::Find(EquipmentScreenTemplates::EquipmentCellPath());
}

// Five stars over two buttons in one place (the inquiry and the review button swap).
void BuildInduceReviewPopup(engine::GameObject& root) {
  const Dim dim = MakeDim(root);
  engine::GameObject* panel = MakePanel(root, {UiStyle::DIALOG_WIDTH, 900.0f});
  AnimateEntry(root, *panel, dim);
  WidgetLabel(*panel, "Title", {900.0f, 120.0f}, {0.0f, 330.0f}, 56.0f)->SetText(LocalizationManager::GetLocalizedText("review_popup_title"));
  auto* popup = root.AddComponent<InduceReviewPopup>();
  for (int32_t i = 0; i < 5; ++i) {
    const std::string name = "Star" + std::to_string(i + 1);
    engine::GameObject* star =
        WidgetElement(*panel, name.c_str(), {150.0f, 150.0f}, {-340.0f + 170.0f * static_cast<float>(i), 60.0f});
    star->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());  // the tap area
    auto* review = star->AddComponent<ReviewStar>();
    review->_starButton.Reset(star->AddComponent<engine::Button>());
    engine::Image* filled = WidgetImage(*star, "Filled", {140.0f, 140.0f});
    filled->SetSprite(ResourceUtility::LoadSprite(WidgetTemplates::STAR_FULL_SPRITE));
    engine::Image* empty = WidgetImage(*star, "Empty", {140.0f, 140.0f});
    empty->SetSprite(ResourceUtility::LoadSprite(WidgetTemplates::STAR_EMPTY_SPRITE));
    review->_filledImage.Reset(filled->gameObject());
    review->_emptyImage.Reset(empty->gameObject());
    popup->_starButtons.emplace_back(review);
  }
  // The framed buttons stand side by side well above the panel's foot: the way on at the right,
  // Close at the left.
  const auto button = [&](const char* name, const char* labelKey, Vector2 position, engine::Color color) {
    return UITemplates::TextButton(*panel, name, {400.0f, 130.0f}, position, color,
                                   LocalizationManager::GetLocalizedText(labelKey), 44.0f);
  };
  constexpr engine::Color onward{0.95f, 0.7f, 0.2f, 1.0f};
  constexpr engine::Color close = UiStyle::PRIMARY_BUTTON_COLOR;
  popup->_inquiryButton.Reset(button("InquiryButton", "review_popup_inquiry", {220.0f, -250.0f}, onward));
  popup->_goToReviewButton.Reset(button("GoToReviewButton", "review_popup_go_to_review", {220.0f, -250.0f}, onward));
  popup->_closeButton.Reset(button("CloseButton", "ui_close", {-220.0f, -250.0f}, close));
}

// A title over a 16:9 frame that the web view covers; the dim closes it.
void BuildYoutubePopup(engine::GameObject& root) {
  Dim dim = MakeDim(root);
  dim.image->SetColor(UITemplates::DIM_COLOR);
  engine::GameObject* container = WidgetElement(root, "PopupContainer", {1300.0f, 900.0f});
  engine::Text* title = WidgetLabel(*container, "TitleText", {1200.0f, 120.0f}, {0.0f, 380.0f}, 52.0f);
  engine::GameObject* frame = WidgetElement(*container, "VideoFrame", {1280.0f, 720.0f}, {0.0f, -40.0f});
  frame->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
  auto* popup = root.AddComponent<YoutubePopupUI>();
  popup->_popupContainer.Reset(container->GetComponent<engine::RectTransform>());
  popup->_backgroundButton.Reset(dim.button);
  popup->_videoFrame.Reset(frame->GetComponent<engine::RectTransform>());
  popup->_titleText.Reset(title);
}

}  // namespace

void WidgetTemplates::ItemDisplayLayout(engine::GameObject& root, ItemDisplayComponent& tile) {
  auto* rect = root.GetComponent<engine::RectTransform>();
  if (rect == nullptr) rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(TILE_SIZE);
  auto* frame = root.AddComponent<engine::Image>();
  frame->SetColor(FRAME_COLOR);
  // The rarity frame keeps its art's rim (ITEM_FRAME_RIM) whatever the tile's size, so the parts
  // stacked inside that rim stand in the frame's well and never on its border.
  frame->SetType(engine::Image::Type::Sliced);
  auto* button = root.AddComponent<engine::Button>();
  engine::Image* icon = WidgetImage(root, "Icon", TILE_ICON_SIZE, TILE_ICON_POSITION);
  icon->SetSprite(ItemFallbackIcon());
  engine::Text* name = WidgetLabel(root, "Name", {TILE_SIZE.x - 2.0f * TILE_MARGIN, 44.0f}, {}, UITemplates::MIN_FONT_SIZE);
  engine::Text* count = WidgetLabel(root, "Count", TILE_COUNT_SIZE, TILE_COUNT_POSITION, ITEM_COUNT_FONT_SIZE);
  engine::GameObject* badge = WidgetElement(root, "DoubleReward", {60.0f, 40.0f}, {60.0f, 80.0f});
  badge->AddComponent<engine::Image>()->SetRaycastTarget(false);
  badge->SetActive(false);
  // The claimed mark: a shade over the whole tile, shown while its reward reads as taken.
  engine::GameObject* claimed = WidgetElement(root, "ClaimedOverlay", TILE_SIZE, {});
  auto* shade = claimed->AddComponent<engine::Image>();
  shade->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  shade->SetRaycastTarget(false);
  claimed->SetActive(false);
  root.AddComponent<ClaimedOverlay>()->_overlayObject = claimed;
  tile._itemButton = button;
  tile._itemIcon = icon;
  tile._itemCountText = count;
  tile._doubleRewardOverlay = badge;
  tile._itemRarityBackground = frame;
  tile._itemNameText = name;
  tile._nameMinDrawnFontSize = UITemplates::MIN_FONT_SIZE;
  tile._partsMargin = TILE_MARGIN;
  tile._footInset = WidgetTemplates::ITEM_FRAME_RIM;
  tile._iconMinShare = MIN_ICON_SHARE;
  tile.ArrangeParts();
}

void WidgetTemplates::DressAsItemTile(engine::GameObject& cell, engine::Image* frame, engine::Image* icon,
                                      engine::Text* label, const std::string& name, engine::Color nameColor,
                                      const std::string& shortName) {
  const auto place = [](engine::Component* part, Vector2 size, Vector2 position) {
    auto* rect = part != nullptr ? part->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    // A part its own cell stretches in proportion is pinned to the tile's centre first, so the
    // tile's size is its size.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
  };
  if (auto* rect = cell.GetComponent<engine::RectTransform>()) rect->SetSizeDelta(TILE_SIZE);
  if (auto* fill = cell.GetComponent<engine::Image>(); fill != nullptr && fill != frame) fill->SetColor(engine::Color::Clear());
  if (auto* rect = frame != nullptr ? frame->GetComponent<engine::RectTransform>() : nullptr) rect->Stretch();
  if (frame != nullptr) frame->SetType(engine::Image::Type::Sliced);
  place(icon, TILE_ICON_SIZE, TILE_ICON_POSITION);
  place(label, TILE_COUNT_SIZE, TILE_COUNT_POSITION);
  if (label != nullptr) UITemplates::SetReadableFontSize(*label, ITEM_COUNT_FONT_SIZE);
  if (name.empty() && shortName.empty()) return;
  // Named: the name over the foot row (the label, or the cell's own count), the icon above.
  NamedTileLayout* layout = RewardCells::NamedTileFace(cell, icon, label, TILE_ICON_SIZE.x);
  layout->_name->SetText(name);
  layout->_name->SetColor(nameColor);
  layout->_fullName = name;
  layout->_shortName = shortName;
  layout->_footHeight = std::max(layout->_footHeight, ITEM_COUNT_FONT_SIZE * 1.05f);
  layout->Arrange();
}

std::string WidgetTemplates::GradeKindName(const std::string& grade, const std::string& kind) {
  constexpr const char* KEY = "reward_tile_grade_kind";
  if (LocalizationManager::GetLocalizedText(KEY) == KEY) return {};
  return LocalizationManager::GetLocalizedTextFormat(KEY, grade, kind);
}

void WidgetTemplates::DressChipAsItemTile(ChipInventoryItem& cell, engine::Text* label) {
  const std::shared_ptr<Chip> chip = cell.GetChip();
  DressAsItemTile(*cell.gameObject(), cell._rarityBackground.Get(), cell._chipIcon.Get(), label,
                  chip ? GradeKindName(chip->GetRarityDisplayName(), chip->GetSlotTypeDisplayName()) : std::string(),
                  ItemDisplayComponent::GradeColor(chip ? chip->rarity : EChipRarityType::Common),
                  chip ? chip->GetSlotTypeDisplayName() : std::string());
  // The kind's picto leads the name's line, so the name that says the kind captions it.
  if (auto* layout = cell.GetComponent<NamedTileLayout>()) {
    const auto rectOf = [](engine::Image* image) {
      return image != nullptr ? image->GetComponent<engine::RectTransform>() : nullptr;
    };
    layout->_nameLead = rectOf(cell._typeRarityBackground.Get());
    layout->_nameLeadIcon = rectOf(cell._slotTypeIcon.Get());
    layout->Arrange();
  }
}

engine::GameObject* WidgetTemplates::ItemDetailPopupLayout(engine::GameObject& root, ItemDetailPopupUI& popup) {
  Dim dim = MakeDim(root);
  constexpr float DEFAULT_HEIGHT = 900.0f;
  constexpr float DROP_RATE_ROW_HEIGHT = 170.0f;
  engine::GameObject* panel = MakePanel(root, {1000.0f, DEFAULT_HEIGHT});
  engine::Image* frame = WidgetImage(*panel, "RarityFrame", {200.0f, 200.0f}, {-330.0f, 300.0f});
  engine::Image* icon = WidgetImage(*panel, "Icon", {170.0f, 170.0f}, {-330.0f, 300.0f});
  engine::GameObject* rarity = WidgetElement(*panel, "RarityLabel", {240.0f, 50.0f}, {-330.0f, 170.0f});
  auto* rarityLabel = rarity->AddComponent<RarityLabelComponent>();
  engine::Image* rarityFrame = WidgetImage(*rarity, "Frame", {240.0f, 50.0f});
  rarityLabel->UseShippedGradeFrames(rarityFrame, WidgetLabel(*rarity, "Text", {240.0f, 50.0f}, {}, 28.0f));
  engine::Text* name = WidgetLabel(*panel, "Name", {560.0f, 70.0f}, {150.0f, 340.0f}, 48.0f);
  engine::Text* quantity = WidgetLabel(*panel, "Quantity", {560.0f, 60.0f}, {150.0f, 260.0f}, 36.0f);
  engine::Text* description = WidgetLabel(*panel, "Description", {900.0f, 160.0f}, {0.0f, 80.0f}, 34.0f);
  engine::GameObject* paths = WidgetElement(*panel, "AcquisitionPaths", {880.0f, 300.0f}, {0.0f, -200.0f});
  auto* pathLayout = paths->AddComponent<engine::VerticalLayoutGroup>();
  pathLayout->spacing = 8.0f;
  pathLayout->childForceExpandHeight = false;
  pathLayout->childControlHeight = false;
  engine::GameObject* drops = WidgetElement(*panel, "DropRates", {880.0f, 340.0f}, {0.0f, -DEFAULT_HEIGHT / 2.0f});
  auto* dropLayout = drops->AddComponent<engine::GridLayoutGroup>();
  dropLayout->cellSize = {200.0f, 160.0f};
  dropLayout->spacing = {10.0f, 10.0f};
  // Until an item fills them the picture is clear and its frame and rarity hidden: the popup
  // shows no bare boxes for an item it could not find.
  icon->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  frame->gameObject()->SetActive(false);
  rarity->SetActive(false);
  // The way out, a tap on the background, said under the panel's foot at its tallest (two rows
  // of drop chances).
  UITemplates::TapToCloseHint(*dim.image->gameObject(), {0.0f, -(DEFAULT_HEIGHT + 2.0f * DROP_RATE_ROW_HEIGHT) / 2.0f - 90.0f});

  popup.uiOptions.isDestroyOnHide = false;
  popup._contentRect = panel->GetComponent<engine::RectTransform>();
  popup._defaultHeight = DEFAULT_HEIGHT;
  popup._dropRateHeight = DROP_RATE_ROW_HEIGHT;
  popup._popupContainer = panel->GetComponent<engine::RectTransform>();
  popup._dimBackground = dim.image;
  popup._backgroundButton = dim.button;
  popup._itemIcon = icon;
  popup._itemRarityIcon = frame;
  popup._itemNameText = name;
  popup._itemDescriptionText = description;
  popup._itemQuantityText = quantity;
  popup._itemRarityLabel = rarityLabel;
  for (int i = 0; i < 8; ++i) popup._itemDropRateSlotList.emplace_back(MakeDropRateSlot(*drops));
  popup._acquisitionPathScrollContent = paths->transform();
  popup._acquisitionPathPrefab = engine::Templates::Find(WidgetTemplates::AcquisitionPathRowPath());
  return panel;
}

std::string WidgetTemplates::ItemDisplayPath() { return ScreenPath<ItemDisplayComponent>(); }

ItemDisplayComponent* WidgetTemplates::ItemTile(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                                float scale, float countDrawnSize) {
  engine::GameObject* tile = engine::Object::Instantiate(ItemDisplayPath(), parent.transform());
  if (tile == nullptr) return nullptr;
  tile->SetName(name);
  tile->GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
  auto* display = tile->GetComponent<ItemDisplayComponent>();
  if (display != nullptr) ScaleItemTile(*display, scale, countDrawnSize);
  else tile->transform()->SetLocalScale({scale, scale});
  return display;
}

ItemDisplayComponent* WidgetTemplates::QuestRewardTile(engine::GameObject& row, const std::string& name, Vector2 position) {
  constexpr float LIFT = 14.0f;
  ItemDisplayComponent* tile = ItemTile(row, name, position, QUEST_REWARD_TILE_SCALE);
  if (tile == nullptr) return nullptr;
  auto* count = tile->_itemCountText ? tile->_itemCountText->GetComponent<engine::RectTransform>() : nullptr;
  auto* icon = tile->_itemIcon ? tile->_itemIcon->GetComponent<engine::RectTransform>() : nullptr;
  if (count == nullptr || icon == nullptr) return tile;
  count->SetAnchoredPosition(count->anchoredPosition() + Vector2{0.0f, LIFT});
  const float side = std::max(0.0f, icon->sizeDelta().y - LIFT);
  icon->SetSizeDelta({side, side});
  icon->SetAnchoredPosition(icon->anchoredPosition() + Vector2{0.0f, LIFT / 2.0f});
  return tile;
}

void WidgetTemplates::ScaleItemTile(ItemDisplayComponent& tile, float scale, float countDrawnSize) {
  tile.transform()->SetLocalScale({scale, scale});
  if (engine::Text* count = tile._itemCountText.Get(); count != nullptr && scale > 0.0f && scale < 1.0f) {
    UITemplates::SetReadableFontSize(*count, std::max(ITEM_COUNT_FONT_SIZE, countDrawnSize / scale), scale);
    // Room for a five-digit count at that size.
    if (auto* rect = count->GetComponent<engine::RectTransform>())
      rect->SetSizeDelta({std::max(rect->sizeDelta().x, 3.0f * count->fontSize()), rect->sizeDelta().y});
  }
  tile.ArrangeParts();
}

std::string WidgetTemplates::AcquisitionPathRowPath() { return ScreenPath<AcquisitionPathDisplayComponent>(); }
std::string WidgetTemplates::ExampleItemPath() { return ScreenPath<ExampleItem>(); }
std::string WidgetTemplates::UITransitionPath() { return ScreenPath<UITransition>(); }

engine::Image* WidgetTemplates::PriceIcon(engine::Button& button, ECurrencyType currency, engine::Text* figure) {
  engine::GameObject& go = *button.gameObject();
  const engine::Vector2 size = go.GetComponent<engine::RectTransform>()->sizeDelta();
  const float side = size.y * 0.6f;
  engine::Image* icon = UITemplates::Fill(*UITemplates::Element(go, "CostIcon", {side, side}, {-side * 0.9f, 0.0f}),
                                          engine::Color::White());
  icon->SetSprite(ResourceUtility::GetCurrencyIcon(currency));
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  engine::Transform* caption = figure != nullptr ? figure->transform() : go.transform()->Find("Text");
  if (caption != nullptr) {
    auto* rect = caption->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({size.x * 0.5f, size.y});
    rect->SetAnchoredPosition({side * 0.9f, 0.0f});
  }
  return icon;
}

CostUIComponent* WidgetTemplates::CostSlot(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                           engine::Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  engine::GameObject* icon = UITemplates::Element(*go, "Icon", {size.y, size.y}, {-(size.x - size.y) / 2.0f, 0.0f});
  engine::Button* tap = UITemplates::LabelledButton(*go, "CurrencyButton", size, {}, {1.0f, 1.0f, 1.0f, 0.0f}, "");
  auto* cost = go->AddComponent<CostUIComponent>();
  cost->_iconImage = UITemplates::Fill(*icon, engine::Color::White());
  // The amount starts just after its icon, so a short one ("0") reads with its currency rather
  // than alone in the middle of the slot; the longest balance still ends short of the "+" at the
  // slot's right end, and a slot of text alone ("Selected: 3 / 10") keeps the rest of the width.
  const float left = -size.x / 2.0f + size.y * 1.15f;
  const float right = size.x / 2.0f;
  cost->_amountText = UITemplates::Label(*go, "AmountText", {right - left, size.y}, {(left + right) / 2.0f, 0.0f}, size.y * 0.6f);
  cost->_amountText->SetAlignment(engine::TextAlignment::Left);
  cost->_amountText->SetRaycastTarget(false);
  cost->_currencyButton = tap;
  // The "+" at the slot's right end: the currencies a tap buys more of (gems, stamina) wear it, as
  // a small raised button (the button frame with the plus on it) so it reads as the way to buy more
  // and not as one more currency. A tap on it is the slot's tap.
  const float side = size.y * PLUS_BUTTON_SHARE;
  engine::Image* face = nullptr;
  engine::GameObject* plus = UITemplates::ButtonFace(*go, "PlusIcon", {side, side}, {size.x / 2.0f - side / 2.0f, 0.0f},
                                                     PLUS_BUTTON_COLOR, "+", side / 2.0f, &face, nullptr);
  face->SetRaycastTarget(false);
  plus->SetActive(false);
  cost->_plusIcon = plus;
  return cost;
}

CostUIComponent* WidgetTemplates::WalletSlot(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                             engine::Text** currencyName) {
  const Vector2 size{WALLET_SLOT_WIDTH, WALLET_SLOT_HEIGHT};
  CostUIComponent* cost = CostSlot(parent, name, size, position);
  engine::GameObject& go = *cost->gameObject();
  // Each slot stands on a dark rounded plate of its own, so its "+" reads as its own way to buy
  // more and not as a next currency's picture without an amount.
  engine::Image* plate = UITemplates::Fill(*UITemplates::Element(go, "SlotBackground", size), WALLET_PLATE_COLOR);
  plate->SetSprite(ResourceUtility::LoadSprite(WALLET_PLATE_SPRITE));
  plate->SetType(engine::Image::Type::Sliced);
  plate->SetRaycastTarget(false);
  plate->transform()->SetSiblingIndex(0);
  // The icon keeps the row's height at the slot's left; the amount and, under it, the currency's
  // name share the room right of the icon, the amount stopping short of the "+".
  const float icon = WALLET_ROW_HEIGHT;
  auto* iconRect = cost->_iconImage.Get()->GetComponent<engine::RectTransform>();
  iconRect->SetSizeDelta({icon, icon});
  iconRect->SetAnchoredPosition({-(size.x - icon) / 2.0f, 0.0f});
  const float left = -size.x / 2.0f + icon * 1.15f;
  const float right = size.x / 2.0f - size.y * PLUS_BUTTON_SHARE;
  const float line = size.y / 2.0f;
  // The amount stands in the middle of the slot until the bar names the slot's currency; then it
  // moves up over the name.
  auto* amount = cost->_amountText.Get()->GetComponent<engine::RectTransform>();
  amount->SetSizeDelta({right - left, size.y});
  amount->SetAnchoredPosition({(left + right) / 2.0f, 0.0f});
  cost->_amountText.Get()->SetFontSize(WALLET_FONT_SIZE);
  // The name may run under the "+" where the slot shows none.
  const float end = size.x / 2.0f;
  engine::Text* label = UITemplates::Label(go, "CurrencyName", {end - left, line}, {(left + end) / 2.0f, -line / 2.0f},
                                           WALLET_FONT_SIZE);
  label->SetAlignment(engine::TextAlignment::Left);
  label->SetColor(WALLET_NAME_COLOR);
  label->SetRaycastTarget(false);
  label->gameObject()->SetActive(false);
  if (currencyName != nullptr) *currencyName = label;
  return cost;
}

TopCurrencyBoxComponent* WidgetTemplates::CurrencyBar(engine::GameObject& parent, engine::Vector2 position,
                                                      std::vector<ECurrencyType> ownTypes) {
  engine::GameObject* go =
      UITemplates::Element(parent, "TopCurrencyBox", {900.0f, WALLET_SLOT_HEIGHT + 6.0f}, position);
  auto* bar = go->AddComponent<TopCurrencyBoxComponent>();
  // A slot shows once the bar binds a currency to it, so a bar nobody binds shows no blank slots.
  constexpr float HALF_BAR = 450.0f;
  for (size_t i = 0; i < TopCurrencyBoxComponent::MAX_TYPES; ++i) {
    engine::Text* name = nullptr;
    CostUIComponent* slot = WalletSlot(*go, "CurrencySlot" + std::to_string(i), {}, &name);
    slot->gameObject()->SetActive(false);
    bar->_slots[i] = slot;
    bar->_slotNames[i] = name;
  }
  // Up to three slots spread to the bar's ends at full size, so a slot's "+" stands a gap from the
  // next one's icon; four take the same width at three quarters of the size.
  bar->_arrangeSlots = [](TopCurrencyBoxComponent& box, size_t shown) {
    const bool four = shown > 3;
    const float scale = four ? 0.75f : 1.0f;
    const float width = WALLET_SLOT_WIDTH * scale;
    const float columns = four ? 4.0f : 3.0f;
    const float step = (2.0f * HALF_BAR - width) / (columns - 1.0f);
    for (size_t i = 0; i < box._slots.size(); ++i) {
      CostUIComponent* slot = box._slots[i].Get();
      auto* rect = slot != nullptr ? dynamic_cast<engine::RectTransform*>(slot->transform()) : nullptr;
      if (rect == nullptr) continue;
      rect->SetAnchoredPosition({-HALF_BAR + width / 2.0f + step * static_cast<float>(i), 0.0f});
      rect->SetLocalScale({scale, scale});
    }
  };
  bar->_arrangeSlots(*bar, 3);
  bar->_initializeOnAwake = !ownTypes.empty();
  bar->_defaultCurrencyTypes = std::move(ownTypes);
  return bar;
}

AdStatusImageController* WidgetTemplates::AdStatusIcon(engine::GameObject& button, engine::Vector2 position, float size,
                                                       bool arkContext) {
  // Never under the style sheet's least icon: the mark stands beside its button's words.
  const float side = UiStyle::InlineIcon(size);
  engine::GameObject* icon = UITemplates::Element(button, "AdStatusImage", {side, side}, position);
  engine::Image* image = UITemplates::Fill(*icon, engine::Color::White());
  image->SetSprite(ResourceUtility::LoadSprite(AdStatusImageController::AD_ACTIVE_SPRITE));
  auto* status = icon->AddComponent<AdStatusImageController>();
  status->_targetImage = image;
  status->_forceArkContext = arkContext;
  return status;
}

InputDismissTooltip* WidgetTemplates::DismissTooltip(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                                     engine::Vector2 size, float fontSize) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*go, {0.0f, 0.0f, 0.0f, 0.85f});
  auto* group = go->AddComponent<engine::CanvasGroup>();
  engine::Text* text = UITemplates::Label(*go, "Text", {size.x - 20.0f, size.y - 20.0f}, {}, fontSize);
  auto* tooltip = go->AddComponent<InputDismissTooltip>();
  tooltip->_canvasGroup = group;
  tooltip->_text = text;
  tooltip->_background = engine::RequireRectTransform(go);
  tooltip->_root = engine::RequireRectTransform(go);
  // It hides itself when it wakes; hidden here, its first showing would wake it and hide it again.
  return tooltip;
}

SimpleTooltip* WidgetTemplates::Tooltip(engine::GameObject& tip) {
  auto* tooltip = tip.AddComponent<SimpleTooltip>();
  tooltip->_root = &tip;
  tooltip->_popupAnimationBTTComponent = tip.AddComponent<PopupAnimationBTTComponent>();
  return tooltip;
}

void WidgetTemplates::RegisterAll() {
  engine::Templates::RegisterOnce(ItemDisplayPath(), BuildItemDisplay);
  engine::Templates::RegisterOnce(AcquisitionPathRowPath(), BuildAcquisitionPathRow);
  engine::Templates::RegisterOnce(ExampleItemPath(), BuildExampleItem);
  engine::Templates::RegisterOnce(UITransitionPath(), BuildUITransition);
  UITemplates::RegisterScreenOnce<ItemDetailPopupUI>(BuildItemDetailPopup);
  engine::Templates::RegisterOnce(ScreenPath<RewardClaimPopupUI>(), BuildRewardClaimPopup);
  engine::Templates::RegisterOnce(ScreenPath<AdditionalPurchasePopup>(), BuildAdditionalPurchasePopup);
  engine::Templates::RegisterOnce(ScreenPath<InduceReviewPopup>(), BuildInduceReviewPopup);
  engine::Templates::RegisterOnce(ScreenPath<YoutubePopupUI>(), BuildYoutubePopup);
  SupportPopupTemplates::RegisterAll();
}

}  // namespace game
