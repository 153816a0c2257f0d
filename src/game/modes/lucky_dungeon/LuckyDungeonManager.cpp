/*
 * Grants daily tickets, sells extra ones for gems and answers the one-time jackpot question, with
 * the progress kept in the shared record _saveData. InitializeAsync loads that record; until then
 * a default one answers. Day questions go through Today and IsPreviousDay, which compare the
 * server's day with a packed stored date, and counters of an earlier day are read as zero until
 * the next purchase rewrites them. Grants, purchases and the jackpot change the record in memory
 * first and then start SaveLuckyDungeonDataAsync, which runs on its own.
 */
#include "game/modes/lucky_dungeon/LuckyDungeonManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/tasks/Awaitables.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

REGISTER_MANAGER(LuckyDungeonManager);

namespace {

constexpr const char* LD_LOG = "[LuckyDungeonManager] ";

// Call only inside a catch block, because the message comes from std::current_exception.
void LdError(const char* what) {
  RLog::LogError(std::string(LD_LOG) + what + RLog::MessageOf(std::current_exception()));
}

// Zero and values that do not decode both become MinValue, which IsPreviousDay reads as never set.
// An unreadable date therefore counts as a past day instead of throwing.
engine::DateTime LdUnpackDate(int64_t packed) {
  if (packed == 0) return engine::DateTime::MinValue();
  return engine::DateTime::TryFromBinary(packed).value_or(engine::DateTime::MinValue());
}

}  // namespace

// Starts with a default record, so the accessors can dereference _saveData before anything is
// loaded.
LuckyDungeonManager::LuckyDungeonManager() : _saveData(std::make_shared<LuckyDungeonSaveDataType>()) {}

engine::Task<> LuckyDungeonManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  if (IsInitialized()) co_return;
  co_await LoadFromSaveDataAsync();
  co_await BaseService::InitializeAsync();
}

void LuckyDungeonManager::Cleanup() {
  if (IsInitialized()) BaseService::Cleanup();
}

// ---------------------------------------------------------------- days

std::optional<engine::DateTime> LuckyDungeonManager::Today() const {
  std::optional<engine::DateTime> now;
  // A ServerClock that is set but returns none ends in nullopt too; the ServerTimeManager is not
  // asked as a second source.
  if (ServerClock) {
    now = ServerClock();
  } else if (const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
             clock != nullptr && clock->IsServerTimeSynced()) {
    now = clock->NowUnscaled();
  }
  if (!now) return std::nullopt;
  return now->Date();
}

bool LuckyDungeonManager::IsPreviousDay(int64_t packed, const engine::DateTime& today) {
  const engine::DateTime day = LdUnpackDate(packed).Date();
  // Compares whole days: a purchase stored at 23:59 yesterday is past at 00:01 today, one stored
  // at 00:01 today is not. A stored day later than today is not past either, so a clock that steps
  // back opens nothing.
  return day == engine::DateTime::MinValue().Date() || day < today;
}

engine::DateTime LuckyDungeonManager::LastDailyGrantDate() const { return LdUnpackDate(_saveData->lastDailyGrantDate); }
void LuckyDungeonManager::SetLastDailyGrantDate(const engine::DateTime& value) {
  _saveData->lastDailyGrantDate = value.ToBinary();
}
engine::DateTime LuckyDungeonManager::LastPurchaseDate() const { return LdUnpackDate(_saveData->lastPurchaseDate); }
void LuckyDungeonManager::SetLastPurchaseDate(const engine::DateTime& value) {
  _saveData->lastPurchaseDate = value.ToBinary();
}

// ---------------------------------------------------------------- daily grant

bool LuckyDungeonManager::IsDailyGrantAvailable() {
  const std::optional<engine::DateTime> today = Today();
  return today && IsPreviousDay(_saveData->lastDailyGrantDate, *today);
}

