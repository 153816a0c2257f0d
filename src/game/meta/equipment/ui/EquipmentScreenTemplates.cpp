#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"

#include <array>
#include <type_traits>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCheck.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/chips/ui/ChipFilterPopupUI.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/chips/ui/ChipScreenTemplates.h"
#include "game/meta/chips/ui/ChipSlotWidgets.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "game/meta/equipment/ui/AtkOverviewPopup.h"
#include "game/meta/equipment/ui/EquipmentDetailPopup.h"
#include "game/meta/equipment/ui/EquipmentFilterLiteButton.h"
#include "game/meta/equipment/ui/EquipmentFilterPopupUI.h"
#include "game/meta/equipment/ui/EquipmentInfoDisplay.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentLiteFilterPopups.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"
#include "game/ui/core/CoverScreenBelow.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/meta/equipment/ui/EquipmentSlot.h"
#include "game/meta/equipment/ui/EquipmentTemplateParts.h"
#include "game/meta/equipment/ui/GridCollapseAnimator.h"
#include "game/meta/equipment/ui/workshop/WorkshopTemplates.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/widgets/SimpleStatItem.h"
#include "game/ui/widgets/VacantRows.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"

namespace game {

namespace {

using engine::Vector2;
using namespace equipment_templates;  // NOLINT(google-build-using-namespace)

// An equipment slot beside the hero and the chip sockets drawn in it.
constexpr float SLOT_WIDTH = 236.0f;
constexpr float SLOT_HEIGHT = 216.0f;
// Where the hero's two columns of slots stand, a margin inside the character panel's frame.
constexpr float SLOT_COLUMN_X = 372.0f;
constexpr float SOCKET_SIZE = 36.0f;

// ---- cells

void BuildEquipmentCell(engine::GameObject& root) {
  root.SetName("EquipmentInventoryItem");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({CELL_SIZE, CELL_SIZE});
  engine::Image* face = UITemplates::Fill(root, ROW_COLOR, true);
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  auto* cell = root.AddComponent<EquipmentInventoryItem>();
  cell->_itemButton = button;
  cell->_rarityBackground = ImageAt(root, "RarityBackground", {CELL_SIZE, CELL_SIZE}, {});
  cell->_itemIcon = ImageAt(root, "ItemIcon", {100.0f, 100.0f}, {0.0f, 8.0f});
  cell->_tierText = UITemplates::Label(root, "TierText", {CELL_SIZE, 30.0f}, {0.0f, -52.0f}, 22.0f);
  cell->_quantityText = UITemplates::Label(root, "QuantityText", {60.0f, 30.0f}, {40.0f, 52.0f}, 24.0f);
  cell->_lockIcon = Mark(root, "LockIcon", {30.0f, 30.0f}, {-52.0f, 52.0f}, MARK_COLOR)->GetComponent<engine::Image>();
  cell->_doubleRewardOverlay = Mark(root, "DoubleRewardOverlay", {50.0f, 30.0f}, {-40.0f, -52.0f}, ACCENT_COLOR);
}

void BuildChipCell(engine::GameObject& root) {
  root.SetName("ChipInventoryItem");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({CELL_SIZE, CELL_SIZE});
  // The cell's own face has the item frame's rounded shape, so no square corner shows round it.
  UITemplates::Fill(root, ROW_COLOR, true)
      ->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(EChipRarityType::Common)));
  auto* cell = root.AddComponent<ChipInventoryItem>();
  cell->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
  // Drawn as the item tile is: the rarity frame over the whole cell, the picture high in it and the
  // count centred along its foot, each in proportion to the cell, so a cell a reward grid sizes
  // stands beside the item tiles there as one of them.
  const auto share = [](engine::Component* part, Vector2 min, Vector2 max) {
    auto* rect = part->gameObject()->GetComponent<engine::RectTransform>();
    rect->SetAnchors(min, max);
    rect->SetSizeDelta({});
    rect->SetAnchoredPosition({});
  };
  cell->_rarityBackground = ImageAt(root, "RarityBackground", {CELL_SIZE, CELL_SIZE}, {});
  share(cell->_rarityBackground.Get(), {0.0f, 0.0f}, {1.0f, 1.0f});
  cell->_chipIcon = ImageAt(root, "ChipIcon", {104.0f, 104.0f}, {0.0f, 12.0f});
  share(cell->_chipIcon.Get(), {0.13f, 0.2f}, {0.87f, 0.94f});
  cell->_chipIcon.Get()->SetPreserveAspect(true);
  cell->_defaultChipIcon = ResourceUtility::GetDefaultChipIcon();
  // The marks keep their size and their place on the cell's corners and edges however large the
  // cell is drawn; the cover and the selection bar span it.
  const auto pin = [](engine::Component* part, Vector2 at) {
    auto* rect = part->gameObject()->GetComponent<engine::RectTransform>();
    rect->SetAnchors(at, at);
    rect->SetAnchoredPosition({});
  };
  const auto at = [](Vector2 offset) { return Vector2{0.5f + offset.x / CELL_SIZE, 0.5f + offset.y / CELL_SIZE}; };
  // The slot's mark in the lower left corner, at the style sheet's icon sizes: it reads beside
  // the name a reward tile writes under the cell.
  cell->_typeRarityBackground = ImageAt(root, "TypeRarityBackground", UiStyle::INLINE_ICON_SIZE, {});
  pin(cell->_typeRarityBackground.Get(), at({-42.0f, -42.0f}));
  cell->_slotTypeIcon = ImageAt(root, "SlotTypeIcon", UiStyle::ICON_MIN_SIZE, {});
  pin(cell->_slotTypeIcon.Get(), at({-42.0f, -42.0f}));
  cell->_quantityText = UITemplates::Label(root, "QuantityText", {120.0f, 34.0f}, {0.0f, -50.0f}, 28.0f);
  share(cell->_quantityText.Get(), {0.07f, 0.02f}, {0.93f, 0.26f});
  cell->_lockIcon = Mark(root, "LockIcon", {30.0f, 30.0f}, {}, MARK_COLOR)->GetComponent<engine::Image>();
  pin(cell->_lockIcon.Get(), at({-52.0f, 52.0f}));
  cell->_newIcon = Mark(root, "NewIcon", {40.0f, 24.0f}, {}, {0.3f, 0.9f, 0.3f, 1.0f})->GetComponent<engine::Image>();
  pin(cell->_newIcon.Get(), at({0.0f, 56.0f}));
  cell->_reddotIcon = Mark(root, "ReddotIcon", {24.0f, 24.0f}, {}, {0.95f, 0.2f, 0.2f, 1.0f})->GetComponent<engine::Image>();
  pin(cell->_reddotIcon.Get(), at({56.0f, 56.0f}));
  cell->_blockImage = Mark(root, "BlockImage", {CELL_SIZE, CELL_SIZE}, {}, {0.0f, 0.0f, 0.0f, 0.55f})->GetComponent<engine::Image>();
  share(cell->_blockImage.Get(), {0.0f, 0.0f}, {1.0f, 1.0f});
  cell->_selectedIcon = Mark(root, "SelectedIcon", {CELL_SIZE, 8.0f}, {}, MARK_COLOR)->GetComponent<engine::Image>();
  share(cell->_selectedIcon.Get(), {0.0f, at({0.0f, -66.0f}).y}, {1.0f, at({0.0f, -66.0f}).y});
  cell->_selectedIcon->GetComponent<engine::RectTransform>()->SetSizeDelta({0.0f, 8.0f});
  cell->_doubleRewardOverlay = Mark(root, "DoubleRewardOverlay", {50.0f, 30.0f}, {}, ACCENT_COLOR);
  pin(cell->_doubleRewardOverlay.Get()->GetComponent<engine::RectTransform>(), at({40.0f, 20.0f}));
  engine::GameObject* preset = Mark(root, "PresetOverlay", {36.0f, 36.0f}, {}, BUTTON_COLOR);
  pin(preset->GetComponent<engine::RectTransform>(), at({52.0f, 20.0f}));
  cell->_presetOverlay = preset;
  cell->_presetNumberText = UITemplates::Label(*preset, "PresetNumberText", {36.0f, 36.0f}, {}, 22.0f);
}

