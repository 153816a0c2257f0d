#pragma once
// The limited package popup (Popup layer): the panel of tabs and the card. Opening it selects the
// first newly unlocked package and marks every newly unlocked one shown. Drive scripts reach
// "LimitedPackagePopup/CloseButton", ".../PurchaseButton" and ".../CountdownText".

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class LimitedPackageUI;

class LimitedPackagePopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<LimitedPackageUI> _limitedPackageUI;

  static bool HasActivePackages();
  static bool HasNewlyUnlockedPackage();

  void Opened(const UIParams& param) override;
  void OnCloseButtonClicked();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool _closeBound = false;
};

}  // namespace game
