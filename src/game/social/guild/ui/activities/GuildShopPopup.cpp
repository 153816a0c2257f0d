/*
 * Runs the guild shop window from opening to purchase. Opening or showing it again calls
 * RefreshAsync, which loads the catalogue if the cache is stale and then has Render rebuild every
 * slot from the module's cached data. A tapped slot comes back through OnBuyClicked, is checked
 * locally, and is then bought through the guild manager. Loads and purchases can outlive the
 * window, so both hold a Ref to it and test that after waiting. Message subscriptions last from
 * Opened until Closed or OnDestroy.
 */
#include "game/social/guild/ui/activities/GuildShopPopup.h"

#include <exception>
#include <limits>
#include <vector>

#include "engine/object/Object.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/activities/GuildShopItemSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

GuildShopCatalogModule* ShopCatalogModule() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  return guild != nullptr ? guild->ShopCatalog() : nullptr;
}

}  // namespace

void GuildShopPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GuildShopPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get())
    bar->Initialize(std::vector<ECurrencyType>(DisplayedCurrencies.begin(), DisplayedCurrencies.end()),
                    FindManagerQuietly<CurrencyManager>(), false);
  GuildUtils::BindButton(_closeButton.Get(), [this] { Close(); });
  // The flag is set only once a broker was found, so an opening without one leaves the next
  // opening free to subscribe.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>(); broker != nullptr && !_subscribed) {
    broker->Subscribe<GuildLeftMessage>(this, &GuildShopPopup::OnGuildLeft);
    broker->Subscribe<DailyResetMessage>(this, &GuildShopPopup::OnDailyReset);
    _subscribed = true;
  }
  SetLoading(false);
  RefreshAsync(true).Forget();
}

void GuildShopPopup::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  RefreshAsync(true).Forget();
}

void GuildShopPopup::Closed(const UIParams& param) {
  Unsubscribe();
  ClearSlots();
  SetLoading(false);
  UIBase::Closed(param);
}

// Covers a window destroyed without being closed; after a normal close the flag is already down
// and this does nothing.
void GuildShopPopup::OnDestroy() { Unsubscribe(); }

void GuildShopPopup::Unsubscribe() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Unsubscribe<DailyResetMessage>(this);
  }
  // The flag drops even when the broker can no longer be resolved, so a later opening subscribes
  // again.
  _subscribed = false;
}

void GuildShopPopup::Close() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildShopPopup>();
}

void GuildShopPopup::OnGuildLeft(const GuildLeftMessage&) { Close(); }

void GuildShopPopup::OnDailyReset(const DailyResetMessage&) {
  GuildUtils::Toast(DailyResetClosedKey);
  Close();
}

void GuildShopPopup::SetLoading(bool shown) { GuildUtils::SetShown(_loadingOverlay.Get(), shown); }

engine::Task<> GuildShopPopup::RefreshAsync(bool showLoading) {
  GuildShopCatalogModule* catalog = ShopCatalogModule();
  if (catalog == nullptr) co_return;
  // A fresh cache is drawn at once, without the overlay or any wait.
  if (catalog->IsCacheFresh()) {
    Render();
    co_return;
  }
  engine::Ref<GuildShopPopup> self(this);
  if (showLoading) SetLoading(true);
  std::exception_ptr failure;
  try {
    engine::Task<bool> load = catalog->RefreshAsync();
    co_await load;
  } catch (...) {
    // The error is held back so that the overlay is hidden before it goes on to the caller.
    // Rethrowing here would leave the overlay up.
    failure = std::current_exception();
  }
  if (!self) co_return;
  SetLoading(false);
  if (failure) std::rethrow_exception(failure);
  Render();
}

