#pragma once
// The announcement of a running event, shown on arrival in the lobby once per event season. Opened
// with one value, the event's EAcquisitionRouteType; without it the popup hides itself at once.
// The content of the route is built from the first matching config (a route without one shows an
// empty frame with working buttons). Go hides the popup and starts the route's navigation; close
// and the background only hide it. Whichever way it closes, the first showcase provider of the
// route is marked seen for the current season; the others are left alone.

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/meta/currency/EAcquisitionRouteType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class UIManager;

struct ShowcaseConfig {
  EAcquisitionRouteType routeType = EAcquisitionRouteType::Default;
  std::shared_ptr<const engine::GameObjectTemplate> contentPrefab;
};

class EventShowcasePopup : public UIBase {
 public:
  std::vector<ShowcaseConfig> _showcaseConfigs;
  engine::Ref<engine::Transform> _contentRoot;
  engine::Ref<engine::Button> _goButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnGoButtonClicked();
  void OnCloseButtonClicked();

  EAcquisitionRouteType CurrentRouteType() const { return _currentRouteType; }

 protected:
  void OnCreate() override;

 private:
  void SetupContent(EAcquisitionRouteType route);
  void ClearContent();
  void MarkShowcaseSeen();
  void WireButtons(bool wire);
  void HideSelf();

  EAcquisitionRouteType _currentRouteType = EAcquisitionRouteType::Default;
  UIManager* _uiManager = nullptr;
};

}  // namespace game
