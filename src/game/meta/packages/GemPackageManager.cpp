/*
 * Sells one gem offer at a time inside a timed window and grants it once paid. Screen-close
 * handlers open windows and show the popup; Purchase starts a sale and HandlePurchaseComplete
 * settles it. Both paths share _saveData, which holds the window, the purchase counts and the
 * chosen product id, and _currentPackage, a cached pointer into _rows that
 * EnsureCurrentPackageSelected keeps in line with that id. Rows and record must be in place before
 * the handlers are subscribed.
 */
#include "game/meta/packages/GemPackageManager.h"
#include "game/meta/packages/ui/GemPackagePopup.h"

#include "game/progress/quests/NewbieTrainingManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/util/Random.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(GemPackageManager);

namespace {
constexpr const char* kGemPackageLog = "[GemPackageManager] ";
}  // namespace

engine::Task<> GemPackageManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  // A missing ResourceManager throws into the catch below, so start-up logs the failure and goes
  // on without packages.
  try {
    GemPackageSO::RegisterAssetLoader();
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) throw std::runtime_error("ResourceManager가 없습니다");
    SetPackageRows(resources->LoadAllResourcesInFolder<GemPackageSO>(SO_RESOURCE_PATH));
  } catch (...) {
    RLog::LogError(std::string(kGemPackageLog) + "패키지 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) {
    // A failed or empty load keeps the default record, so _saveData stays non-null for the methods
    // that dereference it unchecked.
    std::exception_ptr failure;
    try {
      std::shared_ptr<GemPackageSaveData> record = co_await store->LoadDataAsync<GemPackageSaveData>(ESaveDataType::GemPackage);
      if (record) _saveData = record;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) RLog::LogError(std::string(kGemPackageLog) + "세이브 데이터 로드 실패: " + RLog::MessageOf(failure));
  }
  // Subscribed after the record load because the handlers read hasActivated: on the default
  // record, a training close could start a first window for an account that already had one.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<NewbieTrainingUIClosedMessage>(this, &GemPackageManager::HandleNewbieTrainingClosed);
    broker->Subscribe<GemShopUIClosedMessage>(this, &GemPackageManager::HandleGemShopClosed);
  }
  co_await BaseManager::InitializeAsync();
}

void GemPackageManager::Cleanup() {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<NewbieTrainingUIClosedMessage>(this);
    broker->Unsubscribe<GemShopUIClosedMessage>(this);
  }
  BaseManager::Cleanup();
}

// Null rows are dropped so that the loops elsewhere can dereference each row. The stable sort
// keeps rows of equal index in the order given. The selection is reset because it is a raw pointer
// into rows that may just have been freed.
void GemPackageManager::SetPackageRows(std::vector<Row> rows) {
  _rows.clear();
  for (Row& row : rows)
    if (row) _rows.push_back(std::move(row));
  std::stable_sort(_rows.begin(), _rows.end(), [](const Row& a, const Row& b) { return a->index < b->index; });
  _currentPackage = nullptr;
}

// Works on a copy, so later changes here do not reach the caller's record. With the cached pointer
// cleared, the next query selects by the new record's product id.
void GemPackageManager::LoadRecord(const GemPackageSaveData& record) {
  _saveData = std::make_shared<GemPackageSaveData>(record);
  _currentPackage = nullptr;
}

engine::DateTime GemPackageManager::Now() const {
  if (const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>()) return clock->NowUnscaled();
  return engine::DateTime::UtcNow();
}

// ---- queries ----

const GemPackageSO* GemPackageManager::GetPackage(const std::string& productId) const {
  for (const Row& row : _rows)
    if (row->productId == productId) return row.get();
  return nullptr;
}

// A limit of 0 or less means unlimited. An unknown id also answers false, which is why CanPurchase
// tests for null itself. With a limit of 2, a count of 1 still sells and 2 is sold out.
bool GemPackageManager::IsPurchaseLimitReached(const std::string& productId) const {
  const GemPackageSO* row = GetPackage(productId);
  if (row == nullptr || row->purchaseLimit <= 0) return false;
  return _saveData->GetPurchaseCount(productId) >= row->purchaseLimit;
}

bool GemPackageManager::CanPurchase(const GemPackageSO* row) const {
  return row != nullptr && !IsPurchaseLimitReached(row->productId);
}

