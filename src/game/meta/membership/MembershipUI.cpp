#include "game/meta/membership/MembershipUI.h"

#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/server/ServerTimeManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

bool StoreReady() {
  const IAPManager* iap = FindManagerQuietly<IAPManager>();
  return iap != nullptr && iap->IsInitialized();
}

void SetShown(engine::Component* element, bool shown) {
  if (element != nullptr) element->gameObject()->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* label = text.Get()) label->SetText(value);
}

}  // namespace

// ---- model ----

MembershipModel MembershipModel::ForTier(const MembershipManager& manager, int32_t timeLimitedIndex,
                                         int32_t permanentIndex) {
  return {manager.GetMembershipDataByIndex(timeLimitedIndex), manager.GetMembershipDataByIndex(permanentIndex)};
}

// ---- presenter ----

MembershipItemPresenter::MembershipItemPresenter(MembershipItemUI& view, MembershipModel model)
    : _view(&view), _model(model) {}

std::string MembershipItemPresenter::GetPriceText(const std::string& productId) {
  if (productId.empty()) return IAPManager::PRICE_UNKNOWN;
  if (!StoreReady()) return LocalizationManager::GetLocalizedText("membership_price_loading");
  const std::string price = FindManagerQuietly<IAPManager>()->GetProductPrice(productId);
  return price == IAPManager::PRICE_UNKNOWN ? LocalizationManager::GetLocalizedText("membership_price_unavailable") : price;
}

std::string MembershipItemPresenter::FormatCountdown(int64_t totalSeconds) {
  if (totalSeconds < 0) totalSeconds = 0;
  const int64_t days = totalSeconds / 86400;
  const int64_t hours = (totalSeconds / 3600) % 24;
  const int64_t minutes = (totalSeconds / 60) % 60;
  const int64_t seconds = totalSeconds % 60;
  if (days < 1) return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
  return engine::Format("{0}d {1:D2}:{2:D2}:{3:D2}", days, hours, minutes, seconds);
}

int32_t MembershipItemPresenter::RemainingDays(double totalDays) {
  return std::max(0, static_cast<int32_t>(std::ceil(static_cast<float>(totalDays))));
}

bool MembershipItemPresenter::HasArkDiscount() const {
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  return manager != nullptr && manager->IsArkAdRemovalActive() && _model.timeLimited != nullptr &&
         !_model.timeLimited->discountProductId.empty();
}

bool MembershipItemPresenter::PermanentDiscountApplies() const {
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  return manager != nullptr && _model.timeLimited != nullptr && _model.permanent != nullptr &&
         manager->HasEverPurchasedTimeLimited(_model.timeLimited->productId) &&
         !_model.permanent->discountProductId.empty();
}

