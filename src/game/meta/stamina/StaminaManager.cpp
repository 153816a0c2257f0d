/*
 * Runs the stamina economy on server time: timed recovery, purchases with gems or after an ad, and
 * supply bundles that are made periodically, expire and can be claimed. InitializeAsync sets the
 * order: clock first, then tables, saved records, catch-up for time spent away, and last the
 * recovery loop and the tick. Balances live in CurrencyManager, while this class keeps the
 * timestamps, purchase counts and bundles that decide what may be granted. Changes are made in
 * memory first and then saved by coroutines started with Forget, which log their own failures.
 * Synchronous code mostly reads the time through GetCurrentServerTime, which throws while the
 * clock is not synced.
 */
#include "game/meta/stamina/StaminaManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/meta/CurrencyTableParsers.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/ShopCommon.h"
#include "game/save/SaveDataManager.h"
#include "game/server/services/ServerInfoService.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(StaminaManager);

namespace {

constexpr const char* kStaminaLog = "[StaminaManager] ";

std::string StaminaLogText(const char* text) { return std::string(kStaminaLog) + text; }

// Takes the failure as an exception_ptr so that a coroutine can store it in a catch block and log
// it after leaving that block.
void LogStaminaFailure(const char* text, std::exception_ptr failure) {
  RLog::LogError(StaminaLogText(text) + RLog::MessageOf(failure));
}

// Whole seconds of `span`, truncated toward zero and saturated to the 32-bit range.
int32_t StaminaWholeSeconds(engine::TimeSpan span) {
  const int64_t seconds = span.Ticks() / engine::TimeSpan::TicksPerSecond;
  return engine::SaturateToInt32(seconds);
}

// The product is formed in 64 bits before it is limited: 100000 times 100000 gives 10000000000,
// which becomes 2147483647 instead of wrapping.
int32_t StaminaSaturatedProduct(int32_t a, int64_t b) {
  return engine::SaturateToInt32(static_cast<int64_t>(a) * b);
}

}  // namespace

// ---- start-up and shutdown ----

engine::Task<> StaminaManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  // The token source has to exist before the first wait, because GetCancellationToken hands out a
  // default token while it is empty, and Cleanup could then not cancel the sync.
  _cts.emplace();
  engine::Task<> clock = InitializeServerTimeManager();
  // Later steps read server time and would throw without it, so a failed sync ends the start-up
  // here.
  co_await clock;
  engine::Task<engine::DateTime> first = GetCurrentServerTimeAsync();
  const engine::DateTime start = co_await first;
  // Starting values for a player with no saved record: with the stack date set to today, the gem
  // top-up finds no missed days to pay for.
  _lastStackResetDate = DateTimeToDateString(start);
  _lastCreationCheckTime = start;
  engine::Task<> options = LoadStaminaPurchaseDataAsync();
  co_await options;
  // The supply settings come before any supply data, since both the reset and the first creation
  // pass work from creationTimeSeconds.
  LoadSupplyStaminaSettings();
  LoadStaminaRecoverySettings();
  engine::Task<> purchases = LoadStaminaPurchaseSaveDataAsync();
  co_await purchases;
  // Needs the purchase options loaded, as it returns early without the gem row. LoadFromSaveData
  // has already done the same for a saved record, and a second run on the same day adds nothing.
  CheckAndUpdateGemPurchaseStack();
  CheckAndProcessOfflineDailyReset();
  InitializeSupplyStaminaSystem();
  // Where a store exists, this load replaces or resets the bundles made just above; without a
  // store those bundles stay.
  engine::Task<> supply = LoadSupplyStaminaDataAsync();
  co_await supply;
  // The stored time has to be in place before InitializeStaminaRecoverySystem, which pays for the
  // time elapsed since it.
  engine::Task<> recovery = LoadStaminaRecoveryTimeFromSaveData();
  co_await recovery;
  InitializeStaminaRecoverySystem();
  StartStaminaRecoveryTimer();
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  // Subscribed after the loads, so that Tick does not create or remove bundles while the saved
  // list is still on its way.
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &StaminaManager::Tick);
  co_await BaseService::InitializeAsync();
}

// Detaches the tick and cancels the recovery loop before clearing the events that the loop raises.
// The service pointer and the token sources are emptied, so a second call skips those steps.
void StaminaManager::Cleanup() {
  if (_tickService != nullptr) _tickService->UnsubscribeOnUpdate(this, &StaminaManager::Tick);
  _tickService = nullptr;
  StopStaminaRecoveryTimer();
  if (_cts) {
    _cts->Cancel();
    _cts->Dispose();
    _cts.reset();
  }
  OnStaminaRecoveryCountdownChanged.Clear();
  OnStaminaRecovered.Clear();
  BaseService::Cleanup();
}

engine::CancellationToken StaminaManager::GetCancellationToken() const {
  return _cts ? _cts->Token() : engine::CancellationToken{};
}

// Looked up on each call and possibly null, so callers test the pointer before using it.
CurrencyManager* StaminaManager::GetCurrencyManager() { return FindManagerQuietly<CurrencyManager>(); }
const CurrencyManager* StaminaManager::GetCurrencyManager() const { return FindManagerQuietly<CurrencyManager>(); }

// ---- server time ----

engine::Task<> StaminaManager::InitializeServerTimeManager() {
  auto pin = PinForCoroutine();
  // A synced clock needs no wait. Otherwise the wait below can be ended by Cleanup through the
  // token of _cts.
  if (ShopClock::IsServerTimeSynced()) co_return;
  ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
  if (clock == nullptr) {
    const std::string text = StaminaLogText("ServerTimeManager를 찾을 수 없습니다.");
    RLog::LogError(text);
    throw std::logic_error(text);
  }
  // Cancellation is turned into a runtime_error, so the start-up sees a failed sync rather than a
  // cancelled task.
  bool canceled = false;
  try {
    engine::Task<> wait = clock->WaitForSyncAsync(GetCancellationToken());
    co_await wait;
  } catch (const engine::OperationCanceled&) {
    canceled = true;
  }
  if (canceled) throw std::runtime_error(StaminaLogText("서버 시간 동기화 대기가 취소되었습니다."));
}