const GemPackageSO* GemPackageManager::FirstPurchasable(const std::string& skipProductId) const {
  for (const Row& row : _rows) {
    if (row->productId != skipProductId && CanPurchase(row.get())) return row.get();
  }
  return nullptr;
}

// Keeps the cached package while it matches the recorded id and can be bought; otherwise looks the
// recorded id up again, which restores a loaded choice without an event. Failing both, it takes
// the first purchasable row, writes its id to the record and raises OnPackageChanged. With nothing
// left to sell, pointer and id become empty and no event is raised. The new id is not saved here.
void GemPackageManager::EnsureCurrentPackageSelected() {
  const std::string& named = _saveData->currentProductId;
  if (_currentPackage != nullptr && _currentPackage->productId == named && CanPurchase(_currentPackage)) return;
  if (!named.empty()) {
    const GemPackageSO* row = GetPackage(named);
    if (CanPurchase(row)) {
      _currentPackage = row;
      return;
    }
  }
  _currentPackage = FirstPurchasable({});
  _saveData->currentProductId = _currentPackage != nullptr ? _currentPackage->productId : std::string();
  if (_currentPackage != nullptr) OnPackageChanged.Invoke(_currentPackage);
}

const GemPackageSO* GemPackageManager::GetCurrentPackage() {
  EnsureCurrentPackageSelected();
  return _currentPackage;
}

bool GemPackageManager::HasPurchasablePackage() { return CanPurchase(GetCurrentPackage()); }

bool GemPackageManager::IsIconActive() { return HasPurchasablePackage() && IsWithinActiveWindow(); }

// Both ends are inclusive, so at the exact end time the window is still open although
// GetRemainingTime already answers zero. A zero or unreadable time counts as no window.
bool GemPackageManager::IsWithinActiveWindow() const {
  if (!_saveData->hasActivated || _saveData->startTimeBinary == 0 || _saveData->endTimeBinary == 0) return false;
  const auto start = engine::DateTime::TryFromBinary(_saveData->startTimeBinary);
  const auto end = engine::DateTime::TryFromBinary(_saveData->endTimeBinary);
  if (!start || !end) return false;
  const engine::DateTime now = Now();
  return *start <= now && now <= *end;
}

engine::TimeSpan GemPackageManager::GetRemainingTime() const {
  const auto end = _saveData->endTimeBinary == 0 ? std::nullopt : engine::DateTime::TryFromBinary(_saveData->endTimeBinary);
  const engine::DateTime now = Now();
  if (!end || *end <= now) return engine::TimeSpan(0);
  return *end - now;
}

// The selected package decides, then the first row by index, then the default. This const method
// selects nothing itself, so the handlers call HasPurchasablePackage beforehand.
int32_t GemPackageManager::GetActiveHours() const {
  const GemPackageSO* row = _currentPackage != nullptr ? _currentPackage : (_rows.empty() ? nullptr : _rows.front().get());
  return row != nullptr ? row->activeHours : DEFAULT_ACTIVE_HOURS;
}

int32_t GemPackageManager::GetCooldownHours() const {
  const GemPackageSO* row = _currentPackage != nullptr ? _currentPackage : (_rows.empty() ? nullptr : _rows.front().get());
  return row != nullptr ? row->cooldownHours : DEFAULT_COOLDOWN_HOURS;
}

float GemPackageManager::GetRespawnChance() const {
  const GemPackageSO* row = _currentPackage != nullptr ? _currentPackage : (_rows.empty() ? nullptr : _rows.front().get());
  return row != nullptr ? row->respawnChance : DEFAULT_RESPAWN_CHANCE;
}

std::vector<std::string> GemPackageManager::GetAllProductIds() const {
  std::vector<std::string> ids;
  for (const Row& row : _rows) ids.push_back(row->productId);
  return ids;
}

// ---- appearance ----

std::optional<int32_t> GemPackageManager::CurrentTrainingDay() const {
  const auto* training = FindManagerQuietly<NewbieTrainingManager>();
  if (training == nullptr) return std::nullopt;
  return training->GetCurrentEventDay();
}