void BuildTrail(engine::GameObject& root, const std::string& cellPath) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({100.0f, 100.0f});
  if (auto cell = engine::Templates::Find(cellPath)) {
    engine::GameObject* inner = engine::Object::Instantiate(*cell, root.transform());
    if (inner != nullptr) inner->GetComponent<engine::Image>()->SetRaycastTarget(false);
  }
}

ChipSlotIndicator* Indicator(engine::GameObject& parent, EquipmentType type, int32_t index, Vector2 position) {
  const float side = SOCKET_SIZE;
  engine::GameObject* go =
      UITemplates::Element(parent, "ChipSlotIndicator_" + std::to_string(index), {side, side}, position);
  auto* icon = UITemplates::Fill(*go, engine::Color::White());
  auto* indicator = go->AddComponent<ChipSlotIndicator>();
  indicator->_slotIcon = icon;
  indicator->_originalSprite = ResourceUtility::LoadSprite(ChipSlotIndicator::EMPTY_SOCKET_SPRITE);
  icon->SetSprite(indicator->_originalSprite);
  indicator->_unlockableOverlay = Mark(*go, "UnlockableOverlay", {side, side}, {}, {0.0f, 0.0f, 0.0f, 0.6f});
  indicator->_successEffect = Mark(*go, "SuccessEffect", {side + 8.0f, side + 8.0f}, {}, {1.0f, 1.0f, 1.0f, 0.3f});
  indicator->_stayEffect = Mark(*go, "StayEffect", {side + 8.0f, side + 8.0f}, {}, {1.0f, 1.0f, 1.0f, 0.15f});
  indicator->LoadRaritySprites(type);
  return indicator;
}

EquipmentSlot* Slot(engine::GameObject& parent, EquipmentType type, Vector2 position) {
  engine::GameObject* go =
      UITemplates::Element(parent, "EquipmentSlot_" + engine::EnumToString(type), {SLOT_WIDTH, SLOT_HEIGHT}, position);
  TemplateBlocks::AsRowPlate(UITemplates::Fill(*go, ROW_COLOR, true));
  auto* slot = go->AddComponent<EquipmentSlot>();
  // The tier on the top line over the piece, "Chips" over its chip sockets (two columns of
  // three) beside it, the attack bonus on the bottom line: each line clear of the pictures
  // between them.
  slot->_tierText = UITemplates::Label(*go, "TierText", {124.0f, 32.0f}, {-56.0f, 80.0f}, 26.0f);
  UITemplates::Label(*go, "ChipSocketCaption", {100.0f, 32.0f}, {57.0f, 80.0f}, 22.0f)
      ->SetText(LocalizationManager::GetLocalizedText("equipment_chip_sockets_caption"));
  slot->_rarityBackground = ImageAt(*go, "RarityBackground", {100.0f, 100.0f}, {-56.0f, 0.0f});
  slot->_equipmentIcon = ImageAt(*go, "EquipmentIcon", {84.0f, 84.0f}, {-56.0f, 0.0f});
  slot->_enhancementLevelText =
      UITemplates::Label(*go, "SlotEnhancementText", {SLOT_WIDTH, 30.0f}, {0.0f, -84.0f}, 24.0f);
  for (int32_t i = 0; i < 6; ++i) {
    const Vector2 at{34.0f + 46.0f * static_cast<float>(i % 2), 38.0f - 38.0f * static_cast<float>(i / 2)};
    slot->_chipSlotIndicators.emplace_back(Indicator(*go, type, i, at));
  }
  slot->_trailEffect = engine::Templates::Find(EquipmentScreenTemplates::CHIP_TRAIL_PATH);
  return slot;
}

