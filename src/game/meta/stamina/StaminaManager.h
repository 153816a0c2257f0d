#pragma once
// The stamina service of the lobby economy (a plain-object lobby service, priority 296,
// essential). Stamina itself is the wallet's currency `Stamina`; this service
//  - makes it grow back on server time: one step of RECOVERY_AMOUNT for every whole RECOVERY_TIME
//    seconds while stamina is below the wallet's MaxStamina, both for the time the game was closed
//    (at start-up) and while it runs (a loop that looks once a second of game time). The recovery
//    clock L is kept in the wallet's "currency" record as `lastStaminaUpdate`; it moves by whole
//    steps, so the remainder carries over and steps lost to the cap are dropped.
//  - sells refills ("StaminaPurchaseData"): gem refills draw on a stock topped up by
//    `dailyBaseLimit` each new server day up to `maxStackLimit` (row "STAMINA_GEM_25"); ad refills
//    are limited per server day; the refill does not check that an ad was seen (the popup shows
//    the ad of "reward_stamina_recharge" first). The
//    record "staminapurchase" is queued after each purchase and after a start-up day change.
//  - hands out supply bundles ("ScriptableObjects/SupplyStaminaSettingData"): one every period P
//    while fewer than M are claimable, each claimable for X seconds from its scheduled time. The
//    record "supplystamina" is saved on claims only; the next start recomputes the same bundles.
// "Now" is the server's unscaled time (GetCurrentServerTime): every operation that reads it fails
// with an invalid-operation error while the server clock is not synchronised. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Enum.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/CurrencyDataAssets.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/save/SaveRecords.h"

namespace pellum {
class ITickService;
}

namespace game {

class CurrencyManager;

#define ESTAMINA_PURCHASE_RESULT_MEMBERS(X) \
  X(Success, 0) X(InsufficientGems, 1) X(DailyLimitReached, 2) X(AdNotAvailable, 3) X(InvalidPurchaseType, 4)

VORDAN_ENUM(EStaminaPurchaseResult, int32_t, ESTAMINA_PURCHASE_RESULT_MEMBERS)

class StaminaManager : public BaseService {
 public:
  using PurchaseOption = std::shared_ptr<const StaminaPurchaseDataSO>;
  using SupplySettings = std::shared_ptr<const SupplyStaminaSettingData>;
  // purchases per server day ("yyyy-MM-dd") and option id
  using PurchaseHistory = std::map<std::string, std::map<std::string, int32_t>>;

  static constexpr int32_t DEFAULT_RECOVERY_TIME = 300;
  static constexpr int32_t DEFAULT_RECOVERY_AMOUNT = 1;
  static constexpr int32_t DEFAULT_STACKED_GEM_PURCHASE_COUNT = 5;
  static constexpr int32_t DEFAULT_MAX_SUPPLY_BUNDLES = 28;
  static constexpr int32_t DEFAULT_STAMINA_PER_BUNDLE = 15;
  static constexpr int32_t PURCHASE_HISTORY_DAYS = 7;
  static constexpr const char* GEM_STACK_PURCHASE_ID = "STAMINA_GEM_25";
  static constexpr const char* PURCHASE_TYPE_GEM = "GEM";
  static constexpr const char* PURCHASE_TYPE_AD = "AD";
  static constexpr const char* PURCHASE_TABLE_NAME = "StaminaPurchaseData";
  static constexpr const char* PURCHASE_ASSET_FOLDER = "ScriptableObjects/StaminaPurchaseData";
  static constexpr const char* RECOVERY_SETTINGS_FOLDER = "ScriptableObjects/StaminaSettingData";
  static constexpr const char* AD_PLACEMENT = "reward_stamina_recharge";

  engine::Event<int32_t> OnStaminaRecoveryCountdownChanged;
  engine::Event<> OnStaminaRecovered;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- server time ----
  // The server's unscaled time; throws std::logic_error (logged) without a synchronised clock.
  engine::DateTime GetCurrentServerTime() const;
  engine::Task<engine::DateTime> GetCurrentServerTimeAsync();
  engine::CancellationToken GetCancellationToken() const;

