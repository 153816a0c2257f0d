#pragma once
// The stamina purchase popup (popup layer, destroyed when hidden, so every opening builds a fresh
// one): an ad panel (a refill after a rewarded ad of "reward_stamina_recharge"), a gem panel (a
// refill bought with gems, 250 ms after the press) and the supply panel (the bundle being made,
// then one slot per claimable bundle, each claimable by itself or all at once). The lobby opens it
// from the stamina button of the player information bar (ShowForPurchase) and when a start finds
// too little stamina (ShowForInsufficientStamina). It reads and changes stamina only through
// StaminaManager and the wallet; every Gem or Stamina change while it is open rebuilds the panels.
// Refusals show toast 11 (none left) or 12 (gems short); grants show the reward popup (the stamina
// is already granted, the popup only shows it). Missing elements are skipped one by one.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/ui/core/UIBase.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class CurrencyManager;
class SimpleTooltip;
class StaminaManager;
class SupplyStaminaBundleComponent;
struct CurrencyChangedEventData;

class StaminaPurchasePopupUI : public UIBase {
 public:
  static constexpr const char* BUNDLE_TEMPLATE_PATH = "UI/SupplyStaminaBundle";
  static constexpr const char* BUNDLE_SLOT_PREFIX = "SupplyBundle_";
  static constexpr int32_t TOAST_NO_PURCHASE_LEFT = 11;
  static constexpr int32_t TOAST_GEMS_SHORT = 12;
  static constexpr int32_t GEM_PURCHASE_DELAY_MS = 250;
  static constexpr float SHOW_DURATION = 0.3f;
  static constexpr const char* GEM_ANALYTICS_EVENT = "purchase_stamina_gem";
  static constexpr engine::Color DIMMED_COLOR{0.7f, 0.7f, 0.7f, 1.0f};

  engine::Ref<engine::Transform> _popupPanel;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::GameObject> _adPanel;
  engine::Ref<engine::Button> _adButton;
  engine::Ref<engine::Text> _adTitleText;
  engine::Ref<engine::Text> _adAmountText;
  engine::Ref<engine::Text> _adRemainText;
  engine::Ref<engine::GameObject> _gemPanel;
  engine::Ref<engine::Button> _gemButton;
  engine::Ref<engine::Text> _gemTitleText;
  engine::Ref<engine::Text> _gemAmountText;
  engine::Ref<engine::Text> _gemCostText;
  engine::Ref<engine::Text> _gemRemainText;
  engine::Ref<engine::GameObject> _supplyPanel;
  engine::Ref<engine::Text> _supplyTitleText;
  engine::Ref<engine::Transform> _supplyBundleContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _supplyBundleTemplate;
  engine::Ref<engine::Button> _claimAllButton;
  engine::Ref<engine::Text> _claimAllText;
  engine::Ref<SimpleTooltip> _tooltip;
  engine::Ref<engine::Button> _tooltipButton;

  void ShowForPurchase();
  void ShowForInsufficientStamina(int32_t requiredStamina);
  void RefreshUI();
  void Close();

  // The "left today" line of an offer: the server's text with the count (in red at none left);
  // a text the count cannot fill shows as it stands.
  static std::string RemainingCountText(int32_t count);

  // What the popup found and shows (tests, drive checks).
  bool IsProcessingAdPurchase() const { return _isProcessingAdPurchase; }
  const std::vector<engine::Ref<SupplyStaminaBundleComponent>>& BundleSlots() const { return _supplyStaminaBundleComponents; }

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindManagers();
  void BindButtons();
  void PlayShowAnimation();
  static void PlayButtonPressAnimation(engine::Button* button);
  void UpdateAdPanel();
  void UpdateGemPanel();
  void UpdateSupplyPanel();
  void ClearBundleSlots();
  SupplyStaminaBundleComponent* MakeBundleSlot(int32_t position);
  // The supplies' grid as high as the rows its slots fill, the panel fitted around it at a height
  // that leaves the lobby's labels whole; the rows stand in the middle of any room left over.
  void FitSupplyRows();
  engine::Task<> SupplyCountdownAsync();
  void RefreshSupplyCountdowns();
  void OnAdButtonClicked();
  void OnGemButtonClicked();
  engine::Task<> GemPurchaseAsync();
  void OnBundleClaimed(int32_t bundleIndex);
  void OnClaimAllClicked();
  void OnTooltipClicked();
  void ShowStaminaRewardPopup(int32_t amount, const std::string& titleKey);
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);

  CurrencyManager* Wallet() const;
  StaminaManager* Stamina() const;

  std::shared_ptr<const StaminaPurchaseDataSO> _adPurchaseData;
  std::shared_ptr<const StaminaPurchaseDataSO> _gemPurchaseData;
  engine::TweenPtr _showSequence;
  bool _isProcessingAdPurchase = false;
  std::vector<engine::Ref<SupplyStaminaBundleComponent>> _supplyStaminaBundleComponents;
  bool _isSupplyStaminaTimerRunning = false;
  bool _started = false;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
};

}  // namespace game