void MembershipItemPresenter::UpdateUI() {
  MembershipItemUI* view = _view.Get();
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  if (view == nullptr || manager == nullptr || _model.timeLimited == nullptr) return;
  const bool timeLimitedActive = manager->IsMembershipActive(_model.timeLimited->productId);
  const bool permanentActive = _model.permanent != nullptr && manager->IsMembershipActive(_model.permanent->productId);
  const bool ready = StoreReady();

  // Offers.
  const bool offerTimeLimited = !timeLimitedActive && !permanentActive;
  SetShown(view->_purchaseButton.Get(), offerTimeLimited);
  if (engine::Button* button = view->_purchaseButton.Get()) button->SetInteractable(ready);
  if (offerTimeLimited) {
    const std::string& product = HasArkDiscount() ? _model.timeLimited->discountProductId : _model.timeLimited->productId;
    SetLabel(view->_purchasePriceText, GetPriceText(product));
  }
  const bool offerPermanent = _model.permanent != nullptr && !permanentActive;
  SetShown(view->_permanentPurchaseButton.Get(), offerPermanent);
  if (engine::Button* button = view->_permanentPurchaseButton.Get()) button->SetInteractable(ready);
  if (offerPermanent) {
    SetLabel(view->_permanentPriceText, GetPriceText(PermanentDiscountApplies() ? _model.permanent->discountProductId
                                                                               : _model.permanent->productId));
  }

  // Remaining days.
  engine::Text* days = view->_remainingDaysText.Get();
  if (days != nullptr) {
    days->gameObject()->SetActive(timeLimitedActive || permanentActive);
    if (permanentActive) {
      days->SetText(LocalizationManager::GetLocalizedText("VIP_Permanent"));
    } else if (timeLimitedActive) {
      const ActiveMembershipData* entry = manager->FindMembership(_model.timeLimited->productId);
      const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
      if (entry != nullptr && clock != nullptr && clock->IsServerTimeSynced()) {
        const double left = (entry->ExpirationTime - clock->NowUnscaled()).TotalDays();
        days->SetText(LocalizationManager::GetLocalizedTextFormat("membership_remaining_days", RemainingDays(left)));
      }
    }
  }

  // Daily claim.
  engine::Button* claim = view->_claimButton.Get();
  if (claim == nullptr) return;
  const std::string claimProduct = permanentActive    ? _model.permanent->productId
                                   : timeLimitedActive ? _model.timeLimited->productId
                                                       : std::string();
  claim->gameObject()->SetActive(!claimProduct.empty());
  if (claimProduct.empty()) return;
  if (manager->CanClaimDailyReward(claimProduct)) {
    claim->SetInteractable(true);
    SetLabel(view->_claimButtonText, LocalizationManager::GetLocalizedText("membership_claim_reward"));
    return;
  }
  claim->SetInteractable(false);
  const std::optional<engine::DateTime> next = manager->GetNextClaimTime(claimProduct);
  const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
  if (next && clock != nullptr && clock->IsServerTimeSynced()) {
    const int64_t seconds = static_cast<int64_t>((*next - clock->NowUnscaled()).TotalSeconds());
    SetLabel(view->_claimButtonText, FormatCountdown(seconds));
  }
}

void MembershipItemPresenter::ShowPurchaseFailure(const std::string& messageKey) {
  std::string text = messageKey.empty() ? std::string() : LocalizationManager::GetLocalizedText(messageKey);
  if (text.empty() || text == messageKey) text = LocalizationManager::GetLocalizedText("iap_error_default");
  ToastManager::ShowToast(text, 2.0f, ToastType::Error);
}

void MembershipItemPresenter::OnPurchaseClicked() {
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (_model.timeLimited == nullptr || iap == nullptr) return;
  if (!iap->IsInitialized()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("membership_iap_not_initialized"));
    return;
  }
  const std::string product = HasArkDiscount() ? _model.timeLimited->discountProductId : _model.timeLimited->productId;
  iap->PurchaseProduct(product, [](bool success, const std::string& messageKey) {
    if (!success) ShowPurchaseFailure(messageKey);
  });
}

void MembershipItemPresenter::OnPermanentPurchaseClicked() {
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (_model.permanent == nullptr || iap == nullptr) return;
  if (!iap->IsInitialized()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("membership_iap_not_initialized"));
    return;
  }
  const std::string product = PermanentDiscountApplies() ? _model.permanent->discountProductId : _model.permanent->productId;
  iap->PurchaseProduct(product, [](bool success, const std::string& messageKey) {
    if (!success) ShowPurchaseFailure(messageKey);
  });
}

void MembershipItemPresenter::OnClaimClicked() {
  MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  if (manager == nullptr || _model.timeLimited == nullptr) return;
  const bool permanentActive = _model.permanent != nullptr && manager->IsMembershipActive(_model.permanent->productId);
  const std::string product = permanentActive ? _model.permanent->productId : _model.timeLimited->productId;
  if (!manager->CanClaimDailyReward(product)) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("membership_already_claimed"));
    return;
  }
  manager->ClaimDailyMembershipRewardAsync(product).Forget();
}

// ---- screen ----

void MembershipUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void MembershipUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (!_buttonsBound) {
    _buttonsBound = true;
    if (engine::Button* tab = _vvipTabButton.Get()) tab->onClick.Add(this, [this] { SelectPage(VVIP_PAGE); });
    if (engine::Button* tab = _vipTabButton.Get()) tab->onClick.Add(this, [this] { SelectPage(VIP_PAGE); });
    if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, [this] { Close(); });
    for (size_t i = 0; i < _items.size(); ++i) {
      MembershipItemUI* item = _items[i].Get();
      if (item == nullptr) continue;
      if (engine::Button* button = item->_purchaseButton.Get())
        button->onClick.Add(this, [this, i] { if (_presenters[i]) _presenters[i]->OnPurchaseClicked(); });
      if (engine::Button* button = item->_permanentPurchaseButton.Get())
        button->onClick.Add(this, [this, i] { if (_presenters[i]) _presenters[i]->OnPermanentPurchaseClicked(); });
      if (engine::Button* button = item->_claimButton.Get())
        button->onClick.Add(this, [this, i] { if (_presenters[i]) _presenters[i]->OnClaimClicked(); });
    }
  }
  if (!_subscribed) {
    _subscribed = true;
    MessageBroker().Subscribe<MembershipStatusChangedMessage>(this, &MembershipUI::HandleStatusChanged);
    MessageBroker().Subscribe<MembershipRewardClaimedMessage>(this, &MembershipUI::HandleRewardClaimed);
    MessageBroker().Subscribe<IAPInitializedMessage>(this, &MembershipUI::HandleStoreReady);
  }
  if (engine::Time::timeScale() > 0.0f) {
    _shouldRestoreTimeScale = true;
    engine::Time::SetTimeScale(0.0f);
  }
  if (const MembershipManager* manager = FindManagerQuietly<MembershipManager>()) {
    const MembershipModel tiers[] = {
        MembershipModel::ForTier(*manager, MembershipManager::VVIP_TIME_LIMITED_INDEX, MembershipManager::VVIP_PERMANENT_INDEX),
        MembershipModel::ForTier(*manager, MembershipManager::VIP_TIME_LIMITED_INDEX, MembershipManager::VIP_PERMANENT_INDEX)};
    for (size_t i = 0; i < _items.size(); ++i) {
      MembershipItemUI* item = _items[i].Get();
      if (item == nullptr) continue;
      _presenters[i] = std::make_unique<MembershipItemPresenter>(*item, tiers[i]);
    }
  }
  SelectPage(VVIP_PAGE);
  ReloadStoredRecord();
  if (IAPManager* iap = FindManagerQuietly<IAPManager>()) iap->ProcessPendingPurchases();
}

void MembershipUI::ReloadStoredRecord() {
  engine::Ref<MembershipUI> self(this);
  auto reload = [](engine::Ref<MembershipUI> screen) -> engine::Task<> {
    SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
    if (store == nullptr) co_return;
    std::shared_ptr<MembershipSaveDataType> record =
        co_await store->LoadDataAsync<MembershipSaveDataType>(ESaveDataType::Membership);
    MembershipManager* manager = FindManagerQuietly<MembershipManager>();
    // A change the manager has not saved yet is newer than the stored record.
    if (manager != nullptr && record && !manager->HasUnsavedChanges()) manager->LoadFromSaveData(record.get());
    if (MembershipUI* alive = screen.Get()) alive->RefreshAll();
  };
  reload(self).Forget();
}

void MembershipUI::SelectPage(int32_t page) {
  _currentPage = page == VIP_PAGE ? VIP_PAGE : VVIP_PAGE;
  for (size_t i = 0; i < _pages.size(); ++i) {
    if (engine::GameObject* object = _pages[i].Get()) object->SetActive(static_cast<int32_t>(i) == _currentPage);
  }
  RefreshAll();
}

void MembershipUI::RefreshAll() {
  for (auto& presenter : _presenters)
    if (presenter) presenter->UpdateUI();
}

void MembershipUI::Update() {
  _sinceRedraw += engine::Time::unscaledDeltaTime();
  if (_sinceRedraw < 1.0) return;
  _sinceRedraw = 0.0;
  RefreshAll();
}

void MembershipUI::Close() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<MembershipUI>();
}

void MembershipUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  if (_shouldRestoreTimeScale) {
    GameSpeedConstants::RestoreTimeScale();
    _shouldRestoreTimeScale = false;
  }
}

void MembershipUI::OnDestroy() {
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
    _subscribed = false;
  }
  UIBase::OnDestroy();
}

void MembershipUI::HandleStatusChanged(const MembershipStatusChangedMessage&) { RefreshAll(); }
void MembershipUI::HandleRewardClaimed(const MembershipRewardClaimedMessage&) { RefreshAll(); }
void MembershipUI::HandleStoreReady(const IAPInitializedMessage&) { RefreshAll(); }

}  // namespace game
