#include "game/meta/equipment/ui/workshop/WorkshopTemplates.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/equipment/ui/EquipmentTemplateParts.h"
#include "game/meta/equipment/ui/workshop/EquipmentDismantleItem.h"
#include "game/meta/equipment/ui/workshop/EquipmentDismantleUIComponent.h"
#include "game/meta/equipment/ui/workshop/EquipmentEnhancementItem.h"
#include "game/meta/equipment/ui/workshop/EquipmentEnhancementSlot.h"
#include "game/meta/equipment/ui/workshop/EquipmentEnhancementUIComponent.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefineResultPopup.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefinementPopup.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefinementSlot.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefinementUIComponent.h"
#include "game/meta/equipment/ui/workshop/EquipmentWorkShopPopup.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/core/CoverScreenBelow.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace workshop_layout {
namespace {

using namespace equipment_templates;  // NOLINT(google-build-using-namespace)

constexpr const char* REFINEMENT_SLOT_PATH = "UI/EquipmentRefinementSlot";
constexpr const char* NEXT_ARROW_SPRITE = "Sprites/UI/Common/icon_next";
constexpr float TAB_WIDTH = 1000.0f;
constexpr float TAB_HEIGHT = 1400.0f;
// The workshop is a page of the Heroes tab over the character screen's page, its rows drawn at the
// character screen's scale and as tall as the page under its title band at it, so its rows span the
// page as the screen's do and no piece of that screen shows around it.
constexpr float BODY_HEIGHT = UITemplates::TAB_PAGE_BODY_HEIGHT / CHARACTER_PAGE_SCALE;
// What the page holds over the character panel's height, shared out between the tab's bands.
constexpr float PAGE_EXTRA = BODY_HEIGHT - CHARACTER_PANEL_SIZE.y;
// Every tab's currency row, on its tab panel; the row (and the close button ending it) stands this
// far under the frame's top, with no empty band over it.
constexpr float CURRENCY_ROW_Y = 640.0f;
constexpr float CURRENCY_ROW_UNDER_TOP = 80.0f;
// Where a tab panel stands on the frame, and the row of the three tab buttons near its foot.
constexpr float TAB_PANEL_Y = BODY_HEIGHT / 2.0f - CURRENCY_ROW_UNDER_TOP - CURRENCY_ROW_Y;
constexpr float TAB_ROW_Y = -BODY_HEIGHT / 2.0f + 100.0f;
// Each tab's price and buttons stand this much lower on its panel than its upper rows would put
// them, so the frame's height spreads over the tab instead of pooling in one band over the tab row.
constexpr float LOWER_ROWS_DROP = 150.0f + 0.75f * PAGE_EXTRA;
// The enhancement tab's chosen slot and its level band, and the refinement tab's stats, stand this
// much lower, between the slot row and the price.
constexpr float MIDDLE_ROWS_DROP = 60.0f + 0.4f * PAGE_EXTRA;
// The enhancement tab shows the chosen piece large in a showcase well that spans the tab from
// under the slot row to over the price; its name and level band stand this much lower under it.
// The piece fills most of the well's height over its rows, so the well leaves no bare band above
// or below them; its name stands 60 under its slot.
constexpr float CURRENT_SLOT_SIZE = 680.0f;
constexpr float UNDER_PIECE_DROP = MIDDLE_ROWS_DROP + CURRENT_SLOT_SIZE / 2.0f - 130.0f;
constexpr float SHOWCASE_TOP = 380.0f;
constexpr float SHOWCASE_FOOT = -310.0f - LOWER_ROWS_DROP;
// The refinement tab's stat rows, under its chosen piece.
constexpr float REFINE_STATS_Y = -20.0f - (MIDDLE_ROWS_DROP - 60.0f);

engine::GameObject* TabPanel(engine::GameObject& body, const std::string& name) {
  engine::GameObject* panel = UITemplates::Element(body, name, {TAB_WIDTH, TAB_HEIGHT}, {0.0f, TAB_PANEL_Y});
  panel->SetActive(false);
  return panel;
}

std::array<EquipmentType, 6> SlotOrder() {
  return {EquipmentType::Shield, EquipmentType::Helmet, EquipmentType::Armor,
          EquipmentType::Weapon, EquipmentType::EnergyCore, EquipmentType::Boots};
}

Vector2 SlotPosition(size_t i, float top) {
  return {-400.0f + 160.0f * static_cast<float>(i), top};
}

EquipmentEnhancementSlot* EnhancementSlot(engine::GameObject& parent, const std::string& name, EquipmentType type,
                                          Vector2 position, float size) {
  engine::GameObject* go = UITemplates::Element(parent, name, {size, size}, position);
  UITemplates::Fill(*go, ROW_COLOR, true);
  engine::GameObject* mark = Mark(*go, "SelectedIndicator", {size + 12.0f, 8.0f}, {0.0f, -size / 2.0f - 6.0f}, MARK_COLOR);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(go->GetComponent<engine::Image>());
  auto* slot = go->AddComponent<EquipmentEnhancementSlot>();
  slot->_slotButton = button;
  slot->_equipmentType = type;
  // The picture over the slot's upper part, the level under it clear of the slot's foot (a large
  // slot keeps a larger share of its height under the level).
  slot->_equipmentIcon = ImageAt(*go, "EquipmentIcon", {size * 0.56f, size * 0.56f}, {0.0f, size * 0.16f});
  const float levelLift = std::max(28.0f, size * 0.12f);
  slot->_enhancementLevelText = UITemplates::Label(*go, "LevelText", {size, 30.0f}, {0.0f, -size / 2.0f + levelLift}, 22.0f);
  slot->_selectedIndicator = mark;
  slot->_effect = Mark(*go, "SlotEffect", {size, size}, {}, {1.0f, 1.0f, 1.0f, 0.3f});
  return slot;
}

// The slot being enhanced, its levels and attack, the costs and the buttons spread down the whole
// tab, the costs and buttons on the dismantle tab's lines, so no empty band stands over the tabs.
void BuildEnhancementTab(engine::GameObject& body, EquipmentWorkShopPopup& popup) {
  engine::GameObject* panel = TabPanel(body, "EnhancementPanel");
  auto* tab = panel->AddComponent<EquipmentEnhancementUIComponent>();
  tab->_topCurrencyBox = WidgetTemplates::CurrencyBar(*panel, {0.0f, CURRENCY_ROW_Y});
  const auto order = SlotOrder();
  for (size_t i = 0; i < order.size(); ++i)
    tab->_equipmentSlots.emplace_back(EnhancementSlot(
        *panel, "EnhancementSlot_" + engine::EnumToString(order[i]), order[i], SlotPosition(i, 480.0f), 140.0f));
  SunkenWell(*UITemplates::Element(*panel, "ShowcaseWell", {920.0f, SHOWCASE_TOP - SHOWCASE_FOOT},
                                   {0.0f, (SHOWCASE_TOP + SHOWCASE_FOOT) / 2.0f}));
  tab->_currentEquipmentSlot = EnhancementSlot(*panel, "CurrentEquipmentSlot", EquipmentType::Shield,
                                               {0.0f, 190.0f - MIDDLE_ROWS_DROP}, CURRENT_SLOT_SIZE);
  tab->_equipmentTypeText = UITemplates::Label(*panel, "EquipmentTypeText", {500.0f, 50.0f}, {0.0f, -UNDER_PIECE_DROP}, 38.0f);
  // The level and its attack now and after the enhancement, read left to right across an arrow
  // on one framed band.
  UITemplates::Fill(*UITemplates::Element(*panel, "NextLevelBackground", {860.0f, 200.0f}, {0.0f, -145.0f - UNDER_PIECE_DROP}), ROW_COLOR);
  tab->_currentLevelText = UITemplates::Label(*panel, "EnhancementLevelText", {300.0f, 50.0f}, {-200.0f, -100.0f - UNDER_PIECE_DROP}, 32.0f);
  tab->_nextLevelText = UITemplates::Label(*panel, "NextLevelText", {300.0f, 50.0f}, {200.0f, -100.0f - UNDER_PIECE_DROP}, 32.0f);
  tab->_currentAttackPowerText = UITemplates::Label(*panel, "CurrentAttackText", {300.0f, 50.0f}, {-200.0f, -190.0f - UNDER_PIECE_DROP}, 28.0f);
  tab->_nextAttackPowerText = UITemplates::Label(*panel, "NextAttackText", {300.0f, 50.0f}, {200.0f, -190.0f - UNDER_PIECE_DROP}, 28.0f);
  for (const auto& [name, y] : {std::pair{"NextLevelArrow", -100.0f}, std::pair{"NextAttackArrow", -190.0f}})
    UITemplates::WithSprite(ImageAt(*panel, name, {48.0f, 48.0f}, {0.0f, y - UNDER_PIECE_DROP}), NEXT_ARROW_SPRITE)->SetPreserveAspect(true);
  // The price under a caption that names its two costs (the gold and the slot's kit) and says
  // which figure is held and which is needed.
  UITemplates::Label(*panel, "CostCaption", {800.0f, 40.0f}, {0.0f, -355.0f - LOWER_ROWS_DROP}, 26.0f)
      ->SetText(LocalizationManager::GetLocalizedText("equipment_enhance_cost_caption"));
  engine::GameObject* costs = UITemplates::Element(*panel, "CostPanelGeneral", {900.0f, 80.0f}, {0.0f, -420.0f - LOWER_ROWS_DROP});
  tab->_costPanelGeneral = costs;
  tab->_costUIComponents.emplace_back(WidgetTemplates::CostSlot(*costs, "GoldCostText", {320.0f, 64.0f}, {-200.0f, 0.0f}));
  tab->_costUIComponents.emplace_back(WidgetTemplates::CostSlot(*costs, "KitCostText", {320.0f, 64.0f}, {200.0f, 0.0f}));
  tab->_actionButtons.push_back(Action(*panel, "EnhanceButton", {-160.0f, -540.0f - LOWER_ROWS_DROP}));
  tab->_actionButtons.push_back(Action(*panel, "EnhanceAllButton", {160.0f, -540.0f - LOWER_ROWS_DROP}));
  tab->_enhancementSuccessParticle = UITemplates::WithSprite(
      Mark(*panel, "EnhancementSuccessParticle", {CURRENT_SLOT_SIZE + 20.0f, CURRENT_SLOT_SIZE + 20.0f}, {0.0f, 190.0f - MIDDLE_ROWS_DROP}, {1.0f, 0.9f, 0.4f, 0.9f}), UITemplates::SOFT_GLOW_SPRITE);
  popup._enhancementUI = tab;
}

// The slot widget on `go` (a 140-unit square).
EquipmentRefinementSlot* FillRefinementSlot(engine::GameObject& go, EquipmentType type) {
  UITemplates::Fill(go, ROW_COLOR, true);
  auto* button = go.AddComponent<engine::Button>();
  button->SetTargetGraphic(go.GetComponent<engine::Image>());
  auto* slot = go.AddComponent<EquipmentRefinementSlot>();
  slot->_slotButton = button;
  slot->_equipmentType = type;
  slot->_equipmentBackground = ImageAt(go, "EquipmentBackground", {140.0f, 140.0f}, {});
  slot->_equipmentIcon = ImageAt(go, "EquipmentIcon", {100.0f, 100.0f}, {0.0f, 8.0f});
  slot->_tierText = UITemplates::Label(go, "TierText", {140.0f, 30.0f}, {0.0f, -52.0f}, 22.0f);
  slot->_selectedIndicator = Mark(go, "SelectedIndicator", {152.0f, 8.0f}, {0.0f, -76.0f}, MARK_COLOR);
  return slot;
}

EquipmentRefinementSlot* RefinementSlot(engine::GameObject& parent, EquipmentType type, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, "RefinementSlot_" + engine::EnumToString(type), {140.0f, 140.0f}, position);
  return FillRefinementSlot(*go, type);
}

