#pragma once
// The built-in layouts of the limited package popup (with its tab), the equipment package popup
// (with its card), the newbie package screen and the newbie package panel (placed inside a host screen), registered with the lobby's templates.

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace game {

class OfferPackageTemplates {
 public:
  static void RegisterAll();
  static const char* NewbiePackagePanelPath();
  // Builds the newbie package panel as a child of a host screen's layout (the shop's Limited page).
  static engine::GameObject* PlaceNewbiePackagePanel(engine::GameObject& host, engine::Vector2 position, float scale);
};

}  // namespace game
