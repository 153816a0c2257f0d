/*
 * Builds the object trees of the gacha probability popups, their row and the reward preview, and
 * registers each builder under its screen path. The two probability popups go through one template
 * function, which lays out a common frame and then hands the created parts to the popup's fields.
 * Rows and item cells are not built into the popups: each popup receives a template found by path,
 * and that lookup happens while its builder runs. The templates a popup refers to therefore have
 * to be registered before its builder is run.
 */
#include "game/ui/widgets/popups/SupportPopupTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/popups/CommonPopupTemplates.h"
#include "game/ui/widgets/popups/GachaProbabilityPopups.h"
#include "game/ui/widgets/popups/RewardPreviewPopup.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color PANEL_COLOR{0.16f, 0.17f, 0.2f, 1.0f};

// The dim, the panel with its title and close button, and a vertical list; returns the list.
struct Frame {
  // The frame's parts that a popup needs for its fields. The pointers are plain references to
  // components living in the built tree, which the frame does not own.
  engine::Button* background;
  engine::Button* close;
  engine::Text* title;
  engine::RectTransform* content;
};
// Both full-screen rects are stretched, while the panel keeps a fixed size. With offsets taken
// from the panel's centre, its 1400 units run from -700 to 700: the title covers 570 to 670 and
// the list -615 to 535, which leaves 35 units between them. Changing one height means checking the
// other offsets again.
Frame MakeFrame(engine::GameObject& root, const char* contentName) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  // Created ahead of the panel, so the dim is the earlier of the two siblings under the root.
  engine::GameObject* dim = engine::GameObject::Create("BackgroundCloseButton", root.transform());
  dim->AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Veil(dim->AddComponent<engine::Image>());
  auto* background = dim->AddComponent<engine::Button>();
  engine::GameObject* panel = UITemplates::Element(root, "Panel", {UiStyle::DIALOG_WIDTH, 1400.0f});
  panel->AddComponent<engine::Image>()->SetColor(PANEL_COLOR);
  engine::Text* title = UITemplates::Label(*panel, "TitleText", {800.0f, 100.0f}, {0.0f, 620.0f}, UiStyle::TITLE_FONT_SIZE);
  // The way out wears the close icon on the dialogs' close face.
  engine::Button* close = UITemplates::TextButton(*panel, "CloseButton", {100.0f, 100.0f},
                                                  {},
                                                  UiStyle::CLOSE_BUTTON_COLOR, "X", 44.0f);
  // The button was created without an offset; this call places it from the panel size. The size
  // repeats the one given to the panel above, so the two have to change together.
  UITemplates::CornerCloseButton(*close, {UiStyle::DIALOG_WIDTH, 1400.0f});
  engine::GameObject* list = UITemplates::Element(*panel, contentName, {900.0f, 1150.0f}, {0.0f, -40.0f});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 8.0f;
  // The layout leaves row heights alone, so each row keeps the 90 units set in BuildSlot. With the
  // spacing of 8, eleven rows take 11 * 90 + 10 * 8 = 1070 of the list's 1150 units.
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  return {background, close, title, list->GetComponent<engine::RectTransform>()};
}

// A row is as wide as the list in MakeFrame, 900 units. From the row's centre the label spans -430
// to 170 and the probability 170 to 430, so they meet without overlapping and leave 20 units at
// either end.
void BuildSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 90.0f});
  root.AddComponent<engine::Image>()->SetColor({0.22f, 0.23f, 0.27f, 1.0f});
  auto* button = root.AddComponent<engine::Button>();
  engine::Text* label = UITemplates::Label(root, "LabelText", {600.0f, 80.0f}, {-130.0f, 0.0f}, 36.0f);
  engine::Text* probability = UITemplates::Label(root, "ProbabilityText", {260.0f, 80.0f}, {300.0f, 0.0f}, 36.0f);
  auto* slot = root.AddComponent<GachaProbabilitySlot>();
  slot->_button = button;
  slot->_labelText = label;
  slot->_probabilityText = probability;
}

// The list and the detail popup share one layout; only their list's name differs.
template <class Popup>
void BuildProbabilityPopup(engine::GameObject& root, const char* contentName) {
  // Popup can be any component type that has the fields filled below; a type lacking one of them
  // fails to compile here.
  Frame frame = MakeFrame(root, contentName);
  auto* popup = root.AddComponent<Popup>();
  popup->uiOptions.isDestroyOnHide = false;
  popup->_backgroundCloseButton = frame.background;
  popup->_closeButton = frame.close;
  popup->_titleText = frame.title;
  popup->_content = frame.content;
  popup->_slotPrefab = engine::Templates::Find(UITemplates::ScreenPath<GachaProbabilitySlot>());
}

void BuildRewardPreview(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* background = engine::GameObject::Create("Background", root.transform());
  background->AddComponent<engine::RectTransform>()->Stretch();
  engine::Image* image = UITemplates::Veil(background->AddComponent<engine::Image>());
  // The popup gets this group as well as the image and the button, all three on the same
  // background object.
  auto* group = background->AddComponent<engine::CanvasGroup>();
  auto* button = background->AddComponent<engine::Button>();
  engine::GameObject* panel = UITemplates::Element(root, "PopupContainer", {700.0f, 420.0f});
  panel->AddComponent<engine::Image>()->SetColor(PANEL_COLOR);
  engine::Text* title = UITemplates::Label(*panel, "TitleText", {640.0f, 70.0f}, {0.0f, 160.0f}, UiStyle::TITLE_FONT_SIZE);
  engine::GameObject* items = UITemplates::Element(*panel, "RewardItemContainer", {660.0f, 220.0f}, {0.0f, -40.0f});
  auto* grid = items->AddComponent<engine::GridLayoutGroup>();
  // Three cells in a row take 3 * 180 + 2 * 10 = 560 of the container's 660 units; a fourth would
  // need 750.
  grid->cellSize = {180.0f, 200.0f};
  grid->spacing = {10.0f, 10.0f};
  grid->childAlignment = engine::Alignment::Center;

  auto* popup = root.AddComponent<RewardPreviewPopup>();
  popup->_popupContainer = panel->GetComponent<engine::RectTransform>();
  popup->_background = group;
  popup->_backgroundButton = button;
  popup->_backgroundImage = image;
  popup->_titleText = title;
  popup->_rewardItemContainer = items->GetComponent<engine::RectTransform>();
  // The three cell templates are looked up now and kept as found, so a later registration at these
  // paths does not reach a popup already built.
  popup->_itemDisplayPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  popup->_chipItemPrefab = engine::Templates::Find(EquipmentScreenTemplates::ChipCellPath());
  popup->_equipmentItemPrefab = engine::Templates::Find(EquipmentScreenTemplates::EquipmentCellPath());
}

}  // namespace

void SupportPopupTemplates::RegisterAll() {
  // The row comes first because both probability builders look it up by this path.
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GachaProbabilitySlot>(), BuildSlot);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GachaProbabilityListPopup>(), [](engine::GameObject& root) {
    BuildProbabilityPopup<GachaProbabilityListPopup>(root, "SlotContent");
  });
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GachaProbabilityDetailPopup>(), [](engine::GameObject& root) {
    BuildProbabilityPopup<GachaProbabilityDetailPopup>(root, "SimpleContent");
  });
  UITemplates::RegisterOnce(UITemplates::ScreenPath<RewardPreviewPopup>(), BuildRewardPreview);
  CommonPopupTemplates::RegisterAll();
}

}  // namespace game