// Gives the synced clock's time without asking the server. Both failure branches throw logic_error
// and differ only in the message, so a caller must either catch it or be ready to pass it on.
engine::DateTime StaminaManager::GetCurrentServerTime() const {
  if (ShopClock::IsServerTimeSynced()) return ShopClock::Now();
  if (FindManagerQuietly<ServerTimeManager>() == nullptr) {
    RLog::LogError(StaminaLogText("ServerTimeManager가 null입니다. InitializeAsync()가 완료되지 않았습니다."));
    throw std::logic_error(StaminaLogText("ServerTimeManager가 null입니다. StaminaManager 초기화가 완료되지 않았습니다."));
  }
  RLog::LogError(
      StaminaLogText("ServerTimeManager가 동기화되지 않았습니다. InitializeAsync()에서 동기화가 실패했을 가능성이 있습니다."));
  throw std::logic_error(
      StaminaLogText("ServerTimeManager가 동기화되지 않았습니다. InitializeAsync()에서 동기화를 완료해야 합니다."));
}

// Works without a synced clock by asking the server for a single reading. This method does not
// hand the reply to ShopClock, so each call made while unsynced sends a request of its own.
engine::Task<engine::DateTime> StaminaManager::GetCurrentServerTimeAsync() {
  auto pin = PinForCoroutine();
  if (ShopClock::IsServerTimeSynced()) co_return ShopClock::Now();
  std::exception_ptr failure;
  engine::DateTime result;
  try {
    ServerManager* server = FindManagerQuietly<ServerManager>();
    if (server == nullptr) throw std::runtime_error(StaminaLogText("ServerManager를 찾을 수 없습니다."));
    engine::Task<std::optional<ServerObjectResponse>> request = server->GetServerTimeAsync();
    std::optional<ServerObjectResponse> reply = co_await request;
    if (!reply) throw std::runtime_error(StaminaLogText("서버 시간 요청 실패: ") + "Unknown error");
    if (reply->hasError)
      throw std::runtime_error(StaminaLogText("서버 시간 요청 실패: ") + (reply->message.empty() ? "Unknown error" : reply->message));
    // The text form of the time wins when a reply carries both. The numeric form is read only when
    // the text is empty, and then has to be at least 1.
    if (reply->utcTimeString.empty()) {
      if (reply->utcTime < 1) throw std::runtime_error(StaminaLogText("서버 응답에 유효한 시간 데이터가 없습니다."));
      result = ServerInfoService::ParseServerTimeFromUnix(reply);
    } else {
      result = ServerInfoService::ParseServerTime(reply);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // The failure is logged here and still passed on, so callers have to handle it as well.
  if (failure) {
    LogStaminaFailure("서버 시간 가져오기 실패: ", failure);
    std::rethrow_exception(failure);
  }
  co_return result;
}

// ---- recovery ----

void StaminaManager::LoadStaminaRecoverySettings() {
  // On this and the other early returns the cached time and amount keep the values they had.
  if (_recoverySettingsFromTests) return;
  try {
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) return;
    StaminaSettingDataSOAsset::RegisterAssetLoader();
    bool timeSet = false;
    bool amountSet = false;
    // The first row of each kind wins: two RECOVERY_TIME rows of 300 and 600 leave 300. A kind
    // without a row keeps its earlier value.
    for (const auto& row : resources->LoadAllResourcesInFolder<StaminaSettingDataSOAsset>(RECOVERY_SETTINGS_FOLDER)) {
      if (!row) continue;
      if (!timeSet && row->settingID == EStaminaSettingID::RECOVERY_TIME) {
        _cachedRecoveryTime = row->value;
        timeSet = true;
      } else if (!amountSet && row->settingID == EStaminaSettingID::RECOVERY_AMOUNT) {
        _cachedRecoveryAmount = row->value;
        amountSet = true;
      }
    }
  } catch (...) {
    LogStaminaFailure("스태미나 회복 설정 로드 실패: ", std::current_exception());
  }
}

// Takes the recovery time from the currency record, where SaveStaminaRecoveryTimeAsync puts it
// through the wallet. With no store, no record, a zero time or a failed read, counting starts from
// the current server time, and an exception from that last request reaches the caller.
engine::Task<> StaminaManager::LoadStaminaRecoveryTimeFromSaveData() {
  auto pin = PinForCoroutine();
  // A time the player's records gave while the start-up was under way stands.
  if (_recoveryTimeFromRecord) co_return;
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  bool fromNow = store == nullptr;
  if (store != nullptr) {
    std::exception_ptr failure;
    try {
      engine::Task<std::shared_ptr<CurrencySaveDataType>> read = store->LoadDataAsync<CurrencySaveDataType>(ESaveDataType::Currency);
      std::shared_ptr<CurrencySaveDataType> record = co_await read;
      if (record && record->lastStaminaUpdate != 0) {
        // A packed value that cannot be decoded becomes an empty time here, and
        // InitializeStaminaRecoverySystem later replaces it with the present.
        _lastStaminaRecoveryTime = UnpackTime(record->lastStaminaUpdate);
        _recoveryTimeFromRecord = true;
      } else {
        fromNow = true;
      }
    } catch (...) {
      failure = std::current_exception();
    }
    // Handled outside the catch block because the fallback below has to co_await, which C++ does
    // not allow inside a handler.
    if (failure) {
      LogStaminaFailure("스태미나 회복 시간 로드 실패: ", failure);
      fromNow = true;
    }
  }
  if (fromNow) {
    engine::Task<engine::DateTime> now = GetCurrentServerTimeAsync();
    _lastStaminaRecoveryTime = co_await now;
  }
}

void StaminaManager::InitializeStaminaRecoverySystem() {
  // An empty time or a year up to 2019 is taken as no usable time. Counting from it would treat
  // the years since then as earned recovery, so the period restarts now.
  if (_lastStaminaRecoveryTime.Ticks() == 0 || _lastStaminaRecoveryTime.Year() <= 2019) {
    try {
      _lastStaminaRecoveryTime = GetCurrentServerTime();
    } catch (...) {
      // With no clock the time stays empty and the catch-up is skipped, but the start-up goes on.
      _lastStaminaRecoveryTime = engine::DateTime();
      return;
    }
  }
  ProcessOfflineStaminaRecovery();
}

// Negative when the stored time lies ahead of now, in which case a positive step time is not
// reached and nothing is granted.
int32_t StaminaManager::ElapsedRecoverySeconds(engine::DateTime now) const {
  return StaminaWholeSeconds(now - _lastStaminaRecoveryTime);
}

// Pays every whole period at once and keeps the remainder. With a time of 300, an amount of 2 and
// 750 seconds elapsed, there are 2 steps, 4 stamina are granted and the timestamp moves by 600,
// leaving 150 seconds towards the next step. It returns false, with nothing changed, when no whole
// step has passed, the grant is below 1 or there is no wallet.
bool StaminaManager::ProcessStaminaRecoveryStep(engine::DateTime now) {
  const int32_t elapsed = ElapsedRecoverySeconds(now);
  const int32_t stepTime = _cachedRecoveryTime;
  if (elapsed < stepTime) return false;
  // A step time of 0 would divide by zero; it yields 0 steps instead, and the grant test below
  // then returns false.
  const int32_t steps = stepTime == 0 ? 0 : elapsed / stepTime;
  const int32_t grant = StaminaSaturatedProduct(_cachedRecoveryAmount, steps);
  if (grant < 1) return false;
  CurrencyManager* wallet = GetCurrencyManager();
  if (wallet == nullptr) return false;
  wallet->ModifyCurrency(ECurrencyType::Stamina, grant, true, false, "ProcessStaminaRecovery");
  // Moved by the time paid for, not to now, or the part of a period already waited would be lost.
  // It has to come before the save, which reads this field, and before the event, so listeners
  // find the new time.
  _lastStaminaRecoveryTime = _lastStaminaRecoveryTime.AddSeconds(static_cast<double>(static_cast<int64_t>(steps) * stepTime));
  SaveStaminaRecoveryTimeAsync().Forget();
  OnStaminaRecovered.Invoke();
  return true;
}

// Takes over a time that comes from the player's records and at once pays the recovery due since
// then. The flag keeps a load that starts later from overwriting it, and an empty or too early
// time is ignored.
void StaminaManager::AdoptStoredRecoveryTime(engine::DateTime stored) {
  if (stored.Ticks() == 0 || stored.Year() <= 2019) return;
  _lastStaminaRecoveryTime = stored;
  _recoveryTimeFromRecord = true;
  ProcessOfflineStaminaRecovery();
}

// Grants nothing and leaves the timestamp alone when stamina is already at its maximum. Failures
// are logged and swallowed, so neither the start-up nor AdoptStoredRecoveryTime fails because of
// them.
void StaminaManager::ProcessOfflineStaminaRecovery() {
  try {
    CurrencyManager* wallet = GetCurrencyManager();
    if (wallet == nullptr || wallet->GetCurrency(ECurrencyType::Stamina) >= wallet->MaxStamina()) return;
    // One call covers the whole absence, since the step pays for all elapsed periods together.
    ProcessStaminaRecoveryStep(GetCurrentServerTime());
  } catch (...) {
    LogStaminaFailure("오프라인 회복 처리 실패: ", std::current_exception());
  }
}

// Cancels a running loop before starting another, because two loops would both grant recovery and
// raise countdown events. Each loop gets a token from its own source.
void StaminaManager::StartStaminaRecoveryTimer() {
  StopStaminaRecoveryTimer();
  _staminaRecoveryTimerCts.emplace();
  StaminaRecoveryTimerAsync(_staminaRecoveryTimerCts->Token()).Forget();
}

void StaminaManager::StopStaminaRecoveryTimer() {
  if (!_staminaRecoveryTimerCts) return;
  _staminaRecoveryTimerCts->Cancel();
  _staminaRecoveryTimerCts->Dispose();
  _staminaRecoveryTimerCts.reset();
}

// Looks about once a second whether recovery is due and reports the countdown. The wait only
// decides how often it looks: the grant comes from the difference in server time, so a late pass
// still pays for every whole period.
engine::Task<> StaminaManager::StaminaRecoveryTimerAsync(engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    while (!token.IsCancellationRequested()) {
      // Looked up anew on each pass instead of being held across the waits. While there is no
      // wallet, the loop simply waits and tries again.
      CurrencyManager* wallet = GetCurrencyManager();
      if (wallet != nullptr && wallet->GetCurrency(ECurrencyType::Stamina) >= wallet->MaxStamina()) {
        // At full stamina the countdown is reported as 0 on each pass, and the recovery timestamp
        // is not moved here.
        _currentStaminaRecoveryCountdown = 0;
        OnStaminaRecoveryCountdownChanged.Invoke(0);
      } else if (wallet != nullptr) {
        std::optional<engine::DateTime> now;
        std::exception_ptr clockFailure;
        // The inner try confines clock trouble to one pass: a failed request is logged and
        // repeated after the delay, while a cancellation is rethrown to end the loop.
        try {
          if (ShopClock::IsServerTimeSynced()) {
            now = ShopClock::Now();
          } else {
            engine::Task<engine::DateTime> ask = GetCurrentServerTimeAsync();
            now = co_await ask;
          }
        } catch (const engine::OperationCanceled&) {
          throw;
        } catch (...) {
          clockFailure = std::current_exception();
        }
        if (clockFailure) {
          LogStaminaFailure("서버 시간 가져오기 실패, 1초 후 재시도: ", clockFailure);
        } else if (now) {
          ProcessStaminaRecoveryStep(*now);
          // Worked out after the step, so from the timestamp it may have moved: with a period of
          // 300 and 750 seconds elapsed, 600 are paid and 300 - 150 = 150 is shown. The lower
          // bound of 0 covers a step that was due but could not be granted.
          _currentStaminaRecoveryCountdown = std::max(0, _cachedRecoveryTime - ElapsedRecoverySeconds(*now));
          OnStaminaRecoveryCountdownChanged.Invoke(_currentStaminaRecoveryCountdown);
        }
      }
      const bool canceled =
          co_await engine::SuppressCancellationThrow(engine::Delay(1000, engine::DelayType::Scaled, token));
      // A cancelled delay comes back as a flag instead of an exception, and the loop ends before
      // it touches the wallet again.
      if (canceled) co_return;
    }
  } catch (const engine::OperationCanceled&) {
    co_return;
  } catch (...) {
    // Other exceptions end the loop and are logged once; a new loop begins only with another
    // StartStaminaRecoveryTimer call.
    failure = std::current_exception();
  }
  if (failure) LogStaminaFailure("스태미나 회복 타이머 오류: ", failure);
}

