#pragma once
// Layout pieces shared by the built-in templates of the equipment screens: the colours, an image
// or a mark at a place, a popup's background button and a hidden action button, a screen root, a
// panel body and a vertical column.

#include <algorithm>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/meta/chips/ui/ChipSlotWidgets.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "game/ui/widgets/buttons/ActionButton.h"

namespace game::equipment_templates {

using engine::Vector2;

inline constexpr engine::Color PANEL_COLOR{0.07f, 0.09f, 0.13f, 1.0f};
inline constexpr engine::Color ROW_COLOR{0.14f, 0.17f, 0.24f, 1.0f};
inline constexpr engine::Color BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
inline constexpr engine::Color ACCENT_COLOR{0.9f, 0.55f, 0.1f, 1.0f};
inline constexpr engine::Color MARK_COLOR{1.0f, 0.85f, 0.2f, 1.0f};
inline constexpr float CELL_SIZE = 140.0f;
// The character screen is a page of its bottom tab (UITemplates::TabPage): its rows stand in a
// block this large at the top of the page under the title band, and the rest of the page's height
// goes to the inventory's well at their foot. A page opened over it (the workshop) takes the same
// frame, so no piece of the screen shows around it.
inline constexpr Vector2 CHARACTER_PANEL_SIZE{1040.0f, 1860.0f};
// The character screen's rows are drawn this much larger, so they span the page's width as its
// siblings' rows do, and the well takes what is left of the page's height at that scale.
inline constexpr float CHARACTER_PAGE_SCALE = UITemplates::TAB_PAGE_ROWS_MAX_WIDTH / CHARACTER_PANEL_SIZE.x;
inline constexpr float CHARACTER_PAGE_EXTRA =
    UITemplates::TAB_PAGE_BODY_HEIGHT / CHARACTER_PAGE_SCALE - CHARACTER_PANEL_SIZE.y;

inline engine::Image* ImageAt(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       engine::Color color = engine::Color::White()) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  engine::Image* image = UITemplates::Fill(*go, color);
  return image;
}

// A sunken well with a rim on `go`, for what stands or lies in it: the frame the hero stands in,
// the shelf of a list.
inline engine::Image* SunkenWell(engine::GameObject& go) {
  engine::Image* well = UITemplates::WithSprite(UITemplates::Fill(go, engine::Color::White()), UITemplates::INPUT_FRAME_SPRITE);
  well->SetType(engine::Image::Type::Sliced);
  return well;
}

inline engine::GameObject* Mark(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                         engine::Color color, bool visible = false) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*go, color);
  go->SetActive(visible);
  return go;
}

// The dim behind a popup, as its background button (and its fade group when asked).
inline engine::Button* Background(engine::GameObject& root, engine::CanvasGroup** group = nullptr) {
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundButton");
  auto* button = dim->AddComponent<engine::Button>();
  button->SetTargetGraphic(dim->GetComponent<engine::Image>());
  if (group != nullptr) *group = dim->AddComponent<engine::CanvasGroup>();
  return button;
}

// A screen's root: named and stretched over its canvas.
inline engine::GameObject* ScreenRoot(engine::GameObject& root, const std::string& name) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  return &root;
}

// A panel body of one colour that takes the taps, with the background button behind it when asked.
inline engine::GameObject* PanelBody(engine::GameObject& root, const std::string& name, Vector2 size,
                                     engine::Button** background = nullptr) {
  if (background != nullptr) *background = Background(root);
  engine::GameObject* body = UITemplates::Element(root, name, size);
  UITemplates::Fill(*body, PANEL_COLOR, true);
  return body;
}

// The grid an inventory shelf `height` tall lays its cells on: CELL_SIZE squares, `columns` to a
// row, from the top down, the whole rows it holds standing in its middle (as much room over the
// first as under the last).
inline constexpr float INVENTORY_SPACING = 18.0f;
inline int32_t InventoryRows(float height) {
  return static_cast<int32_t>((height + INVENTORY_SPACING) / (CELL_SIZE + INVENTORY_SPACING));
}
inline engine::GridLayoutGroup* InventoryGrid(engine::GameObject& go, int32_t columns, float height) {
  auto* layout = go.AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {CELL_SIZE, CELL_SIZE};
  layout->spacing = {INVENTORY_SPACING, INVENTORY_SPACING};
  layout->constraint = engine::GridConstraint::FixedColumnCount;
  layout->constraintCount = columns;
  layout->childAlignment = engine::Alignment::Top;
  const float rows = static_cast<float>(InventoryRows(height));
  layout->padding.top = std::max(0.0f, (height - rows * (CELL_SIZE + INVENTORY_SPACING) + INVENTORY_SPACING) / 2.0f);
  return layout;
}

// An inventory place no owned item fills: a recessed plate.
inline constexpr const char* INVENTORY_PLACE_SPRITE = "Sprites/UI/Common/empty_row";