int32_t LuckyDungeonManager::CheckAndGrantPendingEntrances() {
  try {
    const std::optional<engine::DateTime> today = Today();
    if (!today || !IsPreviousDay(_saveData->lastDailyGrantDate, *today)) return 0;
    const int32_t granted = _saveData->dailyGrantAmount;
    ProcessDailyGrant(*today);
    RefreshRedDot();
    return granted;
  } catch (...) {
    LdError("입장권 지급 체크 실패: ");
    return 0;
  }
}

void LuckyDungeonManager::ProcessDailyGrant(const engine::DateTime& grantDate) {
  try {
    const int32_t amount = _saveData->dailyGrantAmount;
    ModifyWallet(ECurrencyType::LuckyDungeonEntrance, amount, "ProcessDailyGrant");
    _saveData->totalGrantedEntrances += amount;
    SetLastDailyGrantDate(grantDate.Date());
    SaveLuckyDungeonDataAsync();
  } catch (...) {
    LdError("일일 입장권 지급 실패: ");
  }
}

void LuckyDungeonManager::RefreshRedDot() {
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckLuckyDungeonAvailability();
}

// ---------------------------------------------------------------- purchases

int32_t LuckyDungeonManager::GetCurrentEntrancePrice() {
  try {
    const std::optional<engine::DateTime> today = Today();
    if (!today) return BASE_ENTRANCE_PRICE;
    if (IsPreviousDay(_saveData->lastPurchaseDate, *today)) return FIRST_PURCHASE_DISCOUNT_PRICE;
    // dailyPurchaseCount is valid only for the day in lastPurchaseDate, so the line above must
    // rule out an older day first. With 3 bought yesterday the price is 100 today; after one
    // purchase today the count is 1 and the price 200.
    return _saveData->dailyPurchaseCount < 1 ? FIRST_PURCHASE_DISCOUNT_PRICE : BASE_ENTRANCE_PRICE;
  } catch (...) {
    LdError("가격 조회 실패: ");
    return BASE_ENTRANCE_PRICE;
  }
}

bool LuckyDungeonManager::CanPurchaseEntrance() {
  try {
    const std::optional<engine::DateTime> today = Today();
    if (!today) return false;
    return IsPreviousDay(_saveData->lastPurchaseDate, *today) || _saveData->dailyPurchaseCount < MAX_DAILY_PURCHASE_COUNT;
  } catch (...) {
    LdError("구매 가능 여부 체크 실패: ");
    return false;
  }
}

int32_t LuckyDungeonManager::GetRemainingDailyPurchaseCount() {
  try {
    const std::optional<engine::DateTime> today = Today();
    if (!today || IsPreviousDay(_saveData->lastPurchaseDate, *today)) return MAX_DAILY_PURCHASE_COUNT;
    return std::max(0, MAX_DAILY_PURCHASE_COUNT - _saveData->dailyPurchaseCount);
  } catch (...) {
    LdError("남은 구매 횟수 조회 실패: ");
    return 0;
  }
}

// Looks at gems alone, not at the daily limit, so true does not mean that a purchase will succeed.
// The price is written before the wallet lookup and is filled in even when the answer is false.
bool LuckyDungeonManager::CanAffordEntrancePrice(int32_t& requiredGemAmount) {
  requiredGemAmount = GetCurrentEntrancePrice();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError(std::string(LD_LOG) + "CurrencyManager가 null입니다");
    return false;
  }
  return wallet->CanAfford(ECurrencyType::Gem, requiredGemAmount, false);
}

