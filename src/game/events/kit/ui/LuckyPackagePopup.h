#pragma once
// The ticket shop of a lucky event (the base of LuckyRollPackagePopup, LuckyRoll2PackagePopup,
// LuckyMinionPackagePopup and LuckyCapsulePackagePopup): one slot per package of the event's
// shop service, packages that are not sold out first, each group by id. A slot shows one action
// button, the one of its purchase type (currency price, free, ad, store product), is veiled while
// its purchase runs and once sold out, and moves to the end when it sells out. A slot is named
// "<SlotClass>_<id>" and its buttons "PurchaseButton", "FreeButton", "AdButton" and
// "IapButton". An ad that completes after the popup was closed still grants its package in the
// lucky minion's shop, and nothing in the lucky roll's and capsule's. The free badge sits under
// the event's own shop node ("Lobby.Event.<Event>.Shop.Free_<id>"). A key without text shows its
// built-in Korean text, or the key itself where a kind has none.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/events/kit/EPurchaseType.h"
#include "game/events/kit/EEventType.h"
#include "game/events/kit/IEventPackageShop.h"
#include "game/events/kit/LuckyEventServices.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/ui/core/UIBase.h"

namespace game {

class LuckyEventManager;
class LuckyPackagePopup;
class RedDotComponent;
class TopCurrencyBoxComponent;
class ItemDisplayComponent;

class LuckyPackageSlot : public engine::Component {
 public:
  static constexpr int32_t UnknownRemaining = 2147483647;

  engine::Ref<engine::Image> _bgImg;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _limitText;
  engine::Ref<ItemDisplayComponent> _rewardDisplay;
  engine::Ref<engine::GameObject> _processingOverlay;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Image> _costIcon;
  engine::Ref<engine::Text> _purchaseButtonText;
  engine::Ref<engine::Button> _freeButton;
  engine::Ref<engine::Text> _freeButtonText;
  engine::Ref<RedDotComponent> _freeButtonRedDot;
  engine::Ref<engine::Button> _adButton;
  engine::Ref<engine::GameObject> _adOverlay;
  engine::Ref<engine::Button> _iapButton;
  engine::Ref<engine::Text> _iapButtonText;

  void Setup(LuckyShopService::Row row, LuckyPackagePopup* owner, bool isSoldOut, int32_t remainingCount);
  void SetSoldOut(bool isSoldOut, int32_t remainingCount);
  void SetProcessing(bool isProcessing);
  void RefreshPriceLabel();
  int32_t PackageId() const { return _packageData ? _packageData->id : -1; }
  bool IsSoldOut() const { return _isSoldOut; }
  bool IsProcessing() const { return _isProcessing; }
  const LuckyShopService::Row& PackageData() const { return _packageData; }
  engine::Button* ShownButton() const;

 protected:
  // After set-up: a kind may mark some of its packages (the capsule's best package).
  virtual void ApplySlotHighlight() {}

 private:
  void OnButtonClicked(EPurchaseType type);
  // The owner's text for the key (the lucky roll's fallbacks without an owner).
  std::string Text(const char* key, const char* fallback) const;
  void RefreshLimit();
  void RefreshButtonLabels();
  void RefreshButtons();
  void RefreshBadge();
  std::string FreeNode() const;

  LuckyShopService::Row _packageData;
  engine::Ref<LuckyPackagePopup> _owner;
  bool _isSoldOut = false;
  bool _isProcessing = false;
  int32_t _lastKnownRemaining = UnknownRemaining;
};

class LuckyPackagePopup : public UIBase {
 public:
  engine::Ref<engine::Transform> _slotRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;
  engine::Ref<engine::GameObject> _emptyStateObject;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  std::vector<engine::Ref<LuckyPackageSlot>> _slotInstances;

  virtual EEventType Kind() const = 0;
  virtual const char* SlotClassName() const = 0;
  // Title key of the popup and its slots.
  virtual const char* TitleKey() const;
  // What the popup's title and a slot's title read while the title key is untranslated; none:
  // the localised text as it comes.
  virtual const char* TitleFallback() const { return "티켓 상점"; }
  virtual const char* SlotTitleFallback() const { return "티켓 패키지"; }
  // A slot's title: the title text (its fallback when untranslated) and the package's last digit.
  virtual std::string SlotTitle(int32_t packageId) const;
  // Whether an untranslated key shows the built-in Korean text; otherwise the key itself.
  virtual bool FallsBackToBuiltInTexts() const { return true; }
  std::string TextOr(const char* key, const char* fallback) const;
  std::string TitleTextOr(const char* key, const char* fallback) const;
  void ShowSoldOutToast() const;

