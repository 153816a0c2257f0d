#pragma once
// The membership screen: two pages side by side in a horizontal scroll view, VVIP (0) and VIP (1).
// The tab buttons and the next / previous buttons snap the view to a page (0.25 s, out-cubic, on
// unscaled time, as the game is paused); dragging moves it freely, and the tab shown follows the
// position whenever a snap ends or is cut short. Each page is a MembershipItemUI driven by its
// MembershipItemPresenter: the time-limited offer (its discount product, with the regular price
// beside it, while the Ark ad removal is active), the lifetime offer (its discount product for a
// player who once bought the time-limited one), the remaining days, and the daily reward claim
// with its countdown and red dot ("Lobby.Membership.Item<index>"). Per tier the screen shows the
// remaining time, the permanent state and the regular prices. It pauses the game while it is open
// and restores the game's speed when it closes (only when it paused it). Opening it re-reads the
// stored record (unless the manager holds changes no save confirmed yet) and retries pending
// purchases.
//
// Elements: "VvipTabButton", "VipTabButton", "BTN_Next", "BTN_Prev", "CloseButton", "ScrollView",
// and per page "<P>PurchaseButton", "<P>PermanentPurchaseButton", "<P>RemainingDaysText",
// "<P>ClaimButton" (P = "Vip" or "Vvip").

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "game/meta/packages/ui/PackageCountdown.h"
#include "game/ui/core/UIBase.h"

namespace game {

class MembershipManager;
class ItemDisplayComponent;
class RedDotComponent;
struct ActiveMembershipData;
struct MembershipDataSO;
struct MembershipStatusChangedMessage;
struct MembershipRewardClaimedMessage;
struct IAPInitializedMessage;

enum class EMembershipTab { VVIP = 0, VIP = 1 };

// The screen's plain state.
struct MembershipModel {
  EMembershipTab CurrentTab = EMembershipTab::VVIP;
  // Empty when the row is missing; cached at every opening.
  std::string VvipTimeLimitedProductId;
  std::string VvipPermanentProductId;
  std::string VipTimeLimitedProductId;
  std::string VipPermanentProductId;
  bool ShouldRestoreTimeScale = false;
  bool IsSnapping = false;
};

// One page's elements.
class MembershipItemUI : public engine::Component {
 public:
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Text> _purchasePriceText;
  engine::Ref<engine::GameObject> _timeLimitedDiscountBadge;
  engine::Ref<engine::Text> _timeLimitedOriginalPriceText;
  engine::Ref<engine::Button> _permanentPurchaseButton;
  engine::Ref<engine::Text> _permanentPriceText;
  engine::Ref<engine::GameObject> _discountBadge;
  engine::Ref<engine::Text> _discountAmountText;
  engine::Ref<engine::Text> _originalPriceText;
  engine::Ref<engine::GameObject> _lifeTimeGroup;
  // The remaining days of the membership (or its lifetime state), on a panel of its own.
  engine::Ref<engine::GameObject> _remainingDaysPanel;
  engine::Ref<engine::Text> _remainingDaysText;
  engine::Ref<engine::Text> _playSpeedText;
  // The daily rewards: one tile of the template per reward of the time-limited row.
  engine::Ref<engine::RectTransform> _rewardsParent;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardItemTemplate;
  std::vector<engine::Ref<ItemDisplayComponent>> _rewardDisplays;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Text> _claimButtonText;
  engine::Ref<RedDotComponent> _claimRedDot;

