#include "game/progress/enemy_book/ui/EnemyBookTemplates.h"
#include "game/ui/core/TemplateBlocks.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCheck.h"
#include "game/battle/enemies/widgets/EnemyLabelComponent.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/progress/enemy_book/ui/EnemyBookItemUI.h"
#include "game/progress/enemy_book/ui/EnemyBookUI.h"
#include "game/progress/enemy_book/ui/EnemyRaceCardUI.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"

namespace game {

namespace {

constexpr engine::Color BOOK_PANEL_COLOR{0.08f, 0.1f, 0.14f, 1.0f};
constexpr const char* BOOK_BACKDROP_SPRITE = "Sprites/UI/EnemyBook/backdrop";
constexpr float BOOK_BODY_SCALE = 1.3f;
constexpr engine::Color BOOK_GAUGE_TRACK_COLOR{0.05f, 0.06f, 0.09f, 1.0f};
constexpr engine::Color BOOK_CELL_COLOR{0.16f, 0.19f, 0.27f, 1.0f};
constexpr engine::Color BOOK_BUTTON_COLOR{0.22f, 0.27f, 0.38f, 1.0f};
// The enemy book's kind and race label plates, "label_<kind or race>" under this folder.
constexpr const char* ENEMY_LABEL_SPRITE_ROOT = "Sprites/UI/EnemyBook/Label/label_";
constexpr engine::Color BOOK_CLAIM_COLOR{0.25f, 0.65f, 0.3f, 1.0f};
constexpr engine::Color BOOK_GAUGE_COLOR{0.95f, 0.75f, 0.25f, 1.0f};

// A badge on a corner of the element.
RedDotComponent* Badge(engine::GameObject& parent, engine::Vector2 size) {
  engine::GameObject* dot = UITemplates::Element(parent, "RedDot", {28.0f, 28.0f}, {size.x * 0.5f - 14.0f, size.y * 0.5f - 14.0f});
  return RedDotComponent::FitToHost(*dot, 1.0f);
}

// Three cards to the grid's width with a narrow gap, each wide enough for a long name with a wide
// margin on either side and a picture large enough to tell the kinds apart; a race's kinds fill
// more of the page.
constexpr engine::Vector2 BOOK_CELL_SIZE{310.0f, 310.0f};
constexpr float BOOK_CELL_GAP = 10.0f;
constexpr int32_t BOOK_COLUMNS = 3;
// The cell's top line (the type's tag, the level) stands this far under the cell's top edge.
constexpr float BOOK_CELL_TOP_LINE = 32.0f;

// A small tag of the cell naming the kind's type ("NormalLabel", ...), hidden until bound: a margin
// in from the cell's top-left corner and clear of the level beside it.
engine::GameObject* Tag(engine::GameObject& root, const std::string& name, const std::string& captionKey, engine::Color color) {
  // Wide enough for the longest type's name ("Normal") at the readable size beside the tag's point.
  engine::GameObject* tag = UITemplates::Element(
      root, name, {136.0f, 46.0f}, {-BOOK_CELL_SIZE.x / 2.0f + 71.0f, BOOK_CELL_SIZE.y / 2.0f - BOOK_CELL_TOP_LINE});
  TemplateBlocks::AsTag(UITemplates::Fill(*tag, color));
  engine::Text* text = TemplateBlocks::ClearOfTagPoint(UITemplates::Label(*tag, "Text", {132.0f, 44.0f}, {}, 26.0f));
  // The book's body is drawn enlarged: the tag's letters may stand smaller in its own units.
  UITemplates::SetReadableFontSize(*text, 26.0f, BOOK_BODY_SCALE);
  text->SetText(LocalizationManager::GetLocalizedText(captionKey));
  tag->SetActive(false);
  return tag;
}

void BuildItem(engine::GameObject& root) {
  const engine::Vector2 size = BOOK_CELL_SIZE;
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
  auto* item = root.AddComponent<EnemyBookItemUI>();
  engine::Image* face = TemplateBlocks::AsRowPlate(UITemplates::Fill(root, BOOK_CELL_COLOR, true));
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  item->_itemButton = button;
  engine::GameObject* icon = UITemplates::Element(root, "EnemyIcon", {150.0f, 150.0f}, {0.0f, 30.0f});
  item->_enemyIcon = UITemplates::Fill(*icon, engine::Color::White());
  engine::GameObject* locked = UITemplates::Element(root, "LockedOverlay", {150.0f, 150.0f}, {0.0f, 30.0f});
  UITemplates::Label(*locked, "Text", {150.0f, 150.0f}, {}, 72.0f)->SetText("?");
  locked->SetActive(false);
  item->_lockedOverlay = locked;
  // The type's name and the kind's level ("Lv." before its figure) share the top line, a gap between.
  item->_normalLabel = Tag(root, "NormalLabel", "enemy_book_normal", {0.35f, 0.55f, 0.35f, 1.0f});
  item->_eliteLabel = Tag(root, "EliteLabel", "enemy_book_elite", {0.55f, 0.35f, 0.7f, 1.0f});
  item->_bossLabel = Tag(root, "BossLabel", "enemy_book_boss", {0.75f, 0.3f, 0.3f, 1.0f});
  item->_levelText =
      UITemplates::CaptionedFigure(root, "Level", "enemy_book_level_caption", {84.0f, 40.0f},
                                  {size.x / 2.0f - 45.0f, size.y / 2.0f - BOOK_CELL_TOP_LINE}, 24.0f, 0.55f);
  // Name, gauge and kills stack under the icon with room between, so the gauge never runs
  // through the name's letters.
  // The name at a size the race's usual names fit in the cell's width, so they read alike; the
  // book's enlarged body keeps it readable.
  item->_enemyNameText = UITemplates::Label(root, "EnemyNameText", {size.x - 28.0f, 36.0f}, {0.0f, -68.0f}, 24.0f);
  UITemplates::SetReadableFontSize(*item->_enemyNameText.Get(), 28.0f, BOOK_BODY_SCALE);
  // The gauge fills its own dark track, so a short fill reads as part of the way to the next
  // level rather than as a bar of its own.
  UITemplates::Fill(*UITemplates::Element(root, "ExpGaugeTrack", {230.0f, 10.0f}, {0.0f, -104.0f}), BOOK_GAUGE_TRACK_COLOR);
  engine::GameObject* gauge = UITemplates::Element(root, "ExpGauge", {230.0f, 10.0f}, {0.0f, -104.0f});
  engine::Image* fill = UITemplates::Fill(*gauge, BOOK_GAUGE_COLOR);
  fill->SetType(engine::Image::Type::Filled);
  item->_expGauge = fill;
  item->_totalKillText = UITemplates::Label(root, "TotalKillText", {260.0f, 30.0f}, {0.0f, -130.0f}, 24.0f);
  // The kill text reads the kind's whole kill count over the kills a level takes; the gauge under
  // it fills with the kills of the level in progress.
  item->_totalKillText->gameObject()->AddComponent<engine::UiOwnShare>();
  item->_redDot = Badge(root, size);
}

// A race tab: as wide as it likes when the row has room, narrower down to its minimum when the
// races would run past the row, its label and badge keeping to its width.
void BuildRaceCard(engine::GameObject& root) {
  const engine::Vector2 size{150.0f, 110.0f};
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
  auto* element = root.AddComponent<engine::LayoutElement>();
  element->preferredWidth = size.x;
  element->minWidth = 88.0f;
  auto* card = root.AddComponent<EnemyRaceCardUI>();
  engine::Image* background = UITemplates::Fill(root, BOOK_BUTTON_COLOR, true);
  card->_background = background;
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  card->_button = button;
  // The icon and label keep to the upper part of the card: a chosen tab's frame draws its rule
  // along the foot, and the label's letters stand clear above it.
  engine::GameObject* icon = UITemplates::Element(root, "Icon", {48.0f, 48.0f}, {0.0f, 27.0f});
  card->_icon = UITemplates::Fill(*icon, engine::Color::White());
  engine::Text* label = UITemplates::Label(root, "Label", {145.0f, 34.0f}, {0.0f, -20.0f}, 24.0f);
  auto* labelRect = label->GetComponent<engine::RectTransform>();
  labelRect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  labelRect->SetSizeDelta({-6.0f, 34.0f});
  card->_label = label;
  RedDotComponent* badge = Badge(root, size);
  card->_redDot = badge;
  if (auto* dot = badge->GetComponent<engine::RectTransform>()) {
    dot->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    dot->SetAnchoredPosition({-14.0f, -14.0f});
  }
}

engine::Button* FilterButton(engine::GameObject& parent, const std::string& name, float x, const std::string& key,
                             engine::Text** label, RedDotComponent** badge) {
  engine::Button* button = UITemplates::Tab(UITemplates::TextButton(
      parent, name, {300.0f, 80.0f}, {x, 0.0f}, BOOK_BUTTON_COLOR, LocalizationManager::GetLocalizedText(key), 30.0f, label));
  *badge = Badge(*button->gameObject(), {300.0f, 80.0f});
  return button;
}

void BuildDetail(engine::GameObject& root, EnemyBookUI& screen) {
  engine::GameObject* backdrop = UITemplates::Dim(root);
  backdrop->SetName("DetailBackground");
  auto* backdropButton = backdrop->AddComponent<engine::Button>();
  backdropButton->SetTargetGraphic(backdrop->GetComponent<engine::Image>());
  backdrop->SetActive(false);
  screen._detailBGCloseButton = backdropButton;
  engine::GameObject* panel = UITemplates::Element(root, "DetailPanel", {UiStyle::DIALOG_WIDTH, 1200.0f});
  UITemplates::Fill(*panel, BOOK_PANEL_COLOR, true);
  panel->SetActive(false);
  screen._detailPanel = panel;
  screen._detailCloseButton =
      UITemplates::LabelledButton(*panel, "DetailCloseButton", {80.0f, 80.0f}, {370.0f, 550.0f}, BOOK_BUTTON_COLOR, "X");
  engine::GameObject* image = UITemplates::Element(*panel, "DetailEnemyImage", {300.0f, 300.0f}, {0.0f, 330.0f});
  screen._detailEnemyImage = UITemplates::Fill(*image, engine::Color::White());
  screen._detailEnemyNameText = UITemplates::Label(*panel, "DetailEnemyNameText", {700.0f, 60.0f}, {0.0f, 140.0f}, 40.0f);
  screen._detailEnemyDescriptionText =
      UITemplates::Label(*panel, "DetailEnemyDescriptionText", {760.0f, 120.0f}, {0.0f, 50.0f}, 26.0f);
  auto label = [&panel](const std::string& name, float x) {
    engine::GameObject* tag = UITemplates::Element(*panel, name, {160.0f, 44.0f}, {x, 210.0f});
    auto* component = tag->AddComponent<EnemyLabelComponent>();
    engine::Image* plate = UITemplates::Fill(*tag, engine::Color::White());
    plate->SetType(engine::Image::Type::Sliced);
    component->backgroundImage = plate;
    // Each kind and race on its own plate; the races without one share the sea's.
    const auto labelSprite = [](const char* key) { return ResourceUtility::LoadSprite(std::string(ENEMY_LABEL_SPRITE_ROOT) + key); };
    component->normalBackground = labelSprite("normal");
    component->eliteBackground = labelSprite("elite");
    component->bossBackground = labelSprite("boss");
    component->voidBackground = labelSprite("void");
    component->iceBackground = labelSprite("ice");
    component->alienBackground = labelSprite("alien");
    component->machineBackground = labelSprite("machine");
    component->natureBackground = labelSprite("nature");
    component->fireBackground = labelSprite("fire");
    component->seaBackground = labelSprite("sea");
    component->labelText = UITemplates::Label(*tag, "Text", {160.0f, 44.0f}, {}, 24.0f);
    return component;
  };
  screen._enemyTypeLabel = label("EnemyTypeLabel", -300.0f);
  screen._enemyRaceLabel = label("EnemyRaceLabel", 300.0f);

  engine::GameObject* unlocked = UITemplates::Element(*panel, "DetailUnlockedGroup", {860.0f, 560.0f}, {0.0f, -290.0f});
  screen._detailUnlockedGroup = unlocked;
  screen._levelText = UITemplates::Label(*unlocked, "LevelText", {200.0f, 50.0f}, {-300.0f, 230.0f}, 32.0f);
  screen._totalKillText = UITemplates::Label(*unlocked, "TotalKillText", {300.0f, 50.0f}, {0.0f, 230.0f}, 28.0f);
  // As in the cells: the whole kill count over the kills a level takes, beside the level's gauge.
  screen._totalKillText->gameObject()->AddComponent<engine::UiOwnShare>();
  engine::GameObject* gauge = UITemplates::Element(*unlocked, "ExpGauge", {700.0f, 24.0f}, {0.0f, 180.0f});
  UITemplates::Fill(*gauge, {0.25f, 0.25f, 0.32f, 1.0f});
  auto* slider = gauge->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetInteractable(false);
  screen._expGauge = slider;
  screen._detailDamageBonusText = UITemplates::Label(*unlocked, "DamageBonusText", {600.0f, 50.0f}, {0.0f, 120.0f}, 28.0f);
  engine::GameObject* units = UITemplates::Element(*unlocked, "UnitContainer", {760.0f, 130.0f}, {0.0f, 10.0f});
  auto* row = units->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 12.0f;
  row->childControlWidth = false;
  row->childForceExpandWidth = false;
  row->childAlignment = engine::Alignment::Center;
  screen._unitContainer = units->GetComponent<engine::RectTransform>();
  screen._unitCardPrefab = engine::Templates::Find(UnitWidgetTemplates::UNIT_ICON_PATH);
  if (auto prefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath())) {
    engine::GameObject* reward = engine::Object::Instantiate(*prefab, unlocked->transform());
    reward->SetName("DetailRewardDisplay");
    if (auto* rect = reward->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({-200.0f, -170.0f});
    screen._detailRewardDisplay = reward->GetComponent<ItemDisplayComponent>();
  }
  engine::Button* claim = UITemplates::TextButton(*unlocked, "DetailClaimButton", {260.0f, 100.0f}, {150.0f, -170.0f},
                                                  BOOK_CLAIM_COLOR, LocalizationManager::GetLocalizedText("claim_button"), 32.0f);
  screen._detailClaimButton = claim;
  RedDotComponent* claimBadge = Badge(*claim->gameObject(), {260.0f, 100.0f});
  screen._detailClaimButtonRedDot = claimBadge;
  engine::GameObject* claimed = UITemplates::Element(*unlocked, "DetailClaimButtonDisabled", {260.0f, 100.0f}, {150.0f, -170.0f});
  UITemplates::Fill(*claimed, {0.3f, 0.3f, 0.3f, 1.0f});
  UITemplates::Label(*claimed, "Text", {260.0f, 100.0f}, {}, 40.0f)->SetText("✓");
  claimed->SetActive(false);
  screen._detailClaimButtonDisabled = claimed;
}

void BuildScreen(engine::GameObject& root) {
  root.SetName("EnemyBookUI");
  root.AddComponent<engine::RectTransform>();
  auto* screen = root.AddComponent<EnemyBookUI>();
  // The headquarter hub opens the book from the sub-screen layer: the book opens on that layer too,
  // above the hub, as the hub's other doors do.
  screen->uiPosition = eUIPosition::SubUI;
  // The book is a page over the hub's, down to the bottom tab bar, which stays in sight and in reach
  // under it with the hub's tab lit; its name on the page's title band, its rows from under the
  // band to the page's foot, drawn large enough to read at a phone's size.
  // The page's face is the book's endpaper, faint monster outlines on deep navy, not a flat black;
  // it lies under the band, which carries the book's name over it.
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->GetComponent<engine::RectTransform>()->Stretch();
  dim->SetName("BackgroundButton");
  engine::Image* backdrop = dim->GetComponent<engine::Image>();
  backdrop->SetColor(engine::Color::White());
  backdrop->SetSprite(ResourceUtility::LoadSprite(BOOK_BACKDROP_SPRITE));
  auto* dimButton = dim->AddComponent<engine::Button>();
  dimButton->SetTargetGraphic(dim->GetComponent<engine::Image>());
  screen->_bgCloseButton = dimButton;
  const UITemplates::TabPageParts page =
      UITemplates::TabPage(root, LocalizationManager::GetLocalizedText("enemy_book_title"), BOOK_PANEL_COLOR);
  constexpr float height = UITemplates::TAB_PAGE_BODY_HEIGHT / BOOK_BODY_SCALE;
  engine::GameObject* body = UITemplates::TabPageRows(page, "PopupBody", {UiStyle::DIALOG_WIDTH, height});
  body->transform()->SetLocalScale({BOOK_BODY_SCALE, BOOK_BODY_SCALE});
  // The close button stands on the title band, as on every page that has one; the header row under
  // the band holds the counts alone, spread over the row.
  const float headerY = height / 2.0f - 60.0f;
  screen->_closeButton = UITemplates::LabelledButton(
      *body, "CloseButton", {UiStyle::CLOSE_BUTTON_SIDE, UiStyle::CLOSE_BUTTON_SIDE}, {}, BOOK_BUTTON_COLOR, "X");
  UITemplates::TabPageCloseButton(page, *screen->_closeButton.Get());
  screen->_headerTotalText = UITemplates::Label(*body, "HeaderTotalText", {300.0f, 50.0f}, {-300.0f, headerY}, 28.0f);
  screen->_headerDiscoveredText = UITemplates::Label(*body, "HeaderDiscoveredText", {340.0f, 50.0f}, {20.0f, headerY}, 28.0f);
  screen->_headerProgressText = UITemplates::Label(*body, "HeaderProgressText", {200.0f, 50.0f}, {330.0f, headerY}, 28.0f);
  engine::GameObject* bar = UITemplates::Element(*body, "HeaderProgressSlider", {900.0f, 20.0f}, {0.0f, headerY - 65.0f});
  UITemplates::Fill(*bar, {0.25f, 0.25f, 0.32f, 1.0f});
  auto* slider = bar->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetInteractable(false);
  screen->_headerProgressSlider = slider;

  // Two rows of five race cards, each wide enough for its race's name at a readable size.
  engine::GameObject* tabs = UITemplates::Element(*body, "RaceTabs", {960.0f, 220.0f}, {0.0f, headerY - 195.0f});
  auto* tabRow = tabs->AddComponent<engine::GridLayoutGroup>();
  tabRow->cellSize = {184.0f, 105.0f};
  tabRow->spacing = {10.0f, 10.0f};
  tabRow->constraint = engine::GridConstraint::FixedColumnCount;
  tabRow->constraintCount = 5;
  tabRow->childAlignment = engine::Alignment::Top;
  screen->_raceTabContainer = tabs->GetComponent<engine::RectTransform>();
  screen->_enemyRaceCardPrefab = engine::Templates::Find(EnemyBookTemplates::RACE_CARD_PATH);

  const float filtersY = headerY - 355.0f;
  engine::GameObject* filters = UITemplates::Element(*body, "Filters", {960.0f, 80.0f}, {0.0f, filtersY});
  engine::Text* label = nullptr;
  RedDotComponent* badge = nullptr;
  // The screen swaps these on its filters: the chosen one lit, the others dimmed.
  screen->_selectedTabSprite = ResourceUtility::LoadSprite(UITemplates::TAB_SPRITE);
  screen->_unselectedTabSprite = ResourceUtility::LoadSprite(UITemplates::TAB_OFF_SPRITE);
  screen->_normalFilterButton = FilterButton(*filters, "NormalFilterButton", -320.0f, "enemy_book_normal", &label, &badge);
  screen->_normalFilterButtonText = label;
  screen->_normalFilterRedDot = badge;
  screen->_eliteFilterButton = FilterButton(*filters, "EliteFilterButton", 0.0f, "enemy_book_elite", &label, &badge);
  screen->_eliteFilterButtonText = label;
  screen->_eliteFilterRedDot = badge;
  screen->_bossFilterButton = FilterButton(*filters, "BossFilterButton", 320.0f, "enemy_book_boss", &label, &badge);
  screen->_bossFilterButtonText = label;
  screen->_bossFilterRedDot = badge;

  // The grid runs from under the filters to the page's foot.
  const float viewTop = filtersY - 90.0f;
  const float viewFoot = -height / 2.0f + 20.0f;
  engine::GameObject* viewport = UITemplates::Element(*body, "EnemyScrollView", {960.0f, viewTop - viewFoot},
                                                      {0.0f, (viewTop + viewFoot) / 2.0f});
  UITemplates::Fill(*viewport, {0.0f, 0.0f, 0.0f, 0.2f}, true);
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  viewport->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  engine::GameObject* grid = UITemplates::Element(*viewport, "EnemyGrid", {960.0f, 1200.0f});
  auto* gridRect = grid->GetComponent<engine::RectTransform>();
  gridRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  gridRect->SetPivot({0.5f, 1.0f});
  auto* cells = grid->AddComponent<engine::GridLayoutGroup>();
  cells->cellSize = BOOK_CELL_SIZE;
  cells->spacing = {BOOK_CELL_GAP, 20.0f};
  cells->constraint = engine::GridConstraint::FixedColumnCount;
  cells->constraintCount = BOOK_COLUMNS;
  cells->childAlignment = engine::Alignment::Top;
  cells->padding.top = 16.0f;
  auto* fitter = grid->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->SetContent(gridRect);
  scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
  screen->_mainScrollRect = scroll;
  screen->_gridContainer = gridRect;
  screen->_enemyItemPrefab = engine::Templates::Find(EnemyBookTemplates::ITEM_PATH);
  screen->_layoutRebuildTargets = {gridRect};

  BuildDetail(root, *screen);
}

}  // namespace

void EnemyBookTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  UnitWidgetTemplates::RegisterAll();
  UITemplates::RegisterOnce(ITEM_PATH, BuildItem);
  UITemplates::RegisterOnce(RACE_CARD_PATH, BuildRaceCard);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EnemyBookUI>(), BuildScreen);
  ScreenTypeRegistry::Register<EnemyBookUI>();
}

}  // namespace game