// Starts the recovery period afresh from the present and gives the wallet the same time, so that
// the two agree. It starts no save itself, and a clock failure is logged and leaves the old time
// in place.
void StaminaManager::OnStaminaConsumed() {
  // Raised before anything can throw, so a call is counted even when the clock fails.
  ++_consumedCalls;
  try {
    const engine::DateTime now = GetCurrentServerTime();
    _lastStaminaRecoveryTime = now;
    if (CurrencyManager* wallet = GetCurrencyManager()) wallet->UpdateLastStaminaRecoveryTime(now);
  } catch (...) {
    LogStaminaFailure("스태미나 소모 처리 실패: ", std::current_exception());
  }
}

// The recovery time is stored inside the currency record, so it goes to the wallet first and the
// wallet is saved afterwards; in the other order the saved record would carry the old time.
engine::Task<> StaminaManager::SaveStaminaRecoveryTimeAsync() {
  auto pin = PinForCoroutine();
  CurrencyManager* wallet = GetCurrencyManager();
  if (wallet == nullptr) co_return;
  std::exception_ptr failure;
  try {
    wallet->UpdateLastStaminaRecoveryTime(_lastStaminaRecoveryTime);
    engine::Task<> save = wallet->SaveCurrencyDataAsync();
    co_await save;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) LogStaminaFailure("스태미나 회복 시간 저장 실패: ", failure);
}