EquipmentInfoDisplay* InfoDisplay(engine::GameObject& parent, const std::string& name, Vector2 position,
                                  const std::vector<std::string>& actionNames) {
  engine::GameObject* go = UITemplates::Element(parent, name, {440.0f, 560.0f}, position);
  UITemplates::Fill(*go, ROW_COLOR);
  auto* display = go->AddComponent<EquipmentInfoDisplay>();
  display->_equipmentNameText = UITemplates::Label(*go, "EquipmentNameText", {420.0f, 44.0f}, {0.0f, 240.0f}, 30.0f);
  display->_equipmentTypeText = UITemplates::Label(*go, "EquipmentTypeText", {420.0f, 36.0f}, {0.0f, 196.0f}, 24.0f);
  display->_equipmentBackground = ImageAt(*go, "EquipmentBackground", {130.0f, 130.0f}, {-110.0f, 100.0f});
  display->_equipmentIcon = ImageAt(*go, "EquipmentIcon", {110.0f, 110.0f}, {-110.0f, 100.0f});
  display->_equipmentTierText = UITemplates::Label(*go, "EquipmentTierText", {180.0f, 36.0f}, {90.0f, 130.0f}, 26.0f);
  display->_lockToggle = LockToggle(*go, {170.0f, 60.0f});
  display->_baseStatsText = UITemplates::Label(*go, "BaseStatsText", {420.0f, 40.0f}, {0.0f, 10.0f}, 28.0f);
  engine::GameObject* bonus = UITemplates::Element(*go, "BonusStatsPanel", {420.0f, 100.0f}, {0.0f, -80.0f});
  display->_bonusStatsPanel = bonus;
  display->_firstBonusStatsNameText = UITemplates::Label(*bonus, "FirstBonusStatsNameText", {260.0f, 40.0f}, {-70.0f, 25.0f}, 24.0f);
  display->_firstBonusStatsValueText = UITemplates::Label(*bonus, "FirstBonusStatsValueText", {140.0f, 40.0f}, {140.0f, 25.0f}, 24.0f);
  display->_secondaryBonusStatsNameText =
      UITemplates::Label(*bonus, "SecondaryBonusStatsNameText", {260.0f, 40.0f}, {-70.0f, -25.0f}, 24.0f);
  display->_secondaryBonusStatsValueText =
      UITemplates::Label(*bonus, "SecondaryBonusStatsValueText", {140.0f, 40.0f}, {140.0f, -25.0f}, 24.0f);
  for (size_t i = 0; i < actionNames.size(); ++i)
    display->_actionButtons.push_back(Action(*go, actionNames[i], {-110.0f + 220.0f * static_cast<float>(i), -220.0f}));
  return display;
}

// ---- the character screen

