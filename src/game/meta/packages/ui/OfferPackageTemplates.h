#pragma once
// The built-in layouts of the limited package popup (with its tab), the equipment package popup
// (with its card) and the newbie package screen, registered with the lobby's templates.

namespace game {

class OfferPackageTemplates {
 public:
  static void RegisterAll();
};

}  // namespace game