// Clearing the flag lets a later load read the saved time again. Without a synced clock the time
// is left empty, which InitializeStaminaRecoverySystem treats as unset.
void StaminaManager::ResetStaminaRecoveryData() {
  _recoveryTimeFromRecord = false;
  try {
    _lastStaminaRecoveryTime = GetCurrentServerTime();
  } catch (...) {
    _lastStaminaRecoveryTime = engine::DateTime();
  }
}

// Expects a synced clock: the purchase and supply resets read the time without catching, while the
// recovery reset falls back to an empty time.
void StaminaManager::ResetToDefaultValues() {
  ResetStaminaPurchaseData();
  ResetSupplyStaminaData();
  ResetStaminaRecoveryData();
}

// ---- purchase options ----

void StaminaManager::SetPurchaseOptionsForTests(std::vector<PurchaseOption> options) {
  // The flag makes LoadStaminaPurchaseDataAsync return before it clears the list, so these options
  // survive the start-up.
  _optionsFromTests = true;
  _staminaPurchaseData = std::move(options);
}

engine::Task<> StaminaManager::LoadStaminaPurchaseDataAsync() {
  if (_optionsFromTests) co_return;
  _staminaPurchaseData.clear();
  try {
    BalanceDataManager* balance = FindManagerQuietly<BalanceDataManager>();
    if (balance == nullptr) {
      RLog::LogError(StaminaLogText("BalanceDataManager를 찾을 수 없습니다."));
      co_return;
    }
    const std::optional<std::string> text = balance->LoadBalanceData(PURCHASE_TABLE_NAME);
    // A table with any text settles the source, even if it yields no rows. The resource assets are
    // consulted only when the text is missing or empty.
    if (text && !text->empty()) {
      engine::json::JsonError error;
      std::optional<std::vector<StaminaPurchaseDataJsonData>> rows =
          engine::json::TryReadDatas<StaminaPurchaseDataJsonData>(*text, &error);
      // A table that cannot be read leaves no options (the shipped ones are not a stand-in for it).
      // The row reader takes a text of blanks for no table; here it is a text that does not parse.
      if (!rows && error.message.empty()) engine::json::Parse(*text, &error);
      if (!rows && !error.message.empty()) RLog::LogError(StaminaLogText("스태미나 구매 데이터 로드 실패: ") + error.message);
      if (rows && !rows->empty())
        for (auto& option : StaminaPurchaseDataSOParser::FromJsonList(*rows)) _staminaPurchaseData.push_back(std::move(option));
      co_return;
    }
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources != nullptr) {
      StaminaPurchaseDataSOAsset::RegisterAssetLoader();
      for (const auto& asset : resources->LoadAllResourcesInFolder<StaminaPurchaseDataSOAsset>(PURCHASE_ASSET_FOLDER))
        if (asset) _staminaPurchaseData.push_back(asset);
    }
    if (_staminaPurchaseData.empty()) RLog::LogError(StaminaLogText("Resources에서도 StaminaPurchaseData를 찾을 수 없습니다."));
  } catch (...) {
    LogStaminaFailure("스태미나 구매 데이터 로드 실패: ", std::current_exception());
  }
}

// The first option with the id is returned, so a later duplicate is never reached. An unknown id
// gives null, which callers must test.
StaminaManager::PurchaseOption StaminaManager::GetStaminaPurchaseData(const std::string& purchaseID) const {
  for (const PurchaseOption& option : _staminaPurchaseData)
    if (option && option->purchaseID == purchaseID) return option;
  return nullptr;
}

// ---- purchases ----

EStaminaPurchaseResult StaminaManager::TryPurchaseStamina(const std::string& purchaseID) {
  PurchaseOption option = GetStaminaPurchaseData(purchaseID);
  if (!option) return EStaminaPurchaseResult::InvalidPurchaseType;
  // For a gem option this call also tops up the stock, so the first purchase of a new day already
  // sees that day's allowance.
  if (GetAvailableStaminaPurchaseCount(purchaseID) < 1) return EStaminaPurchaseResult::DailyLimitReached;
  if (option->purchaseType == PURCHASE_TYPE_GEM) return ProcessGemStaminaPurchase(*option);
  // Showing the ad is the popup's part: the refill itself does not ask for one.
  if (option->purchaseType == PURCHASE_TYPE_AD) return ProcessAdStaminaPurchase(*option);
  return EStaminaPurchaseResult::InvalidPurchaseType;
}

// Not const, because counting a gem option may top up the stock and move its date. It looks only
// at the count left, not at whether the player has enough gems.
bool StaminaManager::CanPurchaseStamina(const std::string& purchaseID) {
  return GetAvailableStaminaPurchaseCount(purchaseID) > 0;
}

// Gem options draw on one shared stock, whatever their id. Other options have a daily limit less
// today's purchases: a limit of 3 with 1 bought leaves 2. The floor of 0 matters when the limit
// has been lowered below what was already bought.
int32_t StaminaManager::GetAvailableStaminaPurchaseCount(const std::string& purchaseID) {
  PurchaseOption option = GetStaminaPurchaseData(purchaseID);
  if (!option) return 0;
  if (option->purchaseType == PURCHASE_TYPE_GEM) {
    CheckAndUpdateGemPurchaseStack();
    return std::max(0, _stackedGemPurchaseCount);
  }
  return std::max(0, option->dailyBaseLimit - GetTodayStaminaPurchaseCount(purchaseID));
}

// Counts are filed under the server's date, so a new day finds no entry and starts at 0 without an
// explicit reset.
int32_t StaminaManager::GetTodayStaminaPurchaseCount(const std::string& purchaseID) const {
  const auto day = _staminaPurchaseHistory.find(DateTimeToDateString(GetCurrentServerTime()));
  if (day == _staminaPurchaseHistory.end()) return 0;
  const auto count = day->second.find(purchaseID);
  return count == day->second.end() ? 0 : count->second;
}

