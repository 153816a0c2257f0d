#pragma once
// The Ark module package view on the Ark shop panel: three selection slots, the select button
// (while fewer or more than three modules are chosen), the buy button with the store price, the
// purchased overlay, an information tooltip and the countdown of the offer's visible time. It owns
// no state of the offer: visibility, the pending choice, the bought modules, the time left and the
// purchase belong to the Ark manager's module package service, and the store grant to the
// purchase service. Without the service the view stays inert. While shown it redraws the countdown
// once per second of unscaled time and, the first time the offer's time is up, publishes
// ArkModulePackageVisibilityChangedMessage so the shop panel can hide it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/TimeSpan.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
}  // namespace engine

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class ArkManager;
class ArkModuleIconSlot;
class ArkModulePackageService;
class InputDismissTooltip;
struct ArkModuleDataSO;

class ArkModulePackage : public engine::Component {
 public:
  static constexpr const char* _infoLocKey = "shop_ark_module_package_info";
  static constexpr const char* _alreadyBoughtLocKey = "shop_ark_module_package_already_bought";
  static constexpr float UpdateInterval = 1.0f;
  static constexpr const char* EMPTY_SLOT_SPRITE = "Sprites/UI/Ark/ModulePackage_EmptySlot";

  engine::Ref<engine::GameObject> _timerRoot;
  engine::Ref<engine::Text> _timerText;
  std::vector<engine::Ref<ArkModuleIconSlot>> _selectionSlots;
  std::shared_ptr<const engine::Sprite> _emptySlotSprite;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::Text> _buyButtonText;
  engine::Ref<engine::GameObject> _purchasedOverlay;
  engine::Ref<engine::Button> _selectButton;
  engine::Ref<engine::Button> _infoButton;
  engine::Ref<InputDismissTooltip> _infoTooltip;

  void RefreshAll();
  void OnClickBuy();
  void OnClickOpenSelectionPopup();
  void OnClickInfo();
  void OnClickPickedModule(const std::shared_ptr<const ArkModuleDataSO>& moduleData);
  void OnSelectionConfirmed(const std::vector<int32_t>& moduleIds);

  // "49:05:07" (whole hours of the span, not limited to 24); "00:00:00" at or below zero.
  static std::string FormatRemainingTime(engine::TimeSpan remaining);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void RefreshSelectionSlots(bool bought);
  void RefreshBuyButton(bool bought);
  void UpdateTimerDisplay();
  void BindButtons(bool bind);
  void OpenSelectionPopup();

  ArkManager* _arkManager = nullptr;
  ArkModulePackageService* _packageService = nullptr;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  float _updateTimer = 0.0f;
  bool _expiredNotified = false;
};

}  // namespace game
