#pragma once
// The membership screen: two pages, VVIP first and VIP second, chosen by the tab buttons or by
// paging (a page change snaps the content to the page). Each page is a MembershipItemUI driven by
// its MembershipItemPresenter: the time-limited offer (its discount product while the Ark ad
// removal is active), the lifetime offer (its discount product for a player who once bought the
// time-limited one), the remaining days, and the daily reward claim with its countdown to the
// next UTC midnight of server time. The screen pauses the game while it is open and restores the
// game's speed when it closes (only when it paused it). Opening it re-reads the stored record
// (unless the manager holds changes no save confirmed yet) and retries pending purchases.
//
// Elements: "VvipTabButton", "VipTabButton", "CloseButton" and per page "<P>PurchaseButton",
// "<P>PermanentPurchaseButton", "<P>RemainingDaysText", "<P>ClaimButton" (P = "Vip" or "Vvip").

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class MembershipManager;
struct MembershipDataSO;
struct MembershipStatusChangedMessage;
struct MembershipRewardClaimedMessage;
struct IAPInitializedMessage;

// The rows of one tier: its time-limited and its permanent membership.
struct MembershipModel {
  const MembershipDataSO* timeLimited = nullptr;
  const MembershipDataSO* permanent = nullptr;
  // Rows of the tier from the manager (time-limited index, permanent index).
  static MembershipModel ForTier(const MembershipManager& manager, int32_t timeLimitedIndex, int32_t permanentIndex);
};

// One page's elements.
class MembershipItemUI : public engine::Component {
 public:
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Text> _purchasePriceText;
  engine::Ref<engine::Button> _permanentPurchaseButton;
  engine::Ref<engine::Text> _permanentPriceText;
  engine::Ref<engine::Text> _remainingDaysText;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Text> _claimButtonText;
};

// The logic of one page.
class MembershipItemPresenter {
 public:
  MembershipItemPresenter(MembershipItemUI& view, MembershipModel model);
  // The three buttons of the page (the screen routes their clicks here).
  void OnPurchaseClicked();
  void OnPermanentPurchaseClicked();
  void OnClaimClicked();
  // Buttons, prices, remaining days and the claim button with its countdown.
  void UpdateUI();
  // The price text of a product (loading while the store is not ready, unavailable when unknown).
  static std::string GetPriceText(const std::string& productId);
  // "{0:D2}:{1:D2}:{2:D2}" below a day, "{0}d {1:D2}:{2:D2}:{3:D2}" from a day on.
  static std::string FormatCountdown(int64_t totalSeconds);
  // Whole days left of an expiry, rounded up, at least 0.
  static int32_t RemainingDays(double totalDays);

 private:
  bool HasArkDiscount() const;
  bool PermanentDiscountApplies() const;
  static void ShowPurchaseFailure(const std::string& messageKey);

  engine::Ref<MembershipItemUI> _view;
  MembershipModel _model;
};

class MembershipUI : public UIBase {
 public:
  static constexpr int32_t VVIP_PAGE = 0;
  static constexpr int32_t VIP_PAGE = 1;

  engine::Ref<engine::Button> _vvipTabButton;
  engine::Ref<engine::Button> _vipTabButton;
  engine::Ref<engine::Button> _closeButton;
  std::array<engine::Ref<MembershipItemUI>, 2> _items;
  std::array<engine::Ref<engine::GameObject>, 2> _pages;

  void SelectPage(int32_t page);
  int32_t CurrentPage() const { return _currentPage; }
  bool ShouldRestoreTimeScale() const { return _shouldRestoreTimeScale; }
  void RefreshAll();
  void Close();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleStatusChanged(const MembershipStatusChangedMessage& message);
  void HandleRewardClaimed(const MembershipRewardClaimedMessage& message);
  void HandleStoreReady(const IAPInitializedMessage& message);
  void ReloadStoredRecord();

  std::array<std::unique_ptr<MembershipItemPresenter>, 2> _presenters;
  int32_t _currentPage = VVIP_PAGE;
  bool _shouldRestoreTimeScale = false;
  bool _subscribed = false;
  bool _buttonsBound = false;
  double _sinceRedraw = 0.0;
};

}  // namespace game