EStaminaPurchaseResult StaminaManager::ProcessGemStaminaPurchase(const StaminaPurchaseDataSO& option) {
  CurrencyManager* wallet = GetCurrencyManager();
  if (wallet == nullptr) return EStaminaPurchaseResult::InsufficientGems;
  // The gems must have been taken before any stamina is added, so a short balance or a refused
  // deduction returns with nothing granted or recorded.
  if (wallet->GetCurrency(ECurrencyType::Gem) < option.gemCost ||
      !wallet->ModifyCurrency(ECurrencyType::Gem, -option.gemCost, false, true, "ProcessGemStaminaPurchase"))
    return EStaminaPurchaseResult::InsufficientGems;
  wallet->ModifyCurrency(ECurrencyType::Stamina, option.staminaAmount, false, true, "ProcessGemStaminaPurchase");
  // Recorded before the save begins, because the save builds its record from the counts held here.
  RecordStaminaPurchase(option.purchaseID);
  SavePurchaseDataAsync().Forget();
  return EStaminaPurchaseResult::Success;
}

// Follows the gem purchase without the payment step. The record made here is what uses up the
// daily limit.
EStaminaPurchaseResult StaminaManager::ProcessAdStaminaPurchase(const StaminaPurchaseDataSO& option) {
  CurrencyManager* wallet = GetCurrencyManager();
  if (wallet == nullptr) return EStaminaPurchaseResult::InvalidPurchaseType;
  wallet->ModifyCurrency(ECurrencyType::Stamina, option.staminaAmount, false, true, "ProcessAdStaminaPurchase");
  RecordStaminaPurchase(option.purchaseID);
  SavePurchaseDataAsync().Forget();
  return EStaminaPurchaseResult::Success;
}

// A gem purchase takes one from the shared stock and leaves no entry in the history. Everything
// else is counted under today's date, where the map operators create a missing day or id at 0
// before the increment.
void StaminaManager::RecordStaminaPurchase(const std::string& purchaseID) {
  PurchaseOption option = GetStaminaPurchaseData(purchaseID);
  if (option && option->purchaseType == PURCHASE_TYPE_GEM) {
    _stackedGemPurchaseCount = std::max(0, _stackedGemPurchaseCount - 1);
    return;
  }
  ++_staminaPurchaseHistory[DateTimeToDateString(GetCurrentServerTime())][purchaseID];
}

// Adds one daily allowance for each day since the stored date, up to the stack limit. With 2 in
// stock, an allowance of 3, 2 days passed and a limit of 5, 2 + 6 = 8 is cut to 5. The date then
// moves to today, which makes further calls on the same day add nothing.
void StaminaManager::CheckAndUpdateGemPurchaseStack() {
  PurchaseOption row = GetStaminaPurchaseData(GEM_STACK_PURCHASE_ID);
  if (!row) return;
  const engine::DateTime today = GetCurrentServerTime().Date();
  const engine::DateTime stored = DateStringToDateTime(_lastStackResetDate);
  // A missing or malformed date gives no basis for counting days, so today becomes the starting
  // point and nothing is added.
  if (stored.Ticks() == 0) {
    _lastStackResetDate = DateTimeToDateString(today);
    return;
  }
  const int64_t days = (today - stored.Date()).Days();
  // Also true when the stored date lies in the future: the stock and the date then stay as they
  // are until that day has passed.
  if (days < 1) return;
  // Computed in 64 bits, so that a long absence times the allowance does not overflow before the
  // limit is applied.
  const int64_t topped = static_cast<int64_t>(_stackedGemPurchaseCount) + days * static_cast<int64_t>(row->dailyBaseLimit);
  _stackedGemPurchaseCount = static_cast<int32_t>(std::min<int64_t>(topped, row->maxStackLimit));
  _lastStackResetDate = DateTimeToDateString(today);
}

// Sets the stock to one day's allowance, or to the built-in default when the gem row is absent.
// Today's date goes with it, so the next top-up comes with the next server day.
void StaminaManager::ResetStaminaPurchaseData() {
  _staminaPurchaseHistory.clear();
  PurchaseOption row = GetStaminaPurchaseData(GEM_STACK_PURCHASE_ID);
  _stackedGemPurchaseCount = row ? row->dailyBaseLimit : DEFAULT_STACKED_GEM_PURCHASE_COUNT;
  _lastStackResetDate = DateTimeToDateString(GetCurrentServerTime());
}

// A missing record leaves the starting values alone, whereas passing null to LoadFromSaveData
// would reset them. A failed read is logged and the start-up continues.
engine::Task<> StaminaManager::LoadStaminaPurchaseSaveDataAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return;
  std::exception_ptr failure;
  try {
    engine::Task<std::shared_ptr<StaminaPurchaseSaveDataType>> read =
        store->LoadDataAsync<StaminaPurchaseSaveDataType>(ESaveDataType::StaminaPurchase);
    std::shared_ptr<StaminaPurchaseSaveDataType> record = co_await read;
    if (record) LoadFromSaveData(record.get());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) LogStaminaFailure("스태미나 구매 기록 로드 실패: ", failure);
}

// Replaces the counts with the saved ones and then pays the gem allowance for the days since the
// save. Null means a full reset of the purchase data.
void StaminaManager::LoadFromSaveData(const StaminaPurchaseSaveDataType* record) {
  if (record == nullptr) {
    ResetStaminaPurchaseData();
    return;
  }
  _staminaPurchaseHistory.clear();
  for (const StaminaDailyPurchaseRecord& day : record->dailyRecords) {
    std::map<std::string, int32_t> counts;
    // Assignment rather than addition: if an id appears twice in one day, the last count stands,
    // and a repeated date likewise replaces the earlier one.
    for (const StaminaPurchaseItem& item : day.purchases) counts[item.purchaseID] = item.count;
    _staminaPurchaseHistory[day.date] = std::move(counts);
  }
  _stackedGemPurchaseCount = record->stackedGemPurchaseCount;
  // An empty date is read as today, so an old record without one earns no back payment in the
  // top-up that follows.
  _lastStackResetDate =
      record->lastStackResetDate.empty() ? DateTimeToDateString(GetCurrentServerTime()) : record->lastStackResetDate;
  CheckAndUpdateGemPurchaseStack();
}