  // What the presenter shows; a missing element is passed over. A price or text given as none
  // leaves the label as it is.
  void SetPurchaseButtonState(bool visible, bool interactable, const std::optional<std::string>& priceText);
  void SetPurchaseButtonWithDiscount(bool interactable, const std::string& discountPrice, const std::string& regularPrice);
  void SetPurchaseButtonVisible(bool visible);
  void SetPermanentPurchaseButtonWithDiscount(bool interactable, const std::string& discountPrice,
                                              const std::string& regularPrice);
  void SetPermanentPurchaseButtonNoDiscount(bool interactable, const std::string& price);
  // What the lifetime discount saves, on its badge.
  void SetDiscountAmountText(const std::string& text);
  void SetPermanentPurchaseButtonVisible(bool visible);
  void SetLifeTimeGroupVisible(bool visible);
  void SetClaimRewardButtonState(bool visible, bool interactable, const std::optional<std::string>& text);
  void SetClaimRewardButtonVisible(bool visible);
  void SetCountdownText(const std::string& text);
  void SetRemainingDaysVisible(bool visible);
  void SetRemainingDaysState(bool visible, const std::string& text);
  // Each reward tile's ClaimedOverlay in the claimed state, or not.
  void SetRewardClaimedOverlays(bool isClaimed);
  void SetPlaySpeedText(const std::string& text);

 private:
  // With the time-limited offer hidden (a member's page), the lifetime offer moves up into the
  // middle of the room it leaves between the remaining days and the perks, so no empty band stands
  // between the remaining days and the price; back home when the offer shows.
  void PlaceLifeTimeGroup();
  std::optional<float> _lifeTimeHomeY;
};

// The logic of one page over its tier's time-limited and permanent rows.
class MembershipItemPresenter {
 public:
  MembershipItemPresenter(MembershipItemUI& view, const MembershipDataSO* timeLimited, const MembershipDataSO* permanent);
  ~MembershipItemPresenter();
  MembershipItemPresenter(const MembershipItemPresenter&) = delete;
  MembershipItemPresenter& operator=(const MembershipItemPresenter&) = delete;

  // The three buttons of the page (the screen routes their clicks here).
  void OnPurchaseClicked();
  void OnPermanentPurchaseClicked();
  engine::Task<> OnClaimRewardClickedAsync();
  // Buttons, prices, remaining days, the claimed marks and the play-speed text.
  void UpdateUI();
  // The two offers and the claim button (with its countdown to the next claim time).
  void UpdateButtonStates();
  // The remaining days of the time-limited membership, or the permanent state.
  void UpdateRemainingDaysDisplay();
  // Counts the claim button down to `targetTime` each second of real time; at the target the
  // button states are redrawn. Stops without a synced server clock.
  void StartCountdown(engine::DateTime targetTime);
  void StopCountdown();
  bool IsCountdownActive() const { return _countdown.IsRunning(); }
  // The claim badge under "Lobby.Membership.Item<index>", the node added under "Lobby.Membership"
  // when the tree does not have it yet.
  void RegisterRedDot(RedDotComponent* redDot);
  void Cleanup();
  // The daily reward tiles of the time-limited row's pairs with an amount of 1 or more, in order
  // (those made before are destroyed).
  void BuildRewardDisplays();
  // With an active membership (the permanent one first) the tiles read as claimed exactly when
  // its daily reward cannot be claimed now; without one they never do.
  void UpdateRewardClaimedStates();
  // The price text of a product (loading while the store is not ready, unavailable when unknown).
  static std::string GetPriceText(const std::string& productId);
  // "{0:D2}:{1:D2}:{2:D2}" below a day, "{0}d {1:D2}:{2:D2}:{3:D2}" from a day on.
  static std::string FormatCountdown(int64_t totalSeconds);
  // Whole days left of an expiry, rounded up, at least 0.
  static int32_t RemainingDays(double totalDays);
  // The claim badge's node of a time-limited row index.
  static std::string RedDotNodeId(int32_t timeLimitedIndex);
  // The error toast of a failed purchase: the answer's localised key, or the general error text.
  static void ShowPurchaseFailure(const std::string& messageKey);

 private:
  bool HasArkDiscount() const;
  bool PermanentDiscountApplies() const;
  // Buys the row's product (its discount product when asked); a toast while the store is not ready.
  static void BuyProduct(const MembershipDataSO* row, bool useDiscount);

  engine::Ref<MembershipItemUI> _view;
  const MembershipDataSO* _timeLimited;
  const MembershipDataSO* _permanent;
  engine::Ref<RedDotComponent> _redDot;
  std::string _redDotNodeId;
  pellum::IMessageBrokerService* _broker = nullptr;  // where the day-reset subscription is
  PackageCountdown _countdown;
  // Read by a claim that resumes after this presenter may have gone with its page.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class MembershipUI : public UIBase {
 public:
  static constexpr int32_t VVIP_PAGE = 0;
  static constexpr int32_t VIP_PAGE = 1;

