/*
 * Keeps the player's memberships: which are running, until when, and which perks and daily rewards
 * they give. Static rows describe the products, while _activeMemberships holds the player's
 * entries, each pointing at its row. Activation, expiry and claims change the entries, raise
 * _changeCount, publish a status message and save the whole record; perk getters compute their
 * answers from the entries on each call. Almost every decision needs the synced server time and is
 * refused or answered with "nothing" without it. The rows must be loaded before the saved record,
 * because entries are rebuilt by looking up their row.
 */
#include "game/meta/membership/MembershipManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(MembershipManager);

namespace {

constexpr const char* kMembershipLog = "[MembershipManager] ";
// A starting size for the two pointer lists that the perk getters refill, so that frequent queries
// need not allocate. SetMembershipRows raises it when there are more rows.
constexpr size_t MEMBERSHIP_BUFFER_CAPACITY = 16;

// An unset time is stored as 0, and MembershipTimeFromBinary turns 0 back into MinValue, so
// "never" survives a round trip. Other times are marked as UTC first, so the stored value does not
// depend on the kind they carried.
int64_t MembershipTimeToBinary(engine::DateTime time) {
  return time.Ticks() <= 0 ? 0 : engine::DateTime::SpecifyKind(time, engine::DateTimeKind::Utc).ToBinary();
}

engine::DateTime MembershipTimeFromBinary(int64_t value) {
  // Zero, negative and undecodable values all become MinValue, which the rest of the class reads
  // as never claimed or long expired.
  if (value < 1) return engine::DateTime::MinValue();
  return engine::DateTime::TryFromBinary(value).value_or(engine::DateTime::MinValue());
}

bool IsPermanentRow(const MembershipDataSO* row) { return MembershipDataSOParser::IsPermanent(row); }

}  // namespace

MembershipManager::MembershipManager() {
  _currentBuffer.reserve(MEMBERSHIP_BUFFER_CAPACITY);
  _tierBuffer.reserve(MEMBERSHIP_BUFFER_CAPACITY);
}

// ---- life ----

engine::Task<> MembershipManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  if (IsInitialized()) co_return;
  co_await BaseService::InitializeAsync();
  // The order matters: the clock first, since loading the record consults it, then the rows, then
  // the record, and the tick last, so that no update reaches half-loaded state. Without the clock
  // manager none of the later steps run.
  _serverTimeManager = GetManager<ServerTimeManager>();
  if (_serverTimeManager == nullptr) {
    RLog::LogError(std::string(kMembershipLog) + "ServerTimeManager를 찾을 수 없습니다.");
    co_return;
  }
  LoadMembershipData();
  co_await LoadSavedMembershipDataAsync();
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &MembershipManager::Tick, 0.0f, false, false);
}

void MembershipManager::Cleanup() {
  // Unsubscribes before the service pointer is dropped, so that Tick is not called on a manager
  // that has been shut down. The entries themselves stay in memory.
  if (_tickService != nullptr) _tickService->UnsubscribeOnUpdate(this, &MembershipManager::Tick);
  _tickService = nullptr;
  BaseService::Cleanup();
}

void MembershipManager::SetMembershipRows(std::vector<Row> rows) {
  _membershipRows.clear();
  for (Row& row : rows) {
    // Null rows are dropped here, which is why the lookups below can dereference each row without
    // a check.
    if (row) _membershipRows.push_back(std::move(row));
  }
  if (_membershipRows.size() > _currentBuffer.capacity()) {
    _currentBuffer.reserve(_membershipRows.size());
    _tierBuffer.reserve(_membershipRows.size());
  }
}

