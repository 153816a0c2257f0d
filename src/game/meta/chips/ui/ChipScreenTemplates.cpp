/*
 * Builds the object trees of the chip popups in code and registers each builder under the path of
 * its screen. A builder gets an empty root, calls Body for the background button and the panel,
 * adds the popup component and then stores the created widgets in that component's fields, which
 * the popup works with later. Cells and rows that popups create at run time are not built in place
 * but looked up as templates by path, so those templates have to be registered by the time a
 * builder looks for them. Sizes and offsets are tied to the size of the enclosing body and need to
 * change together with it.
 */
#include "game/meta/chips/ui/ChipScreenTemplates.h"

#include "engine/object/Template.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/chips/ui/ChipAllStatPopupUI.h"
#include "game/meta/chips/ui/ChipClaimPopupUI.h"
#include "game/meta/chips/ui/ChipDescriptionPopup.h"
#include "game/meta/chips/ui/ChipDetailPopup.h"
#include "game/meta/chips/ui/ChipEffectDescSlot.h"
#include "game/meta/chips/ui/ChipInfoDisplay.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/chips/ui/ChipOptionChangePreviewPopup.h"
#include "game/meta/chips/ui/ChipRefinementPopup.h"
#include "game/meta/chips/ui/CompositionCheckPopup.h"
#include "game/meta/equipment/ui/EquipmentTemplateParts.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"
#include "game/ui/core/UiStyle.h"

