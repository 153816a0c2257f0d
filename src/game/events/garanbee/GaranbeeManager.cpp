/*
 * Runs a seasonal spin board on top of a saved record. A spin takes one unit of the spin currency,
 * draws a row by weight for the player's start level, grants it and marks its index as claimed;
 * drawing the target item clears the field for a new round. Store purchases add spins and move the
 * price step, and a gem claim renews each UTC day. Initialization must finish before a season can
 * be prepared, and a season must be active before CanSpin allows a spin. Changes to the record are
 * followed by a save request.
 */
#include "game/events/garanbee/GaranbeeManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/util/DateTime.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/BalanceValueManager.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/RewardGrant.h"
#include "game/events/kit/SeasonClock.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(GaranbeeManager);

namespace {

constexpr const char* kGaranbeeLog = "[GaranbeeManager] ";
constexpr ECurrencyType GARANBEE_SPIN = ECurrencyType::GaranbeeCurrency;

}  // namespace

// The saver gets the write itself and the record's CanWrite test, so it can ask whether the record
// may be stored.
GaranbeeManager::GaranbeeManager()
    : _saver(
          "GaranbeeManager", [this](bool) { return DoSaveAsync(); }, [this] { return _saveData.CanWrite(); },
          engine::DelayType::Realtime) {}

// Cleanup clears both flags, so this acts only on what is still registered. The broker is resolved
// with TryResolve because it may already be gone at this point.
GaranbeeManager::~GaranbeeManager() {
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  }
  if (_bound) EventKindTable::Unbind(EEventType::Garanbee);
}

// Any of these may come back null, which is why the methods below test them before use.
void GaranbeeManager::InitializeDependencies() {
  _balanceDataManager = FindManagerQuietly<BalanceDataManager>();
  _saveDataManager = FindManagerQuietly<SaveDataManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _playerDataManager = FindManagerQuietly<PlayerDataManager>();
  _balanceValueManager = FindManagerQuietly<BalanceValueManager>();
}

engine::Task<> GaranbeeManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  InitializeDependencies();
  _rouletteService.LoadTableData(_balanceDataManager);
  // The store may have listed its products before the price table was read.
  if (IAPManager* store = FindManagerQuietly<IAPManager>()) store->BuildProductCatalog();
  // The flag keeps a second initialization from subscribing again.
  if (!_subscribed) {
    MessageBroker().Subscribe<EventScheduleEndedEventData>(this, &GaranbeeManager::HandleEventScheduleEnded);
    _subscribed = true;
  }
  BindKind();
  co_await LoadRecordAsync();
  _isInitialized = true;
}

void GaranbeeManager::BindKind() {
  EventKindBinding binding;
  binding.prepareForSeason = [this](const EventScheduleSO& season, bool) {
    // The preparation is started and not awaited; the caller gets its answer before the record is
    // ready.
    PrepareForSeasonAsync(season.seasonNumber).Forget();
    return false;
  };
  binding.currentSeasonNumber = [this] { return _currentSeasonNumber; };
  binding.requestSave = [this] { RequestSave(); };
  EventKindTable::Bind(EEventType::Garanbee, std::move(binding));
  _bound = true;
}

void GaranbeeManager::Cleanup() {
  if (_subscribed) {
    MessageBroker().Unsubscribe<EventScheduleEndedEventData>(this);
    _subscribed = false;
  }
  if (_bound) {
    EventKindTable::Unbind(EEventType::Garanbee);
    _bound = false;
  }
  _saver.Cancel();
  BaseService::Cleanup();
}

// ---------------------------------------------------------------- the record

engine::Task<> GaranbeeManager::LoadRecordAsync() {
  auto pin = PinForCoroutine();
  // A record already loaded is kept, so calling this again cannot replace it and lose its changes.
  if (_saveData.IsLoaded()) co_return;
  if (_saveDataManager == nullptr) {
    // No save store at all: a record for this session, with nothing to write it to.
    AdoptLoadedRecord(nullptr);
    co_return;
  }
  // Before the player's records have arrived a missing record says nothing: a fresh one adopted
  // now would later be written over the stored one.
  if (!_saveDataManager->IsDataLoaded()) {
    AdoptStandIn();
    co_return;
  }
  std::shared_ptr<GaranbeeSaveData> loaded;
  try {
    loaded = co_await _saveDataManager->LoadDataAsync<GaranbeeSaveData>(ESaveDataType::Garanbee);
  } catch (...) {
    AdoptStandIn();
    co_return;
  }
  AdoptLoadedRecord(std::move(loaded));
}