void MembershipManager::LoadMembershipData() {
  try {
    MembershipDataSO::RegisterAssetLoader();
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    // Thrown into the handler below, so a missing resource manager is logged like any other load
    // failure. The rows then stay as they were.
    if (resources == nullptr) throw std::runtime_error("ResourceManager가 없습니다");
    SetMembershipRows(resources->LoadAllResourcesInFolder<MembershipDataSO>(MembershipDataSO::FOLDER));
  } catch (...) {
    RLog::LogError(std::string(kMembershipLog) + "멤버십 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> MembershipManager::LoadSavedMembershipDataAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return;
  std::exception_ptr failure;
  try {
    std::shared_ptr<MembershipSaveDataType> record =
        co_await store->LoadDataAsync<MembershipSaveDataType>(ESaveDataType::Membership);
    // A null record changes nothing, and neither does a load that throws before this line: the
    // entries in memory are kept.
    LoadFromSaveData(record.get());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError(std::string(kMembershipLog) + "멤버십 데이터 로드 실패: " + RLog::MessageOf(failure));
}

// ---- clock ----

std::optional<engine::DateTime> MembershipManager::SyncedNow() const {
  // The strict clock. It gives no time at all until the server time is synced, so callers must
  // handle the empty case. A test clock replaces it entirely, including its right to return
  // nothing.
  if (_clockForTests) return _clockForTests();
  if (_serverTimeManager == nullptr || !_serverTimeManager->IsServerTimeSynced()) return std::nullopt;
  return _serverTimeManager->NowUnscaled();
}

// The lenient clock: it returns the time manager's current value even before the sync, and
// MinValue when there is no time manager. Only IsMembershipActive uses it; grants, claims and
// perks go through SyncedNow.
engine::DateTime MembershipManager::ClockNow() const {
  if (_clockForTests) return _clockForTests().value_or(engine::DateTime::MinValue());
  return _serverTimeManager != nullptr ? _serverTimeManager->NowUnscaled() : engine::DateTime::MinValue();
}

bool MembershipManager::ValidateServerTime() const {
  // Callers dereference SyncedNow() directly after this returned true. That holds only while no
  // co_await stands between the check and the use.
  if (SyncedNow()) return true;
  RLog::LogError(std::string(kMembershipLog) + "서버 시간이 동기화되지 않아 멤버십을 활성화할 수 없습니다.");
  return false;
}

// ---- rows ----

MembershipManager::Row MembershipManager::GetMembershipData(const std::string& productId) const {
  for (const Row& row : _membershipRows)
    if (row->productId == productId) return row;
  return nullptr;
}

MembershipManager::Row MembershipManager::GetMembershipDataByDiscountProductId(const std::string& productId) const {
  // Rows without a discount id are skipped, since an empty search id would otherwise match the
  // first of them.
  for (const Row& row : _membershipRows)
    if (!row->discountProductId.empty() && row->discountProductId == productId) return row;
  return nullptr;
}

MembershipManager::Row MembershipManager::RowByIndex(int32_t index) const {
  for (const Row& row : _membershipRows)
    if (row->index == index) return row;
  return nullptr;
}

const MembershipDataSO* MembershipManager::GetMembershipDataByIndex(int32_t index) const { return RowByIndex(index).get(); }

// The time-limited and the permanent row of one kind share a tier, 1 for VIP and 2 for VVIP, so
// that their perks are not added twice. Any other row uses its own index as tier, and a missing
// row gives 0.
int32_t MembershipManager::GetMembershipTier(const MembershipDataSO* row) {
  if (row == nullptr) return 0;
  switch (row->index) {
    case VIP_TIME_LIMITED_INDEX:
    case VIP_PERMANENT_INDEX:
      return 1;
    case VVIP_TIME_LIMITED_INDEX:
    case VVIP_PERMANENT_INDEX:
      return 2;
    default:
      return row->index;
  }
}

// The pointer leads into the _activeMemberships vector. Adding or erasing entries invalidates it,
// so it must not be kept across a wait.
ActiveMembershipData* MembershipManager::FindEntry(const std::string& productId) {
  for (ActiveMembershipData& entry : _activeMemberships)
    if (entry.ProductId == productId) return &entry;
  return nullptr;
}

const ActiveMembershipData* MembershipManager::FindMembership(const std::string& productId) const {
  for (const ActiveMembershipData& entry : _activeMemberships)
    if (entry.ProductId == productId) return &entry;
  return nullptr;
}

// ---- activation ----

void MembershipManager::RecordTimeLimitedPurchase(const std::string& productId) {
  if (productId.empty()) return;
  // Each product is listed once, however often it is bought, because only the question "ever
  // bought?" is asked of this list.
  if (std::find(_timeLimitedPurchaseHistory.begin(), _timeLimitedPurchaseHistory.end(), productId) ==
      _timeLimitedPurchaseHistory.end())
    _timeLimitedPurchaseHistory.push_back(productId);
}

// Activates a bought product and reports true only after the record was saved. The steps up to the
// save run without a wait: resolve the row, remember the old state, record the purchase, apply it.
// Analytics are logged only after a successful save.
engine::Task<bool> MembershipManager::ActivateMembershipAsync(std::string productId) {
  auto pin = PinForCoroutine();
  if (productId.empty()) {
    RLog::LogError(std::string(kMembershipLog) + "유효하지 않은 productId: " + productId);
    co_return false;
  }
  if (!ValidateServerTime()) co_return false;
  Row row = GetMembershipData(productId);
  // A discount product leads to the same row as the regular one. From here on row->productId is
  // used for entry and history, so both ways of buying extend one membership.
  if (!row) row = GetMembershipDataByDiscountProductId(productId);
  if (!row) {
    RLog::LogError(std::string(kMembershipLog) + "멤버십 데이터를 찾을 수 없습니다: " + productId);
    co_return false;
  }
  const bool permanent = IsPermanentRow(row.get());
  // A purchase counts only once its record reached the server: without that the activation is
  // undone, so the grant can be delivered again later without counting twice.
  std::vector<ActiveMembershipData> entriesBefore = _activeMemberships;
  std::vector<std::string> historyBefore = _timeLimitedPurchaseHistory;
  const uint64_t changeBefore = _changeCount;
  // Only time-limited purchases enter the history, under the regular id even when the discounted
  // product was bought.
  if (!permanent) RecordTimeLimitedPurchase(row->productId);
  ApplyMembershipActivation(row, row->durationDays, *SyncedNow());
  const bool saved = co_await SaveMembershipDataAsync();
  if (!saved) {
    RLog::LogError(std::string(kMembershipLog) + "멤버십 저장 실패로 활성화를 취소합니다: " + productId);
    _activeMemberships = std::move(entriesBefore);
    _timeLimitedPurchaseHistory = std::move(historyBefore);
    _changeCount = changeBefore;
    // Applying the activation had already announced it, so listeners need a second message to read
    // the restored state.
    PublishStatus(false);
    co_return false;
  }
  AnalyticsEventLogger::LogEvent(AnalyticsEventParams("membership_subscribe")
                                     .WithAirbridgeAction("MembershipSubscribe")
                                     .WithAirbridgeLabel(row->productId)
                                     .WithParameter("product_id", row->productId)
                                     .WithParameter("is_permanent", permanent)
                                     .WithParameter("duration_days", row->durationDays));
  co_return true;
}

// Grants days from a membership currency instead of a product. It always works on the time-limited
// row and takes the length from the caller, not from the row. Unlike ActivateMembershipAsync it
// does not wait for the save, so true means applied in memory with a save started.
bool MembershipManager::ActivateMembershipByDays(ECurrencyType membershipType, int32_t days) {
  if (days < 1) {
    RLog::LogError(engine::Format("[MembershipManager] 유효하지 않은 일수: {0}", days));
    return false;
  }
  if (!ValidateServerTime()) return false;
  int32_t index = 0;
  if (membershipType == ECurrencyType::VIPMembershipDay) {
    index = VIP_TIME_LIMITED_INDEX;
  } else if (membershipType == ECurrencyType::VVIPMembershipDay) {
    index = VVIP_TIME_LIMITED_INDEX;
  } else {
    RLog::LogError(engine::Format("[MembershipManager] 알 수 없는 멤버십 재화 타입: {0}",
                                  engine::EnumToString(membershipType)));
    return false;
  }
  Row row = RowByIndex(index);
  if (!row) {
    RLog::LogError(engine::Format("[MembershipManager] 멤버십 데이터를 찾을 수 없습니다: index={0}", index));
    return false;
  }
  // Granted days count as a purchase too, so HasEverPurchasedTimeLimited answers true for this
  // product afterwards.
  RecordTimeLimitedPurchase(row->productId);
  ApplyMembershipActivation(row, days, *SyncedNow());
  StartSave();
  return true;
}

// Covers three cases: no entry yet, an entry still running, and one that has lapsed. The first and
// third start afresh from now, the second extends. Callers must pass a row that is not null and a
// synced time, and have to save afterwards, as nothing is stored here.
void MembershipManager::ApplyMembershipActivation(const Row& row, int32_t days, engine::DateTime now) {
  const bool permanent = IsPermanentRow(row.get());
  ActiveMembershipData* entry = FindEntry(row->productId);
  bool notifyPatrol = false;
  const char* toastKey = "membership_activated";
  if (entry == nullptr) {
    ActiveMembershipData created;
    created.ProductId = row->productId;
    created.MembershipData = row;
    created.PurchaseTime = now;
    created.ExpirationTime = now.AddDaysSaturated(days);
    created.IsActive = true;
    created.IsPermanent = permanent;
    // MinValue lies before any day, so the first daily reward can be claimed at once. A running
    // membership that is extended keeps its claim time instead, so buying more days opens no
    // second claim that day.
    created.LastDailyRewardClaimTime = engine::DateTime::MinValue();
    _activeMemberships.push_back(std::move(created));
    if (permanent) DeactivateLinkedTimeLimitedMembership(*row);
    notifyPatrol = true;
  } else if (IsLive(*entry, now)) {
    // A permanent membership has nothing to extend, so buying it again only makes sure that its
    // linked time-limited entry is off.
    if (permanent) {
      DeactivateLinkedTimeLimitedMembership(*row);
    } else {
      // Days are added to the old end, not to now, so the remaining time is kept: 3 days left plus
      // 30 bought make 33. The addition saturates rather than overflowing.
      entry->ExpirationTime = entry->ExpirationTime.AddDaysSaturated(days);
    }
    toastKey = "membership_extended";
  } else {
    entry->IsActive = true;
    entry->MembershipData = row;
    entry->PurchaseTime = now;
    entry->ExpirationTime = now.AddDaysSaturated(days);
    entry->IsPermanent = permanent;
    entry->LastDailyRewardClaimTime = engine::DateTime::MinValue();
    if (permanent) DeactivateLinkedTimeLimitedMembership(*row);
    notifyPatrol = true;
  }
  // Hours the patrol had filled before a longer patrol started earn no membership bonus.
  if (notifyPatrol && row->patrolMaxRewardTimeIncrease > 0) {
    if (PatrolManager* patrol = FindManagerQuietly<PatrolManager>()) patrol->OnMembershipActivated();
  }
  // Counted before the message and before the caller's save, so the save that follows covers this
  // change.
  ++_changeCount;
  PublishStatus(true);
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText(toastKey), 3.0f);
}

void MembershipManager::DeactivateLinkedTimeLimitedMembership(const MembershipDataSO& permanentRow) {
  const int32_t linkedIndex = permanentRow.linkedTimeLimitedIndex;
  // An index below 1 means that the permanent row has no time-limited counterpart.
  if (linkedIndex < 1) return;
  Row linked = RowByIndex(linkedIndex);
  if (!linked) return;
  for (ActiveMembershipData& entry : _activeMemberships) {
    if (entry.ProductId == linked->productId && entry.IsActive) {
      // Only the flag changes; the expiration time stays. LoadFromSaveData depends on this order
      // of things: it may switch the entry on again because time is left, and then has to call
      // this method once more.
      entry.IsActive = false;
      return;
    }
  }
}

bool MembershipManager::ActivateArkAdRemoval(int32_t days) {
  if (!ValidateServerTime()) return false;
  if (days < 1) return false;
  const engine::DateTime now = *SyncedNow();
  // Starts from the later of the old end and now. With 2 days left, 7 more make 9; after a lapse,
  // or with the initial MinValue, the 7 days count from now.
  const engine::DateTime from = std::max(_arkAdRemovalExpirationTime, now);
  _arkAdRemovalExpirationTime = from.AddDaysSaturated(days);
  ++_changeCount;
  PublishStatus(true);
  StartSave();
  return true;
}

bool MembershipManager::HasEverPurchasedTimeLimited(const std::string& timeLimitedProductId) const {
  if (timeLimitedProductId.empty()) return false;
  if (std::find(_timeLimitedPurchaseHistory.begin(), _timeLimitedPurchaseHistory.end(), timeLimitedProductId) !=
      _timeLimitedPurchaseHistory.end())
    return true;
  // An existing entry counts even if its id is not in the history. The reverse matters as well:
  // long-expired entries are erased by CheckExpiredMemberships, and then only the history still
  // knows of the purchase.
  return FindMembership(timeLimitedProductId) != nullptr;
}

// ---- expiry ----

void MembershipManager::Tick(float deltaTime) {
  _elapsedTime += deltaTime;
  CheckExpiredMemberships();
}

// Runs from Tick but does its work only once per interval. It switches off what has ended, erases
// entries that ended long ago, and saves and announces only if something changed.
void MembershipManager::CheckExpiredMemberships() {
  if (_elapsedTime - _lastExpirationCheckTime < EXPIRY_CHECK_INTERVAL_SECONDS) return;
  // The time is noted before the clock is checked, so while the server time is not synced the next
  // attempt comes a full interval later, not at the next frame.
  _lastExpirationCheckTime = _elapsedTime;
  const std::optional<engine::DateTime> synced = SyncedNow();
  if (!IsInitialized() || !synced) return;
  const engine::DateTime now = *synced;
  const engine::DateTime today = now.Date();
  // Daily rewards open with a new date, so listeners are told to look again when the date moves
  // on. At the first check _lastCheckedDate is still MinValue, so the date is only stored.
  if (_lastCheckedDate != engine::DateTime::MinValue() && today > _lastCheckedDate) PublishStatus(true);
  _lastCheckedDate = today;

  bool changed = false;
  for (auto it = _activeMemberships.rbegin(); it != _activeMemberships.rend(); ++it) {
    // An entry ends at the very moment of its expiration time, not after it. Permanent ones are
    // skipped, although they carry an expiration time too.
    if (!it->IsPermanent && it->IsActive && it->ExpirationTime <= now) {
      it->IsActive = false;
      changed = true;
    }
  }
  const engine::DateTime removeBefore = now.AddDays(-REMOVE_AFTER_EXPIRY_DAYS);
  const size_t before = _activeMemberships.size();
  // Recently ended entries stay, so a renewal finds and reuses them. A time-limited entry that was
  // switched off by a permanent one also stays until its own end is far enough in the past.
  // Erasing moves the elements, so pointers handed out by GetActiveMemberships are no longer valid
  // afterwards.
  std::erase_if(_activeMemberships, [&](const ActiveMembershipData& entry) {
    return !entry.IsPermanent && !entry.IsActive && entry.ExpirationTime < removeBefore;
  });
  changed = changed || _activeMemberships.size() != before;
  if (!changed) return;
  ++_changeCount;
  StartSave();
  PublishStatus(false);
}

// ---- record ----

std::shared_ptr<MembershipSaveDataType> MembershipManager::GetMembershipDataForSave() const {
  // A complete snapshot, inactive entries included, so each save replaces the whole record. Of the
  // static row only the product id is stored; loading finds the row again from it.
  auto record = std::make_shared<MembershipSaveDataType>();
  for (const ActiveMembershipData& entry : _activeMemberships) {
    ActiveMembershipSaveData saved;
    saved.productId = entry.ProductId;
    saved.purchaseTime = MembershipTimeToBinary(entry.PurchaseTime);
    saved.expirationTime = MembershipTimeToBinary(entry.ExpirationTime);
    saved.isActive = entry.IsActive;
    saved.isPermanent = entry.IsPermanent;
    saved.lastDailyRewardClaimTime = MembershipTimeToBinary(entry.LastDailyRewardClaimTime);
    record->activeMemberships.push_back(std::move(saved));
  }
  record->timeLimitedPurchaseHistory = _timeLimitedPurchaseHistory;
  record->arkAdRemovalExpirationTime = MembershipTimeToBinary(_arkAdRemovalExpirationTime);
  return record;
}

void MembershipManager::LoadFromSaveData(const MembershipSaveDataType* record) {
  if (record == nullptr) return;
  _activeMemberships.clear();
  _timeLimitedPurchaseHistory = record->timeLimitedPurchaseHistory;
  _arkAdRemovalExpirationTime = MembershipTimeFromBinary(record->arkAdRemovalExpirationTime);
  for (const ActiveMembershipSaveData& saved : record->activeMemberships) {
    Row row = GetMembershipData(saved.productId);
    // An entry whose product has no row is skipped, since its perks and rewards would have no
    // source. This is why the rows must be set before a record is loaded.
    if (!row) continue;
    ActiveMembershipData entry;
    entry.ProductId = saved.productId;
    entry.MembershipData = row;
    entry.PurchaseTime = MembershipTimeFromBinary(saved.purchaseTime);
    entry.ExpirationTime = MembershipTimeFromBinary(saved.expirationTime);
    entry.IsActive = saved.isActive;
    entry.IsPermanent = saved.isPermanent;
    entry.LastDailyRewardClaimTime = MembershipTimeFromBinary(saved.lastDailyRewardClaimTime);
    _activeMemberships.push_back(std::move(entry));
  }
  // Repairs the saved flags against the clock: an inactive entry that is permanent or still has
  // time left is switched on. Without a synced time the flags are taken as saved.
  if (const std::optional<engine::DateTime> now = SyncedNow()) {
    for (ActiveMembershipData& entry : _activeMemberships) {
      if (!entry.IsActive && (entry.IsPermanent || entry.ExpirationTime > *now)) entry.IsActive = true;
    }
    // Must follow the loop above, which also revives time-limited entries that a permanent one had
    // replaced. This pass turns those off again. It changes flags only, never the vector's size,
    // so the iteration stays valid.
    for (const ActiveMembershipData& entry : _activeMemberships) {
      if (entry.IsActive && entry.IsPermanent && entry.MembershipData)
        DeactivateLinkedTimeLimitedMembership(*entry.MembershipData);
    }
  }
  // Memory now matches the record, so nothing counts as unsaved.
  _savedChangeCount = _changeCount;
  CheckExpiredMemberships();
}

void MembershipManager::ResetToDefaultValues() {
  // Clears the player's state but not the static rows. It neither counts a change, saves nor
  // publishes; that is left to the caller.
  _activeMemberships.clear();
  _timeLimitedPurchaseHistory.clear();
  _arkAdRemovalExpirationTime = engine::DateTime::MinValue();
}

engine::Task<bool> MembershipManager::SendRecordAsync(std::shared_ptr<MembershipSaveDataType> record) {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  // A missing store is reported like a failed save, so ActivateMembershipAsync undoes its
  // activation in that case too.
  if (store == nullptr) co_return false;
  co_return co_await store->SaveDataImmediateAsync(ESaveDataType::Membership, std::move(record));
}

engine::Task<bool> MembershipManager::SaveMembershipDataAsync() {
  auto pin = PinForCoroutine();
  // Taken together with the snapshot, before the wait. If the count is 5 here and becomes 6 while
  // the record is being sent, only 5 is marked as saved, and the later change still counts as
  // unsaved.
  const uint64_t changeAtStart = _changeCount;
  bool saved = false;
  std::exception_ptr failure;
  try {
    saved = co_await SendRecordAsync(GetMembershipDataForSave());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    RLog::LogError(std::string(kMembershipLog) + "멤버십 데이터 저장 실패: " + RLog::MessageOf(failure));
    co_return false;
  }
  // Saves can overlap. The comparison keeps an older one that finishes late from lowering the mark
  // set by a newer one.
  if (saved && changeAtStart > _savedChangeCount) _savedChangeCount = changeAtStart;
  co_return saved;
}

// The result is not awaited. A failure is still logged, because SaveMembershipDataAsync catches
// its own exceptions.
void MembershipManager::StartSave() { SaveMembershipDataAsync().Forget(); }

void MembershipManager::PublishStatus(bool isActive) {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  MembershipStatusChangedMessage message;
  message.IsActive = isActive;
  broker->PublishSafe(message);
}

// ---- perks ----

const std::vector<const ActiveMembershipData*>& MembershipManager::GetActiveMemberships() const {
  // One shared buffer serves all calls, so the returned list lasts only until the next call of
  // this method, which most perk getters make. Its pointers lead into _activeMemberships and end
  // with any change to that vector. Before initialization or without a synced time the list is
  // empty, so no perk applies.
  _currentBuffer.clear();
  const std::optional<engine::DateTime> now = SyncedNow();
  if (!IsInitialized() || !now) return _currentBuffer;
  for (const ActiveMembershipData& entry : _activeMemberships) {
    if (IsLive(entry, *now)) _currentBuffer.push_back(&entry);
  }
  return _currentBuffer;
}

const std::vector<const ActiveMembershipData*>& MembershipManager::GetActiveMembershipsDeduplicatedByTier() const {
  const std::vector<const ActiveMembershipData*>& current = GetActiveMemberships();
  _tierBuffer.clear();
  // Takes one entry per tier, in the order in which the tiers first appear. With VIP time-limited,
  // VIP permanent and VVIP running, the result is VIP permanent and VVIP.
  for (const ActiveMembershipData* entry : current) {
    const int32_t tier = GetMembershipTier(entry->MembershipData.get());
    const bool taken = std::any_of(_tierBuffer.begin(), _tierBuffer.end(), [&](const ActiveMembershipData* chosen) {
      return GetMembershipTier(chosen->MembershipData.get()) == tier;
    });
    if (taken) continue;
    const ActiveMembershipData* pick = entry;
    // The permanent entry wins over the time-limited one of the same tier wherever it stands in
    // the list, so the order of purchase makes no difference.
    for (const ActiveMembershipData* candidate : current) {
      if (candidate->IsPermanent && GetMembershipTier(candidate->MembershipData.get()) == tier) {
        pick = candidate;
        break;
      }
    }
    _tierBuffer.push_back(pick);
  }
  return _tierBuffer;
}

bool MembershipManager::AnyCurrentlyActive(bool (*test)(const ActiveMembershipData&)) const {
  const std::vector<const ActiveMembershipData*>& current = GetActiveMemberships();
  // Entries without a row are filtered out here, so the test functions may dereference
  // MembershipData directly.
  return std::any_of(current.begin(), current.end(),
                     [test](const ActiveMembershipData* entry) { return entry->MembershipData && test(*entry); });
}

// Perks add up across tiers but count once within a tier. If VIP gives 10 and VVIP gives 20, both
// together make 30, and a permanent VIP beside a time-limited one still adds only 10. Sums
// saturate instead of overflowing.
int32_t MembershipManager::SumOverTiers(PerkSum perk) const {
  int32_t sum = 0;
  for (const ActiveMembershipData* entry : GetActiveMembershipsDeduplicatedByTier()) {
    const MembershipDataSO* row = entry->MembershipData.get();
    if (row == nullptr) continue;
    switch (perk) {
      case PerkSum::StaminaLimit:
        engine::AddSaturated(sum, row->staminaLimitIncreaseFixed);
        break;
      case PerkSum::PatrolReward:
        engine::AddSaturated(sum, row->patrolRewardIncreaseRate);
        break;
      case PerkSum::PatrolMaxTime:
        engine::AddSaturated(sum, row->patrolMaxRewardTimeIncrease);
        break;
    }
  }
  return sum;
}

bool MembershipManager::HasAdRemoval() const {
  // The test override is a pair: first answers for the membership's ad removal, second for
  // IsArkAdRemovalActive.
  if (_adRemovalForTests) return _adRemovalForTests->first;
  return AnyCurrentlyActive([](const ActiveMembershipData& e) { return e.MembershipData->removeAds; });
}

bool MembershipManager::IsArkAdRemovalActive() const {
  if (_adRemovalForTests) return _adRemovalForTests->second;
  const std::optional<engine::DateTime> now = SyncedNow();
  // The initial MinValue is never later than now, so a player who was never granted this gets
  // false without a special case.
  return now && _arkAdRemovalExpirationTime > *now;
}

bool MembershipManager::HasSpeedUnlock() const {
  return AnyCurrentlyActive([](const ActiveMembershipData& e) { return e.MembershipData->unlockSpeed; });
}

bool MembershipManager::HasTripleSpeedUnlock() const {
  return AnyCurrentlyActive([](const ActiveMembershipData& e) {
    return MembershipDataSOParser::HasTripleSpeedUnlock(e.MembershipData.get());
  });
}

bool MembershipManager::HasUnlimitedQuickPatrol() const {
  return AnyCurrentlyActive([](const ActiveMembershipData& e) { return e.MembershipData->unlimitedQuickPatrol; });
}

int32_t MembershipManager::GetTotalStaminaLimitIncrease() const { return SumOverTiers(PerkSum::StaminaLimit); }
int32_t MembershipManager::GetTotalPatrolRewardIncreaseRate() const { return SumOverTiers(PerkSum::PatrolReward); }
int32_t MembershipManager::GetTotalPatrolMaxTimeIncrease() const { return SumOverTiers(PerkSum::PatrolMaxTime); }

int32_t MembershipManager::GetAppliedPassType() const {
  bool vvip = false;
  bool vip = false;
  for (const ActiveMembershipData* entry : GetActiveMemberships()) {
    const int32_t index = entry->MembershipData ? entry->MembershipData->index : 0;
    // The highest value wins whatever the order of entries: 4 for permanent VVIP, 2 for
    // time-limited VVIP, 1 for either VIP, 0 for none. A permanent VIP beside a time-limited VVIP
    // therefore gives 2.
    if (index == VVIP_PERMANENT_INDEX) return 4;
    if (index == VVIP_TIME_LIMITED_INDEX) vvip = true;
    if (index == VIP_TIME_LIMITED_INDEX || index == VIP_PERMANENT_INDEX) vip = true;
  }
  return vvip ? 2 : (vip ? 1 : 0);
}

bool MembershipManager::IsMembershipActive(const std::string& productId) const {
  // Uses the lenient clock, so it can answer before the server time is synced or the manager is
  // initialized. The perk getters may still report nothing at that moment.
  const engine::DateTime now = ClockNow();
  return std::any_of(_activeMemberships.begin(), _activeMemberships.end(), [&](const ActiveMembershipData& entry) {
    return entry.ProductId == productId && IsLive(entry, now);
  });
}

// ---- daily reward ----

bool MembershipManager::CanClaimDailyReward(const std::string& productId) const {
  const std::optional<engine::DateTime> now = SyncedNow();
  if (!IsInitialized() || !now) return false;
  const ActiveMembershipData* entry = FindMembership(productId);
  if (entry == nullptr || !IsLive(*entry, *now)) return false;
  const engine::DateTime today = now->Date();
  // Dates are compared, not hours: a claim at 23:59 allows the next one at 00:00, while one at
  // 00:01 blocks the rest of that day.
  if (entry->LastDailyRewardClaimTime.Date() >= today) return false;
  const MembershipDataSO* row = entry->MembershipData.get();
  // A permanent membership also looks at the claim time of its linked time-limited entry, whether
  // or not that one still runs. If it was claimed today, this answers false until tomorrow.
  if (entry->IsPermanent && row != nullptr && row->linkedTimeLimitedIndex > 0) {
    for (const ActiveMembershipData& other : _activeMemberships) {
      if (other.MembershipData && other.MembershipData->index == row->linkedTimeLimitedIndex)
        return other.LastDailyRewardClaimTime.Date() < today;
    }
  }
  return true;
}

bool MembershipManager::HasClaimableDailyReward() const {
  return std::any_of(_activeMemberships.begin(), _activeMemberships.end(),
                     [this](const ActiveMembershipData& entry) { return CanClaimDailyReward(entry.ProductId); });
}

std::optional<engine::DateTime> MembershipManager::GetNextClaimTime(const std::string& productId) const {
  const std::optional<engine::DateTime> now = SyncedNow();
  if (!IsInitialized() || !now) return std::nullopt;
  const ActiveMembershipData* entry = FindMembership(productId);
  // No time is returned when the reward can be claimed right now, nor when the membership is not
  // running; callers cannot tell these two apart from the result alone.
  if (entry == nullptr || !IsLive(*entry, *now) || CanClaimDailyReward(productId)) return std::nullopt;
  // The next claim opens at midnight of the server's day: at 15:00 on the 3rd the answer is 00:00
  // on the 4th.
  return now->Date().AddDays(1);
}

std::vector<std::pair<ECurrencyType, int32_t>> MembershipManager::GetDailyRewardInfo(const std::string& productId) const {
  std::vector<std::pair<ECurrencyType, int32_t>> rewards;
  const ActiveMembershipData* entry = FindMembership(productId);
  const MembershipDataSO* row = entry != nullptr ? entry->MembershipData.get() : nullptr;
  if (row == nullptr) return rewards;
  for (auto [type, amount] : {std::pair{row->currencyType1, row->currencyAmount1}, {row->currencyType2, row->currencyAmount2},
                              {row->currencyType3, row->currencyAmount3}, {row->currencyType4, row->currencyAmount4}}) {
    // A row has four reward slots, and one with an amount of zero or less is unused. Whether the
    // membership still runs is not checked, so the list also serves as a preview. The same
    // currency may appear twice; the claim adds such amounts up.
    if (amount > 0) rewards.emplace_back(type, amount);
  }
  return rewards;
}

// Credits the day's rewards, stamps the claim, saves, and only then shows the popup and informs
// listeners. All checks come before the first credit, so a refused claim leaves the wallet
// untouched.
engine::Task<bool> MembershipManager::ClaimDailyMembershipRewardAsync(std::string productId) {
  auto pin = PinForCoroutine();
  const std::optional<engine::DateTime> now = SyncedNow();
  if (!IsInitialized() || !now) co_return false;
  ActiveMembershipData* entry = FindEntry(productId);
  if (entry == nullptr) {
    RLog::LogError(std::string(kMembershipLog) + "멤버십을 찾을 수 없습니다: " + productId);
    co_return false;
  }
  if (!IsLive(*entry, *now) || entry->LastDailyRewardClaimTime.Date() >= now->Date()) co_return false;
  CurrencyManager* wallet = GetManager<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError(std::string(kMembershipLog) + "CurrencyManager를 찾을 수 없습니다.");
    co_return false;
  }
  RewardMap granted;
  CurrencyManager::CurrencyMap randomItems;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  for (const auto& [type, amount] : GetDailyRewardInfo(productId)) {
    if (type == ECurrencyType::None) continue;
    // A random reward is resolved by the wallet into the three collections used for display. It
    // must skip ModifyCurrency below, or its placeholder currency would be credited as well.
    if (wallet->TryProcessRandomRewardForDisplay(type, amount, &randomItems, &chips, &equipments)) {
      continue;
    }
    if (wallet->ModifyCurrency(type, amount, false, true, "ClaimDailyMembershipRewardAsync")) {
      // Only amounts the wallet accepted are collected, so the popup does not show a currency that
      // was refused.
      engine::AddSaturated(granted[type], amount);
    }
  }
  for (const auto& [type, amount] : randomItems) engine::AddSaturated(granted[type], amount);
  // Stamped before the first wait. A second tap while the save is running then finds today's date
  // and is turned away instead of being paid again. The entry pointer is not used after the wait,
  // when the vector may have changed.
  entry->LastDailyRewardClaimTime = *now;
  ++_changeCount;
  co_await SaveMembershipDataAsync();
  if (!granted.empty()) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      if (auto* popup = ui->Show<RewardClaimPopupUI>()) {
        popup->ShowAlreadyClaimedRewards(granted, std::move(chips), std::move(equipments),
                                         LocalizationManager::GetLocalizedText("membership_daily_reward_title"));
      }
    }
  }
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(MembershipRewardClaimedMessage::Instance());
  PublishStatus(true);
  co_return true;
}

}  // namespace game
