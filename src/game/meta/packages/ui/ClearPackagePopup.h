#pragma once
// The clear-package popup (Popup layer). Opened with a non-empty product id as its first
// parameter it shows that package alone (while it is not bought); otherwise only the best package
// buyable now. A completed clear-package purchase closes it. Drive scripts reach
// "ClearPackagePopup/CloseButton" and its cards.

#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ClearPackageUI;

class ClearPackagePopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<ClearPackageUI> _clearPackageUI;

  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override { Opened(param); }
  void Close();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool _closeBound = false;
};

}  // namespace game
