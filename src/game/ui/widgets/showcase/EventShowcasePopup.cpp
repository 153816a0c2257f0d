/*
 * Announces one event by showing the content configured for its route, and offers to go there.
 * Opened wires the buttons and fills the content root; the buttons hide the popup through the UI
 * manager. Closed does the rest: it marks the event as seen with its provider, removes the content
 * and unhooks the buttons.
 */
#include "game/ui/widgets/showcase/EventShowcasePopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/Managers.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/kit/IEventShowcaseProvider.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/AcquisitionRouteManager.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

void EventShowcasePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void EventShowcasePopup::WireButtons(bool wire) {
  // Listeners are removed in both cases, so opening twice does not make a tap count twice.
  for (const auto& ref : {_goButton, _closeButton, _backgroundButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
  if (!wire) return;
  if (engine::Button* go = _goButton.Get()) go->onClick.Add(this, [this] { OnGoButtonClicked(); });
  for (const auto& ref : {_closeButton, _backgroundButton})
    if (engine::Button* button = ref.Get()) button->onClick.Add(this, [this] { OnCloseButtonClicked(); });
}

void EventShowcasePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _uiManager = FindManagerQuietly<UIManager>();
  WireButtons(true);
  const auto* route = UIParamAt<EAcquisitionRouteType>(param, 0);
  if (route == nullptr) {
    // Nothing to announce: no route, and nothing is marked seen when it closes.
    _currentRouteType = EAcquisitionRouteType::Default;
    HideSelf();
    return;
  }
  _currentRouteType = *route;
  SetupContent(_currentRouteType);
}

void EventShowcasePopup::ClearContent() {
  engine::Transform* root = _contentRoot.Get();
  if (root == nullptr) return;
  // Going from the last child down keeps the remaining indices valid even if a child leaves the
  // list at once.
  for (int32_t i = root->childCount() - 1; i >= 0; --i) engine::Object::Destroy(root->GetChild(i)->gameObject());
}

void EventShowcasePopup::SetupContent(EAcquisitionRouteType route) {
  ClearContent();
  engine::Transform* root = _contentRoot.Get();
  if (root == nullptr) return;
  for (const ShowcaseConfig& config : _showcaseConfigs) {
    // The first entry for the route decides: if it has no prefab, the popup stays empty and later
    // entries are not tried.
    if (config.routeType != route) continue;
    if (config.contentPrefab) engine::Object::Instantiate(*config.contentPrefab, root);
    return;
  }
}

void EventShowcasePopup::HideSelf() {
  UIManager* ui = _uiManager != nullptr ? _uiManager : FindManagerQuietly<UIManager>();
  if (ui != nullptr) ui->Hide(this);
}

void EventShowcasePopup::OnGoButtonClicked() {
  // Copied before hiding, so what happens to the popup while it closes cannot change the
  // destination. The route runs after the hide.
  const EAcquisitionRouteType route = _currentRouteType;
  HideSelf();
  if (AcquisitionRouteManager* routes = FindManagerQuietly<AcquisitionRouteManager>())
    routes->ExecuteAcquisitionRoute(route);
}

void EventShowcasePopup::OnCloseButtonClicked() { HideSelf(); }

void EventShowcasePopup::MarkShowcaseSeen() {
  // Default means that no event was announced.
  if (_currentRouteType == EAcquisitionRouteType::Default) return;
  Managers* root = Managers::Instance();
  if (root == nullptr) return;
  for (IEventShowcaseProvider* provider : root->GetManagers<IEventShowcaseProvider>()) {
    // One provider is marked at most, the first whose route matches.
    if (provider->ShowcaseRouteType() != _currentRouteType) continue;
    provider->MarkShowcaseSeen();
    return;
  }
}

void EventShowcasePopup::Closed(const UIParams& param) {
  MarkShowcaseSeen();
  ClearContent();
  WireButtons(false);
  UIBase::Closed(param);
}

}  // namespace game
