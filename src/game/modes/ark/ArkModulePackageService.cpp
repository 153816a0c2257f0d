/*
 * Works out the offer's state anew on each call from the Ark save record, the current season and
 * the server clock; the service keeps nothing but its links. TryRecordPaidArkPassUnlockTime stamps
 * the record and so starts the window, and IsVisible joins that stamp with the schedule, the
 * season and the stock of modules. A purchase runs through ValidatePurchaseRequest and
 * SetPendingSelection to the store, and GrantPurchase later reads the pick back from the record.
 * Changes are announced through the message broker after the record is written.
 */
#include "game/modes/ark/ArkModulePackageService.h"

#include <algorithm>

#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkTime.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {
// Resolved anew at each publish and may be null, so both publishers test it and go on without a
// message.
pellum::IMessageBrokerService* ModulePackageBroker() {
  return pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
}
}  // namespace

ArkModulePackageService::ArkModulePackageService(Links links) : _links(std::move(links)) {}

void ArkModulePackageService::PublishVisibilityChanged() const {
  if (pellum::IMessageBrokerService* broker = ModulePackageBroker())
    broker->PublishSafe(ArkModulePackageVisibilityChangedMessage::Instance());
}

// An empty season id never matches, because GrantPurchase stores an empty id when it runs without
// a season.
bool ArkModulePackageService::IsPurchasedThisSeason() const {
  const ArkSaveDataType* record = Record();
  const ArkSeasonData* season = _links.currentSeason ? _links.currentSeason() : nullptr;
  return record != nullptr && season != nullptr && !season->_id.empty() &&
         record->lastModulePackagePurchaseSeasonId == season->_id;
}

// A stamp of 0 stands for a pass that is not unlocked yet.
bool ArkModulePackageService::HasPaidArkPassUnlocked() const {
  const ArkSaveDataType* record = Record();
  return record != nullptr && record->paidArkPassUnlockUnixTime != 0;
}

// A missing link bars nothing: without isModuleBanned no id counts as banned. The pass rewards
// come in as an argument so that a caller walking many ids builds the set once.
bool ArkModulePackageService::IsSelectable(int32_t moduleId, const std::set<int32_t>& passRewards) const {
  if (_links.isModuleBanned && _links.isModuleBanned(moduleId)) return false;
  if (_links.isModuleOwned && _links.isModuleOwned(moduleId)) return false;
  return !passRewards.contains(moduleId);
}

// Keeps the order of the module table and skips null rows. Without the table link the list is
// empty, which also hides the offer, since 0 is below the required count.
std::vector<std::shared_ptr<ArkModuleDataSO>> ArkModulePackageService::GetSelectableModules() const {
  std::vector<std::shared_ptr<ArkModuleDataSO>> selectable;
  if (!_links.allModules) return selectable;
  const std::set<int32_t> passRewards = PassRewards();
  for (const auto& row : _links.allModules())
    if (row != nullptr && IsSelectable(row->moduleId, passRewards)) selectable.push_back(row);
  return selectable;
}

// Paid pass rewards are left out of the count as well, because it is the size of the selectable
// list.
int32_t ArkModulePackageService::CountUnownedNonBannedModules() const {
  return static_cast<int32_t>(GetSelectableModules().size());
}

// Without isModuleOwned this list stays empty, while IsSelectable then treats each module as not
// owned. Owned pass rewards are kept here.
std::vector<std::shared_ptr<ArkModuleDataSO>> ArkModulePackageService::GetOwnedNonBannedModules() const {
  std::vector<std::shared_ptr<ArkModuleDataSO>> owned;
  if (!_links.allModules) return owned;
  for (const auto& row : _links.allModules()) {
    if (row == nullptr) continue;
    if (_links.isModuleBanned && _links.isModuleBanned(row->moduleId)) continue;
    if (_links.isModuleOwned && _links.isModuleOwned(row->moduleId)) owned.push_back(row);
  }
  return owned;
}

std::optional<engine::DateTime> ArkModulePackageService::GetPaidArkPassUnlockUtc() const {
  const ArkSaveDataType* record = Record();
  if (record == nullptr) return std::nullopt;
  std::optional<engine::DateTime> unlock = UnpackArkTime(record->paidArkPassUnlockUnixTime);
  if (!unlock) return std::nullopt;
  return NormalizeToUtc(*unlock);
}

// The season's rankingEndDate is what counts as its end for the offer.
std::optional<engine::DateTime> ArkModulePackageService::GetSeasonEndUtc() const {
  const ArkSeasonData* season = _links.currentSeason ? _links.currentSeason() : nullptr;
  if (season == nullptr) return std::nullopt;
  return ParseArkDateTime(season->rankingEndDate);
}

