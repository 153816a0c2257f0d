#pragma once
// The stamina purchase popup, so far the least the lobby needs (its ad, gem and supply panels come
// with the shop screens): a popup-layer screen, destroyed when hidden, that shows the stamina
// asked for and closes with its close button. The lobby opens it from the stamina button of the
// player information bar (ShowForPurchase) and when a start finds too little stamina
// (ShowForInsufficientStamina with the stamina a game costs).

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class StaminaPurchasePopupUI : public UIBase {
 public:
  static constexpr const char* AMOUNT_TEXT = "AmountText";
  static constexpr const char* CLOSE_BUTTON = "CloseButton";

  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::Button> _closeButton;

  void ShowForPurchase();
  void ShowForInsufficientStamina(int32_t requiredStamina);
  // The stamina asked for by the last opening (0 for a purchase).
  int32_t RequiredStamina() const { return _requiredStamina; }
  void Close();

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  void RefreshUI();

  int32_t _requiredStamina = 0;
  bool _bound = false;
};

}  // namespace game
