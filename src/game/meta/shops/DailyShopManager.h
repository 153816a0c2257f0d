#pragma once
// The daily shop (a plain-object lobby service, priority 327): rows from
// "ScriptableObjects/DailyShopData", each granting a fixed amount of one currency, paid with a
// currency (`costType` names it exactly), "Free" or "Ad" (granted only through
// OnAdWatchedForItem, after the rewarded ad), within a daily limit (-1: unlimited, 0: never).
//
// The period starts at the refresh hour of UTC ("REFRESH_HOUR_UTC" of
// "ScriptableObjects/DailyShopSettingsData", 0 without the row) on the shop clock; "SHOP_ENABLED"
// 0 closes the shop. The counts restart when now reaches GetNextResetTime: at start-up (with a
// synchronised server clock), when the record is loaded, and on the 60-second check of the tick
// service; a reset sets the period to the latest reset point at or before now. A purchase pays,
// grants (a refused grant gives the payment back and is neither counted nor shown), counts,
// sends the "dailyshop" record at once, shows the reward popup (its close callback is the
// caller's; without a popup the callback runs at once) and refreshes the daily-shop red dots.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/shops/ShopCommon.h"

namespace pellum {
class ITickService;
}

namespace game {

struct DailyShopSaveDataType;

class DailyShopManager : public BaseService {
 public:
  using Row = std::shared_ptr<const DailyShopDataSO>;
  using SettingRow = std::shared_ptr<const DailyShopSettingsDataSO>;
  using Callback = std::function<void()>;
  static constexpr float RESET_CHECK_INTERVAL_SECONDS = 60.0f;
  static constexpr const char* COST_FREE = "Free";
  static constexpr const char* COST_AD = "Ad";
  // The reward popup shows a random kit as the kits it gave; every other box as itself.
  static constexpr ShopOpenedBoxes SHOWN_OPENED{true, false, false};

  DailyShopManager();

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  bool IsShopEnabled() const { return _isShopEnabled; }
  engine::DateTime LastResetTime() const { return _lastResetTime; }
  void SetLastResetTime(engine::DateTime time) { _lastResetTime = time; }
  int32_t RefreshHourUTC() const { return _refreshHourUTC; }
  engine::DateTime GetNextResetTime() const;
  engine::TimeSpan TimeUntilReset() const;

  std::vector<Row> ActiveShopItems() const;
  Row GetShopItemData(int32_t itemID) const;
  int32_t GetItemPurchaseCount(int32_t itemID) const;
  bool CanPurchaseItem(int32_t itemID);
  bool PurchaseItem(int32_t itemID, Callback onRewardClaimed);
  // Grants an ad row after its ad was watched: only while the shop is open and the limit allows.
  void OnAdWatchedForItem(int32_t itemID, Callback onRewardClaimed);
  void RefreshShopData();

  std::pair<const std::map<int32_t, int32_t>&, engine::DateTime> GetSaveData() const {
    return {_dailyPurchaseRecords, _lastResetTime};
  }
  void LoadFromSaveData(const DailyShopSaveDataType& record);
  void ResetToDefaultValues();
  void Tick(float deltaTime);
  void CheckDailyReset();
  bool IsLastResetTimeLoadedFromSave() const { return _isLastResetTimeLoadedFromSave; }

  // The latest reset point at or before `now` for a refresh hour.
  static engine::DateTime LatestResetPoint(engine::DateTime now, int32_t refreshHourUTC);
  // Today's date of `now` plus the refresh hour (later than now before that hour).
  engine::DateTime TodaysResetPoint(engine::DateTime now) const;

  // Tests: the rows instead of the shipped folders.
  void SetRowsForTests(std::vector<Row> items, std::vector<SettingRow> settings);

 protected:
  virtual engine::Task<bool> SendRecordAsync(std::shared_ptr<DailyShopSaveDataType> record);

 private:
  void LoadDailyShopData();
  void LoadDailyShopSettings();
  void InitializePurchaseRecords();
  void CheckAndProcessOfflineDailyReset();
  void CheckDailyResetImmediate();
  void ResetDailyPurchases();
  void IncrementPurchaseCount(int32_t itemID) { ++_dailyPurchaseRecords[itemID]; }
  bool IsWithinLimit(const DailyShopData& row) const;
  // Grant, count, save, popup and red dots of a paid, free or watched row.
  bool GrantAndConfirm(const DailyShopData& row, bool pays, Callback onRewardClaimed);
  void ShowRewardPopup(const DailyShopData& row, const RewardMap& shown, Callback onRewardClaimed);
  engine::Task<> SavePurchaseDataAsync();
  void UpdateRedDotStates();

  bool _isShopEnabled = true;
  engine::DateTime _lastResetTime;
  std::map<int32_t, int32_t> _dailyPurchaseRecords;
  int32_t _refreshHourUTC = 0;
  float _elapsedTime = 0.0f;
  float _lastResetCheckTime = 0.0f;
  bool _isLastResetTimeLoadedFromSave = false;
  std::vector<Row> _dailyShopData;
  std::vector<SettingRow> _dailyShopSettings;
  bool _rowsFromTests = false;
  pellum::ITickService* _tickService = nullptr;
};

}  // namespace game