// Just steps back one day, so the argument must already be a Monday midnight in UTC; nothing is
// checked or rounded.
engine::DateTime ArkModulePackageService::GetSundayUtcMidnight(const engine::DateTime& mondayUtcMidnight) {
  return mondayUtcMidnight.AddDays(-1);
}

// The result is the earlier of unlock plus 24 hours and the season's end. With an end on Monday
// 00:00, an unlock on Saturday 10:00 gives Sunday 10:00, while one on Sunday 08:00 gives Monday
// 00:00, 16 hours later.
std::optional<engine::DateTime> ArkModulePackageService::GetPackageEndUtc() const {
  const std::optional<engine::DateTime> unlock = GetPaidArkPassUnlockUtc();
  if (!unlock) return std::nullopt;
  const std::optional<engine::DateTime> end = GetSeasonEndUtc();
  if (!end) return std::nullopt;
  if (*unlock >= GetSundayUtcMidnight(*end)) return end;
  const engine::DateTime windowEnd = unlock->AddHours(PACKAGE_WINDOW_HOURS);
  return windowEnd < *end ? windowEnd : *end;
}

// Never negative, and zero without a clock or an end. It looks at neither the purchase nor the
// schedule, so time left does not by itself mean that the offer is visible.
engine::TimeSpan ArkModulePackageService::GetRemainingVisibleTime() const {
  const std::optional<engine::DateTime> now = _links.serverNow ? _links.serverNow() : std::nullopt;
  const std::optional<engine::DateTime> end = GetPackageEndUtc();
  if (!now || !end) return engine::TimeSpan::Zero();
  const engine::TimeSpan left = *end - *now;
  return left.Ticks() > 0 ? left : engine::TimeSpan::Zero();
}

// A missing clock or schedule link hides the offer. The end is exclusive: at the very moment of
// the end this is false and the remaining time is zero.
bool ArkModulePackageService::IsVisible() const {
  if (Record() == nullptr) return false;
  if (!_links.isArkScheduleActive || !_links.isArkScheduleActive()) return false;
  if (IsPurchasedThisSeason() || !HasPaidArkPassUnlocked()) return false;
  if (CountUnownedNonBannedModules() < REQUIRED_SELECTION_COUNT) return false;
  const std::optional<engine::DateTime> now = _links.serverNow ? _links.serverNow() : std::nullopt;
  if (!now) return false;
  const std::optional<engine::DateTime> end = GetPackageEndUtc();
  return end && *now < *end;
}

void ArkModulePackageService::TryRecordPaidArkPassUnlockTime() {
  ArkSaveDataType* record = Record();
  // The first stamp stays, so a later call cannot restart the 24 hours. Without a clock nothing is
  // written and a later call can still set it.
  if (record == nullptr || record->paidArkPassUnlockUnixTime != 0) return;
  const std::optional<engine::DateTime> now = _links.serverNow ? _links.serverNow() : std::nullopt;
  if (!now) return;
  record->paidArkPassUnlockUnixTime = PackArkTime(NormalizeToUtc(*now));
  if (_links.save) _links.save();
  // Sent after the stamp is in the record, so a listener that asks IsVisible at once gets the new
  // answer.
  PublishVisibilityChanged();
}

std::vector<int32_t> ArkModulePackageService::GetPurchasedModuleIds() const {
  const ArkSaveDataType* record = Record();
  return record != nullptr ? record->lastModulePackagePurchasedModuleIds : std::vector<int32_t>{};
}

// Not a plain read: ids that have since become banned, owned or a pass reward are removed from the
// record too. A stored 3, 7, 9 with 7 now owned comes back as 3, 9.
std::vector<int32_t> ArkModulePackageService::GetPendingSelection() {
  ArkSaveDataType* record = Record();
  if (record == nullptr) return {};
  const std::set<int32_t> passRewards = PassRewards();
  std::vector<int32_t>& pick = record->pendingModulePackageSelection;
  const size_t before = pick.size();
  pick.erase(std::remove_if(pick.begin(), pick.end(), [&](int32_t id) { return !IsSelectable(id, passRewards); }),
             pick.end());
  // Saves only when something was removed, so repeated reads cause no writes.
  if (pick.size() != before && _links.save) _links.save();
  return pick;
}

// Stores the ids as given; checking them is left to RequestPurchase, which validates first.
void ArkModulePackageService::SetPendingSelection(const std::vector<int32_t>& moduleIds) {
  ArkSaveDataType* record = Record();
  if (record == nullptr) return;
  record->pendingModulePackageSelection = moduleIds;
  if (_links.save) _links.save();
}