void GuildShopPopup::ClearSlots() {
  for (const auto& slot : _spawnedSlots)
    if (GuildShopItemSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedSlots.clear();
}

void GuildShopPopup::SpawnSlot(const ClanShopDataData* row, const GuildShopCatalogItem* item) {
  engine::GameObject* object = engine::Object::Instantiate(*_slotTemplate, _slotContent->transform());
  auto* slot = object != nullptr ? object->GetComponent<GuildShopItemSlot>() : nullptr;
  // An instance without the slot component is destroyed at once, since ClearSlots could not find
  // it later.
  if (slot == nullptr) {
    if (object != nullptr) engine::Object::Destroy(object);
    return;
  }
  slot->Bind(row, item, [this](GuildShopItemSlot* tapped) { OnBuyClicked(tapped); });
  _spawnedSlots.emplace_back(slot);
}

void GuildShopPopup::Render() {
  // The old slots go first, before the early returns, so a failed render leaves an empty list and
  // not stale items.
  ClearSlots();
  GuildShopCatalogModule* catalog = ShopCatalogModule();
  if (catalog == nullptr) return;
  if (!_slotContent || !_slotTemplate) {
    RLog::LogError("[GuildShopPopup] 슬롯 컨테이너 또는 템플릿이 설정되지 않았습니다.");
    return;
  }
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  // Without player data, or without a cached guild, the level counts as 1.
  const int32_t userLevel = player != nullptr ? player->CurrentLevel() : 1;
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  const int32_t guildLevel = guild != nullptr && guild->CachedMyGuild() ? guild->CachedMyGuild()->Level : 1;
  // A cached catalogue is final even when it yields no visible items; the table is used only when
  // there is none. The slot reads the item during Bind and keeps just the table row and the id, so
  // the list may end with the loop.
  if (catalog->CachedCatalog()) {
    for (const GuildShopCatalogItem& item : catalog->GetVisibleCatalog(userLevel))
      SpawnSlot(catalog->GetByItemID(item.itemID), &item);
    return;
  }
  for (EShopCycleType cycle : DisplayCycleOrder) {
    for (const ClanShopDataData& row : catalog->GetVisibleByCycleFromSheet(cycle, userLevel, guildLevel)) {
      // The slot keeps the table's own row, which outlives this list.
      SpawnSlot(catalog->GetByItemID(row.itemID), nullptr);
    }
  }
}

void GuildShopPopup::OnBuyClicked(GuildShopItemSlot* slot) {
  if (slot == nullptr || slot->ItemID() < 1) return;
  // Both the window and the slot are held by Ref, because either can be destroyed before the task
  // runs.
  engine::Ref<GuildShopPopup> self(this);
  engine::Ref<GuildShopItemSlot> tapped(slot);
  GuildUtils::RunGuardedAsync(this, [self, tapped]() -> engine::Task<> {
    GuildShopPopup* popup = self.Get();
    return popup != nullptr ? popup->TryBuyAsync(tapped) : engine::CompletedTask();
  });
}

bool GuildShopPopup::ValidateLocally(int32_t itemID) {
  GuildShopCatalogModule* catalog = ShopCatalogModule();
  // The view is built again from the module's current data, so the check does not rely on what the
  // slot showed when it was drawn.
  const GuildShopDisplayView view = GuildShopDisplayView::Build(catalog != nullptr ? catalog->GetByItemID(itemID) : nullptr,
                                                                catalog != nullptr ? catalog->GetServerItem(itemID) : nullptr);
  if (view.SoldOut()) {
    GuildUtils::Toast(SoldOutKey);
    return false;
  }
  // CanAfford takes a 32-bit amount. A cost of 3,000,000,000 is above the limit of 2,147,483,647
  // and is refused here, before the cast could change it.
  if (view.CostAmount > std::numeric_limits<int32_t>::max()) {
    GuildUtils::Toast(InsufficientCostKey);
    return false;
  }
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet != nullptr && wallet->CanAfford(view.CostType, static_cast<int32_t>(view.CostAmount), false)) return true;
  // A missing wallet ends here too, so it is reported as too little currency.
  GuildUtils::Toast(view.CostType == ECurrencyType::ClanCurrency ? InsufficientGuildCurrencyKey : InsufficientCostKey);
  return false;
}

engine::Task<> GuildShopPopup::TryBuyAsync(engine::Ref<GuildShopItemSlot> slot) {
  if (!slot) co_return;
  // The id is copied before the wait, and the slot is not touched afterwards: a render in between
  // destroys it.
  const int32_t itemID = slot->ItemID();
  if (!ValidateLocally(itemID)) co_return;
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  engine::Ref<GuildShopPopup> self(this);
  SetLoading(true);
  GuildManager::GuildShopBuyResult result;
  std::exception_ptr failure;
  try {
    engine::Task<GuildManager::GuildShopBuyResult> buy = guild->BuyShopItemAsync(itemID, 1);
    result = co_await buy;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  SetLoading(false);
  if (failure) std::rethrow_exception(failure);
  // No response at all is handled like a refusal, and the list stays as drawn.
  if (!result.Response || result.Response->hasError) {
    GuildUtils::ErrorToast(result.Response);
    co_return;
  }
  // The slots are redrawn from the module's cache; no new catalogue is requested here.
  Render();
  if (result.ObtainedRewards.empty()) co_return;
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    if (auto* popup = ui->Show<RewardClaimPopupUI>())
      popup->ShowAlreadyClaimedRewards(result.ObtainedRewards, GuildUtils::Loc(PurchaseTitleKey));
}

}  // namespace game
