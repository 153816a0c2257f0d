#pragma once
// The built-in layouts of the limited package popup (with its tab), the equipment package popup
// (with its card), the newbie package screen and the newbie package panel (placed inside a host screen), registered with the lobby's templates.

namespace game {

class OfferPackageTemplates {
 public:
  static void RegisterAll();
  static const char* NewbiePackagePanelPath();
};

}  // namespace game