// The shelf's empty places on the grid its cells take (built before the cells' grid, so under
// it): the well reads as an inventory of places to fill, the owned items standing on the first.
inline engine::GameObject* InventoryPlaces(engine::GameObject& parent, Vector2 size, Vector2 position, int32_t columns) {
  engine::GameObject* places = UITemplates::Element(parent, "InventoryPlaces", size, position);
  InventoryGrid(*places, columns, size.y);
  for (int32_t i = 0; i < InventoryRows(size.y) * columns; ++i) {
    engine::Image* place = UITemplates::Fill(*UITemplates::Element(*places, "Place", {CELL_SIZE, CELL_SIZE}),
                                             {1.0f, 1.0f, 1.0f, 0.6f});
    UITemplates::WithSprite(place, INVENTORY_PLACE_SPRITE)->SetType(engine::Image::Type::Sliced);
  }
  return places;
}

// A vertical column laid out from its top with a small spacing.
inline engine::RectTransform* VerticalColumn(engine::GameObject& parent, const std::string& name, Vector2 size,
                                             Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  auto* layout = go->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 8.0f;
  layout->childAlignment = engine::Alignment::Top;
  return go->GetComponent<engine::RectTransform>();
}

inline ActionButton Action(engine::GameObject& parent, const std::string& name, Vector2 position) {
  ActionButton action;
  // Wide enough for the longest action ("Enhance All") on one line at the readable size, clear of
  // the button's sides.
  engine::Button* button = UITemplates::LabelledButton(parent, name, {260.0f, 80.0f}, position, ACCENT_COLOR, "", 30.0f);
  action.button = button;
  action.text = button->GetComponentInChildren<engine::Text>(true);
  button->gameObject()->SetActive(false);
  return action;
}

inline engine::Toggle* LockToggle(engine::GameObject& parent, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, "LockToggle", {80.0f, 80.0f}, position);
  UITemplates::WithSprite(UITemplates::Fill(*go, engine::Color::White(), true), UITemplates::CHECKBOX_SPRITE);
  auto* toggle = go->AddComponent<engine::Toggle>();
  engine::GameObject* check = UITemplates::WithSprite(Mark(*go, "Checkmark", {56.0f, 56.0f}, {}, MARK_COLOR, true), UITemplates::LOCK_SPRITE);
  toggle->SetGraphic(check->GetComponent<engine::Image>());
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

inline RarityLabelComponent* RarityLabel(engine::GameObject& parent, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, "RarityLabel", {200.0f, 50.0f}, position);
  auto* frame = UITemplates::Fill(*go, ROW_COLOR);
  auto* label = go->AddComponent<RarityLabelComponent>();
  label->UseShippedGradeFrames(frame, UITemplates::Label(*go, "RarityText", {200.0f, 50.0f}, {}, 26.0f));
  return label;
}

// One chip slot cell "ChipSlotDisplay_{index}" of the detail popups.
inline ChipSlotDisplay* ChipSlotCell(engine::GameObject& parent, int32_t index, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, "ChipSlotDisplay_" + std::to_string(index), {280.0f, 200.0f}, position);
  // The socket wears the panel frame, so the white the display gives it shows the frame's face.
  auto* background = UITemplates::PopupFrame(UITemplates::Fill(*go, ROW_COLOR, true));
  auto* display = go->AddComponent<ChipSlotDisplay>();
  display->_slotBackground = background;
  display->_chiprarityBG = ImageAt(*go, "ChipRarityBG", {100.0f, 100.0f}, {0.0f, 40.0f});
  display->_chipIcon = ImageAt(*go, "ChipIcon", {90.0f, 90.0f}, {0.0f, 40.0f});
  // A chip whose rarity has no picture of its own shows the common chip's; an empty or buyable
  // socket shows the socket's picture, greyed.
  display->_defaultChipIcon = ResourceUtility::GetDefaultChipIcon();
  display->_emptySlotSprite = ResourceUtility::LoadSprite(ChipSlotIndicator::EMPTY_SOCKET_SPRITE);
  display->_effectText = UITemplates::Label(*go, "EffectText", {270.0f, 50.0f}, {0.0f, -40.0f}, 20.0f);
  display->_unequippedOverlay = Mark(*go, "UnequippedOverlay", {100.0f, 100.0f}, {0.0f, 40.0f}, {0.0f, 0.0f, 0.0f, 0.3f});
  engine::GameObject* locked = Mark(*go, "UnlockableOverlay", {280.0f, 200.0f}, {}, {0.0f, 0.0f, 0.0f, 0.6f});
  display->_unlockableOverlay = locked;
  display->_unlockCostText = UITemplates::Label(*locked, "UnlockCostText", {270.0f, 50.0f}, {0.0f, -20.0f}, 22.0f);
  display->_unlockButton =
      UITemplates::LabelledButton(*locked, "UnlockButton", {200.0f, 56.0f}, {0.0f, -70.0f}, ACCENT_COLOR, "1000", 24.0f);
  display->_unequipButton =
      UITemplates::LabelledButton(*go, "UnequipButton", {160.0f, 50.0f}, {0.0f, -80.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("ui_unequip"), 22.0f);
  display->_unlockEffect = Mark(*go, "UnlockEffect", {280.0f, 200.0f}, {}, {1.0f, 1.0f, 1.0f, 0.2f});
  return display;
}

}  // namespace game::equipment_templates