namespace game {

namespace chip_layout {
namespace {

using namespace equipment_templates;  // NOLINT(google-build-using-namespace)

// The same line as an item of a recycling grid.
const std::string EFFECT_GRID_ROW_PATH = std::string("UI/") + ChipOptionChangePreviewPopup::ITEM_PREFAB_NAME;
// Used both for the row's own rectangle and for the grid's item size, so that the lines fill
// exactly the space the grid reserves for them.
constexpr Vector2 EFFECT_ROW_SIZE{800.0f, 60.0f};

// The result can be empty when no cell template is registered at that path, so code that
// instantiates it has to check first.
std::shared_ptr<const engine::GameObjectTemplate> ChipCell() {
  return engine::Templates::Find(UITemplates::ScreenPath<ChipInventoryItem>());
}

// The popup's body over a background button; the body fades and scales in.
engine::GameObject* Body(engine::GameObject& root, const std::string& name, Vector2 size, engine::Button** background,
                         engine::CanvasGroup** group = nullptr) {
  // The background is created before the body, which makes the body the later sibling and puts it
  // on top. The button is handed back through the out parameter because each popup stores it in a
  // different field.
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  *background = Background(root);
  engine::GameObject* body = UITemplates::Element(root, "Body", size);
  UITemplates::Fill(*body, PANEL_COLOR, true);
  // The group sits on the root, so its alpha covers the background as well as the body, while the
  // popups that animate scale only the body.
  if (group != nullptr) *group = root.AddComponent<engine::CanvasGroup>();
  return body;
}

// Makes a container whose layout group places the children, so cells or rows added later need no
// position of their own. The caller picks the five-column grid for chip cells or the vertical
// stack for rows.
engine::GameObject* List(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position, bool grid) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  if (grid) {
    auto* layout = go->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {CELL_SIZE, CELL_SIZE};
    layout->spacing = {18.0f, 18.0f};
    layout->constraint = engine::GridConstraint::FixedColumnCount;
    // Five columns have four gaps of 18, which take 72; in a list 860 wide that leaves 157.6 for
    // each cell, the upper limit for CELL_SIZE before the row runs over the edge.
    layout->constraintCount = 5;
    layout->childAlignment = engine::Alignment::Top;
  } else {
    auto* layout = go->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10.0f;
    layout->childAlignment = engine::Alignment::Top;
  }
  return go;
}

// Builds the panel shared by the detail and description popups. The action buttons are stored in
// the order of actionNames, and callers pick them out by that order.
ChipInfoDisplay* InfoPanel(engine::GameObject& parent, Vector2 position, const std::vector<std::string>& actionNames) {
  engine::GameObject* go = UITemplates::Element(parent, "ChipInfoDisplay", {880.0f, 420.0f}, position);
  UITemplates::Fill(*go, ROW_COLOR);
  auto* info = go->AddComponent<ChipInfoDisplay>();
  info->_chipBackground = ImageAt(*go, "ChipBackground", {130.0f, 130.0f}, {-350.0f, 110.0f});
  // The icon shares the centre of the rarity background and is 20 smaller, so a border of 10 stays
  // visible on each side. It is added second in order to lie on top.
  info->_chipIcon = ImageAt(*go, "ChipIcon", {110.0f, 110.0f}, {-350.0f, 110.0f});
  info->_chipNameText = UITemplates::Label(*go, "ChipNameText", {560.0f, 44.0f}, {80.0f, 160.0f}, 30.0f);
  info->_chipEquipmentTypeText = UITemplates::Label(*go, "ChipEquipmentTypeText", {560.0f, 36.0f}, {80.0f, 110.0f}, 24.0f);
  info->_chipRarityLabel = RarityLabel(*go, {80.0f, 60.0f});
  info->_chipEffectText = UITemplates::Label(*go, "ChipEffectText", {840.0f, 80.0f}, {0.0f, -20.0f}, 26.0f);
  info->_unitCardBox = UITemplates::Element(*go, "UnitCardBox", {840.0f, 70.0f}, {0.0f, -100.0f});
  // The chip's units in a centred row of unit cards, drawn at the box's height.
  constexpr float cardScale = 70.0f / UnitWidgetTemplates::UNIT_ICON_SIDE;
  // The width is divided by the scale that is applied next, so the container still spans 840 once
  // scaled. With an icon side of 140, for example, the scale would be 0.5 and the container 1680
  // by 140, drawn as 840 by 70.
  engine::GameObject* units = UITemplates::Element(*info->_unitCardBox, "UnitContainer", {840.0f / cardScale, UnitWidgetTemplates::UNIT_ICON_SIDE}, {});
  units->transform()->SetLocalScale({cardScale, cardScale});
  auto* row = units->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 12.0f;
  // With control and forced expansion off, the layout only positions the cards and each keeps its
  // own size.
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->childAlignment = engine::Alignment::Center;
  info->_unitContainer = units->transform();
  // Found by path, so UnitWidgetTemplates has to be registered before this runs; RegisterAll does
  // that first.
  info->_unitCardPrefab = engine::Templates::Find(UnitWidgetTemplates::UNIT_ICON_PATH);
  info->_lockToggle = LockToggle(*go, {380.0f, 160.0f});
  // The buttons are 240 apart: index 0 is at x -120 and index 1 at 120, which centres a pair. A
  // third would be at 360 and the row would no longer be centred.
  for (size_t i = 0; i < actionNames.size(); ++i)
    info->_actionButtons.push_back(Action(*go, actionNames[i], {-120.0f + 240.0f * static_cast<float>(i), -170.0f}));
  return info;
}

void BuildEffectRow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(EFFECT_ROW_SIZE);
  UITemplates::Fill(root, ROW_COLOR);
  auto* row = root.AddComponent<ChipEffectDescSlot>();
  // Offsets are from the row's centre. The description covers -390 to 230 and the value 230 to
  // 390, so the two meet without overlapping and leave 10 free at each end of the 800 wide row.
  row->descText = UITemplates::Label(root, "DescText", {620.0f, 56.0f}, {-80.0f, 0.0f}, 24.0f);
  row->gachaProbabilityText = UITemplates::Label(root, "GachaProbabilityText", {160.0f, 56.0f}, {310.0f, 0.0f}, 24.0f);
}

// The plain row plus the component the grid handles its items by. The ChipEffectDescSlot stays on
// the same object, where the preview popup looks for it when it fills a line.
void BuildEffectGridRow(engine::GameObject& root) {
  BuildEffectRow(root);
  root.AddComponent<LoopGridViewItem>();
}

// A vertical scroll view cut to its rectangle whose content is laid out by a one-column recycling
// grid of effect lines.
LoopGridView* EffectGrid(engine::GameObject& parent, Vector2 size, Vector2 position) {
  LoopGridView* grid = UITemplates::VerticalLoopGrid(parent, "LoopGridView", size, position);
  // The popup requests its lines by ITEM_PREFAB_NAME, the same constant this path is built from,
  // so the name and the path cannot drift apart.
  grid->mItemPrefabDataList.push_back({engine::Templates::Find(EFFECT_GRID_ROW_PATH), 0});
  grid->mGridFixedType = GridFixedType::ColumnCountFixed;
  grid->mFixedRowOrColumnCount = 1;
  // The item width of 800 plus 30 of padding on either side makes 860, the width the preview popup
  // gives the grid. A line takes 60 plus a gap of 10, so a view 900 high shows about 13 of them,
  // however long the list is.
  grid->mItemSize = EFFECT_ROW_SIZE;
  grid->mItemPadding = {0.0f, 10.0f};
  grid->mPadding = {30, 30, 10, 10};
  return grid;
}

void BuildDetailPopup(engine::GameObject& root) {
  engine::Button* background = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::GameObject* body = Body(root, "ChipDetailPopup", {UiStyle::DIALOG_WIDTH, 1500.0f}, &background, &group);
  auto* popup = root.AddComponent<ChipDetailPopup>();
  popup->_canvasGroup = group;
  popup->_contentTransform = body->transform();
  // The background and the X button go into the same list, so the popup can treat both as ways to
  // close it.
  popup->_closeButtons.emplace_back(background);
  popup->_closeButtons.emplace_back(
      UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {UiStyle::CloseButtonX(UiStyle::DIALOG_WIDTH, 80.0f), 690.0f}, ROW_COLOR, "X", 32.0f));
  popup->_selectedChipRarityBackground = ImageAt(*body, "SelectedChipRarityBackground", {160.0f, 160.0f}, {-330.0f, 560.0f});
  popup->_selectedChipIcon = ImageAt(*body, "SelectedChipIcon", {130.0f, 130.0f}, {-330.0f, 560.0f});
  popup->_selectedChipNameText = UITemplates::Label(*body, "SelectedChipNameText", {560.0f, 50.0f}, {120.0f, 610.0f}, 32.0f);
  popup->_selectedChipEffectLabel = UITemplates::Label(*body, "SelectedChipEffectLabel", {560.0f, 40.0f}, {120.0f, 560.0f}, 26.0f);
  popup->_selectedChipEffectText = UITemplates::Label(*body, "SelectedChipEffectText", {560.0f, 60.0f}, {120.0f, 500.0f}, 24.0f);
  engine::GameObject* slots = UITemplates::Element(*body, "ChipSlots", {920.0f, 460.0f}, {0.0f, 200.0f});
  // Slots run left to right in rows of three, 300 apart across and 220 apart down. Index 4 has
  // column 1 and row 1, which gives x 0 and y -110.
  for (int32_t i = 0; i < ChipDetailPopup::SLOT_COUNT; ++i)
    popup->_chipSlotDisplays.emplace_back(
        ChipSlotCell(*slots, i, {-300.0f + 300.0f * static_cast<float>(i % 3), 110.0f - 220.0f * static_cast<float>(i / 3)}));
  popup->_chipInfoDisplay = InfoPanel(*body, {0.0f, -300.0f}, {"EquipChipButton", "RefineChipButton"});
  // Relies on "EquipChipButton" being the first name passed to InfoPanel; swapping the names would
  // bind the equip fields to the refine button.
  popup->_equipChipButton = popup->_chipInfoDisplay->_actionButtons.front().button;
  popup->_equipButtonText = popup->_chipInfoDisplay->_actionButtons.front().text;
  // Swap mode: a cover behind the slot row whose tap leaves it.
  engine::Button* back = UITemplates::LabelledButton(*body, "BackPanel", {960.0f, 1500.0f}, {}, {0.0f, 0.0f, 0.0f, 0.4f}, "");
  // Created last, the cover would lie over the other controls of the body. Index 0 moves it
  // beneath them, and the slot row is then moved to the very top so that it stays above the cover.
  back->transform()->SetSiblingIndex(0);
  popup->_backPanel = back;
  slots->transform()->SetAsLastSibling();
}