  // The event's manager, the one each lucky kind found when its popup was created; none for a
  // kind whose shop is reached another way.
  virtual LuckyEventManager* Manager() const { return nullptr; }
  // The event's package service, reached through its manager; none while the manager or its
  // service is missing.
  virtual IEventPackageShop* Shop() const;
  // A purchase goes ahead only while the event's manager exists.
  virtual bool HasEventManager() const { return Manager() != nullptr; }
  // Whether a list built while the event's manager is missing shows the empty-state element, or
  // is left without rows and without that element.
  virtual bool ShowsEmptyStateWithoutManager() const { return true; }
  virtual ECurrencyType Ticket() const;
  virtual std::string ShopNode() const;
  // Finds the event's package service later, through the manager the purchase began with, once
  // the popup may be gone (where an ad that completes after the popup closed still grants its
  // package; the managers live for the whole game).
  virtual std::function<IEventPackageShop*()> ShopFinder() const;
  // The rewarded ad's placement name for a package: "lr_", "lm_" or "lc_package_shop_<id>" by the
  // lucky event.
  virtual std::string AdPlacement(int32_t packageId) const;
  // Whether a change of the currency redraws the top currency bar.
  virtual bool RefreshesTopBarOn(ECurrencyType currency) const;
 protected:
  // The minion's and the capsule's rule: their own ticket and gems.
  bool RefreshesTicketAndGemsOnly(ECurrencyType currency) const;

 public:
  // Whether the store's answer looks the package's row up again (the rows may have been rebuilt
  // meanwhile), or works on the row the purchase began on, leaving rebuilt rows alone; the same
  // for a rewarded ad's answer.
  virtual bool StoreAnswerFindsRowAgain() const { return true; }
  virtual bool AdAnswerFindsSlotAgain() const { return true; }
  // Whether the store becoming ready redraws the rows' button labels (their store prices) as well
  // as their limit lines; without, a label drawn before keeps its text until the row is drawn again.
  virtual bool StoreReadyRedrawsButtonLabels() const { return true; }
  // Whether a rewarded ad that completes after the popup is gone still grants its package.
  virtual bool GrantsAdAfterPopupIsGone() const { return true; }

  void HandlePurchaseRequest(const LuckyShopService::Row& row);
  bool IsPackageSoldOut(const LuckyShopService::Row& row) const;
  int32_t GetRemainingCount(const LuckyShopService::Row& row) const;
  LuckyPackageSlot* FindSlot(int32_t packageId) const;
  void RefreshSlotsPrice();
  void OnClickClose();
  void BuildSlots();

  // While shown: a change of the lucky currencies or gems redraws the top currency bar, and the
  // store becoming ready prices the store-product slots.
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);
  void HandleStoreReady(const IAPInitializedMessage&) { RefreshSlotsPrice(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void Subscribe();
  void Unsubscribe();
  bool _subscribed = false;
  void SuccessRefresh(int32_t packageId) { SuccessRefresh(FindSlot(packageId)); }
  void SuccessRefresh(LuckyPackageSlot* slot);
  void FailureRefresh(int32_t packageId, const char* toastKey) { FailureRefresh(FindSlot(packageId), toastKey); }
  void FailureRefresh(LuckyPackageSlot* slot, const char* toastKey);
  void MoveToEnd(LuckyPackageSlot* slot);
  static engine::Task<> WatchAdAsync(engine::Ref<LuckyPackagePopup> popup, engine::Ref<LuckyPackageSlot> begunOn,
                                     std::function<IEventPackageShop*()> shopOf, std::string placement, int32_t packageId,
                                     bool grantsWhenGone);
  static engine::Task<> BuyWithCurrencyAsync(engine::Ref<LuckyPackagePopup> popup, int32_t packageId);
};

}  // namespace game
