#include "game/ui/core/CoverScreenBelow.h"
#include "game/meta/relics/ui/RelicScreenTemplates.h"
#include "game/ui/core/TemplateBlocks.h"

#include <iterator>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/core/resources/ResourceUtility.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/Format.h"
#include "game/battle/minions/ui/MinionScreenTemplates.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/equipment/ui/EquipmentTemplateParts.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/relics/ui/RelicEquipPickerUI.h"
#include "game/meta/relics/ui/RelicGachaMainUI.h"
#include "game/meta/relics/ui/RelicGachaPopup.h"
#include "game/meta/relics/ui/RelicMainUI.h"
#include "game/meta/relics/ui/RelicResultPopup.h"
#include "game/meta/relics/ui/RelicUpgradeUI.h"
#include "game/meta/relics/ui/RelicWidgets.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/StarRatingComponent.h"

namespace game {

namespace relic_layout {
namespace {

using namespace equipment_templates;  // NOLINT(google-build-using-namespace)

constexpr const char* STAT_BOX_PATH = MinionScreenTemplates::STAT_BOX_PATH;
// A summed figure's gold.
constexpr engine::Color RELIC_VALUE_COLOR{1.0f, 0.84f, 0.38f, 1.0f};

engine::RectTransform* Grid(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  auto* layout = go->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {CELL_SIZE, CELL_SIZE + 40.0f};
  layout->spacing = {12.0f, 12.0f};
  layout->constraint = engine::GridConstraint::FixedColumnCount;
  layout->constraintCount = 6;
  layout->childAlignment = engine::Alignment::Top;
  return go->GetComponent<engine::RectTransform>();
}

StarRatingComponent* Stars(engine::GameObject& parent, const std::string& name, Vector2 position, float size = 24.0f) {
  engine::GameObject* go = UITemplates::Element(parent, name, {size * 5.5f, size}, position);
  auto* stars = go->AddComponent<StarRatingComponent>();
  // Gray up to the rank, yellow for ranks 1 to 5, red from rank 6 on: the sprites carry the colour.
  stars->_yellowStar = ResourceUtility::LoadSprite(WidgetTemplates::STAR_FULL_SPRITE);
  stars->_grayStar = ResourceUtility::LoadSprite(WidgetTemplates::STAR_EMPTY_SPRITE);
  stars->_redStar = ResourceUtility::LoadSprite(WidgetTemplates::STAR_RED_SPRITE);
  for (int i = 0; i < 5; ++i)
    stars->_starImages.emplace_back(ImageAt(*go, "Star" + std::to_string(i), {size, size},
                                            {(static_cast<float>(i) - 2.0f) * size * 1.1f, 0.0f}, engine::Color::White()));
  stars->SetRank(0);
  return stars;
}

engine::Button* Tab(engine::GameObject& parent, const std::string& name, Vector2 position, const std::string& caption,
                    engine::Image** background) {
  // The screen tints the chosen tab white and the other grey over the tab frame.
  engine::Button* button =
      UITemplates::Tab(UITemplates::LabelledButton(parent, name, {260.0f, 80.0f}, position, ROW_COLOR, caption, 30.0f));
  *background = button->gameObject()->GetComponent<engine::Image>();
  return button;
}

RelicIcon* Icon(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  return RelicScreenTemplates::Icon(parent, name, size, position);
}

RelicEquippedDescComponent* DescCard(engine::GameObject& parent, Vector2 size) {
  engine::GameObject* go = UITemplates::Element(parent, "RelicEquippedDesc", size);
  UITemplates::Fill(*go, ROW_COLOR);
  auto* desc = go->AddComponent<RelicEquippedDescComponent>();
  desc->_iconFrameImage = ImageAt(*go, "IconFrame", {110.0f, 110.0f}, {-size.x * 0.5f + 70.0f, 0.0f});
  desc->_iconImage = ImageAt(*go, "Icon", {90.0f, 90.0f}, {-size.x * 0.5f + 70.0f, 0.0f});
  desc->_nameText = UITemplates::Label(*go, "NameText", {size.x - 180.0f, 40.0f}, {60.0f, size.y * 0.5f - 28.0f}, 28.0f);
  desc->_descText = UITemplates::Label(*go, "DescText", {size.x - 180.0f, size.y - 70.0f}, {60.0f, -14.0f}, 22.0f);
  desc->_starRating = Stars(*go, "StarRating", {-size.x * 0.5f + 70.0f, -size.y * 0.5f + 16.0f}, 16.0f);
  return desc;
}

// ---------------------------------------------------------------- widgets

void BuildCell(engine::GameObject& root) {
  root.SetName("RelicDisplayComponent");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({CELL_SIZE, CELL_SIZE + 40.0f});
  auto* cell = root.AddComponent<RelicDisplayComponent>();
  cell->_gradeBackground = ImageAt(root, "GradeBackground", {CELL_SIZE, CELL_SIZE}, {0.0f, 20.0f});
  engine::Image* icon = ImageAt(root, "IconButton", {CELL_SIZE - 20.0f, CELL_SIZE - 20.0f}, {0.0f, 20.0f});
  icon->SetRaycastTarget(true);
  auto* button = icon->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(icon);
  cell->_iconButton = button;
  cell->_iconImage = icon;
  cell->_lockedOverlay = Mark(root, "LockedOverlay", {CELL_SIZE, CELL_SIZE}, {0.0f, 20.0f}, {0.0f, 0.0f, 0.0f, 0.55f});
  cell->_equippedOverlay = Mark(root, "EquippedOverlay", {36.0f, 36.0f}, {CELL_SIZE * 0.5f - 22.0f, CELL_SIZE * 0.5f - 2.0f}, MARK_COLOR);
  cell->_levelOverlay = Mark(root, "LevelOverlay", {CELL_SIZE, 30.0f}, {0.0f, -CELL_SIZE * 0.5f + 35.0f}, {0.0f, 0.0f, 0.0f, 0.5f});
  cell->_levelText = UITemplates::Label(*cell->_levelOverlay.Get(), "LevelText", {CELL_SIZE, 30.0f}, {}, 20.0f);
  cell->_starRating = Stars(root, "StarRating", {0.0f, CELL_SIZE * 0.5f + 6.0f}, 18.0f);
  cell->_nameText = UITemplates::Label(root, "NameText", {CELL_SIZE, 30.0f}, {0.0f, -CELL_SIZE * 0.5f - 4.0f}, 20.0f);
  engine::GameObject* gauge = UITemplates::Element(root, "FragmentGauge", {CELL_SIZE, 24.0f}, {0.0f, -CELL_SIZE * 0.5f + 8.0f});
  UITemplates::Fill(*gauge, ROW_COLOR);
  auto* slider = gauge->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  cell->_fragmentSlider = slider;
  cell->_fragmentCurrencyImage = ImageAt(*gauge, "CurrencyImage", {24.0f, 24.0f}, {-CELL_SIZE * 0.5f + 12.0f, 0.0f});
  cell->_fragmentCountText = UITemplates::Label(*gauge, "CountText", {CELL_SIZE - 24.0f, 24.0f}, {12.0f, 0.0f}, 18.0f);
  auto* dot = RedDotComponent::FitToHost(root);
  dot->_autoRegister = false;
  cell->_redDot = dot;
}

void BuildPickerItem(engine::GameObject& root) {
  root.SetName("RelicEquipPickerItem");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({840.0f, 150.0f});
  auto* item = root.AddComponent<RelicEquipPickerItemComponent>();
  item->_desc = DescCard(root, {840.0f, 150.0f});
  engine::Image* hit = ImageAt(root, "SelectButton", {840.0f, 150.0f}, {}, engine::Color::Clear());
  hit->SetRaycastTarget(true);
  auto* button = hit->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(hit);
  item->_selectButton = button;
  item->_dimImage = Mark(root, "DimImage", {840.0f, 150.0f}, {}, {0.0f, 0.0f, 0.0f, 0.45f});
  item->_checkMark = Mark(root, "CheckMark", {60.0f, 60.0f}, {370.0f, 0.0f}, MARK_COLOR);
}

// ---------------------------------------------------------------- screens

// The relic screen is a page of the Units tab over the unit page: its rows as tall as the page
// under the title band, the tabs and the summed attack along its top, each tab's panel below. The
// rows are drawn larger, to span the page's width as its siblings' rows do, and stand as tall as the
// page at that scale.
constexpr float RELIC_PAGE_WIDTH = 1040.0f;
constexpr float RELIC_PAGE_HEIGHT =
    UITemplates::TAB_PAGE_BODY_HEIGHT * RELIC_PAGE_WIDTH / UITemplates::TAB_PAGE_ROWS_MAX_WIDTH;
constexpr float RELIC_TAB_ROW_Y = RELIC_PAGE_HEIGHT / 2.0f - 70.0f;
constexpr float RELIC_DETAIL_ROW_Y = RELIC_TAB_ROW_Y - 100.0f;
constexpr float RELIC_PANEL_TOP = RELIC_DETAIL_ROW_Y - 60.0f;
constexpr float RELIC_PANEL_FOOT = -RELIC_PAGE_HEIGHT / 2.0f + 30.0f;
constexpr Vector2 RELIC_PANEL_SIZE{1000.0f, RELIC_PANEL_TOP - RELIC_PANEL_FOOT};
constexpr float RELIC_PANEL_Y = (RELIC_PANEL_TOP + RELIC_PANEL_FOOT) / 2.0f;
// The equipped panel: the slots two by two, large, and under them the shelf of what the worn
// relics do, one card a slot, down to the page's foot.
constexpr float EQUIPPED_SLOT_SIZE = 420.0f;
constexpr float EQUIPPED_SLOT_GAP = 24.0f;
constexpr float EQUIPPED_SHELF_TOP = RELIC_PANEL_SIZE.y / 2.0f - 2.0f * (EQUIPPED_SLOT_SIZE + EQUIPPED_SLOT_GAP) - 10.0f;
constexpr float EQUIPPED_SHELF_FOOT = -RELIC_PANEL_SIZE.y / 2.0f;
constexpr float EQUIPPED_CARD_HEIGHT =
    (EQUIPPED_SHELF_TOP - EQUIPPED_SHELF_FOOT - 60.0f - 8.0f * (RelicManager::MAX_EQUIP_SLOTS - 1)) / RelicManager::MAX_EQUIP_SLOTS;
// An unfilled line of the shelf: a recessed row where a worn relic's card goes.
constexpr const char* EQUIPPED_EMPTY_ROW_SPRITE = "Sprites/UI/Common/empty_row";

void BuildMainUI(engine::GameObject& root) {
  ScreenRoot(root, "RelicMainUI");
  // It stands over the unit page it opens from, whose tab the bar keeps lit and in reach.
  const auto text = [](const char* key) { return LocalizationManager::GetLocalizedText(key); };
  const UITemplates::TabPageParts page = UITemplates::TabPage(root, text("relic_screen_title"), PANEL_COLOR);
  engine::GameObject* body = UITemplates::ScaledTabPageRows(page, "Body", {RELIC_PAGE_WIDTH, RELIC_PAGE_HEIGHT});
  auto* screen = root.AddComponent<RelicMainUI>();
  root.AddComponent<CoverScreenBelow>()->SpareTabPanel();
  engine::Image* bg = nullptr;
  screen->_warehouseTabButton = Tab(*body, "WarehouseTabButton", {-140.0f, RELIC_TAB_ROW_Y}, text("relic_tab_warehouse"), &bg);
  screen->_warehouseTabBackground = bg;
  screen->_equippedTabButton = Tab(*body, "EquippedTabButton", {140.0f, RELIC_TAB_ROW_Y}, text("relic_tab_equipped"), &bg);
  screen->_equippedTabBackground = bg;
  screen->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {UiStyle::CLOSE_BUTTON_SIDE, UiStyle::CLOSE_BUTTON_SIDE}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::TabPageCloseButton(page, *screen->_closeButton);
  screen->_detailButton = UITemplates::LabelledButton(*body, "DetailButton", {160.0f, 70.0f}, {-420.0f, RELIC_DETAIL_ROW_Y},
                                                      BUTTON_COLOR, text("relic_detail_button"), 26.0f);
  screen->_descriptionButton =
      UITemplates::LabelledButton(*body, "DescriptionButton", {70.0f, 70.0f}, {460.0f, RELIC_DETAIL_ROW_Y}, BUTTON_COLOR, "?", 30.0f);
  // The relics' summed attack is a bare figure; it reads after its caption.
  screen->_totalRelicDamageText = UITemplates::CaptionedFigure(*body, "TotalRelicDamage", "relic_total_attack_label",
                                                               {640.0f, 50.0f}, {0.0f, RELIC_DETAIL_ROW_Y}, 34.0f, 0.6f);
  // The figure in the value style, a size up and in gold: at the caption's size the font's narrow
  // zero alone after the words read as an empty box.
  if (engine::Text* figure = screen->_totalRelicDamageText.Get()) {
    UITemplates::SetReadableFontSize(*figure, UiStyle::VALUE_FONT_SIZE);
    figure->SetColor(RELIC_VALUE_COLOR);
  }
  // The warehouse: a grid a grade, the four sharing the panel's height.
  engine::GameObject* warehouse = UITemplates::Element(*body, "WarehousePanel", RELIC_PANEL_SIZE, {0.0f, RELIC_PANEL_Y});
  const char* names[] = {"RareContainer", "EpicContainer", "LegendaryContainer", "MythicContainer"};
  constexpr float gradeGap = 15.0f;
  const float gradeHeight = (RELIC_PANEL_SIZE.y - gradeGap * (RelicMainUI::GRADE_COUNT - 1)) / RelicMainUI::GRADE_COUNT;
  for (int g = 0; g < RelicMainUI::GRADE_COUNT; ++g)
    screen->_gradeContainers[static_cast<size_t>(g)] =
        Grid(*warehouse, names[g], {980.0f, gradeHeight},
             {0.0f, RELIC_PANEL_SIZE.y / 2.0f - gradeHeight / 2.0f - (gradeHeight + gradeGap) * static_cast<float>(g)});
  screen->_cellTemplate = engine::Templates::Find(UITemplates::ScreenPath<RelicDisplayComponent>());
  screen->_warehousePanel = warehouse;
  engine::GameObject* equipped = UITemplates::Element(*body, "EquippedPanel", RELIC_PANEL_SIZE, {0.0f, RELIC_PANEL_Y});
  for (int i = 0; i < RelicManager::MAX_EQUIP_SLOTS; ++i) {
    const float x = (EQUIPPED_SLOT_SIZE + EQUIPPED_SLOT_GAP) * (static_cast<float>(i % 2) - 0.5f);
    const float y = RELIC_PANEL_SIZE.y / 2.0f - EQUIPPED_SLOT_SIZE / 2.0f - (EQUIPPED_SLOT_SIZE + EQUIPPED_SLOT_GAP) * static_cast<float>(i / 2);
    engine::GameObject* slotGo = UITemplates::Element(*equipped, "RelicEquippedSlot_" + std::to_string(i),
                                                      {EQUIPPED_SLOT_SIZE, EQUIPPED_SLOT_SIZE}, {x, y});
    auto* slot = slotGo->AddComponent<RelicEquippedSlotComponent>();
    engine::Image* emptyImage = ImageAt(*slotGo, "EmptySlotButton", {EQUIPPED_SLOT_SIZE, EQUIPPED_SLOT_SIZE}, {});
    emptyImage->SetSprite(ResourceUtility::LoadSprite("Sprites/UI/Common/empty_slot"));
    emptyImage->SetRaycastTarget(true);
    auto* emptyButton = emptyImage->gameObject()->AddComponent<engine::Button>();
    emptyButton->SetTargetGraphic(emptyImage);
    slot->_emptySlotButton = emptyButton;
    slot->_emptySlotImage = emptyImage;
    RelicIcon* icon = Icon(*slotGo, "RelicIconButton", {EQUIPPED_SLOT_SIZE - 20.0f, EQUIPPED_SLOT_SIZE - 20.0f}, {});
    icon->IconImage()->SetRaycastTarget(true);
    auto* iconButton = icon->gameObject()->AddComponent<engine::Button>();
    iconButton->SetTargetGraphic(icon->IconImage());
    slot->_relicIconButton = iconButton;
    slot->_relicIcon = icon;
    screen->_equippedSlots.emplace_back(slot);
  }
  // The equipped relics' effects list on a shelf under the slots, which reads as the place they
  // go while none is worn.
  constexpr float shelfY = (EQUIPPED_SHELF_TOP + EQUIPPED_SHELF_FOOT) / 2.0f;
  SunkenWell(*UITemplates::Element(*equipped, "EquippedDescPanel", {960.0f, EQUIPPED_SHELF_TOP - EQUIPPED_SHELF_FOOT}, {0.0f, shelfY}));
  const Vector2 column{900.0f, EQUIPPED_SHELF_TOP - EQUIPPED_SHELF_FOOT - 60.0f};
  // Under the cards, a recessed row a slot: a slot with no relic shows its row waiting for one.
  std::vector<engine::GameObject*> rows;
  for (int i = 0; i < RelicManager::MAX_EQUIP_SLOTS; ++i) {
    const float y = shelfY + column.y / 2.0f - EQUIPPED_CARD_HEIGHT / 2.0f - (EQUIPPED_CARD_HEIGHT + 8.0f) * static_cast<float>(i);
    engine::Image* row = ImageAt(*equipped, "EquippedEmptyRow_" + std::to_string(i), {880.0f, EQUIPPED_CARD_HEIGHT}, {0.0f, y});
    UITemplates::WithSprite(row, EQUIPPED_EMPTY_ROW_SPRITE)->SetType(engine::Image::Type::Sliced);
    rows.push_back(row->gameObject());
    // A row no worn relic's card covers says which slot it waits for; the first is covered by the
    // first worn relic's card, or hidden under the shelf's empty state while none is worn.
    if (i > 0)
      UITemplates::Label(*row->gameObject(), "EquippedEmptyRowText", {800.0f, 60.0f}, {}, UiStyle::CAPTION_FONT_SIZE)
          ->SetText(engine::FormatOrVerbatim(text("relic_equipped_slot_empty"), i + 1));
  }
  engine::RectTransform* descs = VerticalColumn(*equipped, "EquippedDescContent", column, {0.0f, shelfY});
  screen->_equippedDescContent = descs->gameObject();
  for (int i = 0; i < RelicManager::MAX_EQUIP_SLOTS; ++i)
    screen->_equippedDescs.emplace_back(DescCard(*descs->gameObject(), {880.0f, EQUIPPED_CARD_HEIGHT}));
  // While no relic is worn the shelf shows, in place of its waiting rows, the four kinds of relic
  // the slots above take, dimmed, two by two as the slots stand, over the line that says none is
  // worn yet; the whole stands in the shelf's middle.
  constexpr float KIND_SIDE = 200.0f;
  constexpr float KIND_GAP = 30.0f;
  constexpr float CAPTION_HEIGHT = 140.0f;
  constexpr float CAPTION_GAP = 40.0f;
  constexpr float STATE_HEIGHT = 2.0f * KIND_SIDE + KIND_GAP + CAPTION_GAP + CAPTION_HEIGHT;
  const float captionY = shelfY - STATE_HEIGHT / 2.0f + CAPTION_HEIGHT / 2.0f;
  engine::Text* empty = UITemplates::Label(*equipped, "EquippedEmptyText", {800.0f, CAPTION_HEIGHT}, {0.0f, captionY}, 34.0f);
  empty->SetText(text("relic_equipped_empty"));
  constexpr const char* KIND_SPRITES[] = {"Sprites/UI/Relic/relic_1101", "Sprites/UI/Relic/relic_1102",
                                          "Sprites/UI/Relic/relic_1103", "Sprites/UI/Relic/relic_1104"};
  for (size_t kind = 0; kind < std::size(KIND_SPRITES); ++kind) {
    const float x = (KIND_SIDE + KIND_GAP) * (static_cast<float>(kind % 2) - 0.5f);
    const float y = CAPTION_HEIGHT / 2.0f + CAPTION_GAP + KIND_SIDE / 2.0f + (KIND_SIDE + KIND_GAP) * static_cast<float>(1 - kind / 2);
    engine::Image* emblem = ImageAt(*empty->gameObject(), "EmptyKind_" + std::to_string(kind + 1), {KIND_SIDE, KIND_SIDE}, {x, y});
    emblem->SetSprite(ResourceUtility::LoadSprite(KIND_SPRITES[kind]));
    emblem->SetColor({1.0f, 1.0f, 1.0f, 0.45f});
  }
  auto* inPlace = empty->gameObject()->AddComponent<StandsInPlaceOf>();
  for (engine::GameObject* row : rows) inPlace->covered.emplace_back(row);
  empty->gameObject()->SetActive(false);
  screen->_equippedEmptyText = empty->gameObject();
  screen->_equippedPanel = equipped;
}

void BuildPicker(engine::GameObject& root) {
  ScreenRoot(root, "RelicEquipPickerUI");
  engine::GameObject* body = PanelBody(root, "Body", {UiStyle::DIALOG_WIDTH, 1500.0f});
  auto* screen = root.AddComponent<RelicEquipPickerUI>();
  screen->_equippedCountText = UITemplates::Label(*body, "EquippedCountText", {500.0f, 50.0f}, {0.0f, 680.0f}, 30.0f);
  screen->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::CornerCloseButton(*screen->_closeButton, {UiStyle::DIALOG_WIDTH, 1500.0f});
  screen->_listContainer = VerticalColumn(*body, "ListContainer", {900.0f, 1200.0f}, {0.0f, 20.0f});
  screen->_itemTemplate = engine::Templates::Find(UITemplates::ScreenPath<RelicEquipPickerItemComponent>());
  engine::Text* empty = UITemplates::Label(*body, "NoRelicForEquip", {800.0f, 60.0f}, {0.0f, 200.0f}, 28.0f);
  empty->SetText("-");
  screen->_noRelicForEquip = empty->gameObject();
  screen->_equipButton = UITemplates::LabelledButton(*body, "EquipButton", {300.0f, 90.0f}, {0.0f, -660.0f}, ACCENT_COLOR, "Equip", 32.0f);
}

void BuildDescriptionPopup(engine::GameObject& root) {
  ScreenRoot(root, "RelicDescriptionPopup");
  engine::Button* background = nullptr;
  engine::GameObject* body = PanelBody(root, "Body", {UiStyle::DIALOG_WIDTH, 900.0f}, &background);
  auto* popup = root.AddComponent<RelicDescriptionPopup>();
  popup->_backgroundButton = background;
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 900.0f});
  UITemplates::Label(*body, "TitleText", {800.0f, 60.0f}, {0.0f, 400.0f}, 34.0f)->SetText(LocalizationManager::GetLocalizedText("relic_desc_title"));
  UITemplates::Label(*body, "ContentText", {820.0f, 700.0f}, {0.0f, -40.0f}, 26.0f)->SetText(LocalizationManager::GetLocalizedText("relic_desc_content"));
}

void BuildUpgradeUI(engine::GameObject& root) {
  ScreenRoot(root, "RelicUpgradeUI");
  engine::GameObject* body = PanelBody(root, "Body", {1040.0f, 1800.0f});
  auto* screen = root.AddComponent<RelicUpgradeUI>();
  screen->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::CornerCloseButton(*screen->_closeButton, {1040.0f, 1800.0f});
  screen->_nameText = UITemplates::Label(*body, "NameText", {700.0f, 60.0f}, {0.0f, 820.0f}, 36.0f);
  screen->_starRating = Stars(*body, "StarRating", {0.0f, 760.0f}, 30.0f);
  screen->_relicIcon = Icon(*body, "RelicIcon", {260.0f, 260.0f}, {0.0f, 580.0f});
  screen->_previousButton = UITemplates::LabelledButton(*body, "PreviousButton", {90.0f, 120.0f}, {-400.0f, 580.0f}, ROW_COLOR, "<", 40.0f);
  screen->_nextButton = UITemplates::LabelledButton(*body, "NextButton", {90.0f, 120.0f}, {400.0f, 580.0f}, ROW_COLOR, ">", 40.0f);
  engine::Image* bg = nullptr;
  screen->_levelUpTabButton = Tab(*body, "LevelUpTabButton", {-140.0f, 400.0f}, "Level", &bg);
  screen->_levelUpTabBackground = bg;
  screen->_rankUpTabButton = Tab(*body, "RankUpTabButton", {140.0f, 400.0f}, "Rank", &bg);
  screen->_rankUpTabBackground = bg;

  engine::GameObject* levelGo = UITemplates::Element(*body, "RelicLevelBox", {900.0f, 160.0f}, {0.0f, 270.0f});
  UITemplates::Fill(*levelGo, ROW_COLOR);
  auto* level = levelGo->AddComponent<RelicLevelBox>();
  level->_headerText = UITemplates::Label(*levelGo, "HeaderText", {800.0f, 40.0f}, {0.0f, 56.0f}, 28.0f);
  engine::GameObject* levelPart = UITemplates::Element(*levelGo, "LevelUpPart", {860.0f, 90.0f}, {0.0f, -20.0f});
  level->_levelUpPart = levelPart;
  level->_currentLevelText = UITemplates::Label(*levelPart, "CurrentLevelText", {300.0f, 60.0f}, {-200.0f, 0.0f}, 34.0f);
  level->_nextLevelText = UITemplates::Label(*levelPart, "NextLevelText", {300.0f, 60.0f}, {200.0f, 0.0f}, 34.0f);
  engine::GameObject* rankPart = UITemplates::Element(*levelGo, "RankUpPart", {860.0f, 90.0f}, {0.0f, -20.0f});
  level->_rankUpPart = rankPart;
  level->_currentStars = Stars(*rankPart, "CurrentStars", {-200.0f, 0.0f}, 30.0f);
  level->_nextStars = Stars(*rankPart, "NextStars", {200.0f, 0.0f}, 30.0f);
  screen->_levelBox = level;

  MinionCostBox* cost = MinionScreenTemplates::CostBox(*body, {0.0f, 120.0f});
  screen->_costBox = cost;
  engine::GameObject* costGo = cost->gameObject();
  engine::Text* orText = UITemplates::Label(*costGo, "OrText", {80.0f, 60.0f}, {}, 26.0f);
  orText->SetText(LocalizationManager::GetLocalizedText("relic_upgrade_cost_or"));
  screen->_orText = orText->gameObject();

  engine::RectTransform* content = nullptr;
  screen->_scrollRect = MinionScreenTemplates::ScrollColumn(*body, {900.0f, 620.0f}, {0.0f, -300.0f}, &content);
  screen->_statBoxContainer = content;
  screen->_statBoxTemplate = engine::Templates::Find(STAT_BOX_PATH);

  engine::Text* label = nullptr;
  screen->_upgradeButton = UITemplates::TextButton(*body, "UpgradeButton", {360.0f, 100.0f}, {0.0f, -760.0f}, ACCENT_COLOR, "", 34.0f, &label);
  screen->_upgradeButtonText = label;
}

void BuildResultPopup(engine::GameObject& root) {
  ScreenRoot(root, "RelicResultPopup");
  engine::Button* background = nullptr;
  engine::GameObject* body = PanelBody(root, "MainPanel", {UiStyle::DIALOG_WIDTH, 900.0f}, &background);
  auto* popup = root.AddComponent<RelicResultPopup>();
  popup->_backgroundButton = background;
  popup->_mainPanel = body->GetComponent<engine::RectTransform>();
  popup->_mainPanelGroup = body->AddComponent<engine::CanvasGroup>();
  popup->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
  popup->_titleText = UITemplates::Label(*body, "TitleText", {800.0f, 60.0f}, {0.0f, 390.0f}, 36.0f);
  popup->_contentRoot = VerticalColumn(*body, "ContentRoot", {860.0f, 760.0f}, {0.0f, -40.0f});
  popup->_statBoxTemplate = engine::Templates::Find(STAT_BOX_PATH);
}

constexpr const char* PICKUP_ITEM_PATH = "UI/RelicPickupItem";
constexpr float PICKUP_TILE_SCALE = 1.9f;
constexpr float GACHA_PANEL_SCALE = 1.3f;
constexpr float PICKUP_TILE_WIDTH = 180.0f;  // the shared item tile's laid-out width

// The pity claim's animator parameter.
std::shared_ptr<const engine::AnimatorController> RelicPityController() {
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto built = std::make_shared<engine::AnimatorController>();
    built->defaultState = -1;  // parameters only, no states
    engine::AnimatorParameter parameter;
    parameter.name = RelicGachaMainUI::PITY_READY_PARAM;
    parameter.nameHash = engine::Animator::StringToHash(parameter.name);
    parameter.type = engine::AnimatorParameterType::Bool;
    built->parameters.push_back(parameter);
    return built;
  }();
  return controller;
}