// Takes the record, then credits the purchases that came in before it. The record must be set
// first, since CreditBoughtSpin works on it. With 2 held spins and a stored price step of 3, the
// player gets 2 spins and the step becomes 5.
void GaranbeeManager::AdoptLoadedRecord(std::shared_ptr<GaranbeeSaveData> record) {
  _saveData.SetLoaded(std::move(record));
  if (_heldIapSpins <= 0) return;
  const int32_t held = _heldIapSpins;
  // The count is zeroed before the loop, so the same purchases cannot be credited again by a later
  // call.
  _heldIapSpins = 0;
  for (int32_t i = 0; i < held; ++i) CreditBoughtSpin();
}

void GaranbeeManager::AdoptStandIn() {
  if (_saveData.GetState() == EventRecordSlot<GaranbeeSaveData>::State::NotLoaded) _saveData.SetStandIn();
}

engine::Task<bool> GaranbeeManager::SaveAsync(bool /*parallel*/) {
  // With no store there is nothing to write, and that counts as success.
  if (_saveDataManager == nullptr) return engine::FromResult(true);
  return _saver.RequestSave();
}

void GaranbeeManager::RequestSave() { SaveAsync(false).Forget(); }

engine::Task<bool> GaranbeeManager::DoSaveAsync() {
  auto pin = PinForCoroutine();
  if (_saveDataManager == nullptr) co_return false;
  // The write's answer and its failure are both let go: the next change saves again.
  bool written = false;
  try {
    written = co_await _saveDataManager->SaveDataAsync(ESaveDataType::Garanbee, _saveData.GetSaveData());
  } catch (...) {
    co_return false;
  }
  co_return written;
}

// ---------------------------------------------------------------- seasons

engine::Task<> GaranbeeManager::PrepareForSeasonAsync(int32_t seasonNumber) {
  auto pin = PinForCoroutine();
  // Nothing is prepared until InitializeAsync has completed.
  if (!_isInitialized) co_return;
  // A record that arrives now (the store was not ready earlier) is prepared even for the season
  // already active.
  const bool hadRecord = _saveData.IsLoaded();
  if (!hadRecord) co_await LoadRecordAsync();
  const bool recordArrived = !hadRecord && _saveData.IsLoaded();
  // A repeated call for the active season ends here, unless this very call brought in the record,
  // which still needs its season number and start level.
  if (_isEventActive && _currentSeasonNumber == seasonNumber && !recordArrived) co_return;
  _currentSeasonNumber = seasonNumber;
  if (GaranbeeSaveData* record = Record()) {
    // Season 0 means the record has not belonged to a season yet. Going from 3 to 4 resets it,
    // while going from 0 to 4 only stamps the number.
    if (record->seasonNumber != 0 && record->seasonNumber != seasonNumber) ResetForNewSeason(seasonNumber);
    record->seasonNumber = seasonNumber;
  }
  _rouletteService.ApplyTargetFilter(seasonNumber);
  // The start level is taken once per season, when it is still 0, and must come after the reset
  // that zeroes it. The board is chosen by this level, so levelling up during the season does not
  // change the board.
  if (GaranbeeSaveData* record = Record(); record != nullptr && record->gbEventStartLevel == 0 && _playerDataManager != nullptr)
    record->gbEventStartLevel = _playerDataManager->CurrentLevel();
  _isEventActive = true;
  co_await SaveAsync(false);
}

// Clears the season's progress and leftover spins. The daily gem timestamp is left alone, so a new
// season does not open a second claim on the same day.
void GaranbeeManager::ResetForNewSeason(int32_t newSeason) {
  GaranbeeSaveData* record = Record();
  if (record == nullptr) return;
  record->seasonNumber = newSeason;
  record->lastSeasonResetTimestamp = engine::DateTime::UtcNow().ToUnixTimeSeconds();
  record->gbClaimedIndexes.clear();
  record->gbSeasonTotalSpins = 0;
  record->gbCurrentFieldSpins = 0;
  record->gbFieldResetCount = 0;
  record->gbIapPurchaseIndex = 0;
  record->gbEventStartLevel = 0;
  // The last season's spins do not carry over; the absolute set publishes nothing.
  if (_currencyManager != nullptr) _currencyManager->SetCurrency(GARANBEE_SPIN, 0);
}

void GaranbeeManager::HandleEventScheduleEnded(const EventScheduleEndedEventData& data) {
  // Only the active flag drops: spins stop, while the record and season number stay until the next
  // preparation.
  if (data.Schedule != nullptr && data.Schedule->eventType == EEventType::Garanbee) _isEventActive = false;
}

