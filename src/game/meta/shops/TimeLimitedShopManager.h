#pragma once
// The time-limited shop (a plain-object lobby service, priority 328): rows from
// "ScriptableObjects/TimeLimitedShopData", each of one cycle (daily, weekly, monthly) and bought
// at most `dailyLimit` times within the current period of that cycle (0 or less: unlimited). A
// Seasonal row is listed on no page and never counted.
//
// Periods start at 00:00 UTC of the day, Monday 00:00 UTC of the week and 00:00 UTC of the 1st
// of the month, on the server's unscaled time once it is synchronised (else the device's UTC
// clock). The counts of a cycle are cleared when its period start moves forward: at start-up,
// when the record is applied, and on the 60-second check of the tick service; a clock that went
// back clears nothing.
//
// A row is paid with `costType` at the discounted cost (truncated integers), taken for free, or
// taken after a rewarded ad (only through OnAdWatchedForItem). A selection box grants the
// currency the player chose beforehand ("timelimitedshop_{itemID}" in the local store), only
// when that choice is one of its box's group; anything else is refused with the toast
// "아이템을 지정하세요". A purchase pays and grants in one step (a grant the wallet refuses gives the
// payment back and is neither counted nor shown), counts, sends "timelimitedshop" at once,
// reports "shop_purchase_time_limited", shows the reward popup (chip and equipment tickets as the
// chips and equipment they made; its close runs the caller's completion; without a popup it runs
// at once) and refreshes the red dots. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/equipment/Equipment.h"
#include "game/save/SaveRecords.h"

namespace pellum {
class ITickService;
}

namespace game {

class TimeLimitedShopManager : public BaseService {
 public:
  using Row = std::shared_ptr<const TimeLimitedShopDataSO>;
  using Callback = std::function<void()>;
  static constexpr float RESET_CHECK_INTERVAL_SECONDS = 60.0f;
  static constexpr const char* SelectionPrefKeyPrefix = "timelimitedshop_";
  static constexpr const char* SELECTION_TOAST = "아이템을 지정하세요";
  static constexpr const char* ANALYTICS_EVENT = "shop_purchase_time_limited";

  TimeLimitedShopManager();

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  bool IsShopEnabled() const { return _isShopEnabled; }
  void SetIsShopEnabled(bool enabled) { _isShopEnabled = enabled; }
  engine::DateTime LastDailyResetTime() const { return _lastDailyResetTime; }
  engine::DateTime LastWeeklyResetTime() const { return _lastWeeklyResetTime; }
  engine::DateTime LastMonthlyResetTime() const { return _lastMonthlyResetTime; }
  void SetLastDailyResetTime(engine::DateTime time) { _lastDailyResetTime = time; }
  void SetLastWeeklyResetTime(engine::DateTime time) { _lastWeeklyResetTime = time; }
  void SetLastMonthlyResetTime(engine::DateTime time) { _lastMonthlyResetTime = time; }

  std::vector<Row> GetActiveShopItems(EShopCycleType cycle) const;
  Row GetShopItemData(int32_t itemID) const;
  int32_t GetItemPurchaseCount(int32_t itemID, EShopCycleType cycle) const;
  bool IsItemSoldOut(int32_t itemID, EShopCycleType cycle) const;
  bool CanPurchaseItem(int32_t itemID);
  static int32_t CalculateDiscountedCost(const TimeLimitedShopData& row);
  bool PurchaseItem(int32_t itemID, Callback onComplete);
  void OnAdWatchedForItem(int32_t itemID, Callback onComplete);
  bool TryGetSelectionRewardCurrency(int32_t itemID, ECurrencyType& currency);
  bool TryGetSelectionRewardCurrency(const TimeLimitedShopData* row, ECurrencyType& currency, bool showToast);

  std::tuple<std::vector<TimeLimitedShopPurchaseSaveData>&, engine::DateTime, engine::DateTime, engine::DateTime>
  GetSaveData() {
    return {_purchaseRecords, _lastDailyResetTime, _lastWeeklyResetTime, _lastMonthlyResetTime};
  }
  // The record as the save collector and the immediate save send it.
  std::shared_ptr<TimeLimitedShopSaveDataType> BuildSaveRecord() const;
  void LoadFromSaveData(const TimeLimitedShopSaveDataType& record);
  void Tick(float deltaTime);
  void CheckResets();

  // The period starts of a UTC instant.
  static engine::DateTime DayStart(engine::DateTime t);
  static engine::DateTime GetStartOfWeek(engine::DateTime t);
  static engine::DateTime MonthStart(engine::DateTime t);

  // Tests: the rows instead of the shipped folder.
  void SetRowsForTests(std::vector<Row> rows);

 protected:
  virtual engine::Task<bool> SendRecordAsync(std::shared_ptr<TimeLimitedShopSaveDataType> record);

 private:
  static engine::DateTime GetCurrentServerTime();
  void LoadTimeLimitedShopData();
  void InitializeTimeBasedProperties();
  engine::Task<> LoadSavedDataAsync();
  void CheckResetsImmediate();
  void ResetDailyPurchases();
  void ResetWeeklyPurchases();
  void ResetMonthlyPurchases();
  // What a grant gave, as the reward popup shows it.
  struct Granted {
    RewardMap shown;
    std::vector<Chip> chips;
    std::vector<Equipment> equipments;
    bool madeItems = false;  // a chip or equipment ticket: the popup shows the items it made
  };
  bool ProcessItemCost(const TimeLimitedShopData& row, std::optional<ECurrencyType> selection, Granted& granted);
  void IncrementPurchaseCount(const TimeLimitedShopData& row);
  void ConfirmPurchase(const TimeLimitedShopData& row, std::optional<ECurrencyType> selection, const char* purchaseType,
                       Granted granted, Callback onComplete);
  engine::Task<> SavePurchaseDataAsync();
  void LogPurchaseEvent(const TimeLimitedShopData& row, std::optional<ECurrencyType> selection, const char* purchaseType);
  void ShowRewardPopup(const TimeLimitedShopData& row, Granted granted, Callback onComplete);
  void UpdateRedDotStates();

  bool _isShopEnabled = true;
  engine::DateTime _lastDailyResetTime;
  engine::DateTime _lastWeeklyResetTime;
  engine::DateTime _lastMonthlyResetTime;
  std::vector<Row> _timeLimitedShopData;
  std::vector<TimeLimitedShopPurchaseSaveData> _purchaseRecords;
  float _elapsedTime = 0.0f;
  float _lastResetCheckTime = 0.0f;
  bool _rowsFromTests = false;
  pellum::ITickService* _tickService = nullptr;
};

}  // namespace game
