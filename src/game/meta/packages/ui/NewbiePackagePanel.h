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
#include "game/meta/packages/ui/PackageCountdown.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class NewbiePackageItem;
class NewbiePackageManager;

class NewbiePackagePanel : public engine::Component {
 public:
  static constexpr int32_t MaxPackageCount = 5;

  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<NewbiePackageItem> _packageItem;
  engine::Ref<engine::Button> _actionButton;
  engine::Ref<engine::Text> _actionButtonText;
  engine::Ref<engine::Image> _actionButtonImage;
  engine::Color _purchasableColor{0.95f, 0.7f, 0.2f, 1.0f};
  engine::Color _claimableColor{0.2f, 0.8f, 0.3f, 1.0f};
  engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 1.0f};

  void ShowPackage(int32_t index);
  void OnActionButtonClicked();
  const std::vector<std::string>& ProductIds() const { return _productIds; }
  int32_t CurrentPackageIndex() const { return _currentPackageIndex; }
  bool IsCountdownActive() const { return _countdown.IsRunning(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetUp();
  void RefreshProductIds();
  int32_t GetStartingPackageIndex() const;
  void UpdatePackageDisplay();
  void UpdateActionButton();
  void StartCountdown(engine::DateTime target);
  void HidePanel();
  void Unsubscribe();
  const std::string* CurrentProductId() const;

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  engine::Ref<NewbiePackageManager> _packageManager;
  std::vector<std::string> _productIds;
  int32_t _currentPackageIndex = 0;
  PackageCountdown _countdown;
  engine::EventHandle _purchasedHandle = 0;
  engine::EventHandle _claimedHandle = 0;
};

}  // namespace game
