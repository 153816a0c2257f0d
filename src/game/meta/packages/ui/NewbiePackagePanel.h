#pragma once
// The newbie package view placed inside another screen: one package at a time, no tabs. Each time
// it is shown it offers the packages of the newbie screen (at most five) and shows the first one
// that is not bought or not completed, else the last; its root element is hidden once every package
// is completed or nothing is offered. The action button buys the package, claims its due days, or
// counts down to the next day. Drive scripts reach ".../NewbiePackagePanel/ClaimButton".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/meta/packages/ui/NewbiePackageShared.h"
#include "game/meta/packages/ui/PackageCountdown.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class NewbiePackageItem;
class NewbiePackageManager;

class NewbiePackagePanel : public engine::Component, public NewbiePackageParts {
 public:
  engine::Ref<engine::GameObject> _panel;

  void ShowPackage(int32_t index);
  void OnActionButtonClicked();
  int32_t CurrentPackageIndex() const { return _currentIndex; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetUp();
  void RefreshProductIds();
  int32_t GetStartingPackageIndex() const;
  void UpdateActionButton();
  void HidePanel();

  pellum::IMessageBrokerService* _messageBroker = nullptr;
};

}  // namespace game