bool LuckyDungeonManager::PurchaseEntranceWithGem() {
  try {
    const std::optional<engine::DateTime> today = Today();
    if (!today) return false;
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    if (wallet == nullptr) {
      RLog::LogError(std::string(LD_LOG) + "CurrencyManager가 null입니다");
      return false;
    }
    // The refusals up to the gem deduction come before any wallet change, so returning here leaves
    // gems and record as they were.
    if (!CanPurchaseEntrance()) return false;
    const int32_t price = GetCurrentEntrancePrice();
    if (!wallet->CanAfford(ECurrencyType::Gem, price, false)) return false;
    if (!ModifyWallet(ECurrencyType::Gem, -price, "PurchaseEntranceWithGem")) {
      RLog::LogError(std::string(LD_LOG) + "젬 차감 실패");
      return false;
    }
    // Gems are taken first, so a refused ticket has to return the same price before leaving; the
    // counters below are not reached.
    if (!ModifyWallet(ECurrencyType::LuckyDungeonEntrance, 1, "PurchaseEntranceWithGem")) {
      ModifyWallet(ECurrencyType::Gem, price, "PurchaseEntranceWithGem");
      RLog::LogError(std::string(LD_LOG) + "입장권 지급 실패");
      return false;
    }
    // Must run before the increment and before the new date is stored. With 3 bought yesterday the
    // count goes 3, 0, 1; once today's date is in the record, the old count would pass as today's
    // and close the limit.
    if (IsPreviousDay(_saveData->lastPurchaseDate, *today)) _saveData->dailyPurchaseCount = 0;
    _saveData->dailyPurchaseCount += 1;
    _saveData->totalPurchaseCount += 1;
    SetLastPurchaseDate(*today);
    SaveLuckyDungeonDataAsync();
    return true;
  } catch (...) {
    LdError("입장권 구매 실패: ");
    return false;
  }
}

bool LuckyDungeonManager::ModifyWallet(ECurrencyType type, int32_t amount, std::string_view callerMember) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  return wallet != nullptr && wallet->ModifyCurrency(type, amount, false, true, callerMember);
}

// ---------------------------------------------------------------- battle

bool LuckyDungeonManager::TryConsumeFirstJackpotAtWave(int32_t waveIndex) {
  if (_saveData == nullptr || waveIndex != FIRST_JACKPOT_WAVE_INDEX || _saveData->hasFirstJackpotTriggered) return false;
  // Set in memory before the save starts, so a second call at the same wave gets false even while
  // the save is still running.
  _saveData->hasFirstJackpotTriggered = true;
  SaveLuckyDungeonDataAsync();
  return true;
}

// ---------------------------------------------------------------- the record

engine::Task<std::shared_ptr<LuckyDungeonSaveDataType>> LuckyDungeonManager::GetSaveDataAsync() {
  auto pin = PinForCoroutine();
  co_await engine::NextFrame();
  co_return _saveData;
}

void LuckyDungeonManager::SetSaveData(std::shared_ptr<LuckyDungeonSaveDataType> record) {
  _saveData = record ? std::move(record) : std::make_shared<LuckyDungeonSaveDataType>();
}

void LuckyDungeonManager::SaveLuckyDungeonDataAsync() { SaveRecordAsync().Forget(); }

// SaveLuckyDungeonDataAsync does not await this task, so a failed save is logged here and the
// record in memory stays as it is.
engine::Task<> LuckyDungeonManager::SaveRecordAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) {
    RLog::LogError(std::string(LD_LOG) + "SaveDataManager가 null입니다");
    co_return;
  }
  try {
    co_await store->SaveDataAsync(ESaveDataType::LuckyDungeon, _saveData);
  } catch (...) {
    LdError("데이터 저장 실패: ");
  }
}

engine::Task<> LuckyDungeonManager::LoadFromSaveDataAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) {
    RLog::LogError(std::string(LD_LOG) + "SaveDataManager가 null입니다");
    co_return;
  }
  try {
    std::shared_ptr<LuckyDungeonSaveDataType> record =
        co_await store->LoadDataAsync<LuckyDungeonSaveDataType>(ESaveDataType::LuckyDungeon);
    // A null result, like an exception below, ends in a default record, which keeps _saveData
    // non-null for the accessors.
    _saveData = record ? record : std::make_shared<LuckyDungeonSaveDataType>();
  } catch (...) {
    LdError("데이터 로드 실패: ");
    _saveData = std::make_shared<LuckyDungeonSaveDataType>();
  }
}

}  // namespace game