void BuildClaimPopup(engine::GameObject& root) {
  engine::Button* background = nullptr;
  engine::GameObject* body = Body(root, "ChipClaimPopupUI", {UiStyle::DIALOG_WIDTH, 900.0f}, &background);
  auto* popup = root.AddComponent<ChipClaimPopupUI>();
  popup->_backgroundButton = background;
  // Body is called without a group here, so there is none on the root. This one belongs to the
  // background's object and lets its alpha be set separately from the popup container.
  popup->_backgroundCanvasGroup = background->gameObject()->AddComponent<engine::CanvasGroup>();
  popup->_popupContainer = body->GetComponent<engine::RectTransform>();
  popup->_titleText = UITemplates::Label(*body, "TitleText", {800.0f, 60.0f}, {0.0f, 380.0f}, 40.0f);
  popup->_descriptionText = UITemplates::Label(*body, "DescriptionText", {800.0f, 44.0f}, {0.0f, 320.0f}, 28.0f);
  popup->_scrollContent = List(*body, "ScrollContent", {860.0f, 600.0f}, {0.0f, -60.0f}, true)->GetComponent<engine::RectTransform>();
  popup->_chipItemPrefab = ChipCell();
}

void BuildCompositionPopup(engine::GameObject& root) {
  engine::Button* background = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::GameObject* body = Body(root, "CompositionCheckPopup", {UiStyle::DIALOG_WIDTH, 1000.0f}, &background, &group);
  auto* popup = root.AddComponent<CompositionCheckPopup>();
  popup->_backgroundButton = background;
  popup->_canvasGroup = group;
  popup->_contentTransform = body->transform();
  // The container covers y -290 to 410, and the buttons below reach up to -375, so the cells have
  // 85 of free space under them before they touch the buttons. The container does not clip or
  // scroll by itself.
  popup->_chipContainer = List(*body, "ChipContainer", {860.0f, 700.0f}, {0.0f, 60.0f}, true)->transform();
  popup->_chipItemPrefab = ChipCell();
  popup->_acceptButton = UITemplates::LabelledButton(*body, "AcceptButton", {260.0f, 90.0f}, {160.0f, -420.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("confirm"), 32.0f);
  popup->_cancelButton = UITemplates::LabelledButton(*body, "CancelButton", {260.0f, 90.0f}, {-160.0f, -420.0f}, ROW_COLOR, LocalizationManager::GetLocalizedText("cancel"), 32.0f);
}

void BuildDescriptionPopup(engine::GameObject& root) {
  engine::Button* background = nullptr;
  // The body is 40 larger than the 880 by 420 info panel in both directions, which leaves an even
  // margin of 20 around it.
  engine::GameObject* body = Body(root, "ChipDescriptionPopup", {920.0f, 460.0f}, &background);
  auto* popup = root.AddComponent<ChipDescriptionPopup>();
  popup->_backgroundButton = background;
  popup->_popupPanel = body->transform();
  popup->_chipInfoDisplayComponent = InfoPanel(*body, {}, {"ActionButton0", "ActionButton1"});
}

void BuildAllStatPopup(engine::GameObject& root) {
  engine::Button* background = nullptr;
  engine::GameObject* body = Body(root, "ChipAllStatPopupUI", {UiStyle::DIALOG_WIDTH, 1200.0f}, &background);
  auto* popup = root.AddComponent<ChipAllStatPopupUI>();
  popup->_backgroundButton = background;
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  // The button is created without a position and placed by this call, which needs the same size
  // that was passed to Body; a changed popup height has to be changed in both places.
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1200.0f});
  // The popup component keeps no reference to this title, so its text is set here, once, when the
  // layout is built.
  UITemplates::Label(*body, "TitleText", {640.0f, 60.0f}, {0.0f, 550.0f}, 36.0f)
      ->SetText(LocalizationManager::GetLocalizedText("chip_all_stat_title"));
  popup->_statContentParent = List(*body, "StatContent", {860.0f, 1000.0f}, {0.0f, -40.0f}, false)->transform();
  // The plain row is used, not the grid variant, because a vertical layout group places these rows
  // and no recycling grid is involved.
  popup->_statItemPrefab = engine::Templates::Find(ChipScreenTemplates::EFFECT_ROW_PATH);
}

