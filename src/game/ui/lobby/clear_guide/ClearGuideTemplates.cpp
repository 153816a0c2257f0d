/*
 * RegisterAll hands two builder functions to UITemplates under their paths. Each builder assembles
 * an object tree and fills the public references that ClearGuideBox and ClearGuidePopup later
 * read. The popup keeps the box template itself, looked up by path while the popup is being built,
 * so the box path must be registered by then.
 */
#include "game/ui/lobby/clear_guide/ClearGuideTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/lobby/clear_guide/ClearGuideBox.h"
#include "game/ui/lobby/clear_guide/ClearGuidePopup.h"
#include "game/ui/widgets/buttons/BaseButton.h"

namespace game {

namespace {

constexpr engine::Color CLEAR_GUIDE_PANEL_COLOR{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color CLEAR_GUIDE_BOX_COLOR{0.2f, 0.3f, 0.45f, 1.0f};

void BuildClearGuideBox(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 260.0f});
  auto* box = root.AddComponent<ClearGuideBox>();
  engine::GameObject* buttonObject = UITemplates::Element(root, "GuideButton", {860.0f, 260.0f});
  engine::Image* fill = UITemplates::Fill(*buttonObject, CLEAR_GUIDE_BOX_COLOR, true);
  auto* button = buttonObject->AddComponent<BaseButton>();
  button->SetTargetGraphic(fill);
  box->guideBtn = button;
  // With offsets taken from the button's centre, the icon spans -400 to -200 and the label -170 to
  // 390, inside the button's -430 to 430 and 30 apart.
  engine::GameObject* icon = UITemplates::Element(*buttonObject, "Icon", {200.0f, 200.0f}, {-300.0f, 0.0f});
  box->icon = UITemplates::Fill(*icon, engine::Color::White());
  box->descriptionTxt = UITemplates::Label(*buttonObject, "DescriptionText", {560.0f, 200.0f}, {110.0f, 0.0f}, 34.0f);
  // The label covers part of the button; with its raycasts off, presses there reach the button's
  // own graphic.
  box->descriptionTxt.Get()->SetRaycastTarget(false);
}

void BuildClearGuidePopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  auto* popup = root.AddComponent<ClearGuidePopup>();
  // The background and the list stretch over the popup's area; their bottom insets follow the
  // number of boxes.
  engine::GameObject* area = UITemplates::Element(root, "Area", {940.0f, 1560.0f});
  engine::GameObject* background = engine::CreateUIObject("BgImage", area->transform());
  auto* backgroundRect = background->GetComponent<engine::RectTransform>();
  backgroundRect->Stretch();
  UITemplates::Fill(*background, CLEAR_GUIDE_PANEL_COLOR, true);
  popup->bgImage = backgroundRect;
  engine::GameObject* scroll = engine::CreateUIObject("ScrollView", area->transform());
  auto* scrollRect = scroll->GetComponent<engine::RectTransform>();
  scrollRect->Stretch(20.0f, 20.0f, 140.0f, 20.0f);
  popup->scrollView = scrollRect;
  engine::GameObject* parent = engine::CreateUIObject("BoxParent", scroll->transform());
  parent->GetComponent<engine::RectTransform>()->Stretch();
  auto* column = parent->AddComponent<engine::VerticalLayoutGroup>();
  // Spacing 20 plus the box height 260 makes 280, the cellSizeOfBox that ChangeSize counts with.
  // Changing the height or the spacing means changing that constant too.
  column->spacing = 20.0f;
  column->childAlignment = engine::Alignment::Top;
  // The column only positions the boxes. With control and expansion off, they keep the 860 x 260
  // set by BuildClearGuideBox.
  column->childControlWidth = false;
  column->childControlHeight = false;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  popup->boxParent = parent->transform();
  // If nothing is found here, CreateAndEnqueueBox returns early and the popup shows no boxes.
  popup->boxPrefab = engine::Templates::Find(ClearGuideTemplates::BOX_PATH);
  popup->exitButton = UITemplates::TextButton(*area, "ExitButton", {100.0f, 100.0f}, {400.0f, 720.0f},
                                              CLEAR_GUIDE_BOX_COLOR, "X", 40.0f);
}

}  // namespace

void ClearGuideTemplates::RegisterAll() {
  UITemplates::RegisterOnce(BOX_PATH, BuildClearGuideBox);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ClearGuidePopup>(), BuildClearGuidePopup);
}

}  // namespace game