  // ---- recovery ----
  int32_t GetTimeToNextStaminaRecovery() const { return _currentStaminaRecoveryCountdown; }
  // Called by the wallet when a spend takes stamina from at or above MaxStamina to below it.
  void OnStaminaConsumed();
  void StartStaminaRecoveryTimer();
  void StopStaminaRecoveryTimer();
  void LoadStaminaRecoveryFromSaveData(engine::DateTime time) { _lastStaminaRecoveryTime = time; }
  engine::DateTime GetStaminaRecoverySaveData() const { return _lastStaminaRecoveryTime; }
  void ResetToDefaultValues();
  int32_t RecoveryTime() const { return _cachedRecoveryTime; }
  int32_t RecoveryAmount() const { return _cachedRecoveryAmount; }
  // The recovery step against `now`; true when stamina was granted.
  bool ProcessStaminaRecoveryStep(engine::DateTime now);
  // E of the step arithmetic: whole seconds from L to `now`, saturated to the 32-bit range.
  int32_t ElapsedRecoverySeconds(engine::DateTime now) const;
  void InitializeStaminaRecoverySystem();
  void ProcessOfflineStaminaRecovery();
  // The player's stored last recovery, applied right after their stored stamina: the two were
  // saved together, so the time away is recovered from here onto that amount, whatever the
  // start-up recovered before into the wallet the record has just replaced.
  void AdoptStoredRecoveryTime(engine::DateTime stored);
  int32_t ConsumedCalls() const { return _consumedCalls; }

  // ---- purchases ----
  EStaminaPurchaseResult TryPurchaseStamina(const std::string& purchaseID);
  bool CanPurchaseStamina(const std::string& purchaseID);
  int32_t GetAvailableStaminaPurchaseCount(const std::string& purchaseID);
  int32_t GetTodayStaminaPurchaseCount(const std::string& purchaseID) const;
  PurchaseOption GetStaminaPurchaseData(const std::string& purchaseID) const;
  std::vector<PurchaseOption> GetAllStaminaPurchaseOptions() const { return _staminaPurchaseData; }
  EStaminaPurchaseResult ProcessGemStaminaPurchase(const StaminaPurchaseDataSO& option);
  EStaminaPurchaseResult ProcessAdStaminaPurchase(const StaminaPurchaseDataSO& option);
  void RecordStaminaPurchase(const std::string& purchaseID);
  void CheckAndUpdateGemPurchaseStack();
  void InitializeStaminaPurchaseData() { CheckAndUpdateGemPurchaseStack(); }
  void ResetStaminaPurchaseData();
  std::tuple<PurchaseHistory, int32_t, std::string> GetSaveData() const {
    return {_staminaPurchaseHistory, _stackedGemPurchaseCount, _lastStackResetDate};
  }
  // The record as the full save and SavePurchaseDataAsync send it.
  std::shared_ptr<StaminaPurchaseSaveDataType> BuildPurchaseSaveRecord() const;
  void LoadFromSaveData(const StaminaPurchaseSaveDataType* record);
  void CheckAndProcessOfflineDailyReset();
  void CleanupOldPurchaseHistory();
  engine::Task<> SavePurchaseDataAsync();
  int32_t StackedGemPurchaseCount() const { return _stackedGemPurchaseCount; }
  const std::string& LastStackResetDate() const { return _lastStackResetDate; }
  const PurchaseHistory& PurchaseHistoryForTests() const { return _staminaPurchaseHistory; }
  void SetStackStateForTests(int32_t stock, std::string date) {
    _stackedGemPurchaseCount = stock;
    _lastStackResetDate = std::move(date);
  }
  static std::string DateTimeToDateString(engine::DateTime time);
  // Exactly "yyyy-MM-dd"; anything else reads as the zero date-time.
  static engine::DateTime DateStringToDateTime(const std::string& text);

