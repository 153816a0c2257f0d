#pragma once
// One row of an item's obtain-places list: the place's localised text and, for a place with a
// route, a button that takes the player there (and closes the item detail popup).

#include <string>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/meta/currency/EAcquisitionRouteType.h"
#include "game/ui/core/UISprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class AcquisitionPathDisplayComponent : public engine::Component {
 public:
  engine::Ref<engine::Text> _pathText;
  engine::Ref<engine::Button> _pathButton;
  UISprite _noramlBackground;
  UISprite _pathBackground;
  engine::Ref<engine::Image> _backgroundImage;

  // Stores the place's text key and its route (Default, -1, for none) and redraws.
  void SetupPath(const std::string& pathDescription, EAcquisitionRouteType routeType);
  const std::string& PathDescription() const { return _pathDescription; }
  EAcquisitionRouteType RouteType() const { return _routeType; }

  void OnPathButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Redraw();

  std::string _pathDescription;
  EAcquisitionRouteType _routeType = EAcquisitionRouteType::Default;
};

}  // namespace game