// One stat row: name, value, lock button (with its icon) and the lock overlay.
void StatRow(engine::GameObject& parent, const std::string& name, float y, engine::Ref<engine::GameObject>& row,
             engine::Ref<engine::Text>& nameText, engine::Ref<engine::Text>& valueText, engine::Ref<engine::Button>& lock,
             engine::Ref<engine::Image>& lockImage, engine::Ref<engine::GameObject>& overlay) {
  engine::GameObject* go = UITemplates::Element(parent, name, {900.0f, 90.0f}, {0.0f, y});
  UITemplates::Fill(*go, ROW_COLOR);
  row = go;
  nameText = UITemplates::Label(*go, "StatNameText", {500.0f, 60.0f}, {-160.0f, 0.0f}, 30.0f);
  valueText = UITemplates::Label(*go, "StatValueText", {200.0f, 60.0f}, {200.0f, 0.0f}, 30.0f);
  engine::Button* button = UITemplates::LabelledButton(*go, "LockButton", {80.0f, 80.0f}, {390.0f, 0.0f}, BUTTON_COLOR, "", 24.0f);
  lock = button;
  lockImage = ImageAt(*button->gameObject(), "LockIcon", {56.0f, 56.0f}, {});
  UITemplates::WithSprite(lockImage.Get(), UITemplates::LOCK_OPEN_SPRITE)->SetPreserveAspect(true);
  overlay = Mark(*go, "LockOverlay", {900.0f, 90.0f}, {}, {0.0f, 0.0f, 0.0f, 0.35f});
}

