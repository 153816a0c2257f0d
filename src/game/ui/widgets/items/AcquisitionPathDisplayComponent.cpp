/*
 * Turns a stored text key and route into a row's look, and later into the action of its tap.
 * SetupPath stores both values and Redraw derives the label, background and button from them.
 * OnPathButtonClicked reads the same stored route, so what a tap does follows the last SetupPath.
 * Awake ties the button to that handler.
 */
#include "game/ui/widgets/items/AcquisitionPathDisplayComponent.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/AcquisitionRouteManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

void AcquisitionPathDisplayComponent::Awake() {
  if (engine::Button* button = _pathButton.Get()) {
    // Removing first keeps a single subscription if Awake runs again, so one tap runs the route
    // once.
    button->onClick.Remove(this, &AcquisitionPathDisplayComponent::OnPathButtonClicked);
    button->onClick.Add(this, &AcquisitionPathDisplayComponent::OnPathButtonClicked);
  }
}

void AcquisitionPathDisplayComponent::OnDestroy() {
  if (engine::Button* button = _pathButton.Get()) button->onClick.Clear();
}

void AcquisitionPathDisplayComponent::SetupPath(const std::string& pathDescription, EAcquisitionRouteType routeType) {
  _pathDescription = pathDescription;
  _routeType = routeType;
  Redraw();
}

void AcquisitionPathDisplayComponent::Redraw() {
  engine::Text* text = _pathText.Get();
  // Without a label the redraw stops here, leaving the background and button as they were.
  if (!text) return;
  text->SetText(ItemDetailPopupUI::LookupTableText(_pathDescription));
  const bool hasRoute = _routeType != EAcquisitionRouteType::Default;
  if (engine::Image* background = _backgroundImage.Get()) background->SetSprite(hasRoute ? _pathBackground : _noramlBackground);
  if (engine::Button* button = _pathButton.Get()) button->gameObject()->SetActive(hasRoute);
}

void AcquisitionPathDisplayComponent::OnPathButtonClicked() {
  // Without the route manager a tap does nothing (the detail popup stays open).
  auto* routes = FindManagerQuietly<AcquisitionRouteManager>();
  if (routes == nullptr) return;
  routes->ExecuteAcquisitionRoute(_routeType);
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide<ItemDetailPopupUI>();
}

}  // namespace game
