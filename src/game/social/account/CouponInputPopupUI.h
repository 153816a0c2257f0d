#pragma once
// The coupon popup (Popup layer): the player types a code, the popup keeps it to ASCII letters
// and digits in upper case (at most 20), redeems it on the game server, adds the granted
// currencies to the wallet, saves the wallet, shows them in the reward popup and closes itself
// 1.5 s after a grant. Every other outcome is a toast and leaves the popup open with the typed
// text. One redemption at a time: while it runs the confirm button is disabled and confirm,
// cancel and background taps are ignored. Each opening empties the field. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/currency/RewardMap.h"
#include "game/server/records/RewardItem.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class ServerManager;
class UIManager;

class CouponInputPopupUI : public UIBase {
 public:
  static constexpr int32_t CouponCodeMaxLength = 20;
  static constexpr int32_t CLOSE_DELAY_MS = 1500;
  static constexpr const char* PLACEHOLDER_TEXT = "쿠폰 번호를 입력하세요";

  // In the order the items first named each currency, as the reward popup lists them.
  using CurrencyAmounts = RewardMap;

  // ---- layout ----
  engine::Ref<engine::GameObject> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::InputField> _couponInputField;
  engine::Ref<engine::Text> _placeholderText;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _cancelButton;
  engine::Ref<engine::Text> _confirmButtonText;
  float _animationDuration = 0.3f;

  // Letters and digits of ASCII only, upper case, cut at CouponCodeMaxLength.
  static std::string SanitizeCouponCode(const std::string& text);
  static bool IsAllowedCouponChar(char c);

  void OnCouponInputChanged(const std::string& text);
  void OnConfirmClicked();
  void OnCancelClicked();
  void OnBackgroundClicked();
  engine::Task<> UseCouponAsync();
  // Adds every item that names a currency to the wallet (without a save of its own) and answers
  // what the wallet obtained, summed per currency; saves the wallet once when asked.
  static CurrencyAmounts ApplyAllCurrencyFromChangedItems(const std::optional<std::vector<RewardItem>>& items,
                                                          bool save);
  void ShowCouponRewards(const CurrencyAmounts& rewards);

  bool IsProcessing() const { return _isProcessing; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void RefreshConfirmButton();
  void PlayShowAnimation();
  void KillShowAnimation();
  void ClosePopup();
  bool IsInputBlank() const;

  bool _isProcessing = false;
  bool _isSanitizingCouponInput = false;
  engine::SequencePtr _showSequence;
  ServerManager* _serverManager = nullptr;
  UIManager* _uiManager = nullptr;
};

}  // namespace game