  // ---- supply bundles ----
  void Tick(float deltaTime);
  void UpdateSupplyStaminaSystem();
  void InitializeSupplyStaminaSystem();
  void LoadSupplyStaminaSettings();
  void CreateNewSupplyStaminaBundlesIfNeeded(engine::DateTime now);
  void RemoveExpiredSupplyStaminaBundles(engine::DateTime now);
  int32_t GetAvailableSupplyStaminaBundleCount() const;
  // (position in the store, whole seconds until expiry) of every claimable bundle, in store order.
  std::vector<std::pair<int32_t, int32_t>> GetAvailableSupplyStaminaBundleInfos() const;
  int32_t GetMaxSupplyStaminaBundleCount() const;
  int32_t GetStaminaPerBundle() const;
  engine::DateTime GetNextSupplyStaminaCreationTime() const;
  int32_t GetTimeToNextSupplyStaminaCreation() const;
  int32_t GetTotalSupplyStaminaBundleCount() const;
  int32_t GetTimeToOldestSupplyStaminaExpiration() const;
  bool ClaimSupplyStaminaBundle(int32_t bundleIndex);
  int32_t ClaimAllSupplyStaminaBundles();
  std::shared_ptr<SupplyStaminaSaveDataType> GetSupplyStaminaSaveData() const;
  void LoadSupplyStaminaFromSaveData(const SupplyStaminaSaveDataType* record);
  void ResetSupplyStaminaData();
  const std::vector<SupplyStaminaBundleSaveData>& SupplyBundles() const { return _supplyStaminaBundles; }
  engine::DateTime LastCreationCheckTime() const { return _lastCreationCheckTime; }
  void SetLastCreationCheckTimeForTests(engine::DateTime time) { _lastCreationCheckTime = time; }

  // ---- tests ----
  void SetPurchaseOptionsForTests(std::vector<PurchaseOption> options);
  void SetSupplySettingsForTests(SupplySettings settings) {
    _supplySettingsFromTests = true;
    _supplyStaminaSettings = std::move(settings);
  }
  void SetRecoverySettingsForTests(int32_t recoveryTime, int32_t recoveryAmount) {
    _recoverySettingsFromTests = true;
    _cachedRecoveryTime = recoveryTime;
    _cachedRecoveryAmount = recoveryAmount;
  }

 protected:
  CurrencyManager* GetCurrencyManager();
  const CurrencyManager* GetCurrencyManager() const;
  // The save sends (the tests record them).
  virtual engine::Task<bool> SendPurchaseRecordAsync(std::shared_ptr<StaminaPurchaseSaveDataType> record);
  virtual engine::Task<bool> SendSupplyRecordAsync(std::shared_ptr<SupplyStaminaSaveDataType> record);

 private:
  engine::Task<> InitializeServerTimeManager();
  engine::Task<> LoadStaminaPurchaseDataAsync();
  void LoadStaminaRecoverySettings();
  engine::Task<> LoadStaminaPurchaseSaveDataAsync();
  engine::Task<> LoadSupplyStaminaDataAsync();
  engine::Task<> LoadStaminaRecoveryTimeFromSaveData();
  void ResetStaminaRecoveryData();
  engine::Task<> StaminaRecoveryTimerAsync(engine::CancellationToken token);
  engine::Task<> SaveStaminaRecoveryTimeAsync();
  engine::Task<> SaveSupplyStaminaDataAsync();
  void PublishSupplyAvailable();
  void PublishSupplyClaimed();
  bool IsClaimable(const SupplyStaminaBundleSaveData& bundle, engine::DateTime now) const;
  static engine::DateTime UnpackTime(int64_t packed);
  static int64_t PackTime(engine::DateTime time);

  pellum::ITickService* _tickService = nullptr;
  float _elapsedTime = 0.0f;
  float _lastSupplyStaminaTickTime = 0.0f;
  std::optional<engine::CancellationTokenSource> _cts;

  std::vector<PurchaseOption> _staminaPurchaseData;
  PurchaseHistory _staminaPurchaseHistory;
  int32_t _stackedGemPurchaseCount = DEFAULT_STACKED_GEM_PURCHASE_COUNT;
  std::string _lastStackResetDate;

  SupplySettings _supplyStaminaSettings;
  std::vector<SupplyStaminaBundleSaveData> _supplyStaminaBundles;
  engine::DateTime _lastCreationCheckTime;

  engine::DateTime _lastStaminaRecoveryTime;
  bool _recoveryTimeFromRecord = false;
  int32_t _cachedRecoveryTime = DEFAULT_RECOVERY_TIME;
  int32_t _cachedRecoveryAmount = DEFAULT_RECOVERY_AMOUNT;
  std::optional<engine::CancellationTokenSource> _staminaRecoveryTimerCts;
  int32_t _currentStaminaRecoveryCountdown = 0;

  int32_t _consumedCalls = 0;
  bool _optionsFromTests = false;
  bool _supplySettingsFromTests = false;
  bool _recoverySettingsFromTests = false;
};

}  // namespace game
