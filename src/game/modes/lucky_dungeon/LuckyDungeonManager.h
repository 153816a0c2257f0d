#pragma once
// The lucky dungeon's ticket economy and the account's first jackpot, kept in the "luckydungeon"
// record (save type 28). No server call of its own: the record travels with the save queue.
//
// Days are UTC days of the unscaled server clock: a stored day counts as past when it was never
// set or lies before today. Every day-dependent operation answers its fallback while the server
// clock is not synchronised (no grant, no purchase, price 200, 3 purchases left).
//   - CheckAndGrantPendingEntrances: the day's 2 tickets once a day (missed days do not add up);
//   - PurchaseEntranceWithGem: up to 3 a day, the first of the day 100 gems, then 200; a ticket
//     the wallet refuses gives the gems back and counts nothing;
//   - TryConsumeFirstJackpotAtWave: true exactly once per account, at wave index 7.
// Every change starts a save and does not wait for it. The manager never spends a ticket or
// stamina itself (the lobby screen does). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"

namespace game {

class LuckyDungeonManager : public BaseService {
 public:
  static constexpr int32_t MAX_DAILY_PURCHASE_COUNT = 3;
  static constexpr int32_t BASE_ENTRANCE_PRICE = 200;
  static constexpr int32_t FIRST_PURCHASE_DISCOUNT_PRICE = 100;
  static constexpr int32_t FIRST_JACKPOT_WAVE_INDEX = 7;
  static constexpr int32_t STAGE_STAMINA_COST = 10;

  LuckyDungeonManager();

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // The synchronised server clock (UTC, unscaled); none while it is not synchronised. The
  // ServerTimeManager's unless set (tools, tests).
  std::function<std::optional<engine::DateTime>()> ServerClock;

  // ---- the record's properties ----
  engine::DateTime LastDailyGrantDate() const;
  void SetLastDailyGrantDate(const engine::DateTime& value);
  int32_t DailyGrantAmount() const { return _saveData->dailyGrantAmount; }
  void SetDailyGrantAmount(int32_t value) { _saveData->dailyGrantAmount = value; }
  int32_t TotalGrantedEntrances() const { return _saveData->totalGrantedEntrances; }
  engine::DateTime LastPurchaseDate() const;
  void SetLastPurchaseDate(const engine::DateTime& value);
  int32_t DailyPurchaseCount() const { return _saveData->dailyPurchaseCount; }
  int32_t TotalPurchaseCount() const { return _saveData->totalPurchaseCount; }

  // ---- daily grant ----
  bool IsDailyGrantAvailable();
  int32_t CheckAndGrantPendingEntrances();
  void ProcessDailyGrant(const engine::DateTime& grantDate);

  // ---- purchases ----
  int32_t GetCurrentEntrancePrice();
  bool CanPurchaseEntrance();
  bool CanAffordEntrancePrice(int32_t& requiredGemAmount);
  bool CanAffordEntrancePrice() {
    int32_t price = 0;
    return CanAffordEntrancePrice(price);
  }
  bool PurchaseEntranceWithGem();
  int32_t GetRemainingDailyPurchaseCount();

  // ---- battle ----
  bool TryConsumeFirstJackpotAtWave(int32_t waveIndex);

  // ---- the record ----
  engine::Task<std::shared_ptr<LuckyDungeonSaveDataType>> GetSaveDataAsync();
  void SaveLuckyDungeonDataAsync();
  engine::Task<> LoadFromSaveDataAsync();
  const std::shared_ptr<LuckyDungeonSaveDataType>& SaveData() const { return _saveData; }
  // Puts a record in place of the stored one (tools, tests); none puts a default record.
  void SetSaveData(std::shared_ptr<LuckyDungeonSaveDataType> record);

 protected:
  // One wallet change with the calling operation's name; false when the wallet refused it.
  virtual bool ModifyWallet(ECurrencyType type, int32_t amount, std::string_view callerMember);

 private:
  std::optional<engine::DateTime> Today() const;
  static bool IsPreviousDay(int64_t packed, const engine::DateTime& today);
  void RefreshRedDot();
  engine::Task<> SaveRecordAsync();

  std::shared_ptr<LuckyDungeonSaveDataType> _saveData;
};

}  // namespace game