// A pickup of the rotation: the shared item tile drawn large enough to name its relic piece in full.
void BuildPickupItem(engine::GameObject& root) {
  auto* tile = root.AddComponent<ItemDisplayComponent>();
  WidgetTemplates::ItemDisplayLayout(root, *tile);
  WidgetTemplates::ScaleItemTile(*tile, PICKUP_TILE_SCALE);
}

void BuildRelicGachaMainUI(engine::GameObject& root) {
  ScreenRoot(root, "RelicGachaMainUI");
  // The panel is as tall as its rows: the head, the pickup (or the line standing in its place),
  // the pity gauge and the guarantee, and the two draws. It stands framed over the popups' veil,
  // so the lobby behind reads as behind.
  UITemplates::Dim(root);
  // A little above the middle: its top edge falls in the gap between two rows of the lobby's door
  // buttons, so it covers a row whole rather than cutting one.
  engine::GameObject* body = UITemplates::Element(root, "Body", {1040.0f, 1300.0f}, {0.0f, 40.0f});
  UITemplates::PopupFrame(UITemplates::Fill(*body, PANEL_COLOR, true));
  // Laid out on the popup's own scale and drawn larger on the popup canvas, so its texts and the
  // pickup's name read on a phone.
  body->transform()->SetLocalScale({GACHA_PANEL_SCALE, GACHA_PANEL_SCALE});
  auto* screen = root.AddComponent<RelicGachaMainUI>();
  // A dialog over the lobby: on the popup layer its veil dims the lobby's top bar and tab bar too,
  // and the lobby stays whole under it (on the screen layer the lobby hid its buttons and the
  // bars stood bright beside an undimmed panel).
  screen->uiPosition = eUIPosition::Popup;
  UITemplates::Label(*body, "TitleText", {700.0f, 70.0f}, {0.0f, 570.0f}, UiStyle::TITLE_FONT_SIZE)->SetText(LocalizationManager::GetLocalizedText("relic_gacha_title"));
  screen->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::CornerCloseButton(*screen->_closeButton, {1040.0f, 1300.0f});
  screen->_probabilityButton = UITemplates::LabelledButton(*body, "ProbabilityButton", {200.0f, 70.0f}, {-390.0f, 470.0f}, BUTTON_COLOR,
                                                                LocalizationManager::GetLocalizedText("gacha_odds_button"), 26.0f);
  screen->_descriptionButton = UITemplates::LabelledButton(*body, "DescriptionButton", {70.0f, 70.0f}, {450.0f, 470.0f}, BUTTON_COLOR, "?", 30.0f);
  // The pickup rewards of the current rotation and the time left in it.
  // The pickup's tile is the panel's picture: drawn large, it fills its band.
  constexpr float PICKUP_GROWTH = 80.0f;
  constexpr Vector2 PICKUP_SIZE{980.0f, 440.0f + PICKUP_GROWTH};
  constexpr Vector2 PICKUP_POSITION{0.0f, 190.0f - PICKUP_GROWTH / 2.0f};
  engine::GameObject* pickup = UITemplates::Element(*body, "PickupRoot", PICKUP_SIZE, PICKUP_POSITION);
  UITemplates::Fill(*pickup, ROW_COLOR);
  screen->_pickupRoot = pickup;
  engine::GameObject* items = UITemplates::Element(*pickup, "PickupItemContainer", {900.0f, 330.0f}, {0.0f, -45.0f});
  auto* row = items->AddComponent<engine::HorizontalLayoutGroup>();
  // The tiles are drawn larger than laid out: the gap leaves their drawn edges 16 apart.
  row->spacing = 16.0f + PICKUP_TILE_WIDTH * (PICKUP_TILE_SCALE - 1.0f);
  row->childAlignment = engine::Alignment::Center;
  // Each pickup keeps its tile's own square, side by side in the row's middle.
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  screen->_pickupItemContainer = items->GetComponent<engine::RectTransform>();
  screen->_pickupItemPrefab = engine::Templates::Find(PICKUP_ITEM_PATH);
  // The time left in the rotation, after its caption.
  screen->_remainingTimeText =
      UITemplates::CaptionedFigure(*pickup, "RemainingTime", "timer_ends_in_caption", {600.0f, 50.0f}, {0.0f, 185.0f + PICKUP_GROWTH / 2.0f}, 28.0f);
  // The pity gauge and its claim button.
  // Tall enough for its count to read inside it, clear of its rims.
  engine::GameObject* gauge = UITemplates::Element(*body, "PitySlider", {700.0f, 52.0f}, {-100.0f, -120.0f - PICKUP_GROWTH});
  UITemplates::Fill(*gauge, ROW_COLOR);
  auto* slider = gauge->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetMinValue(0.0f);
  screen->_pitySlider = slider;
  screen->_pityProgressText = UITemplates::Label(*gauge, "PityProgressText", {300.0f, 52.0f}, {}, 26.0f);
  // The gauge's caption over it: the draws counted toward the pity reward.
  UITemplates::Label(*body, "PityCaptionText", {400.0f, 40.0f}, {-100.0f, -64.0f - PICKUP_GROWTH}, 26.0f)
      ->SetText(LocalizationManager::GetLocalizedText("relic_gacha_pity_caption"));
  screen->_pityClaimButton = UITemplates::LabelledButton(*body, "PityClaimButton", {200.0f, 80.0f}, {380.0f, -120.0f - PICKUP_GROWTH}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("claim"), 28.0f);
  screen->_pityRewardAnimator = screen->_pityClaimButton.Get()->gameObject()->AddComponent<engine::Animator>();
  screen->_pityRewardAnimator.Get()->SetRuntimeAnimatorController(RelicPityController());
  screen->_legendaryGuaranteeText = UITemplates::Label(*body, "LegendaryGuaranteeText", {900.0f, 50.0f}, {0.0f, -230.0f - PICKUP_GROWTH}, 30.0f);
  // The two draw buttons with their prices and ticket badges.
  const auto drawButton = [&](const std::string& name, float x, engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& label,
                              engine::Ref<engine::Text>& cost, engine::Ref<engine::Image>& icon, engine::Ref<RedDotComponent>& dot,
                              const char* node) {
    engine::Text* caption = nullptr;
    button = UITemplates::TextButton(*body, name, {400.0f, 160.0f}, {x, -400.0f - PICKUP_GROWTH}, BUTTON_COLOR, "", 30.0f, &caption);
    engine::GameObject* go = button.Get()->gameObject();
    if (auto* rect = caption->gameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 35.0f});
    label = caption;
    icon = ImageAt(*go, "CostIcon", UiStyle::INLINE_ICON_SIZE, {-66.0f, -35.0f});
    cost = UITemplates::Label(*go, "CostText", {160.0f, 44.0f}, {30.0f, -35.0f}, 28.0f);
    // Lit by the red-dot tree while the player holds the tickets for that draw.
    auto* badge = RedDotComponent::FitToHost(*go);
    badge->_nodeID = node;
    dot = badge;
  };
  drawButton("SingleDrawButton", -220.0f, screen->_singleDrawButton, screen->_singleLabelText, screen->_singleCostText,
             screen->_singleCostIcon, screen->_singleRedDot, "Lobby.Relic.Single");
  drawButton("TenDrawButton", 220.0f, screen->_tenDrawButton, screen->_tenLabelText, screen->_tenCostText, screen->_tenCostIcon,
             screen->_tenRedDot, "Lobby.Relic.Ten");
  // The draws stand a margin under the guarantee and the panel ends a margin under them, low
  // enough to cover the lobby's stage panel whole; its top edge keeps its place between the
  // lobby's rows of door buttons.
  constexpr float FOOT_TRIM = 40.0f;
  auto* bodyRect = body->GetComponent<engine::RectTransform>();
  TrimPanelFoot(*bodyRect, FOOT_TRIM);
  bodyRect->SetAnchoredPosition(bodyRect->anchoredPosition() + Vector2{0.0f, GACHA_PANEL_SCALE * FOOT_TRIM / 2.0f});
}

