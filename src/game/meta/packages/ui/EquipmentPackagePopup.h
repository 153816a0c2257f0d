#pragma once
// The equipment package popup (Popup layer): the card of the package on offer now and the time
// left in the sale window ("TimerText", hours:minutes:seconds, every second of unscaled time). It
// rebuilds the card on the manager's OnPackageChanged and closes when no package is left.
// Drive scripts reach "EquipmentPackagePopup/CloseButton", ".../PurchaseButton", ".../TimerText".

#include <memory>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/meta/packages/ui/PackageCountdown.h"
#include "game/ui/core/UIBase.h"

namespace game {

class EquipmentPackageItem;
class EquipmentPackageManager;

class EquipmentPackagePopup : public UIBase {
 public:
  engine::Ref<engine::Transform> _itemContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _itemTemplate;
  engine::Ref<engine::Text> _timerText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::GameObject> _emptyRoot;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void ClosePopup();
  EquipmentPackageItem* CurrentItem() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void BuildItem();
  void RefreshTimerText();
  void Unsubscribe();

  engine::Ref<EquipmentPackageManager> _packageManager;
  engine::Ref<EquipmentPackageItem> _currentItem;
  PackageCountdown _timer;
  engine::EventHandle _changedHandle = 0;
};

}  // namespace game