void BuildEquipmentPopup(engine::GameObject& root) {
  root.SetName("EquipmentPopup");
  // The Heroes tab's page stands in the lobby's place, as the other tabs' pages do: opaque down to
  // the lobby's tab bar, which stays usable under it, so the lit tab names what the player sees. A
  // page, not a veil: a page over it (the workshop) is opaque too, and the screen keeps hiding the
  // lobby under it.
  const UITemplates::TabPageParts page =
      UITemplates::TabPage(root, LocalizationManager::GetLocalizedText("bottom_tab_HeroUpgrade"), PANEL_COLOR);
  // The hero's rows start under the title band, no card round them, drawn at CHARACTER_PAGE_SCALE.
  engine::GameObject* body = UITemplates::ScaledTabPageRows(page, "MainPanel", CHARACTER_PANEL_SIZE);
  auto* screen = root.AddComponent<EquipmentPopup>();
  // The currency bar keeps a margin under the frame's top rim, its names clear of the power caption.
  screen->_topCurrencyBox = WidgetTemplates::CurrencyBar(*body, {0.0f, 850.0f});

  // The hero, its power and the six slots around it.
  engine::GameObject* hero = UITemplates::Element(*body, "HeroFigure", {260.0f, 360.0f}, {0.0f, 500.0f});
  SunkenWell(*hero);
  // The hero stands in its frame as the battle draws it; the weapon skin's picture, once one is
  // worn, goes over its hands (no bare box before).
  engine::Image* figure = ImageAt(*hero, "HeroBody", {240.0f, 240.0f}, {0.0f, 20.0f});
  figure->SetSprite(ResourceUtility::GetUnitImage(EUnitType::Marine));
  figure->SetPreserveAspect(true);
  figure->SetEnabled(figure->sprite() != nullptr);
  // The figure plays the worn hero skin's preview state through the skin display on its frame.
  screen->_heroSkinAnim = figure->gameObject()->AddComponent<engine::Animator>();
  hero->AddComponent<UIHeroSkinDisplay>()->_animator = screen->_heroSkinAnim;
  screen->_heroSkinWeapon = ImageAt(*hero, "HeroSkinWeapon", {120.0f, 60.0f}, {70.0f, -40.0f});
  screen->_heroSkinWeapon->SetEnabled(false);
  // The power figure under its caption, between the currency bar and the hero's frame.
  UITemplates::Label(*body, "HeroPowerCaption", {400.0f, 40.0f}, {0.0f, 770.0f}, 30.0f)
      ->SetText(LocalizationManager::GetLocalizedText("equipment_hero_power"));
  screen->_heroPowerText = UITemplates::Label(*body, "HeroPowerText", {400.0f, 60.0f}, {0.0f, 718.0f}, 48.0f);
  screen->_atkOverviewButton =
      UITemplates::LabelledButton(*body, "AtkOverviewButton", {70.0f, 60.0f}, {175.0f, 718.0f}, BUTTON_COLOR, "?", 32.0f);
  const std::array<EquipmentType, 6> order{EquipmentType::Shield, EquipmentType::Helmet,     EquipmentType::Armor,
                                           EquipmentType::Weapon, EquipmentType::EnergyCore, EquipmentType::Boots};
  screen->_equipmentSlots.resize(6);
  for (size_t i = 0; i < order.size(); ++i) {
    const float x = i < 3 ? -SLOT_COLUMN_X : SLOT_COLUMN_X;
    const float y = 660.0f - (SLOT_HEIGHT + 4.0f) * static_cast<float>(i % 3);
    screen->_equipmentSlots[static_cast<size_t>(order[i])] = Slot(*body, order[i], {x, y});
  }
  screen->_heroUpgradeButton =
      UITemplates::LabelledButton(*body, "HeroUpgradeButton", {240.0f, 80.0f}, {-130.0f, 270.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("ui_upgrade"), 30.0f);
  screen->_loadoutButton =
      UITemplates::LabelledButton(*body, "LoadoutButton", {240.0f, 80.0f}, {130.0f, 270.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("equipment_loadout_button"), 30.0f);
  // The way to the workshop's enhancement, a button like the chip stats one beside it rather than
  // a tab of the bar of chips, gear and materials under it.
  screen->_enhancementTabButton = UITemplates::LabelledButton(
      *body, "EnhancementTabButton", {200.0f, 70.0f}, {-SLOT_COLUMN_X, 70.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("ui_enhance"), 28.0f);
  RedDotComponent::FitToHost(*screen->_enhancementTabButton->gameObject());
  screen->_chipAllStatButton =
      UITemplates::LabelledButton(*body, "ChipAllStatButton", {220.0f, 70.0f}, {SLOT_COLUMN_X, 70.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("equipment_chip_stats_button"), 28.0f);

  // The tabs and the tools of the grid.
  auto tab = [&](const std::string& name, const std::string& caption, float x, engine::Ref<engine::Button>& button,
                 engine::Ref<engine::GameObject>& indicator) {
    engine::Button* b =
        UITemplates::Tab(UITemplates::LabelledButton(*body, name, {220.0f, 80.0f}, {x, -20.0f}, ROW_COLOR, caption, 30.0f));
    button = b;
    indicator = Mark(*b->gameObject(), "Indicator", {220.0f, 8.0f}, {0.0f, -44.0f}, MARK_COLOR);
  };
  tab("ChipTabButton", LocalizationManager::GetLocalizedText("equipment_tab_chip"), -380.0f, screen->_chipTabButton, screen->_chipTabIndicator);
  tab("EquipmentTabButton", LocalizationManager::GetLocalizedText("equipment_tab_gear"), -150.0f, screen->_equipmentTabButton, screen->_equipmentTabIndicator);
  tab("MaterialTabButton", LocalizationManager::GetLocalizedText("equipment_tab_material"), 80.0f, screen->_materialTabButton, screen->_materialTabIndicator);
  // The grid's tools stand as tall as the tabs beside them, on the same row.
  screen->_fillterButton =
      UITemplates::LabelledButton(*body, "FilterButton", {140.0f, 80.0f}, {260.0f, -20.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("equipment_filter_button"), 26.0f);
  // "Merge" keeps a margin inside its button, whose right edge stays inside the panel's rim.
  screen->_chipCompositionButton = UITemplates::LabelledButton(*body, "ChipCompositionButton", {140.0f, 80.0f},
                                                               {410.0f, -20.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("equipment_merge_button"), 24.0f);
  screen->_equipmentDecompositionButton = UITemplates::LabelledButton(*body, "EquipmentDecompositionButton", {160.0f, 80.0f},
                                                                      {410.0f, -20.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("equipment_dismantle_button"), 24.0f);
  // The workshop's dismantle entry that stays on every tab, centred under the hero's two buttons.
  screen->_dismantleButton =
      UITemplates::LabelledButton(*body, "DismantleButton", {220.0f, 80.0f}, {0.0f, 180.0f}, ACCENT_COLOR,
                                  LocalizationManager::GetLocalizedText("equipment_dismantle_button"), 36.0f);
  screen->_eRefineCostUI = WidgetTemplates::CostSlot(*body, "ERefineCostUI", {220.0f, 50.0f}, {0.0f, 70.0f});

  // The grid lies in a sunken well under its tabs, so the shelf reads as the inventory it is even
  // while it holds nothing.
  // The well starts under the tabs' marks and ends inside the panel's rim; the grid keeps inside
  // the well's own rim.
  // It reaches down to the page's foot.
  const float wellY = -491.0f - CHARACTER_PAGE_EXTRA / 2.0f;
  SunkenWell(*UITemplates::Element(*body, "InventoryPanel", {990.0f, 830.0f + CHARACTER_PAGE_EXTRA}, {0.0f, wellY}));
  const engine::Vector2 gridSize{950.0f, 800.0f + CHARACTER_PAGE_EXTRA};
  InventoryPlaces(*body, gridSize, {0.0f, wellY}, GridCollapseAnimator::COLUMNS);
  engine::GameObject* grid = UITemplates::Element(*body, "InventoryContent", gridSize, {0.0f, wellY});
  InventoryGrid(*grid, GridCollapseAnimator::COLUMNS, gridSize.y);
  grid->AddComponent<GridCollapseAnimator>();
  screen->_inventoryContent = grid->GetComponent<engine::RectTransform>();
  screen->_inventoryEmptyText = UITemplates::Label(*body, "InventoryEmptyText", {800.0f, 110.0f}, {0.0f, wellY}, 32.0f);
  screen->_inventoryEmptyText->SetRaycastTarget(false);
  screen->_inventoryEmptyText->gameObject()->SetActive(false);
  // While the shelf holds nothing, its line stands on a plate over the free places.
  {
    engine::RectTransform* line = screen->_inventoryEmptyText->rectTransform();
    engine::GameObject* plate = UITemplates::Element(*body, "InventoryEmptyPlate", {line->sizeDelta().x, line->sizeDelta().y + 20.0f},
                                                     line->anchoredPosition());
    UITemplates::PopupFrame(UITemplates::Fill(*plate, {0.05f, 0.06f, 0.1f, 1.0f}));
    plate->transform()->SetSiblingIndex(line->GetSiblingIndex());
    auto* shown = grid->AddComponent<EmptyListLine>();
    shown->list = grid->transform();
    shown->line = plate;
  }
  screen->_inventoryItemPrefab = engine::Templates::Find(EquipmentScreenTemplates::EquipmentCellPath());
  screen->_chipInventoryItemPrefab = engine::Templates::Find(EquipmentScreenTemplates::ChipCellPath());
  screen->_materialItemPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  screen->_trailEffect = engine::Templates::Find(EquipmentScreenTemplates::EQUIPMENT_TRAIL_PATH);

  // The comparison panel over the grid.
  engine::GameObject* compare = UITemplates::Element(*body, "EquipmentComparisonPanel", {980.0f, 700.0f}, {0.0f, -400.0f});
  UITemplates::Fill(*compare, PANEL_COLOR, true);
  screen->_equipmentComparisonPanel = compare;
  screen->_equippedItemDisplay = InfoDisplay(*compare, "EquippedItemDisplay", {-245.0f, -20.0f}, {});
  screen->_selectedItemDisplay =
      InfoDisplay(*compare, "SelectedItemDisplay", {245.0f, -20.0f}, {"EquipButton", "ComparisonDismantleButton"});
  screen->_equipmentComparisonPanelClose = UITemplates::LabelledButton(*compare, "EquipmentComparisonPanelClose", {80.0f, 80.0f},
                                                                       {440.0f, 300.0f}, ROW_COLOR, "X", 32.0f);
  compare->SetActive(false);
#ifndef NDEBUG
  // The debug build's chip buttons sit between the hero's buttons and the tools, either side of
  // the dismantle button, over nothing; marked as developers' aids, their captions are not held
  // against the player's language.
  screen->_testButton =
      UITemplates::LabelledButton(*body, "TestButton", {130.0f, 60.0f}, {-180.0f, 180.0f}, ROW_COLOR, "+Test", 24.0f);
  screen->_testRemoveChipsButton =
      UITemplates::LabelledButton(*body, "TestRemoveChipsButton", {130.0f, 60.0f}, {180.0f, 180.0f}, ROW_COLOR, "-Test", 24.0f);
  screen->_testButton->gameObject()->AddComponent<engine::UiDeveloperAid>();
  screen->_testRemoveChipsButton->gameObject()->AddComponent<engine::UiDeveloperAid>();
#endif
}

// ---- the popups

void BuildStatItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({700.0f, 60.0f});
  UITemplates::Fill(root, ROW_COLOR);
  auto* item = root.AddComponent<SimpleStatItem>();
  item->_statNameText = UITemplates::Label(root, "StatNameText", {420.0f, 56.0f}, {-130.0f, 0.0f}, 28.0f);
  item->_statValueText = UITemplates::Label(root, "StatValueText", {240.0f, 56.0f}, {220.0f, 0.0f}, 28.0f);
}

void BuildAtkOverviewPopup(engine::GameObject& root) {
  root.SetName("AtkOverviewPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = Background(root);
  engine::GameObject* body = UITemplates::Element(root, "Body", {760.0f, 1100.0f});
  UITemplates::Fill(*body, PANEL_COLOR, true);
  auto* popup = root.AddComponent<AtkOverviewPopup>();
  popup->_backgroundButton = background;
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {760.0f, 1100.0f});
  UITemplates::Label(*body, "TitleText", {520.0f, 60.0f}, {0.0f, 500.0f}, 36.0f)
      ->SetText(LocalizationManager::GetLocalizedText("equipment_hero_power"));
  engine::GameObject* list = UITemplates::Element(*body, "StatContent", {720.0f, 960.0f}, {0.0f, -40.0f});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 8.0f;
  layout->childAlignment = engine::Alignment::Top;
  // Each bonus keeps its row's height from the top down, however few there are.
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  popup->_statContentParent = list->transform();
  popup->_statItemPrefab = engine::Templates::Find(EquipmentScreenTemplates::STAT_ITEM_PATH);
}

void BuildEquipmentDetailPopup(engine::GameObject& root) {
  root.SetName("EquipmentDetailPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  // The dim behind the panel only holds taps back from the screen under it; the X closes.
  UITemplates::Dim(root)->SetName("Background");
  engine::GameObject* body = UITemplates::Element(root, "Body", {UiStyle::DIALOG_WIDTH, 1300.0f});
  UITemplates::Fill(*body, PANEL_COLOR, true);
  auto* popup = root.AddComponent<EquipmentDetailPopup>();
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1300.0f});
  popup->_equipmentBackground = ImageAt(*body, "EquipmentBackground", {180.0f, 180.0f}, {-330.0f, 440.0f});
  popup->_equipmentIcon = ImageAt(*body, "EquipmentIcon", {150.0f, 150.0f}, {-330.0f, 440.0f});
  popup->_rarityLabel = RarityLabel(*body, {-330.0f, 320.0f});
  popup->_equipmentNameText = UITemplates::Label(*body, "EquipmentNameText", {560.0f, 56.0f}, {100.0f, 500.0f}, 36.0f);
  popup->_equipmentTierText = UITemplates::Label(*body, "EquipmentTierText", {560.0f, 44.0f}, {100.0f, 440.0f}, 28.0f);
  popup->_enhancementLevelText = UITemplates::Label(*body, "EnhancementLevelText", {560.0f, 44.0f}, {100.0f, 390.0f}, 28.0f);
  popup->_chipStatTabButton =
      UITemplates::LabelledButton(*body, "ChipStatTabButton", {300.0f, 80.0f}, {-160.0f, 240.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("equipment_detail_chips_tab"), 30.0f);
  popup->_equipmentStatTabButton = UITemplates::LabelledButton(*body, "EquipmentStatTabButton", {300.0f, 80.0f},
                                                               {160.0f, 240.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("equipment_detail_stats_tab"), 30.0f);
  engine::GameObject* chips = UITemplates::Element(*body, "ChipStatContent", {920.0f, 460.0f}, {0.0f, -40.0f});
  popup->_chipStatContent = chips;
  for (int32_t i = 0; i < EquipmentDetailPopup::CHIP_SLOT_COUNT; ++i)
    popup->_chipSlotDisplays.emplace_back(
        ChipSlotCell(*chips, i, {-300.0f + 300.0f * static_cast<float>(i % 3), 110.0f - 220.0f * static_cast<float>(i / 3)}));
  engine::GameObject* stats = UITemplates::Element(*body, "EquipmentStatContent", {920.0f, 460.0f}, {0.0f, -40.0f});
  popup->_equipmentStatContent = stats;
  // The piece's own attack and what its enhancement adds, each after its caption.
  popup->_baseAttackPowerText = UITemplates::CaptionedFigure(*stats, "BaseAttackPower", "equipment_base_attack",
                                                            {800.0f, 50.0f}, {0.0f, 180.0f}, 32.0f, 0.6f);
  popup->_enhancementAttackPowerText = UITemplates::CaptionedFigure(
      *stats, "EnhancementAttackPower", "equipment_enhance_attack", {800.0f, 50.0f}, {0.0f, 120.0f}, 32.0f, 0.6f);
  engine::GameObject* extra = UITemplates::Element(*stats, "AdditionalStatsPanel", {800.0f, 160.0f}, {0.0f, -40.0f});
  popup->_additionalStatsPanel = extra;
  popup->_firstBonusStatText = UITemplates::Label(*extra, "FirstBonusStatText", {500.0f, 50.0f}, {-150.0f, 40.0f}, 28.0f);
  popup->_firstBonusValueText = UITemplates::Label(*extra, "FirstBonusValueText", {250.0f, 50.0f}, {270.0f, 40.0f}, 28.0f);
  popup->_secondBonusStatText = UITemplates::Label(*extra, "SecondBonusStatText", {500.0f, 50.0f}, {-150.0f, -30.0f}, 28.0f);
  popup->_secondBonusValueText = UITemplates::Label(*extra, "SecondBonusValueText", {250.0f, 50.0f}, {270.0f, -30.0f}, 28.0f);
  popup->_enhanceButton =
      UITemplates::LabelledButton(*body, "EnhanceButton", {300.0f, 90.0f}, {-170.0f, -560.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("ui_enhance"), 32.0f);
  popup->_refineButton =
      UITemplates::LabelledButton(*body, "RefineButton", {300.0f, 90.0f}, {170.0f, -560.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("equipment_refine_button"), 32.0f);
}

void BuildResultDetailPopup(engine::GameObject& root) {
  root.SetName("EquipmentResultDetailPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  // It opens over a reward list or a draw's result and stands alone in their place: the screens
  // under it are hidden while it is open, so its own dim is the only one.
  engine::Button* background = Background(root);
  // The game's framed panel, the piece's name on its title band. Over the lobby it takes the lobby
  // popups' short height: its top edge falls between the stage tabs and the stage's name, its foot
  // between the stage's rows and the treasure boxes, so it cuts neither.
  constexpr float FOOT_TRIM = 100.0f;
  constexpr Vector2 BODY_SIZE{UiStyle::DIALOG_WIDTH, LOBBY_POPUP_SHORT_HEIGHT + FOOT_TRIM};
  const float headY = UiStyle::TitleBandY(BODY_SIZE.y);
  engine::GameObject* body = UITemplates::Element(root, "Body", BODY_SIZE);
  UITemplates::PopupFrame(UITemplates::Fill(*body, engine::Color::White(), true));
  UITemplates::TitleBandBesideClose(*body, BODY_SIZE, 80.0f);
  auto* popup = root.AddComponent<EquipmentResultDetailPopup>();
  root.AddComponent<CoverScreenBelow>();
  popup->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, BODY_SIZE);
  background->onClick.Add(background, [popup = engine::Ref<EquipmentResultDetailPopup>(popup)] {
    if (EquipmentResultDetailPopup* p = popup.Get()) p->ClosePopup();
  });
  popup->_equipmentNameText =
      UITemplates::Label(*body, "EquipmentNameText", {600.0f, 70.0f}, {0.0f, headY}, UiStyle::TITLE_FONT_SIZE);
  // The tier between the title band and the picture, clear of the band's rim.
  popup->_equipmentTierText = UITemplates::Label(*body, "EquipmentTierText", {600.0f, 40.0f}, {0.0f, 383.0f}, 28.0f);
  popup->_equipmentBackground = ImageAt(*body, "EquipmentBackground", {260.0f, 260.0f}, {0.0f, 215.0f});
  popup->_equipmentIcon = ImageAt(*body, "EquipmentIcon", {220.0f, 220.0f}, {0.0f, 215.0f});
  // The grade's plate a little taller than the shared one, so its word stands inside the plate's rim.
  popup->_rarityLabel = RarityLabel(*body, {0.0f, 10.0f});
  for (engine::GameObject* part : {popup->_rarityLabel.Get()->gameObject(),
                                   popup->_rarityLabel.Get()->transform()->Find("RarityText")->gameObject()})
    part->GetComponent<engine::RectTransform>()->SetSizeDelta({220.0f, 64.0f});
  // The base attack reads as a row of its own, named like the bonus rows under it and spaced as
  // they are: one row pitch (80) above the first bonus row.
  engine::GameObject* base = UITemplates::Element(*body, "BaseStatSlot", {700.0f, 60.0f}, {0.0f, -130.0f});
  UITemplates::Label(*base, "BaseStatsNameText", {450.0f, 56.0f}, {-120.0f, 0.0f}, 32.0f)
      ->SetText(LocalizationManager::GetLocalizedText("equipment_hero_power"));
  popup->_baseStatsValueText = UITemplates::Label(*base, "BaseStatsValueText", {200.0f, 56.0f}, {240.0f, 0.0f}, 32.0f);
  engine::GameObject* bonus = UITemplates::Element(*body, "BonusStatsPanel", {700.0f, 200.0f}, {0.0f, -250.0f});
  popup->_bonusStatsPanel = bonus;
  engine::GameObject* first = UITemplates::Element(*bonus, "BonusFirstStatSlot", {700.0f, 60.0f}, {0.0f, 40.0f});
  popup->_bonusFirstStatSlot = first;
  popup->_firstBonusStatsNameText = UITemplates::Label(*first, "FirstBonusStatsNameText", {450.0f, 56.0f}, {-120.0f, 0.0f}, 28.0f);
  popup->_firstBonusStatsValueText = UITemplates::Label(*first, "FirstBonusStatsValueText", {200.0f, 56.0f}, {240.0f, 0.0f}, 28.0f);
  engine::GameObject* second = UITemplates::Element(*bonus, "BonusSecondStatSlot", {700.0f, 60.0f}, {0.0f, -40.0f});
  popup->_bonusSecondStatSlot = second;
  popup->_secondaryBonusStatsNameText =
      UITemplates::Label(*second, "SecondaryBonusStatsNameText", {450.0f, 56.0f}, {-120.0f, 0.0f}, 28.0f);
  popup->_secondaryBonusStatsValueText =
      UITemplates::Label(*second, "SecondaryBonusStatsValueText", {200.0f, 56.0f}, {240.0f, 0.0f}, 28.0f);
  // The stat rows read as a table: names and figures each start on one line down the rows, the
  // table as a whole in the middle of the panel.
  for (engine::GameObject* slot : {base, first, second}) {
    for (engine::Text* text : slot->GetComponentsInChildren<engine::Text>(true)) text->SetAlignment(engine::TextAlignment::Left);
    auto* rect = slot->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({rect->anchoredPosition().x + 60.0f, rect->anchoredPosition().y});
  }
  popup->_forPackageOverlay = Mark(*body, "ForPackageOverlay", {200.0f, 50.0f}, {-280.0f, 400.0f}, ACCENT_COLOR);
  // The second bonus row is the lowest part: the foot keeps a margin under it, no more.
  TrimPanelFoot(*body->GetComponent<engine::RectTransform>(), FOOT_TRIM);
}

void BuildLiteButton(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 70.0f});
  auto* image = UITemplates::Fill(root, ROW_COLOR, true);
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  auto* lite = root.AddComponent<EquipmentFilterLiteButton>();
  lite->_button = button;
  // The choices (slot types, rarities) are named, not pictured: the button has no icon image.
  lite->_selectedOverlay = Mark(root, "SelectedOverlay", {300.0f, 6.0f}, {0.0f, -32.0f}, MARK_COLOR);
  lite->_label = UITemplates::Label(root, "Label", {280.0f, 60.0f}, {}, 26.0f);
}

void BuildAllClickButton(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 70.0f});
  auto* image = UITemplates::Fill(root, MARK_COLOR, true);
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  UITemplates::Label(root, "Text", {280.0f, 60.0f}, {}, 26.0f);
}

template <class Popup>
void BuildLitePopup(engine::GameObject& root, const std::string& name) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::CanvasGroup* dimGroup = nullptr;
  engine::Button* background = Background(root, &dimGroup);
  engine::GameObject* body = UITemplates::Element(root, "PopupContainer", {320.0f, 620.0f});
  UITemplates::Fill(*body, PANEL_COLOR, true);
  auto* popup = root.AddComponent<Popup>();
  popup->_backgroundButton = background;
  popup->_backgroundCanvasGroup = dimGroup;
  popup->_popupContainer = body->GetComponent<engine::RectTransform>();
  popup->_popupCanvasGroup = body->AddComponent<engine::CanvasGroup>();
  engine::GameObject* all = UITemplates::Element(*body, "AllFilterContainer", {300.0f, 70.0f}, {0.0f, 265.0f});
  popup->_allFilterContainer = all->transform();
  constexpr bool byType = std::is_same_v<Popup, EquipmentTypeFilterPopupLiteUI>;
  engine::GameObject* list = UITemplates::Element(*body, byType ? "EquipmentTypeFilterContainer" : "EquipmentFilterContainer",
                                                 {300.0f, 520.0f}, {0.0f, -40.0f});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 6.0f;
  layout->childAlignment = engine::Alignment::Top;
  if constexpr (byType) popup->_equipmentTypeFilterContainer = list->transform();
  else popup->_equipmentFilterContainer = list->transform();
  popup->_allButtonPrefab = engine::Templates::Find("UI/EquipmentFilterAllClickButton");
  popup->_filterButtonPrefab = engine::Templates::Find(UITemplates::ScreenPath<EquipmentFilterLiteButton>());
}

// `withIcon` false: a choice read by its label alone (a tier), which then takes the whole width.
template <class Button>
void BuildFilterToggle(engine::GameObject& root, Vector2 size, bool withIcon = true) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
  auto* image = UITemplates::Fill(root, ROW_COLOR, true);
  auto* toggle = root.AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(image);
  auto* button = root.AddComponent<Button>();
  button->_toggle = toggle;
  button->_iconImage = ImageAt(root, "Icon", {30.0f, 30.0f}, {-size.x / 2.0f + 24.0f, 0.0f});
  engine::GameObject* check = Mark(root, "CheckOverlay", {size.x, 6.0f}, {0.0f, -size.y / 2.0f + 4.0f}, MARK_COLOR);
  button->_checkOverlay = check->GetComponent<engine::Image>();
  toggle->SetGraphic(button->_checkOverlay.Get());
  if (!withIcon) {
    button->_iconImage.Get()->gameObject()->SetActive(false);
    button->_label = UITemplates::Label(root, "Label", {size.x - 8.0f, size.y - 8.0f}, {}, 26.0f);
    return;
  }
  button->_label = UITemplates::Label(root, "Label", {size.x - 44.0f, size.y - 8.0f}, {18.0f, 0.0f}, 22.0f);
}

engine::Transform* FilterGrid(engine::GameObject& body, const std::string& name, Vector2 size, Vector2 position,
                              int32_t columns, Vector2 cell) {
  engine::GameObject* go = UITemplates::Element(body, name, size, position);
  auto* grid = go->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = cell;
  grid->spacing = {6.0f, 6.0f};
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = columns;
  return go->transform();
}

// The frame both filter popups share: the fading dim, the panel, title, close, reset and confirm.
template <class Popup>
Popup* FilterPopupShell(engine::GameObject& root, const std::string& name, engine::GameObject** bodyOut) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::CanvasGroup* dimGroup = nullptr;
  engine::Button* background = Background(root, &dimGroup);
  engine::GameObject* body = UITemplates::Element(root, "PopupContainer", {UiStyle::DIALOG_WIDTH, 1400.0f});
  UITemplates::Fill(*body, PANEL_COLOR, true);
  auto* popup = root.AddComponent<Popup>();
  popup->_backgroundButton = background;
  popup->_backgroundCanvasGroup = dimGroup;
  popup->_popupContainer = body->GetComponent<engine::RectTransform>();
  popup->_popupCanvasGroup = body->AddComponent<engine::CanvasGroup>();
  popup->_titleText = UITemplates::Label(*body, "TitleText", {600.0f, 60.0f}, {0.0f, 640.0f}, 36.0f);
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1400.0f});
  popup->_resetButton = UITemplates::LabelledButton(*body, "ResetButton", {300.0f, 90.0f}, {-170.0f, -600.0f}, ROW_COLOR, LocalizationManager::GetLocalizedText("equipment_filter_reset"), 32.0f);
  popup->_confirmButton =
      UITemplates::LabelledButton(*body, "ConfirmButton", {300.0f, 90.0f}, {170.0f, -600.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("confirm"), 32.0f);
  *bodyOut = body;
  return popup;
}

void BuildEquipmentFilterPopup(engine::GameObject& root) {
  engine::GameObject* body = nullptr;
  auto* popup = FilterPopupShell<EquipmentFilterPopupUI>(root, "EquipmentFilterPopupUI", &body);
  popup->_equipmentAllFilterContainer = UITemplates::Element(*body, "RarityAllContainer", {170.0f, 60.0f}, {-380.0f, 540.0f})->transform();
  popup->_equipmentFilterContainer = FilterGrid(*body, "RarityContainer", {750.0f, 120.0f}, {95.0f, 510.0f}, 3, {244.0f, 56.0f});
  popup->_eTierAllContainer = UITemplates::Element(*body, "TierAllContainer", {170.0f, 60.0f}, {-380.0f, 400.0f})->transform();
  popup->_eTierContainer = FilterGrid(*body, "TierContainer", {920.0f, 800.0f}, {0.0f, -60.0f}, 9, {96.0f, 44.0f});
  popup->_eRarityButtonPrefab = engine::Templates::Find(UITemplates::ScreenPath<EquipmentRarityFilterButton>());
  popup->_eRarityAllButtonPrefab = engine::Templates::Find(UITemplates::ScreenPath<EquipmentRarityAllFilterButton>());
  popup->_eTierPrefab = engine::Templates::Find(UITemplates::ScreenPath<EquipmentTierFilterButton>());
  popup->_eTierAllButtonPrefab = engine::Templates::Find(UITemplates::ScreenPath<EquipmentTierFilterAllButton>());
}

void BuildChipFilterPopup(engine::GameObject& root) {
  engine::GameObject* body = nullptr;
  auto* popup = FilterPopupShell<ChipFilterPopupUI>(root, "ChipFilterPopupUI", &body);
  popup->_equipmentAllFilterContainer = UITemplates::Element(*body, "EquipmentAllContainer", {170.0f, 60.0f}, {-380.0f, 540.0f})->transform();
  popup->_equipmentFilterContainer = FilterGrid(*body, "EquipmentContainer", {750.0f, 130.0f}, {95.0f, 505.0f}, 3, {244.0f, 56.0f});
  popup->_unitFilterAllContainer = UITemplates::Element(*body, "UnitAllContainer", {170.0f, 60.0f}, {-380.0f, 380.0f})->transform();
  popup->_unitFilterContainer = FilterGrid(*body, "UnitContainer", {920.0f, 600.0f}, {0.0f, 40.0f}, 5, {136.0f, 56.0f});
  popup->_equipmentButtonPrefab = engine::Templates::Find(UITemplates::ScreenPath<EquipmentFilterButton>());
  popup->_equipmentAllButtonPrefab = engine::Templates::Find(UITemplates::ScreenPath<EquipmentFilterAllButton>());
  popup->_unitButtonPrefab = engine::Templates::Find(UITemplates::ScreenPath<UnitFilterButton>());
  popup->_unitAllButtonPrefab = engine::Templates::Find(UITemplates::ScreenPath<UnitFilterAllButton>());
}

template <class All>
void BuildAllToggle(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({160.0f, 56.0f});
  auto* image = UITemplates::Fill(root, ROW_COLOR, true);
  auto* toggle = root.AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(image);
  auto* all = root.AddComponent<All>();
  all->_toggle = toggle;
  engine::GameObject* check = Mark(root, "CheckOverlay", {160.0f, 6.0f}, {0.0f, -25.0f}, MARK_COLOR);
  all->_checkOverlay = check->GetComponent<engine::Image>();
  toggle->SetGraphic(all->_checkOverlay.Get());
  all->_label = UITemplates::Label(root, "Label", {150.0f, 50.0f}, {}, 24.0f);
}

bool IsEquipmentTabPanel(const UIBase* panel) { return dynamic_cast<const EquipmentPopup*>(panel) != nullptr; }

}  // namespace