// A lock button's two faces: the closed padlock of a locked stat, the open one of a free stat.
template <class Owner>
void LockFaces(Owner& owner) {
  owner._lockLockedSprite = engine::AssetDatabase::Default().Load<engine::Sprite>(UITemplates::LOCK_SPRITE);
  owner._lockUnlockedSprite = engine::AssetDatabase::Default().Load<engine::Sprite>(UITemplates::LOCK_OPEN_SPRITE);
}

void DrawRow(engine::GameObject& parent, const std::string& name, float y, engine::Ref<engine::GameObject>& row,
             engine::Ref<engine::Text>& current, engine::Ref<engine::Text>& drawn) {
  engine::GameObject* go = UITemplates::Element(parent, name, {900.0f, 90.0f}, {0.0f, y});
  UITemplates::Fill(*go, ROW_COLOR);
  row = go;
  current = UITemplates::Label(*go, "CurrentStatText", {400.0f, 60.0f}, {-220.0f, 0.0f}, 28.0f);
  drawn = UITemplates::Label(*go, "NewStatText", {400.0f, 60.0f}, {220.0f, 0.0f}, 28.0f);
  go->SetActive(false);
}

void BuildRefinementTab(engine::GameObject& body, EquipmentWorkShopPopup& popup) {
  engine::GameObject* panel = TabPanel(body, "RefinementPanel");
  auto* tab = panel->AddComponent<EquipmentRefinementUIComponent>();
  tab->_topCurrencyBox = WidgetTemplates::CurrencyBar(*panel, {0.0f, CURRENCY_ROW_Y});
  const auto order = SlotOrder();
  for (size_t i = 0; i < order.size(); ++i) tab->_equipmentSlots.emplace_back(RefinementSlot(*panel, order[i], SlotPosition(i, 480.0f)));
  tab->_equipmentBackground = ImageAt(*panel, "EquipmentBackground", {180.0f, 180.0f}, {-330.0f, 280.0f});
  tab->_equipmentIcon = ImageAt(*panel, "EquipmentIcon", {150.0f, 150.0f}, {-330.0f, 280.0f});
  tab->_equipmentTypeText = UITemplates::Label(*panel, "EquipmentTypeText", {500.0f, 50.0f}, {100.0f, 310.0f}, 34.0f);
  tab->_equipmentTierText = UITemplates::Label(*panel, "EquipmentTierText", {500.0f, 44.0f}, {100.0f, 250.0f}, 28.0f);
  engine::GameObject* result = UITemplates::Element(*panel, "ResultPanel", {920.0f, 420.0f}, {0.0f, REFINE_STATS_Y});
  tab->_resultPanel = result;
  engine::GameObject* normal = UITemplates::Element(*result, "NormalStatsPanel", {920.0f, 420.0f}, {});
  tab->_normalStatsPanel = normal;
  StatRow(*normal, "FirstStatSlot", 140.0f, tab->_firstStatSlot, tab->_firstStatNameText, tab->_firstStatValueText,
          tab->_firstStatLockButton, tab->_firstStatLockButtonImage, tab->_firstStatLockOverlay);
  StatRow(*normal, "SecondStatSlot", 30.0f, tab->_secondStatSlot, tab->_secondStatNameText, tab->_secondStatValueText,
          tab->_secondStatLockButton, tab->_secondStatLockButtonImage, tab->_secondStatLockOverlay);
  LockFaces(*tab);
  DrawRow(*result, "FirstResultSlot", -90.0f, tab->_firstResultSlot, tab->_firstCurrentStatText, tab->_firstNewStatText);
  DrawRow(*result, "SecondResultSlot", -190.0f, tab->_secondResultSlot, tab->_secondCurrentStatText, tab->_secondNewStatText);
  engine::GameObject* none = UITemplates::Element(*panel, "NoAdditionalStatsObject", {900.0f, 300.0f}, {0.0f, REFINE_STATS_Y});
  tab->_noAdditionalStatsObject = none;
  tab->_noAdditionalStatsText = UITemplates::Label(*none, "NoAdditionalStatsText", {900.0f, 300.0f}, {}, 30.0f);
  none->SetActive(false);
  tab->_lockedOverlay = Mark(*panel, "LockedOverlay", {920.0f, 420.0f}, {0.0f, REFINE_STATS_Y}, {0.0f, 0.0f, 0.0f, 0.3f});
  engine::GameObject* costs = UITemplates::Element(*panel, "CostPanelForRefinement", {900.0f, 80.0f}, {0.0f, -280.0f - LOWER_ROWS_DROP});
  tab->_costPanelForRefinement = costs;
  tab->_costSingleBG = Mark(*costs, "CostSingleBG", {360.0f, 80.0f}, {}, ROW_COLOR, true);
  tab->_costDoubleBG = Mark(*costs, "CostDoubleBG", {760.0f, 80.0f}, {}, ROW_COLOR);
  tab->_costUIComponents.emplace_back(WidgetTemplates::CostSlot(*costs, "RefineCostText", {320.0f, 64.0f}, {-180.0f, 0.0f}));
  tab->_costUIComponents.emplace_back(WidgetTemplates::CostSlot(*costs, "GemCostText", {320.0f, 64.0f}, {180.0f, 0.0f}));
  tab->_refinementButton =
      UITemplates::LabelledButton(*panel, "RefineButton", {300.0f, 90.0f}, {0.0f, -400.0f - LOWER_ROWS_DROP}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("equipment_refine_button"), 32.0f);
  // Keep and discard stand under the refine button, clear of it when both show.
  tab->_actionButtons.push_back(Action(*panel, "RefineCancelButton", {-160.0f, -510.0f - LOWER_ROWS_DROP}));
  tab->_actionButtons.push_back(Action(*panel, "RefineConfirmButton", {160.0f, -510.0f - LOWER_ROWS_DROP}));
  tab->_refineEffectObject = Mark(*panel, "RefineEffect", {200.0f, 200.0f}, {-330.0f, 280.0f}, {1.0f, 0.9f, 0.4f, 0.35f});
  tab->_tooltipButton =
      UITemplates::LabelledButton(*panel, "TooltipButton", {70.0f, 70.0f}, {400.0f, 200.0f}, BUTTON_COLOR, "?", 32.0f);
  engine::GameObject* tip = UITemplates::Element(*panel, "ToolTipUI", {820.0f, 260.0f}, {0.0f, REFINE_STATS_Y + 80.0f});
  UITemplates::Fill(*tip, PANEL_COLOR, true);
  auto* tooltip = WidgetTemplates::Tooltip(*tip);
  tooltip->_tooltipText = UITemplates::Label(*tip, "TooltipText", {760.0f, 200.0f}, {0.0f, -10.0f}, 26.0f);
  tooltip->_closeButton = UITemplates::LabelledButton(*tip, "CloseButton", {60.0f, 60.0f}, {}, ROW_COLOR, "X", 26.0f);
  UITemplates::CornerCloseButton(*tooltip->_closeButton, {820.0f, 260.0f});
  tip->SetActive(false);
  tab->_toolTipUI = tooltip;
  engine::GameObject* confirm = UITemplates::Element(*panel, "ConfirmationPopup", {TAB_WIDTH, TAB_HEIGHT}, {});
  tab->_confirmationPopup = confirm;
  UITemplates::Fill(*confirm, {0.0f, 0.0f, 0.0f, 0.7f}, true);
  UITemplates::Label(*confirm, "MessageText", {800.0f, 200.0f}, {0.0f, 100.0f}, 32.0f)->SetText(LocalizationManager::GetLocalizedText("refine_abandon_confirm"));
  tab->_confirmationCancleButton =
      UITemplates::LabelledButton(*confirm, "ConfirmationCancelButton", {260.0f, 90.0f}, {-160.0f, -80.0f}, ROW_COLOR, LocalizationManager::GetLocalizedText("equipment_refine_keep"), 32.0f);
  tab->_confirmationConfirmButton =
      UITemplates::LabelledButton(*confirm, "ConfirmationConfirmButton", {260.0f, 90.0f}, {160.0f, -80.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("equipment_refine_discard"), 32.0f);
  confirm->SetActive(false);
  popup._refinementUI = tab;
}

void BuildDismantleTab(engine::GameObject& body, EquipmentWorkShopPopup& popup) {
  engine::GameObject* panel = TabPanel(body, "DismantlePanel");
  auto* tab = panel->AddComponent<EquipmentDismantleUIComponent>();
  tab->_topCurrencyBox = WidgetTemplates::CurrencyBar(*panel, {0.0f, CURRENCY_ROW_Y});
  tab->_filterButton = UITemplates::LabelledButton(*panel, "FilterButton", {160.0f, 70.0f}, {400.0f, 560.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("equipment_filter_button"), 26.0f);
  // The pieces to dismantle lie in a sunken well, so the shelf reads as the inventory it is even
  // while it holds nothing.
  // The well runs from under the filter button to over the price's caption.
  const float wellY = 105.0f - LOWER_ROWS_DROP / 2.0f;
  SunkenWell(*UITemplates::Element(*panel, "InventoryPanel", {990.0f, 810.0f + LOWER_ROWS_DROP}, {0.0f, wellY}));
  constexpr int32_t columns = 6;
  const Vector2 gridSize{960.0f, 780.0f + LOWER_ROWS_DROP};
  InventoryPlaces(*panel, gridSize, {0.0f, wellY}, columns);
  engine::GameObject* grid = UITemplates::Element(*panel, "InventoryContent", gridSize, {0.0f, wellY});
  InventoryGrid(*grid, columns, gridSize.y);
  tab->_inventoryContent = grid->GetComponent<engine::RectTransform>();
  tab->_inventoryItemPrefab = engine::Templates::Find(UITemplates::ScreenPath<EquipmentDismantleItem>());
  // The price under a caption that says which figure is held and which is needed.
  UITemplates::Label(*panel, "CostCaption", {800.0f, 40.0f}, {0.0f, -355.0f - LOWER_ROWS_DROP}, 26.0f)
      ->SetText(LocalizationManager::GetLocalizedText("upgrade_cost_owned_needed"));
  engine::GameObject* costs = UITemplates::Element(*panel, "CostPanelGeneral", {900.0f, 80.0f}, {0.0f, -420.0f - LOWER_ROWS_DROP});
  tab->_costPanelGeneral = costs;
  tab->_costUIComponents.emplace_back(WidgetTemplates::CostSlot(*costs, "SelectedCountText", {400.0f, 64.0f}, {-220.0f, 0.0f}));
  tab->_costUIComponents.emplace_back(WidgetTemplates::CostSlot(*costs, "DismantleRewardText", {320.0f, 64.0f}, {220.0f, 0.0f}));
  tab->_actionButtons.push_back(Action(*panel, "SelectAllButton", {-160.0f, -540.0f - LOWER_ROWS_DROP}));
  tab->_actionButtons.push_back(Action(*panel, "DismantleConfirmButton", {160.0f, -540.0f - LOWER_ROWS_DROP}));
  tab->_dismantleEffectObject = Mark(*panel, "DismantleEffect", {960.0f, 860.0f + LOWER_ROWS_DROP}, {0.0f, 80.0f - LOWER_ROWS_DROP / 2.0f}, {1.0f, 0.6f, 0.2f, 0.2f});
  popup._dismantleUI = tab;
}

void BuildDismantleItem(engine::GameObject& root) {
  root.SetName("DismantleItem");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({CELL_SIZE, CELL_SIZE});
  UITemplates::Fill(root, ROW_COLOR, true);
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(root.GetComponent<engine::Image>());
  auto* cell = root.AddComponent<EquipmentDismantleItem>();
  cell->_itemButton = button;
  cell->_rarityBackground = ImageAt(root, "RarityBackground", {CELL_SIZE, CELL_SIZE}, {});
  cell->_itemIcon = ImageAt(root, "ItemIcon", {100.0f, 100.0f}, {0.0f, 8.0f});
  cell->_tierText = UITemplates::Label(root, "TierText", {CELL_SIZE, 30.0f}, {0.0f, -52.0f}, 22.0f);
  cell->_quantityText = UITemplates::Label(root, "QuantityText", {60.0f, 30.0f}, {40.0f, 52.0f}, 24.0f);
  cell->_overlayImage = Mark(root, "OverlayImage", {CELL_SIZE, CELL_SIZE}, {}, {0.1f, 0.8f, 0.3f, 0.45f});
}

// The enhancement cell: its background takes the tap, the icon sits above the level line.
void BuildEnhancementItem(engine::GameObject& root) {
  root.SetName("EnhancementItem");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({CELL_SIZE, CELL_SIZE});
  UITemplates::Fill(root, ROW_COLOR, true);
  auto* cell = root.AddComponent<EquipmentEnhancementItem>();
  cell->_itemIcon = ImageAt(root, "ItemIcon", {100.0f, 100.0f}, {0.0f, 8.0f});
  cell->_enhancementLevelText = UITemplates::Label(root, "EnhancementLevelText", {CELL_SIZE, 30.0f}, {0.0f, -52.0f}, 22.0f);
}

void BuildWorkShopPopup(engine::GameObject& root) {
  root.SetName("EquipmentWorkShopPopup");
  // A page of the Heroes tab over the character screen's page: the lobby's tab bar stays in reach
  // under it, as under every page of a tab.
  const UITemplates::TabPageParts page =
      UITemplates::TabPage(root, LocalizationManager::GetLocalizedText("workshop_title"), PANEL_COLOR);
  engine::GameObject* body = UITemplates::ScaledTabPageRows(page, "MainPanel", {CHARACTER_PANEL_SIZE.x, BODY_HEIGHT});
  auto* popup = root.AddComponent<EquipmentWorkShopPopup>();
  // Over the equipment screen of its tab: a detail popup it opened from is hidden.
  root.AddComponent<CoverScreenBelow>()->SpareTabPanel();
  // The close button stands on the title band, as on every page that has one.
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {UiStyle::CLOSE_BUTTON_SIDE, UiStyle::CLOSE_BUTTON_SIDE}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::TabPageCloseButton(page, *popup->_closeButton);
  popup->_enhanceButton =
      UITemplates::LabelledButton(*body, "EnhancementTab", {300.0f, 90.0f}, {-320.0f, TAB_ROW_Y}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("ui_enhance"), 30.0f);
  popup->_refineButton =
      UITemplates::LabelledButton(*body, "RefinementTab", {300.0f, 90.0f}, {0.0f, TAB_ROW_Y}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("equipment_refine_button"), 30.0f);
  popup->_dismantleButton =
      UITemplates::LabelledButton(*body, "DismantleTab", {300.0f, 90.0f}, {320.0f, TAB_ROW_Y}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("equipment_dismantle_button"), 30.0f);
  // The chosen tab keeps the button fill, the others a darker one, so a tint never bares the text.
  popup->_activeButtonColor = BUTTON_COLOR;
  popup->_inactiveButtonColor = {BUTTON_COLOR.r * 0.5f, BUTTON_COLOR.g * 0.5f, BUTTON_COLOR.b * 0.5f, BUTTON_COLOR.a};
  BuildEnhancementTab(*body, *popup);
  BuildRefinementTab(*body, *popup);
  BuildDismantleTab(*body, *popup);
}

void BuildRefineResultPopup(engine::GameObject& root) {
  root.SetName("EquipmentRefineResultPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = Background(root);
  engine::GameObject* body = UITemplates::Element(root, "MainPanel", {800.0f, 600.0f});
  UITemplates::Fill(*body, PANEL_COLOR, true);
  auto* popup = root.AddComponent<EquipmentRefineResultPopup>();
  popup->_backgroundButton = background;
  popup->_mainPanel = body->GetComponent<engine::RectTransform>();
  popup->_powerIcon = ImageAt(*body, "PowerIcon", {60.0f, 60.0f}, {-200.0f, 220.0f});
  popup->_powerText = UITemplates::Label(*body, "PowerText", {400.0f, 70.0f}, {40.0f, 220.0f}, 48.0f);
  auto block = [&](const std::string& name, float y, engine::Ref<engine::GameObject>& root, engine::Ref<engine::Text>& prevType,
                   engine::Ref<engine::Text>& prevValue, engine::Ref<engine::Text>& newType, engine::Ref<engine::Text>& newValue) {
    engine::GameObject* go = UITemplates::Element(*body, name, {760.0f, 120.0f}, {0.0f, y});
    UITemplates::Fill(*go, ROW_COLOR);
    root = go;
    prevType = UITemplates::Label(*go, "PrevTypeText", {340.0f, 50.0f}, {-190.0f, 25.0f}, 26.0f);
    prevValue = UITemplates::Label(*go, "PrevValueText", {340.0f, 50.0f}, {-190.0f, -25.0f}, 26.0f);
    newType = UITemplates::Label(*go, "NewTypeText", {340.0f, 50.0f}, {190.0f, 25.0f}, 26.0f);
    newValue = UITemplates::Label(*go, "NewValueText", {340.0f, 50.0f}, {190.0f, -25.0f}, 26.0f);
  };
  block("StatBlock1", 60.0f, popup->_statBlock1Root, popup->_prevStat1TypeText, popup->_prevStat1ValueText,
        popup->_newStat1TypeText, popup->_newStat1ValueText);
  block("StatBlock2", -100.0f, popup->_statBlock2Root, popup->_prevStat2TypeText, popup->_prevStat2ValueText,
        popup->_newStat2TypeText, popup->_newStat2ValueText);
}

void BuildRefinementPopup(engine::GameObject& root) {
  root.SetName("EquipmentRefinementPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  engine::GameObject* body = UITemplates::Element(root, "MainPanel", {1000.0f, 1500.0f});
  UITemplates::Fill(*body, PANEL_COLOR, true);
  auto* popup = root.AddComponent<EquipmentRefinementPopup>();
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {1000.0f, 1500.0f});
  engine::GameObject* slots = UITemplates::Element(*body, "SlotsContainer", {960.0f, 160.0f}, {0.0f, 560.0f});
  auto* row = slots->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 20.0f;
  row->childAlignment = engine::Alignment::Center;
  popup->_slotsContainer = slots->transform();
  popup->_slotPrefab = engine::Templates::Find(REFINEMENT_SLOT_PATH);
  popup->_equipmentBackground = ImageAt(*body, "EquipmentBackground", {180.0f, 180.0f}, {-330.0f, 340.0f});
  popup->_equipmentIcon = ImageAt(*body, "EquipmentIcon", {150.0f, 150.0f}, {-330.0f, 340.0f});
  popup->_equipmentTypeText = UITemplates::Label(*body, "EquipmentTypeText", {500.0f, 50.0f}, {100.0f, 370.0f}, 34.0f);
  popup->_equipmentTierText = UITemplates::Label(*body, "EquipmentTierText", {500.0f, 44.0f}, {100.0f, 310.0f}, 28.0f);
  popup->_sectionTitleText = UITemplates::Label(*body, "SectionTitleText", {600.0f, 50.0f}, {0.0f, 200.0f}, 32.0f);
  engine::GameObject* normal = UITemplates::Element(*body, "NormalStatsPanel", {920.0f, 220.0f}, {0.0f, 70.0f});
  popup->_normalStatsPanel = normal;
  engine::Ref<engine::GameObject> noOverlay;
  StatRow(*normal, "FirstStatSlot", 55.0f, popup->_firstStatSlot, popup->_firstStatNameText, popup->_firstStatValueText,
          popup->_firstStatLockButton, popup->_firstStatLockButtonImage, noOverlay);
  StatRow(*normal, "SecondStatSlot", -55.0f, popup->_secondStatSlot, popup->_secondStatNameText, popup->_secondStatValueText,
          popup->_secondStatLockButton, popup->_secondStatLockButtonImage, noOverlay);
  LockFaces(*popup);
  DrawRow(*body, "FirstResultSlot", -100.0f, popup->_firstResultSlot, popup->_firstCurrentStatText, popup->_firstNewStatText);
  DrawRow(*body, "SecondResultSlot", -200.0f, popup->_secondResultSlot, popup->_secondCurrentStatText, popup->_secondNewStatText);
  engine::GameObject* none = UITemplates::Element(*body, "NoAdditionalStatsObject", {900.0f, 300.0f}, {0.0f, 0.0f});
  popup->_noAdditionalStatsObject = none;
  popup->_noAdditionalStatsText = UITemplates::Label(*none, "NoAdditionalStatsText", {900.0f, 300.0f}, {}, 30.0f);
  popup->_refinementCostText = UITemplates::Label(*body, "RefinementCostText", {600.0f, 50.0f}, {0.0f, -320.0f}, 30.0f);
  popup->_refineButton = UITemplates::LabelledButton(*body, "RefineButton", {300.0f, 90.0f}, {0.0f, -440.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("equipment_refine_button"), 32.0f);
  popup->_cancelButton = UITemplates::LabelledButton(*body, "CancelButton", {260.0f, 90.0f}, {-160.0f, -440.0f}, ROW_COLOR, LocalizationManager::GetLocalizedText("cancel"), 32.0f);
  popup->_confirmButton = UITemplates::LabelledButton(*body, "ConfirmButton", {260.0f, 90.0f}, {160.0f, -440.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("confirm"), 32.0f);
  engine::GameObject* confirm = UITemplates::Element(*body, "ConfirmationPopup", {1000.0f, 1500.0f}, {});
  UITemplates::Fill(*confirm, {0.0f, 0.0f, 0.0f, 0.7f}, true);
  popup->_confirmationPopup = confirm;
  popup->_confirmationMessageText = UITemplates::Label(*confirm, "ConfirmationMessageText", {800.0f, 200.0f}, {0.0f, 100.0f}, 32.0f);
  popup->_confirmationCancelButton =
      UITemplates::LabelledButton(*confirm, "ConfirmationCancelButton", {260.0f, 90.0f}, {-160.0f, -80.0f}, ROW_COLOR, LocalizationManager::GetLocalizedText("equipment_refine_keep"), 32.0f);
  popup->_confirmationConfirmButton =
      UITemplates::LabelledButton(*confirm, "ConfirmationConfirmButton", {260.0f, 90.0f}, {160.0f, -80.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("equipment_refine_discard"), 32.0f);
  confirm->SetActive(false);
}

}  // namespace
}  // namespace workshop_layout

using namespace workshop_layout;  // NOLINT(google-build-using-namespace)

void WorkshopTemplates::RegisterAll() {
  UITemplates::RegisterOnce(REFINEMENT_SLOT_PATH, [](engine::GameObject& root) {
    root.SetName("RefinementSlot");
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({140.0f, 140.0f});
    FillRefinementSlot(root, EquipmentType::Shield);
  });
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentRefinementPopup>(), BuildRefinementPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentDismantleItem>(), BuildDismantleItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentEnhancementItem>(), BuildEnhancementItem);
  UITemplates::RegisterScreenOnce<EquipmentWorkShopPopup>(BuildWorkShopPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EquipmentRefineResultPopup>(), BuildRefineResultPopup);
}

}  // namespace game