void BuildRefinementPopup(engine::GameObject& root) {
  engine::Button* background = nullptr;
  engine::GameObject* body = Body(root, "ChipRefinementPopup", {UiStyle::DIALOG_WIDTH, 900.0f}, &background);
  auto* popup = root.AddComponent<ChipRefinementPopup>();
  // The background acts as the second close button; the popup connects both to the same Hide.
  popup->_closeButton2 = background;
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 900.0f});
  // The cell is part of the layout itself, since this popup shows a single chip. Without a
  // registered cell template the field stays empty, and Redraw then skips the cell while the rest
  // of the popup still works.
  if (auto cell = ChipCell()) {
    engine::GameObject* go = engine::Object::Instantiate(*cell, body->transform());
    go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 240.0f});
    popup->_chipInventoryItem = go->GetComponent<ChipInventoryItem>();
  }
  popup->_chipeffectDescription = UITemplates::Label(*body, "ChipEffectDescription", {800.0f, 80.0f}, {0.0f, 80.0f}, 28.0f);
  popup->_refinementCostText = UITemplates::Label(*body, "PriceText", {400.0f, 50.0f}, {0.0f, -40.0f}, 30.0f);
  popup->_refineButton = UITemplates::LabelledButton(*body, "RefineButton", {280.0f, 90.0f}, {150.0f, -200.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("chip_refine"), 32.0f);
  popup->_previewButton = UITemplates::LabelledButton(*body, "PreviewButton", {280.0f, 90.0f}, {-150.0f, -200.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("chip_options_button"), 32.0f);
  // Placed at the same offset as the chip cell and added after it, so the mark appears over the
  // chip. The popup switches it off and on after each successful refine.
  popup->_refineEffectObject = Mark(*body, "RefineEffect", {200.0f, 200.0f}, {0.0f, 240.0f}, {1.0f, 0.9f, 0.4f, 0.35f});
}

void BuildPreviewPopup(engine::GameObject& root) {
  engine::Button* background = nullptr;
  engine::GameObject* body = Body(root, "ChipOptionChangePreviewPopup", {UiStyle::DIALOG_WIDTH, 1100.0f}, &background);
  auto* popup = root.AddComponent<ChipOptionChangePreviewPopup>();
  popup->_backgroundCloseButton = background;
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1100.0f});
  // Left without text because the popup sets the localized title each time it opens.
  popup->_titleText = UITemplates::Label(*body, "TitleText", {700.0f, 60.0f}, {0.0f, 500.0f}, 36.0f);
  popup->_loopGridView = EffectGrid(*body, {860.0f, 900.0f}, {0.0f, -40.0f});
}

}  // namespace
}  // namespace chip_layout

using namespace chip_layout;  // NOLINT(google-build-using-namespace)

// Can be called on its own by code that needs just the row, and again by RegisterAll, since a path
// that is already taken is left alone.
void ChipScreenTemplates::RegisterEffectRow() { UITemplates::RegisterOnce(EFFECT_ROW_PATH, BuildEffectRow); }

// The unit cards and the two effect rows are registered ahead of the popups whose builders look
// them up by path. The chip cell is not registered here, so its template must come from elsewhere
// before the claim, composition and refinement layouts are built.
void ChipScreenTemplates::RegisterAll() {
  UnitWidgetTemplates::RegisterAll();  // the info panel's unit cards
  RegisterEffectRow();
  UITemplates::RegisterOnce(EFFECT_GRID_ROW_PATH, BuildEffectGridRow);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ChipDetailPopup>(), BuildDetailPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ChipClaimPopupUI>(), BuildClaimPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<CompositionCheckPopup>(), BuildCompositionPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ChipDescriptionPopup>(), BuildDescriptionPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ChipAllStatPopupUI>(), BuildAllStatPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ChipRefinementPopup>(), BuildRefinementPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ChipOptionChangePreviewPopup>(), BuildPreviewPopup);
}

}  // namespace game