// Judged on the stock's date as the top-up just before left it: with the gem row present that top-up
// has already moved the date to today, so the history is pruned and saved here only without it.
void StaminaManager::CheckAndProcessOfflineDailyReset() {
  try {
    // Tested directly because GetCurrentServerTime would log an error and throw while the clock is
    // unsynced.
    if (!ShopClock::IsServerTimeSynced()) return;
    const engine::DateTime today = ShopClock::Now().Date();
    const engine::DateTime stored = DateStringToDateTime(_lastStackResetDate);
    if (stored.Ticks() == 0) {
      _lastStackResetDate = DateTimeToDateString(today);
      return;
    }
    if (stored.Date() < today) {
      CheckAndUpdateGemPurchaseStack();
      CleanupOldPurchaseHistory();
      SavePurchaseDataAsync().Forget();
    }
  } catch (...) {
    LogStaminaFailure("오프라인 일일 리셋 체크 실패: ", std::current_exception());
  }
}

// Drops days that are PURCHASE_HISTORY_DAYS or more in the past, and keys that are not valid
// dates. Today counts as 0 days old, so a value of 7 would keep today and the 6 days before it.
void StaminaManager::CleanupOldPurchaseHistory() {
  try {
    const engine::DateTime today = GetCurrentServerTime().Date();
    std::erase_if(_staminaPurchaseHistory, [&](const auto& day) {
      const engine::DateTime date = DateStringToDateTime(day.first);
      return date.Ticks() == 0 || (today - date).Days() >= PURCHASE_HISTORY_DAYS;
    });
  } catch (...) {
    LogStaminaFailure("구매 기록 정리 실패: ", std::current_exception());
  }
}

// Turns the nested maps into the lists that LoadFromSaveData reads back. The result is a separate
// record, so purchases made while it is being sent do not change it.
std::shared_ptr<StaminaPurchaseSaveDataType> StaminaManager::BuildPurchaseSaveRecord() const {
  auto record = std::make_shared<StaminaPurchaseSaveDataType>();
  const auto [history, stock, date] = GetSaveData();
  record->stackedGemPurchaseCount = stock;
  record->lastStackResetDate = date;
  for (const auto& [day, counts] : history) {
    StaminaDailyPurchaseRecord daily;
    daily.date = day;
    for (const auto& [purchaseID, count] : counts) daily.purchases.push_back(StaminaPurchaseItem{purchaseID, count});
    record->dailyRecords.push_back(std::move(daily));
  }
  return record;
}

// Gives false when there is no store, otherwise the store's own answer.
engine::Task<bool> StaminaManager::SendPurchaseRecordAsync(std::shared_ptr<StaminaPurchaseSaveDataType> record) {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return false;
  co_return co_await store->SaveDataAsync(ESaveDataType::StaminaPurchase, std::move(record));
}

// Catches and logs everything itself, because it is started with Forget and no caller waits to
// receive an exception.
engine::Task<> StaminaManager::SavePurchaseDataAsync() {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    engine::Task<bool> send = SendPurchaseRecordAsync(BuildPurchaseSaveRecord());
    co_await send;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) LogStaminaFailure("구매 데이터 저장 실패: ", failure);
}

// The zero padding matters: 5 March 2024 becomes 2024-03-05, the ten-character form that
// DateStringToDateTime insists on and the key of the purchase history.
std::string StaminaManager::DateTimeToDateString(engine::DateTime time) {
  char text[16];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d", time.Year(), time.Month(), time.Day());
  return text;
}

// Accepts exactly four, two and two digits joined by dashes, and returns an empty date for
// anything else. As the digits are checked first, the stoi calls cannot throw. A date such as
// 2024-02-30 passes this test of form and is left to TryCreate, whose empty result also becomes
// the empty date.
engine::DateTime StaminaManager::DateStringToDateTime(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return engine::DateTime();
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return engine::DateTime();
  const int32_t year = std::stoi(text.substr(0, 4));
  const int32_t month = std::stoi(text.substr(5, 2));
  const int32_t day = std::stoi(text.substr(8, 2));
  return engine::DateTime::TryCreate(year, month, day, 0, 0, 0, 0, engine::DateTimeKind::Utc).value_or(engine::DateTime());
}

// ---- supply bundles ----

engine::DateTime StaminaManager::UnpackTime(int64_t packed) {
  // Zero stands for no time in the saved form. A value that fails to decode is treated alike, so a
  // bundle with such an expiry counts as expired.
  return packed == 0 ? engine::DateTime() : engine::DateTime::TryFromBinary(packed).value_or(engine::DateTime());
}

// Mirrors UnpackTime: an empty time is written as 0 and not in its binary form.
int64_t StaminaManager::PackTime(engine::DateTime time) { return time.Ticks() == 0 ? 0 : time.ToBinary(); }

// The expiry has to lie strictly after now. At the exact moment of expiry a bundle is no longer
// claimable, which matches the test in RemoveExpiredSupplyStaminaBundles.
bool StaminaManager::IsClaimable(const SupplyStaminaBundleSaveData& bundle, engine::DateTime now) const {
  return !bundle.isClaimed && UnpackTime(bundle.expirationTime) > now;
}

// Adds up frame times and lets the supply update through once at least a second has gathered:
// after a run at 10.0, a frame at 10.6 returns and one at 11.02 runs.
void StaminaManager::Tick(float deltaTime) {
  _elapsedTime += deltaTime;
  if (_elapsedTime - _lastSupplyStaminaTickTime < 1.0f) return;
  // Set before the update, so after a failure, such as an unsynced clock, the next try comes a
  // second later and not on the next frame.
  _lastSupplyStaminaTickTime = _elapsedTime;
  try {
    UpdateSupplyStaminaSystem();
  } catch (...) {
    LogStaminaFailure("보급 스태미나 갱신 실패: ", std::current_exception());
  }
}

// Creation goes first, so bundles made for long past periods that have already run out are removed
// in the same pass.
void StaminaManager::UpdateSupplyStaminaSystem() {
  if (!_supplyStaminaSettings) return;
  const engine::DateTime now = GetCurrentServerTime();
  CreateNewSupplyStaminaBundlesIfNeeded(now);
  RemoveExpiredSupplyStaminaBundles(now);
}

void StaminaManager::LoadSupplyStaminaSettings() {
  if (_supplySettingsFromTests) return;
  try {
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) return;
    SupplyStaminaSettingDataSO::RegisterAssetLoader();
    auto assets = resources->LoadAllResourcesInFolder<SupplyStaminaSettingDataSO>(SupplyStaminaSettingDataSO::FOLDER);
    // Only the first asset of the folder is used. If there is none, the settings stay as they
    // were, and while they are null the creation pass does nothing and the getters use defaults.
    if (!assets.empty() && assets.front()) _supplyStaminaSettings = assets.front();
  } catch (...) {
    LogStaminaFailure("보급 스태미나 설정 로드 실패: ", std::current_exception());
  }
}