// ---------------------------------------------------------------- the board

int32_t GaranbeeManager::StartLevel() const {
  const GaranbeeSaveData* record = Record();
  // Without a record the level 1 board is used.
  return record != nullptr ? record->gbEventStartLevel : 1;
}

const std::vector<GaranbeeManager::Row>& GaranbeeManager::GetSlotDataForCurrentLevel() const {
  return _rouletteService.GetSlotDataForLevel(StartLevel());
}

GaranbeeManager::Row GaranbeeManager::GetTargetItem() const { return _rouletteService.GetTargetItemForLevel(StartLevel()); }

bool GaranbeeManager::IsIndexClaimed(int32_t index) const {
  const GaranbeeSaveData* record = Record();
  return record != nullptr &&
         std::find(record->gbClaimedIndexes.begin(), record->gbClaimedIndexes.end(), index) != record->gbClaimedIndexes.end();
}

bool GaranbeeManager::IsTargetItemBlocked() const {
  const GaranbeeSaveData* record = Record();
  if (record == nullptr || _balanceValueManager == nullptr) return false;
  // The count is read before the current spin is added. With a guard value of 10, the first ten
  // spins of a field see 0 to 9 and are blocked, and the eleventh sees 10 and is not. Without
  // balance values nothing is blocked.
  return record->gbCurrentFieldSpins < engine::SaturateFloatToInt32(_balanceValueManager->GetValue(TARGET_GUARD_BALANCE_ID));
}

bool GaranbeeManager::CanSpin() {
  return _isEventActive && _currencyManager != nullptr && _currencyManager->CanAfford(GARANBEE_SPIN, 1, false);
}

GaranbeeSpinResult GaranbeeManager::Refused(const char* message) const {
  GaranbeeSpinResult result;
  // A null message becomes an empty one: the caller sees a failed spin with no reason text.
  result.ErrorMessage = message != nullptr ? message : "";
  return result;
}

void GaranbeeManager::GiveSpinBack() {
  if (_currencyManager != nullptr && !_currencyManager->ModifyCurrency(GARANBEE_SPIN, 1, false, true, "Spin"))
    RLog::LogError(std::string(kGaranbeeLog) + "스핀 반환 실패");
}

// Charges first, then draws and grants, and gives the spin back when either step fails. The record
// is changed only after the grant has succeeded, so a refused spin leaves the claimed indexes and
// counters as they were.
GaranbeeSpinResult GaranbeeManager::Spin() {
  if (!CanSpin()) return Refused(NOT_ENOUGH_CURRENCY);
  // Checked before the charge, so a missing table costs the player nothing.
  if (!_rouletteService.IsDataLoaded()) return Refused(TABLE_NOT_LOADED);
  if (!_currencyManager->ModifyCurrency(GARANBEE_SPIN, -1, false, true, "Spin")) return Refused(NOT_ENOUGH_CURRENCY);

  GaranbeeSaveData* record = Record();
  const int32_t level = StartLevel();
  const bool blocked = IsTargetItemBlocked();
  // The claimed indexes go into the draw; without a record it gets none.
  const int32_t index =
      _rouletteService.SelectByWeightForLevel(level, blocked, record != nullptr ? &record->gbClaimedIndexes : nullptr);
  const Row row = _rouletteService.GetDataByIndex(index);
  if (row == nullptr) {
    RLog::LogError(std::string(kGaranbeeLog) + "winningIndex=" + std::to_string(index) + "에 해당하는 데이터를 찾을 수 없습니다.");
    // Nothing was won: the spin goes back to the player.
    GiveSpinBack();
    return Refused(nullptr);
  }
  GrantedRewards granted;
  if (!RewardGrant::Grant(*_currencyManager, row->currencyType, row->amount, granted, true, "Spin")) {
    RLog::LogError(std::string(kGaranbeeLog) + "보상 지급 실패: index=" + std::to_string(index));
    GiveSpinBack();
    return Refused(nullptr);
  }
  GaranbeeSpinResult result;
  result.Success = true;
  result.WinningIndex = index;
  result.RewardType = row->currencyType;
  result.RewardAmount = row->amount;
  result.ObtainedRewards = std::move(granted.currencies);
  result.GeneratedChips = std::move(granted.chips);
  result.GeneratedEquipments = std::move(granted.equipments);
  // The level read before the draw is used again, so the drawn row and the target come from the
  // same board.
  const Row target = _rouletteService.GetTargetItemForLevel(level);
  result.IsTargetItem = target != nullptr && target->index == index;
  if (record != nullptr) {
    // An index is stored once, even if it is drawn again.
    if (!IsIndexClaimed(index)) record->gbClaimedIndexes.push_back(index);
    ++record->gbSeasonTotalSpins;
    ++record->gbCurrentFieldSpins;
  }
  // The reset follows the counting, so the winning spin is part of the season total. With 12 field
  // spins and a season total of 40, a target win leaves 0 and 41. The result is already filled in
  // and keeps its target mark.
  if (result.IsTargetItem) ResetField();
  // One save request covers both the spin and a possible field reset.
  RequestSave();
  OnStateChanged.Invoke();
  return result;
}

