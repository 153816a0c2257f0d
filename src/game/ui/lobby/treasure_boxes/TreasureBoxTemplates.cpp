#include "game/ui/lobby/treasure_boxes/TreasureBoxTemplates.h"
#include "game/ui/core/TemplateBlocks.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxStageItem.h"
#include "engine/ui/Slider.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/lobby/treasure_boxes/StageTreasureBoxSystemComponent.h"
#include "game/ui/lobby/treasure_boxes/StageTypeTapComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxDisplayComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxPreviewPopup.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

namespace {

constexpr engine::Color TREASURE_LIST_PANEL_COLOR{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color TREASURE_LIST_ROW_COLOR{1.0f, 1.0f, 1.0f, 0.08f};
constexpr const char* TREASURE_ROW_NORMAL_SPRITE = "Sprites/UI/TreasureBox/row_normal";
constexpr const char* TREASURE_ROW_ELITE_SPRITE = "Sprites/UI/TreasureBox/row_elite";
constexpr engine::Color TREASURE_LIST_BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
constexpr float TREASURE_LIST_SCROLLBAR_WIDTH = 14.0f;
constexpr float TREASURE_LIST_ROW_WIDTH = 840.0f;
constexpr engine::Color TREASURE_LIST_SCROLLBAR_TRACK_COLOR{1.0f, 1.0f, 1.0f, 0.08f};
constexpr engine::Color TREASURE_LIST_SCROLLBAR_HANDLE_COLOR{0.55f, 0.7f, 0.95f, 0.85f};

void BuildTreasureBoxStageItem(engine::GameObject& root) {
  // Narrow enough that the chosen row, grown to its selected scale, stays inside the list's view
  // and clear of its scroll bar.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({TREASURE_LIST_ROW_WIDTH, 200.0f});
  auto* item = root.AddComponent<TreasureBoxStageItem>();
  // The row stands on a plate of its track's colour, slate for Normal stages and crimson for Elite.
  item->_backgroundImage = TemplateBlocks::Framed(UITemplates::Fill(root, engine::Color::White()), TREASURE_ROW_NORMAL_SPRITE);
  item->_normalStageBackgroundSprite = ResourceUtility::LoadSprite(TREASURE_ROW_NORMAL_SPRITE);
  item->_eliteStageBackgroundSprite = ResourceUtility::LoadSprite(TREASURE_ROW_ELITE_SPRITE);
  // The row is chosen through its name side; the boxes on the right are buttons of their own.
  engine::GameObject* select = UITemplates::Element(root, "SelectButton", {290.0f, 200.0f}, {-275.0f, 0.0f});
  engine::Image* hit = UITemplates::Fill(*select, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  auto* button = select->AddComponent<engine::Button>();
  button->SetTargetGraphic(hit);
  item->_stageSelectButton = button;
  // A cleared row wears a lit rim of its state (blue cleared, gold perfect) over its plate, not a
  // wash that muddies the plate's colour; a row whose boxes are all taken is veiled a little.
  const auto overlay = [&](const char* name, engine::Color color, const char* rim) {
    engine::GameObject* layer = UITemplates::Element(root, name, {TREASURE_LIST_ROW_WIDTH, 200.0f});
    engine::Image* image = UITemplates::Fill(*layer, color);
    image->SetRaycastTarget(false);
    if (rim != nullptr) UITemplates::WithSprite(image, rim)->SetType(engine::Image::Type::Sliced);
    layer->SetActive(false);
    return layer;
  };
  item->_clearOverlay = overlay("ClearOverlay", {0.45f, 0.75f, 1.0f, 0.9f}, TemplateBlocks::ROW_RIM_SPRITE);
  item->_perfectClearOverlay = overlay("PerfectClearOverlay", {1.0f, 0.82f, 0.3f, 1.0f}, TemplateBlocks::ROW_RIM_SPRITE);
  item->_claimedOverlay = overlay("ClaimedOverlay", {0.0f, 0.0f, 0.0f, 0.22f}, nullptr);
  engine::GameObject* indicator = UITemplates::Element(root, "SelectedIndicator", {TREASURE_LIST_ROW_WIDTH, 6.0f}, {0.0f, -97.0f});
  UITemplates::Fill(*indicator, {1.0f, 0.8f, 0.2f, 1.0f});
  indicator->SetActive(false);
  item->_selectionIndicator = indicator;
  // Name column on the left, the info button beside the clear status under it, the three boxes on
  // the right: none covers another, and a long stage name ("Shimmering Ruins 12") keeps the style
  // sheet's label room inside the row's left edge.
  item->_stageNameText = UITemplates::Label(root, "StageNameText", {370.0f, 60.0f}, {-217.0f, 30.0f}, 36.0f);
  item->_stageNameText->SetRaycastTarget(false);
  // Two lines' room: "Cleared with 87% health" wraps at the readable size instead of shrinking.
  item->_clearStatusText = UITemplates::Label(root, "ClearStatusText", {260.0f, 90.0f}, {-245.0f, -45.0f}, 26.0f);
  item->_clearStatusText->SetRaycastTarget(false);
  // The info button a line gap before the boxes' progress bar (its left end 50 left of the row's
  // middle), clear of the bar and of the first box's light.
  item->_stageInfoButton = UITemplates::TextButton(root, "StageInfoButton", {60.0f, 60.0f}, {-50.0f - UiStyle::LINE_GAP - 30.0f, -35.0f},
                                                   TREASURE_LIST_BUTTON_COLOR, "?", 32.0f);
  item->_treasureBoxSystem = TreasureBoxTemplates::BuildStrip(root, {180.0f, 0.0f}, true);
}

void BuildTreasureBoxListUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* dim = UITemplates::Dim(root);
  (void)dim;
  auto* list = root.AddComponent<TreasureBoxListUI>();
  engine::GameObject* panel = UITemplates::Element(root, "Panel", {UiStyle::DIALOG_WIDTH, 1600.0f});
  // The list stands in the game's popup frame; the title and close button keep inside its rim.
  UITemplates::PopupFrame(UITemplates::Fill(*panel, TREASURE_LIST_PANEL_COLOR, true));
  list->_titleText = UITemplates::Label(*panel, "TitleText", {700.0f, 90.0f}, {0.0f, 730.0f}, 52.0f);
  list->_closeButton = UITemplates::TextButton(*panel, "CloseButton", {100.0f, 100.0f}, {}, TREASURE_LIST_BUTTON_COLOR, "X", 40.0f);
  UITemplates::CornerCloseButton(*list->_closeButton, {UiStyle::DIALOG_WIDTH, 1600.0f});
  // The tabs stand a clear gap above the list, so its top row reads whole under them.
  list->_stageTypeTapComponent = TreasureBoxTemplates::BuildStageTypeTabs(*panel, {0.0f, 640.0f});

  // The view holds five whole rows (200 high, 10 apart), so a list stopped at a row's top edge
  // shows no row cut through at its foot either.
  engine::GameObject* viewport = UITemplates::Element(*panel, "ScrollView", {940.0f, 1040.0f}, {0.0f, 45.0f});
  UITemplates::Fill(*viewport, {0.0f, 0.0f, 0.0f, 0.2f}, true);
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  viewport->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  engine::GameObject* content = UITemplates::Element(*viewport, "Content", {940.0f, 1000.0f});
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  contentRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  contentRect->SetPivot({0.5f, 1.0f});
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 10.0f;
  column->childAlignment = engine::Alignment::Top;
  column->childControlWidth = false;
  column->childControlHeight = false;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->SetContent(contentRect);
  scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
  // A thin bar down the view's right margin: its handle shows how much of the list is in sight and
  // where, so a list that starts at the selected row tells that more lies above or below.
  engine::GameObject* bar = UITemplates::Element(*panel, "Scrollbar", {TREASURE_LIST_SCROLLBAR_WIDTH, 1040.0f},
                                                 {470.0f - TREASURE_LIST_SCROLLBAR_WIDTH * 0.5f, 45.0f});
  UITemplates::Fill(*bar, TREASURE_LIST_SCROLLBAR_TRACK_COLOR, true);
  engine::GameObject* handle = engine::GameObject::Create("Handle", bar->transform());
  handle->AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(*handle, TREASURE_LIST_SCROLLBAR_HANDLE_COLOR);
  auto* scrollbar = bar->AddComponent<engine::Scrollbar>();
  scrollbar->SetDirection(engine::AxisSelectable::Direction::BottomToTop);
  scrollbar->SetHandleRect(handle->GetComponent<engine::RectTransform>());
  scroll->SetVerticalScrollbar(scrollbar);
  list->_scrollRect = scroll;
  list->_contentParent = content->transform();
  list->_stageItemPrefab = engine::Templates::Find(TreasureBoxTemplates::STAGE_ITEM_PATH);

  engine::GameObject* recommendation = UITemplates::Element(*panel, "NonPerfectClearStagePanel", {900.0f, 110.0f}, {0.0f, -540.0f});
  UITemplates::Fill(*recommendation, TREASURE_LIST_ROW_COLOR);
  list->_nonPerfectClearStagePanel = recommendation;
  list->_nonPerfectClearStageText =
      UITemplates::Label(*recommendation, "NonPerfectClearStageText", {620.0f, 90.0f}, {-130.0f, 0.0f}, 32.0f);
  list->_nonPerfectClearStageButton = UITemplates::TextButton(*recommendation, "NonPerfectClearStageButton",
                                                              {220.0f, 90.0f}, {330.0f, 0.0f}, TREASURE_LIST_BUTTON_COLOR,
                                                              LocalizationManager::GetLocalizedText("treasure_box_show_stage"), 36.0f);
  engine::Text* moveText = nullptr;
  list->_moveToStageButton = UITemplates::TextButton(*panel, "MoveToStageButton", {600.0f, 120.0f}, {0.0f, -690.0f},
                                                     TREASURE_LIST_BUTTON_COLOR, "", 38.0f, &moveText);
  moveText->gameObject()->SetName("MoveToStageButtonText");
  list->_moveToStageButtonText = moveText;
  list->_treasureBoxPreviewPopup = TreasureBoxTemplates::BuildPreviewPopup(root);
}

constexpr const char* STRIP_BOX_NAMES[] = {"TreasureBoxDisplay_FirstClear", "TreasureBoxDisplay_HealthOver",
                                      "TreasureBoxDisplay_Perfect"};
// A list row's boxes keep short names, so the lobby strip's names stay unique on screen.
constexpr const char* ROW_BOX_NAMES[] = {"Box0", "Box1", "Box2"};
// What opens each box, in the strip's order: a clear, a clear at half health or more, a perfect clear.
constexpr const char* STRIP_BOX_CAPTION_KEYS[] = {"treasure_box_caption_first_clear", "treasure_box_caption_health_over",
                                                  "treasure_box_caption_perfect"};
constexpr engine::Color STRIP_BOX_CAPTION_COLOR{0.82f, 0.86f, 0.95f, 1.0f};

engine::GameObject* StripOverlay(engine::GameObject& parent, const std::string& name, engine::Vector2 size, engine::Color color) {
  engine::GameObject* overlay = UITemplates::Element(parent, name, size);
  UITemplates::Fill(*overlay, color);
  return overlay;
}

}  // namespace

StageTreasureBoxSystemComponent* TreasureBoxTemplates::BuildStrip(engine::GameObject& parent, engine::Vector2 position,
                                                                  bool rowNames) {
  engine::GameObject* strip = UITemplates::Element(parent, "StageTreasureBoxSystem", {600.0f, 170.0f}, position);
  auto* system = strip->AddComponent<StageTreasureBoxSystemComponent>();
  // A list row is narrower than the lobby's strip: its boxes stand closer and a little smaller.
  const float boxSize = rowNames ? 104.0f : 120.0f;
  // A row's third box keeps its halo inside the row's rim.
  const float spacing = rowNames ? 160.0f : 200.0f;
  // A list row's bar starts where it always did, and ends short of the row's right rim; the lobby's
  // stands a little higher, over the line that says what it measures.
  engine::GameObject* bar = UITemplates::Element(*strip, "TreasureBoxProgress", {rowNames ? 450.0f : 560.0f, 16.0f},
                                                 {rowNames ? -5.0f : 0.0f, rowNames ? -70.0f : -66.0f});
  UITemplates::Fill(*bar, {0.15f, 0.15f, 0.15f, 1.0f});
  system->_progressSlider = bar->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*bar->GetComponent<engine::Slider>());
  // The lobby's bar says what it measures and how far it stands, on the line under it; a list row
  // says it in its clear status beside the boxes.
  if (!rowNames) {
    engine::Text* progress = TemplateBlocks::Caption(*strip, "TreasureBoxProgressText", {560.0f, 32.0f}, {0.0f, -93.0f},
                                                     UiStyle::CAPTION_FONT_SIZE, "");
    progress->SetColor(STRIP_BOX_CAPTION_COLOR);
    system->_progressText = progress;
  }
  for (size_t i = 0; i < StageTreasureBoxSystemComponent::BOX_COUNT; ++i) {
    engine::GameObject* box = UITemplates::Element(*strip, (rowNames ? ROW_BOX_NAMES : STRIP_BOX_NAMES)[i], {boxSize, boxSize},
                                                   {spacing * (static_cast<float>(i) - 1.0f), 10.0f});
    // A soft light spreads past the box, so it shows round it: an opened box and one that can be
    // opened keep the halo, a locked one none.
    engine::GameObject* glow2 = StripOverlay(*box, "AvailableGlow2", {boxSize * 1.4f, boxSize * 1.4f}, {1.0f, 0.85f, 0.3f, 0.55f});
    engine::GameObject* iconObject = UITemplates::Element(*box, "Icon", {boxSize - 10.0f, boxSize - 10.0f});
    engine::Image* icon = UITemplates::Fill(*iconObject, engine::Color::White(), true);
    icon->SetSprite(ResourceUtility::LoadSprite(BOX_SPRITE_PATHS[i]));
    engine::GameObject* lock = StripOverlay(*box, "LockOverlay", {boxSize - 10.0f, boxSize - 10.0f}, {0.0f, 0.0f, 0.0f, 0.45f});
    // A box that can be opened wears a bright gold rim over its shut face: what tells it from a
    // locked box at a glance.
    engine::GameObject* glow = StripOverlay(*box, "AvailableGlow", {boxSize + 16.0f, boxSize + 16.0f}, {1.0f, 0.82f, 0.25f, 1.0f});
    engine::GameObject* claimed = StripOverlay(*box, "ClaimedOverlay", {boxSize - 10.0f, boxSize - 10.0f}, {0.05f, 0.12f, 0.08f, 0.55f});
    // An opened box carries a tick over its dimmed face.
    engine::GameObject* tick = UITemplates::Element(*claimed, "Check", {boxSize * 0.62f, boxSize * 0.62f});
    UITemplates::Fill(*tick, {0.45f, 1.0f, 0.5f, 1.0f})->SetSprite(ResourceUtility::LoadSprite(UITemplates::CHECKMARK_SPRITE));
    tick->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The halo is soft light, the rim a glowing frame, neither a square.
    glow2->GetComponent<engine::Image>()->SetSprite(ResourceUtility::LoadSprite(UITemplates::SOFT_GLOW_SPRITE));
    UITemplates::WithSprite(glow->GetComponent<engine::Image>(), UITemplates::GLOW_FRAME_SPRITE);
    for (engine::GameObject* layer : {glow2, glow, lock, claimed})
      if (auto* image = layer->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
    auto* button = box->AddComponent<engine::Button>();
    button->SetTargetGraphic(icon);
    auto* display = box->AddComponent<TreasureBoxDisplayComponent>();
    display->_treasureBoxButton = button;
    display->_treasureBoxIcon = icon;
    display->_lockOverlay = lock;
    display->_claimedOverlay = claimed;
    display->_availableGlow = glow;
    display->_availableGlow2 = glow2;
    system->_treasureBoxComponents[i] = display;
    // The lobby's strip names over each box what opens it, so the three boxes read without a
    // tap; a list row has the clear status beside it instead. The caption goes under the box's
    // marks, which are the ones over its face.
    if (!rowNames) {
      engine::Text* caption = TemplateBlocks::Caption(*box, "Caption", {spacing - 10.0f, 44.0f}, {0.0f, boxSize / 2.0f + 25.0f},
                                                      36.0f, LocalizationManager::GetLocalizedText(STRIP_BOX_CAPTION_KEYS[i]));
      caption->SetColor(STRIP_BOX_CAPTION_COLOR);
      caption->transform()->SetSiblingIndex(0);
    }
  }
  return system;
}

StageTypeTapComponent* TreasureBoxTemplates::BuildStageTypeTabs(engine::GameObject& parent, engine::Vector2 position) {
  engine::GameObject* tabs = UITemplates::Element(parent, "StageTypeTabs", {600.0f, 90.0f}, position);
  auto* tap = tabs->AddComponent<StageTypeTapComponent>();
  // The Elite track's mark while it is chosen: a red glow round the Elite tab, laid under the tab so
  // it rims the frame and leaves the label alone.
  engine::GameObject* eliteGlow = UITemplates::Element(*tabs, "EliteStageSelectButtonImg", {304.0f, 104.0f}, {150.0f, 0.0f});
  UITemplates::WithSprite(UITemplates::Fill(*eliteGlow, {1.0f, 0.35f, 0.3f, 0.9f}), UITemplates::GLOW_FRAME_SPRITE);
  tap->_eliteStageSelectButtonImg = TemplateBlocks::Hidden(eliteGlow);
  const auto tab = [&](const char* name, float x, const std::string& caption, engine::Ref<engine::Button>& button,
                       engine::Ref<engine::Image>& icon, engine::Ref<engine::GameObject>& indicator,
                       engine::Ref<engine::Text>& label, engine::Ref<RedDotComponent>& badge) {
    engine::Text* text = nullptr;
    engine::Button* made = UITemplates::TextButton(*tabs, name, {280.0f, 80.0f}, {x, 0.0f}, TREASURE_LIST_BUTTON_COLOR,
                                                   caption, 32.0f, &text);
    // The tab frame, lit white on the chosen track and grey on the other, and the track's badge
    // (its rules bind the node) small in its corner, clear of the label.
    UITemplates::Tab(made);
    badge = UITemplates::SizedBadge(*made->gameObject(), {40.0f, 40.0f});
    button = made;
    icon = made->gameObject()->GetComponent<engine::Image>();
    label = text;
    engine::GameObject* marker = UITemplates::Element(*made->gameObject(), "SelectIndicator", {280.0f, 6.0f}, {0.0f, -40.0f});
    UITemplates::Fill(*marker, {1.0f, 0.8f, 0.2f, 1.0f});
    indicator = marker;
  };
  tab("NormalStageTab", -150.0f, LocalizationManager::GetLocalizedText("patrol_normal_title"), tap->_normalButton,
      tap->_normalIcon, tap->_normalSelectIndicator, tap->_normalText, tap->_normalTabRedDot);
  tab("EliteStageTab", 150.0f, LocalizationManager::GetLocalizedText("patrol_elite_title"), tap->_eliteButton,
      tap->_eliteIcon, tap->_eliteSelectIndicator, tap->_eliteText, tap->_eliteTabRedDot);
  engine::GameObject* lock = UITemplates::Element(*tabs, "EliteLock", {280.0f, 80.0f}, {150.0f, 0.0f});
  UITemplates::Fill(*lock, {0.0f, 0.0f, 0.0f, 0.55f}, true);
  tap->_LockButton = lock->AddComponent<engine::Button>();
  lock->SetName("EliteLockButton");
  tap->_eliteLockImage = lock;
  return tap;
}

TreasureBoxPreviewPopup* TreasureBoxTemplates::BuildPreviewPopup(engine::GameObject& parent) {
  engine::GameObject* root = UITemplates::Element(parent, "TreasureBoxPreviewPopup", {});
  root->GetComponent<engine::RectTransform>()->Stretch();
  auto* popup = root->AddComponent<TreasureBoxPreviewPopup>();
  engine::GameObject* backdrop = UITemplates::Element(*root, "PreviewBackground", {});
  backdrop->GetComponent<engine::RectTransform>()->Stretch();
  popup->_backgroundImage = UITemplates::Fill(*backdrop, {0.0f, 0.0f, 0.0f, 0.35f}, true);
  popup->_backgroundCanvasGroup = backdrop->AddComponent<engine::CanvasGroup>();
  popup->_backgroundButton = backdrop->AddComponent<engine::Button>();
  engine::GameObject* bubble = UITemplates::Element(*root, "PreviewBubble", {420.0f, 220.0f});
  UITemplates::Fill(*bubble, TREASURE_LIST_PANEL_COLOR, true);
  popup->_popupContainer = bubble->GetComponent<engine::RectTransform>();
  popup->_treasureBoxTypeText = UITemplates::Label(*bubble, "TreasureBoxTypeText", {400.0f, 50.0f}, {0.0f, 80.0f}, 30.0f);
  engine::GameObject* icons = UITemplates::Element(*bubble, "RewardItemContainer", {400.0f, 140.0f}, {0.0f, -20.0f});
  auto* row = icons->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 8.0f;
  row->childAlignment = engine::Alignment::Center;
  popup->_rewardItemContainer = icons->transform();
  popup->_currencyIconPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  popup->_chipCellPrefab = engine::Templates::Find(EquipmentScreenTemplates::ChipCellPath());
  popup->_equipmentCellPrefab = engine::Templates::Find(EquipmentScreenTemplates::EquipmentCellPath());
  root->SetActive(false);
  return popup;
}

void TreasureBoxTemplates::RegisterAll() {
  UITemplates::RegisterOnce(STAGE_ITEM_PATH, BuildTreasureBoxStageItem);
  UITemplates::RegisterScreenOnce<TreasureBoxListUI>(BuildTreasureBoxListUI);
}

}  // namespace game