// Makes one bundle for each period that has passed until storage is full. With a period of 3600, a
// limit of 3, 1 claimable bundle, a last check at 10:00 and now at 13:30, bundles dated 11:00 and
// 12:00 are made and the check time stops at 12:00. The next pass finds storage full and moves it
// to 13:00 without a bundle.
void StaminaManager::CreateNewSupplyStaminaBundlesIfNeeded(engine::DateTime now) {
  if (!_supplyStaminaSettings) return;
  const SupplyStaminaSettingData& settings = *_supplyStaminaSettings;
  int32_t claimable = 0;
  for (const auto& bundle : _supplyStaminaBundles)
    if (IsClaimable(bundle, now)) ++claimable;
  // While storage is full, periods pass unpaid, but the check time still moves by whole periods.
  // From 12:00 to 13:30 is 1.5 periods of an hour, so it moves to 13:00 and the half hour counts
  // towards the next bundle. Otherwise the whole wait would be paid out as soon as a place became
  // free.
  if (claimable >= settings.maxStorageLimit) {
    // Whole periods of the elapsed time, by the period's sign (a period of 0 moves nothing).
    if (settings.creationTimeSeconds != 0) {
      const double periods = (now - _lastCreationCheckTime).TotalSeconds() / settings.creationTimeSeconds;
      const auto whole = static_cast<int64_t>(periods);
      if (whole >= 1)
        _lastCreationCheckTime =
            _lastCreationCheckTime.AddSeconds(static_cast<double>(whole) * settings.creationTimeSeconds);
    }
    return;
  }
  // At most the free places' worth of bundles, whatever the period.
  for (engine::DateTime next = _lastCreationCheckTime.AddSeconds(settings.creationTimeSeconds);
       next <= now && claimable < settings.maxStorageLimit;
       next = _lastCreationCheckTime.AddSeconds(settings.creationTimeSeconds)) {
    SupplyStaminaBundleSaveData bundle;
    // Dated from the moment the bundle was due, not from now, so one made late has correspondingly
    // less time left before it expires.
    bundle.creationTime = PackTime(next);
    bundle.expirationTime = PackTime(next.AddSeconds(settings.expirationTimeSeconds));
    bundle.staminaAmount = settings.staminaPerBundle;
    bundle.isClaimed = false;
    _supplyStaminaBundles.push_back(bundle);
    // The loop works out the next due time from this field, so it has to move with each bundle or
    // the same period would be paid again.
    _lastCreationCheckTime = next;
    ++claimable;  // counts from the moment it is made, even when already expired
  }
  // Sent on every pass that finds a free place, including one that made no bundle.
  PublishSupplyAvailable();
}

// Erasing shifts the bundles behind the gap, so an index from GetAvailableSupplyStaminaBundleInfos
// holds only until the next removal. Claimed bundles keep their place in the list until then.
void StaminaManager::RemoveExpiredSupplyStaminaBundles(engine::DateTime now) {
  std::erase_if(_supplyStaminaBundles, [&](const SupplyStaminaBundleSaveData& bundle) {
    return bundle.isClaimed || UnpackTime(bundle.expirationTime) <= now;
  });
}

void StaminaManager::InitializeSupplyStaminaSystem() {
  if (!_supplyStaminaSettings) return;
  const engine::DateTime now = GetCurrentServerTime();
  // With an empty list the check time is put one period back, which makes the next bundle due
  // exactly now, so the player does not begin with a wait.
  if (_supplyStaminaBundles.empty()) _lastCreationCheckTime = now.AddSeconds(-_supplyStaminaSettings->creationTimeSeconds);
  CreateNewSupplyStaminaBundlesIfNeeded(now);
  RemoveExpiredSupplyStaminaBundles(now);
}

// Passes a null record on, which resets the supply data. A failed read does the same after
// logging, and without a store the current bundles are kept.
engine::Task<> StaminaManager::LoadSupplyStaminaDataAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return;
  std::exception_ptr failure;
  try {
    engine::Task<std::shared_ptr<SupplyStaminaSaveDataType>> read =
        store->LoadDataAsync<SupplyStaminaSaveDataType>(ESaveDataType::SupplyStamina);
    std::shared_ptr<SupplyStaminaSaveDataType> record = co_await read;
    LoadSupplyStaminaFromSaveData(record.get());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    LogStaminaFailure("보급 스태미나 데이터 로드 실패: ", failure);
    ResetSupplyStaminaData();
  }
}

void StaminaManager::LoadSupplyStaminaFromSaveData(const SupplyStaminaSaveDataType* record) {
  if (record == nullptr) {
    ResetSupplyStaminaData();
    return;
  }
  _supplyStaminaBundles = record->staminaBundles;
  const engine::DateTime now = GetCurrentServerTime();
  // A saved check time of 0 means none was stored; taking now instead avoids creating bundles for
  // a span nobody measured.
  _lastCreationCheckTime = record->lastCreationCheckTime == 0 ? now : UnpackTime(record->lastCreationCheckTime);
  RemoveExpiredSupplyStaminaBundles(now);
}

// The check time goes back one period, so the first bundle is due on the next creation pass.
// Without settings the period is unknown and now is used.
void StaminaManager::ResetSupplyStaminaData() {
  _supplyStaminaBundles.clear();
  const engine::DateTime now = GetCurrentServerTime();
  _lastCreationCheckTime = _supplyStaminaSettings ? now.AddSeconds(-_supplyStaminaSettings->creationTimeSeconds) : now;
}

int32_t StaminaManager::GetAvailableSupplyStaminaBundleCount() const {
  const engine::DateTime now = GetCurrentServerTime();
  return static_cast<int32_t>(std::count_if(_supplyStaminaBundles.begin(), _supplyStaminaBundles.end(),
                                            [&](const auto& bundle) { return IsClaimable(bundle, now); }));
}

// Each pair holds a position in the full list and the whole seconds left. Positions are not
// renumbered: if bundle 0 is claimed and bundle 1 is open, the result starts with 1, which is the
// index ClaimSupplyStaminaBundle expects.
std::vector<std::pair<int32_t, int32_t>> StaminaManager::GetAvailableSupplyStaminaBundleInfos() const {
  std::vector<std::pair<int32_t, int32_t>> infos;
  const engine::DateTime now = GetCurrentServerTime();
  for (std::size_t i = 0; i < _supplyStaminaBundles.size(); ++i) {
    const auto& bundle = _supplyStaminaBundles[i];
    if (IsClaimable(bundle, now))
      infos.emplace_back(static_cast<int32_t>(i), StaminaWholeSeconds(UnpackTime(bundle.expirationTime) - now));
  }
  return infos;
}