// Starts a new round on the same board: claimed indexes, field spins and the price step go back to
// the start, while the season total and start level stay.
void GaranbeeManager::ResetField() {
  GaranbeeSaveData* record = Record();
  if (record == nullptr) return;
  record->gbClaimedIndexes.clear();
  record->gbIapPurchaseIndex = 0;
  record->gbCurrentFieldSpins = 0;
  ++record->gbFieldResetCount;
}

// ---------------------------------------------------------------- store purchases

GaranbeeManager::PriceRow GaranbeeManager::GetCurrentIapProduct() const {
  const GaranbeeSaveData* record = Record();
  // The price step selects the product on offer; without a record it is the one for step 0.
  return _rouletteService.GetNextPriceData(record != nullptr ? record->gbIapPurchaseIndex : 0);
}

// Answers true in both cases, as a held purchase is also taken as received.
bool GaranbeeManager::OnIapPurchased() {
  if (!_saveData.IsLoaded()) {
    // Paid for: kept until the record is here, then credited with its price step.
    ++_heldIapSpins;
    return true;
  }
  CreditBoughtSpin();
  return true;
}

void GaranbeeManager::CreditBoughtSpin() {
  GaranbeeSaveData* record = Record();
  if (record == nullptr) return;
  // Each credited purchase moves the step by one, so GetCurrentIapProduct then looks up the next
  // price.
  ++record->gbIapPurchaseIndex;
  if (_currencyManager != nullptr) _currencyManager->ModifyCurrency(GARANBEE_SPIN, 1, false, true, "OnIapPurchased");
  RequestSave();
  OnStateChanged.Invoke();
}

// ---------------------------------------------------------------- daily gems

int32_t GaranbeeManager::GetDailyGemAmount() const {
  return _balanceValueManager != nullptr ? engine::SaturateFloatToInt32(_balanceValueManager->GetValue(DAILY_GEM_BALANCE_ID)) : 0;
}

bool GaranbeeManager::CanClaimDailyGem() const {
  const GaranbeeSaveData* record = Record();
  if (record == nullptr) return false;
  // Renews at 00:00 UTC of the server's clock (the device's UTC date without one). A stored time
  // past the calendar reads as no claim, as 0 does, so the next claim writes a readable one.
  const std::optional<engine::DateTime> claimed =
      engine::DateTime::TryFromUnixTimeSeconds(record->gbDailyGemClaimTimestamp);
  if (record->gbDailyGemClaimTimestamp == 0 || !claimed) return true;
  // Whole dates are compared, not a span of 24 hours. A claim at 23:50 UTC can be followed by
  // another at 00:10, while a claim at 00:10 blocks the rest of that day. A stored date later than
  // today also reads as claimed.
  return claimed->Date().Ticks() < SeasonClock::Today().Ticks();
}

std::optional<GaranbeeManager::RewardMap> GaranbeeManager::ClaimDailyGem() {
  // True only when there is a record, so Record() is used without a test further down.
  if (!CanClaimDailyGem()) return std::nullopt;
  const int32_t amount = GetDailyGemAmount();
  // A refused grant leaves the day's claim open.
  if (_currencyManager == nullptr ||
      (amount > 0 && !_currencyManager->ModifyCurrency(ECurrencyType::Gem, amount, false, true, "ClaimDailyGem"))) {
    RLog::LogError(std::string(kGaranbeeLog) + "일일 젬 지급 실패");
    return std::nullopt;
  }
  // An amount of 0 grants nothing but still uses up the day's claim, and the result then lists 0
  // gems.
  RewardMap granted{{ECurrencyType::Gem, amount}};
  // The server's time is preferred, with the device's UTC time as the fallback.
  const std::optional<engine::DateTime> now = SeasonClock::TryNow();
  Record()->gbDailyGemClaimTimestamp = (now ? *now : engine::DateTime::UtcNow()).ToUnixTimeSeconds();
  RequestSave();
  OnStateChanged.Invoke();
  return granted;
}

}  // namespace game