// Day 6 returns here, day 7 goes on. If nothing can be bought, hasActivated stays false and a
// later close tries again; once it is set, further appearances are left to the gem shop handler.
void GemPackageManager::HandleNewbieTrainingClosed(const NewbieTrainingUIClosedMessage&) {
  if (_saveData->hasActivated) return;
  const std::optional<int32_t> day = CurrentTrainingDay();
  if (!day || *day < FIRST_APPEARANCE_DAY || !HasPurchasablePackage()) return;
  ActivateFirstWindow();
  ShowPopup();
}

void GemPackageManager::ActivateFirstWindow() {
  _saveData->hasActivated = true;
  const engine::DateTime now = Now();
  _saveData->SetWindow(now, now.AddHoursSaturated(GetActiveHours()));
  // An empty id no longer matches the cached package, so the next selection starts again from the
  // lowest index.
  _saveData->currentProductId.clear();
  SaveAsync();
}

void GemPackageManager::HandleGemShopClosed(const GemShopUIClosedMessage&) {
  if (!_saveData->hasActivated) return;
  if (!HasPurchasablePackage()) return;
  // The roll passes when it is not above the chance: at 0.3, a roll of 0.25 shows the popup and
  // 0.31 ends here. Inside an open window a pass shows the popup without moving the end time.
  const float roll = engine::Random::Shared().Range(0.0f, 1.0f);
  if (roll > GetRespawnChance()) return;
  if (!IsWithinActiveWindow()) OpenNewWindow();
  ShowPopup();
}

void GemPackageManager::OpenNewWindow() {
  const engine::DateTime now = Now();
  _saveData->SetWindow(now, now.AddHoursSaturated(GetActiveHours()));
  _saveData->currentProductId.clear();
  _currentPackage = nullptr;
  EnsureCurrentPackageSelected();
  SaveAsync();
  OnPackageChanged.Invoke(_currentPackage);
}

void GemPackageManager::ShowPopup() {
  if (!HasPurchasablePackage()) return;
  _saveData->MarkPopupShown();
  SaveAsync();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->ShowQueued<GemPackagePopup>();
}

// ---- purchase ----

void GemPackageManager::Purchase(const std::string& productId) {
  const GemPackageSO* row = GetPackage(productId);
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (row == nullptr || !CanPurchase(row) || iap == nullptr) return;
  // The callback captures nothing, so it does not depend on this manager still existing when the
  // store answers.
  iap->PurchaseProduct(productId, [](bool success, const std::string& messageKey) {
    if (!success && !messageKey.empty())
      ToastManager::ShowToast(LocalizationManager::GetLocalizedText(messageKey), 2.0f, ToastType::Error);
  });
}

bool GemPackageManager::HandlePurchaseComplete(const std::string& productId) {
  const GemPackageSO* row = GetPackage(productId);
  if (row == nullptr) {
    RLog::LogError(std::string(kGemPackageLog) + "구매 처리 실패 - 알 수 없는 상품: " + productId);
    return false;
  }
  CurrencyManager* wallet = GetManager<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError(std::string(kGemPackageLog) + "CurrencyManager가 없어 구매를 지급할 수 없습니다: " + productId);
    return false;
  }
  // The wallet comes before the record, so a refused grant returns with the purchase count and the
  // selection unchanged.
  if (!wallet->ModifyCurrency(row->currencyType, row->amount, false, true, "GrantRewards")) {
    RLog::LogError(std::string(kGemPackageLog) + "재화 지급 실패: " + productId);
    return false;
  }
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    if (auto* popup = ui->Show<RewardClaimPopupUI>())
      popup->ShowAlreadyClaimedRewards(RewardMap{{row->currencyType, row->amount}},
                                       LocalizationManager::GetLocalizedText("purchase_completed"));
  }
  _saveData->IncrementPurchase(productId);
  // The bought product is passed over even if it has purchases left. When it was the only one on
  // sale, the selection and the event's argument are null, so listeners must accept null; the next
  // selection may pick it again.
  _currentPackage = FirstPurchasable(productId);
  _saveData->currentProductId = _currentPackage != nullptr ? _currentPackage->productId : std::string();
  SaveAsync();
  OnPackagePurchased.Invoke(productId);
  OnPackageChanged.Invoke(_currentPackage);
  return true;
}

void GemPackageManager::SaveAsync() {
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) return;
  try {
    store->SaveDataAsync(ESaveDataType::GemPackage, _saveData).Forget();
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kGemPackageLog) + "세이브 실패: " + e.what());
  }
}

}  // namespace game