  // The presenter of a page while the screen is open (none for another index).
  const MembershipItemPresenter* Presenter(int32_t page) const {
    return page >= 0 && page < 2 ? _presenters[static_cast<size_t>(page)].get() : nullptr;
  }

  // ---- layout ----
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::RectTransform> _screenSizeRect;
  engine::Ref<engine::RectTransform> _targetRectTransform_0;
  engine::Ref<engine::RectTransform> _targetRectTransform_1;
  engine::Ref<engine::RectTransform> _contentRect;
  std::array<engine::Ref<MembershipItemUI>, 2> _membershipItems;
  engine::Ref<engine::Button> _BTN_Next;
  engine::Ref<engine::Button> _BTN_Prev;
  engine::Ref<engine::Button> _tabButtonVVIP;
  engine::Ref<engine::Image> _IMG_tabVVIP;
  engine::Ref<engine::Image> _IMG_tabVVIPIcon;
  engine::Ref<engine::Text> _TMP_tabVVIP;
  engine::Ref<engine::Button> _tabButtonVIP;
  engine::Ref<engine::Image> _IMG_tabVIP;
  engine::Ref<engine::Image> _IMG_tabVIPIcon;
  engine::Ref<engine::Text> _TMP_tabVIP;
  engine::Ref<engine::Text> _TMP_VVIPRemainTime;
  engine::Ref<engine::Text> _TMP_VIPRemainTime;
  engine::Ref<engine::Text> _TMP_VVIPAlwaysActive;
  engine::Ref<engine::Text> _TMP_VIPAlwaysActive;
  engine::Ref<engine::Text> _TMP_VVIPOriginPrice;
  engine::Ref<engine::GameObject> _goVVIPOriginPriceContainer;
  engine::Ref<engine::Text> _TMP_VIPOriginPrice;
  engine::Ref<engine::GameObject> _goVIPOriginPriceContainer;
  engine::Ref<engine::Text> _TMP_VVIPTimeLimitedOriginPrice;
  engine::Ref<engine::GameObject> _goVVIPTimeLimitedOriginPriceContainer;
  float _snapDuration = 0.25f;

  const MembershipModel& Model() const { return _model; }
  EMembershipTab CurrentTab() const { return _model.CurrentTab; }
  bool ShouldRestoreTimeScale() const { return _model.ShouldRestoreTimeScale; }
  // Tweens the view to a horizontal position (0 VVIP, 1 VIP); ignored while a snap runs.
  void SnapTo(float target);
  void OnNextClicked();
  void OnPrevClicked();
  void OnVvipTabClicked();
  void OnVipTabClicked();
  // Pages of the screen's size side by side, the content twice as wide.
  void SyncToScreenSize();
  void RefreshAll();
  void UpdateRemainTimeDisplay();
  void UpdateOriginPriceVisibility();
  void Close();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleStatusChanged(const MembershipStatusChangedMessage& message);
  void HandleRewardClaimed(const MembershipRewardClaimedMessage& message);
  void HandleStoreReady(const IAPInitializedMessage& message);
  // Both items, the remaining times, the regular prices and the membership red dots, while the
  // screen is shown.
  void RefreshScreen();
  void ReloadStoredRecord();
  void InitializeItems();
  void UpdateTabVisuals();
  // The tab from where the view stands (at or past the middle: VIP).
  void TakeTabFromPosition();
  void KillSnapTween();
  bool HasActiveEntry(const std::string& productId, const engine::DateTime& now,
                      const ActiveMembershipData** entry = nullptr) const;

  MembershipModel _model;
  std::array<std::unique_ptr<MembershipItemPresenter>, 2> _presenters;
  engine::TweenPtr _snapTween;
  engine::Vector2 _lastScreenSize{-1.0f, -1.0f};
  bool _initialized = false;
  double _sinceRedraw = 0.0;
};

}  // namespace game