// Falls back to a built-in value while no settings are loaded, as GetStaminaPerBundle does.
int32_t StaminaManager::GetMaxSupplyStaminaBundleCount() const {
  return _supplyStaminaSettings ? _supplyStaminaSettings->maxStorageLimit : DEFAULT_MAX_SUPPLY_BUNDLES;
}

int32_t StaminaManager::GetStaminaPerBundle() const {
  return _supplyStaminaSettings ? _supplyStaminaSettings->staminaPerBundle : DEFAULT_STAMINA_PER_BUNDLE;
}

// Without settings no creation is planned, which MaxValue expresses as a time that is never
// reached.
engine::DateTime StaminaManager::GetNextSupplyStaminaCreationTime() const {
  if (!_supplyStaminaSettings) return engine::DateTime::MaxValue();
  return _lastCreationCheckTime.AddSeconds(_supplyStaminaSettings->creationTimeSeconds);
}

// Gives 0 for a bundle that is due but not yet made. With no settings the distance to MaxValue is
// limited to the 32-bit range by StaminaWholeSeconds.
int32_t StaminaManager::GetTimeToNextSupplyStaminaCreation() const {
  const engine::DateTime next = GetNextSupplyStaminaCreationTime();
  const engine::DateTime now = GetCurrentServerTime();
  return next <= now ? 0 : StaminaWholeSeconds(next - now);
}

// Counts the bundle now in the making as well: 2 claimable ones with the next due in five minutes
// give 3. Once that time is reached, it counts only after the creation pass has made it.
int32_t StaminaManager::GetTotalSupplyStaminaBundleCount() const {
  const engine::DateTime now = GetCurrentServerTime();
  const int32_t claimable = GetAvailableSupplyStaminaBundleCount();
  return GetNextSupplyStaminaCreationTime() > now ? claimable + 1 : claimable;
}

// Goes by the earliest expiry among the claimable bundles, not by their order in the list: 500 and
// 120 seconds left give 120. The result is 0 when none is claimable.
int32_t StaminaManager::GetTimeToOldestSupplyStaminaExpiration() const {
  const engine::DateTime now = GetCurrentServerTime();
  std::optional<engine::DateTime> oldest;
  for (const auto& bundle : _supplyStaminaBundles) {
    if (!IsClaimable(bundle, now)) continue;
    const engine::DateTime expiry = UnpackTime(bundle.expirationTime);
    if (!oldest || expiry < *oldest) oldest = expiry;
  }
  return oldest ? StaminaWholeSeconds(*oldest - now) : 0;
}

// The index refers to the full bundle list. An index out of range, a claimed or expired bundle, or
// a missing wallet returns false before anything is changed.
bool StaminaManager::ClaimSupplyStaminaBundle(int32_t bundleIndex) {
  if (bundleIndex < 0 || bundleIndex >= static_cast<int32_t>(_supplyStaminaBundles.size())) return false;
  SupplyStaminaBundleSaveData& bundle = _supplyStaminaBundles[static_cast<std::size_t>(bundleIndex)];
  if (bundle.isClaimed || UnpackTime(bundle.expirationTime) <= GetCurrentServerTime()) return false;
  CurrencyManager* wallet = GetCurrencyManager();
  if (wallet == nullptr) return false;
  wallet->ModifyCurrency(ECurrencyType::Stamina, bundle.staminaAmount, false, true, "ClaimSupplyStaminaBundle");
  // Indexed again instead of using the reference taken earlier, which would dangle if the currency
  // change led to the list being reallocated. The mark has to precede the save, which copies the
  // list.
  _supplyStaminaBundles[static_cast<std::size_t>(bundleIndex)].isClaimed = true;
  SaveSupplyStaminaDataAsync().Forget();
  PublishSupplyAvailable();
  PublishSupplyClaimed();
  return true;
}

// Claims every open bundle with a single grant and returns the stamina given. The same moment is
// used for all bundles, so none can expire halfway through the loop.
int32_t StaminaManager::ClaimAllSupplyStaminaBundles() {
  const engine::DateTime now = GetCurrentServerTime();
  CurrencyManager* wallet = GetCurrencyManager();
  // Checked before any bundle is marked, so that a missing wallet does not use them up.
  if (wallet == nullptr) return 0;
  int64_t total = 0;
  int32_t claimed = 0;
  for (auto& bundle : _supplyStaminaBundles) {
    if (!IsClaimable(bundle, now)) continue;
    bundle.isClaimed = true;
    total += bundle.staminaAmount;
    ++claimed;
  }
  // The amounts are added in 64 bits and then limited to what the 32-bit currency call can take.
  const auto sum = static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
  if (sum > 0) {
    wallet->ModifyCurrency(ECurrencyType::Stamina, sum, false, true, "ClaimAllSupplyStaminaBundles");
    SaveSupplyStaminaDataAsync().Forget();
  }
  // One claimed message goes out for each bundle, but only one about availability: three bundles
  // give three of the first and one of the second.
  for (int32_t i = 0; i < claimed; ++i) PublishSupplyClaimed();
  PublishSupplyAvailable();
  return sum;
}

// Copies the list with its claimed bundles, whose flag survives in the record;
// LoadSupplyStaminaFromSaveData drops them when it is read back.
std::shared_ptr<SupplyStaminaSaveDataType> StaminaManager::GetSupplyStaminaSaveData() const {
  auto record = std::make_shared<SupplyStaminaSaveDataType>();
  record->staminaBundles = _supplyStaminaBundles;
  record->lastCreationCheckTime = PackTime(_lastCreationCheckTime);
  return record;
}

engine::Task<bool> StaminaManager::SendSupplyRecordAsync(std::shared_ptr<SupplyStaminaSaveDataType> record) {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return false;
  co_return co_await store->SaveDataAsync(ESaveDataType::SupplyStamina, std::move(record));
}

// Logs its own failures for the same reason as SavePurchaseDataAsync, as both claim methods start
// it with Forget.
engine::Task<> StaminaManager::SaveSupplyStaminaDataAsync() {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    engine::Task<bool> send = SendSupplyRecordAsync(GetSupplyStaminaSaveData());
    co_await send;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) LogStaminaFailure("보급 스태미나 데이터 저장 실패: ", failure);
}

// Without a registered broker the message is simply dropped, so claiming and creating bundles do
// not depend on one.
void StaminaManager::PublishSupplyAvailable() {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(SupplyStaminaAvailableMessage::Instance());
}

void StaminaManager::PublishSupplyClaimed() {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(SupplyStaminaClaimedMessage::Instance());
}

}  // namespace game