void BuildRelicGachaPopup(engine::GameObject& root) {
  ScreenRoot(root, "RelicGachaPopup");
  UITemplates::Dim(root);
  auto* popup = root.AddComponent<RelicGachaPopup>();
  popup->uiPosition = eUIPosition::Popup;
  const engine::Color colours[] = {{0.3f, 0.5f, 1.0f, 0.6f}, {0.8f, 0.3f, 1.0f, 0.6f}, {1.0f, 0.8f, 0.2f, 0.6f}, {1.0f, 0.3f, 0.3f, 0.6f}};
  const char* grades[] = {"Rare", "Epic", "Legendary", "Mythic"};
  engine::Ref<engine::GameObject>* starts[] = {&popup->_rareStartEffect, &popup->_epicStartEffect, &popup->_legendaryStartEffect,
                                               &popup->_mythicStartEffect};
  engine::Ref<engine::GameObject>* reveals[] = {&popup->_rareRevealEffect, &popup->_epicRevealEffect,
                                                &popup->_legendaryRevealEffect, &popup->_mythicRevealEffect};
  for (size_t i = 0; i < 4; ++i) {
    *starts[i] = Mark(root, std::string(grades[i]) + "StartEffect", {500.0f, 500.0f}, {}, colours[i]);
    *reveals[i] = Mark(root, std::string(grades[i]) + "RevealEffect", {900.0f, 900.0f}, {}, colours[i]);
  }
}

}  // namespace
}  // namespace relic_layout