std::string EquipmentScreenTemplates::EquipmentCellPath() { return UITemplates::ScreenPath<EquipmentInventoryItem>(); }
std::string EquipmentScreenTemplates::ChipCellPath() { return UITemplates::ScreenPath<ChipInventoryItem>(); }

void EquipmentScreenTemplates::RegisterAll() {
  UITemplates::RegisterOnce(EquipmentCellPath(), BuildEquipmentCell);
  UITemplates::RegisterOnce(ChipCellPath(), BuildChipCell);
  UITemplates::RegisterOnce(EQUIPMENT_TRAIL_PATH, [](engine::GameObject& root) { BuildTrail(root, EquipmentCellPath()); });
  UITemplates::RegisterOnce(CHIP_TRAIL_PATH, [](engine::GameObject& root) { BuildTrail(root, ChipCellPath()); });
  UITemplates::RegisterOnce(STAT_ITEM_PATH, BuildStatItem);
  UITemplates::RegisterScreenOnce<EquipmentPopup>(BuildEquipmentPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<AtkOverviewPopup>(), BuildAtkOverviewPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentDetailPopup>(), BuildEquipmentDetailPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentResultDetailPopup>(), BuildResultDetailPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentFilterLiteButton>(), BuildLiteButton);
  UITemplates::RegisterOnce("UI/EquipmentFilterAllClickButton", BuildAllClickButton);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentTypeFilterPopupLiteUI>(), [](engine::GameObject& root) {
    BuildLitePopup<EquipmentTypeFilterPopupLiteUI>(root, "EquipmentTypeFilterPopupLiteUI");
  });
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentFilterPopupLiteUI>(), [](engine::GameObject& root) {
    BuildLitePopup<EquipmentFilterPopupLiteUI>(root, "EquipmentFilterPopupLiteUI");
  });
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentRarityFilterButton>(), [](engine::GameObject& root) {
    BuildFilterToggle<EquipmentRarityFilterButton>(root, {244.0f, 56.0f});
    // The rarity's tint lights a round lamp rather than a bare square.
    UITemplates::WithSprite(root.GetComponent<EquipmentRarityFilterButton>()->_iconImage.Get(), UITemplates::DOT_SPRITE);
  });
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentTierFilterButton>(), [](engine::GameObject& root) {
    BuildFilterToggle<EquipmentTierFilterButton>(root, {96.0f, 44.0f}, false);
  });
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentRarityAllFilterButton>(), BuildAllToggle<EquipmentRarityAllFilterButton>);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentTierFilterAllButton>(), BuildAllToggle<EquipmentTierFilterAllButton>);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentFilterPopupUI>(), BuildEquipmentFilterPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentFilterButton>(), [](engine::GameObject& root) {
    BuildFilterToggle<EquipmentFilterButton>(root, {244.0f, 56.0f});
  });
  UITemplates::RegisterOnce(UITemplates::ScreenPath<UnitFilterButton>(), [](engine::GameObject& root) {
    BuildFilterToggle<UnitFilterButton>(root, {136.0f, 56.0f});
    // A unit is chosen by its picture alone: it stands in the middle of the choice, at its height.
    if (auto* icon = root.GetComponent<UnitFilterButton>()->_iconImage.Get()->GetComponent<engine::RectTransform>()) {
      icon->SetSizeDelta({48.0f, 48.0f});
      icon->SetAnchoredPosition({});
    }
  });
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentFilterAllButton>(), BuildAllToggle<EquipmentFilterAllButton>);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<UnitFilterAllButton>(), BuildAllToggle<UnitFilterAllButton>);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ChipFilterPopupUI>(), BuildChipFilterPopup);
  WorkshopTemplates::RegisterAll();
  ChipScreenTemplates::RegisterAll();
  BottomTabHUD::RegisterPanelTab(EBottomTabType::HeroUpgrade, IsEquipmentTabPanel);
}

}  // namespace game