bool ArkModulePackageService::ValidatePurchaseRequest(const std::vector<int32_t>* moduleIds,
                                                      std::string& failReason) const {
  // Cleared first because the last loop takes an empty reason to mean that the id passed.
  failReason.clear();
  if (!IsVisible()) {
    failReason = "module_package_not_visible";
    return false;
  }
  if (moduleIds == nullptr || moduleIds->size() != static_cast<size_t>(REQUIRED_SELECTION_COUNT)) {
    failReason = "module_package_invalid_selection";
    return false;
  }
  const std::set<int32_t> passRewards = PassRewards();
  // A repeated id fails the pick as a duplicate before any id is judged on its own.
  std::set<int32_t> seen;
  for (int32_t id : *moduleIds) {
    if (!seen.insert(id).second) {
      failReason = "module_package_duplicate_selection";
      return false;
    }
  }
  // The first reason that applies wins, in the order banned, owned, pass reward, and the first
  // failing id ends the check.
  for (int32_t id : *moduleIds) {
    if (_links.isModuleBanned && _links.isModuleBanned(id)) {
      failReason = "module_package_banned_module";
    } else if (_links.isModuleOwned && _links.isModuleOwned(id)) {
      failReason = "module_package_already_owned";
    } else if (passRewards.contains(id)) {
      failReason = "module_package_pass_reward_module";
    }
    if (!failReason.empty()) return false;
  }
  return true;
}

void ArkModulePackageService::RequestPurchase(const std::vector<int32_t>& moduleIds, PurchaseCallback onComplete) {
  std::string failReason;
  if (!ValidatePurchaseRequest(&moduleIds, failReason)) {
    if (onComplete) onComplete(false, failReason);
    return;
  }
  // Stored before the store is asked, since GrantPurchase gets no ids and can only read them from
  // the record.
  SetPendingSelection(moduleIds);
  // A missing isStoreReady counts as ready, a missing requestStorePurchase as not initialized. The
  // stored pick stays in place on this refusal.
  if (!_links.requestStorePurchase || (_links.isStoreReady && !_links.isStoreReady())) {
    RLog::LogError("[ArkModulePackageService] RequestPurchase: 스토어가 초기화되지 않았습니다.");
    if (onComplete) onComplete(false, "iap_error_not_initialized");
    return;
  }
  _links.requestStorePurchase(IAP_PRODUCT_ID, std::move(onComplete));
}

bool ArkModulePackageService::GrantPurchase() {
  ArkSaveDataType* record = Record();
  if (record == nullptr) {
    RLog::LogError("[ArkModulePackageService] GrantPurchase: SaveData 없음");
    return false;
  }
  // A completion delivered again in the same season answers success without granting a second
  // time.
  if (IsPurchasedThisSeason()) return true;
  const std::vector<int32_t> pick = record->pendingModulePackageSelection;
  if (pick.size() != static_cast<size_t>(REQUIRED_SELECTION_COUNT)) {
    RLog::LogError("[ArkModulePackageService] GrantPurchase: pending 선택 데이터 손상 (count=" +
                   std::to_string(pick.size()) + ")");
    return false;
  }
  for (int32_t id : pick) {
    // Only the ban is judged again here; an id that became owned meanwhile passes and is skipped
    // when the modules are added.
    if (_links.isModuleBanned && _links.isModuleBanned(id)) {
      RLog::LogError("[ArkModulePackageService] GrantPurchase: 금지 모듈 포함 - " + std::to_string(id));
      return false;
    }
  }
  // The clock is read before any module is added, so a refusal here leaves nothing half granted.
  const std::optional<engine::DateTime> now = _links.serverNow ? _links.serverNow() : std::nullopt;
  if (!now) {
    RLog::LogError("[ArkModulePackageService] GrantPurchase: ServerTimeManager 없음 — 구매 시각을 기록할 수 없어 지급 중단.");
    return false;
  }
  std::vector<int32_t> granted;
  for (int32_t id : pick) {
    if (!(_links.isModuleOwned && _links.isModuleOwned(id)) && _links.addModule) _links.addModule(id);
    // Listed even when it was already owned, so the purchase record shows the full pick.
    granted.push_back(id);
  }
  // The adds ran code behind the links, so the record pointer is fetched again before it is
  // written.
  if ((record = Record()) == nullptr) return false;
  const ArkSeasonData* season = _links.currentSeason ? _links.currentSeason() : nullptr;
  record->lastModulePackagePurchaseSeasonId = season != nullptr ? season->_id : std::string();
  record->lastModulePackagePurchaseUnixTime = PackArkTime(NormalizeToUtc(*now));
  record->lastModulePackagePurchasedModuleIds = granted;
  // Cleared together with the purchase mark, so one save covers both.
  record->pendingModulePackageSelection.clear();
  if (_links.save) _links.save();
  if (pellum::IMessageBrokerService* broker = ModulePackageBroker()) {
    ArkModulePackagePurchasedMessage message;
    message.SeasonId = record->lastModulePackagePurchaseSeasonId;
    message.ModuleIds = granted;
    broker->PublishSafe(message);
  }
  PublishVisibilityChanged();
  return true;
}

}  // namespace game