RelicIcon* RelicScreenTemplates::Icon(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                      engine::Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  auto* icon = go->AddComponent<RelicIcon>();
  icon->_iconImage = UITemplates::Fill(*go, engine::Color::White());
  icon->_animator = go->AddComponent<engine::Animator>();
  icon->_animator->SetRuntimeAnimatorController(RelicIcon::IdleController());
  return icon;
}

using namespace relic_layout;  // NOLINT(google-build-using-namespace)

void RelicScreenTemplates::RegisterAll() {
  // Rows and cells first: the screens look their templates up as they are built.
  UITemplates::RegisterOnce(UITemplates::ScreenPath<RelicDisplayComponent>(), BuildCell);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<RelicEquipPickerItemComponent>(), BuildPickerItem);
  MinionScreenTemplates::RegisterSharedBoxes();
  UITemplates::RegisterOnce(UITemplates::ScreenPath<RelicMainUI>(), BuildMainUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<RelicEquipPickerUI>(), BuildPicker);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<RelicDescriptionPopup>(), BuildDescriptionPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<RelicUpgradeUI>(), BuildUpgradeUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<RelicResultPopup>(), BuildResultPopup);
  // The lobby opens the gacha screen by its name.
  UITemplates::RegisterOnce(PICKUP_ITEM_PATH, BuildPickupItem);
  UITemplates::RegisterScreenOnce<RelicGachaMainUI>(BuildRelicGachaMainUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<RelicGachaPopup>(), BuildRelicGachaPopup);
}

}  // namespace game
