#pragma once
// The wallet (a plain-object manager at priority 295, bound to ICurrencyService): the one owner
// of the player's amount of every ECurrencyType and the one door through which features credit
// and spend. Experience is routed to the player profile, the Ark currencies to the Ark manager and
// membership days to the membership service; boxes are opened into their contents the moment they
// are credited (CurrencyManagerRewards.cpp). Every change made through ModifyCurrency is published
// as CurrencyChangedEventData (delivered inside the call) and, when asked, starts the currency save.
//
// Persistence (CurrencyManagerPersistence.cpp): at initialisation the settings and reward tables
// are read (balance tables first, then the shipped assets, then built-in defaults) and the wallet
// takes the new-account amounts; the player profile then applies the server's record through
// SetCurrency / LoadStaminaSettings / LoadDailyDoubleRewardData / MarkServerDataApplied. The save
// guard (ShouldBlockCurrencySaveAsync) keeps a wallet that was never loaded, or that looks reset,
// from overwriting the server's record. SaveCurrencyDataAsync retries without end until the record
// is handed to the save store or saving is blocked.
//
// Main thread only. A stored amount is never below 0 and credits saturate at 2147483647.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Random.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/data/meta/RelicTableRecords.h"
#include "game/data/meta/SkinDropDataSO.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/currency/ICurrencyService.h"
#include "game/modes/patrol/EPatrolType.h"
#include "game/save/SaveDataTypes.h"

namespace game {

struct CurrencySaveDataType;
struct CurrencyEntrySaveData;

class CurrencyManager : public BaseService, public ICurrencyService {
 public:
  static constexpr int32_t DefaultMaxStamina = 30;
  static constexpr int32_t DEFAULT_RECOVERY_TIME = 300;
  static constexpr int32_t DEFAULT_RECOVERY_AMOUNT = 1;
  static constexpr int32_t DEFAULT_OVERFLOW_LIMIT = 10000;
  static constexpr int32_t DAILY_DOUBLE_REWARD_LIMIT = 3;
  static constexpr int32_t SAVE_POLL_MS = 100;
  static constexpr float SAVE_POPUP_DELAY_SECONDS = 5.0f;
  static constexpr int32_t SAVE_RETRY_NO_SERVER_MS = 3000;
  static constexpr int32_t SAVE_RETRY_MS = 1000;
  static constexpr int32_t EPIC_MINION_MAX_INDEX_BALANCE_ID = 21;

  using CurrencyMap = std::map<ECurrencyType, int32_t>;

  CurrencyManager();

  // ---- currency types (pure) ----
  static bool IsUnitKitType(ECurrencyType type);
  static bool IsEquipmentKitType(ECurrencyType type);
  static bool IsSkinCurrencyType(ECurrencyType type);
  static bool IsSkinBoxType(ECurrencyType type);
  static bool IsRelicBoxType(ECurrencyType type);
  static bool IsRandomChipType(ECurrencyType type);
  static bool IsRandomEquipmentType(ECurrencyType type);
  static bool IsSpecificRarityChipType(ECurrencyType type);
  static bool IsRandomMinionPieceType(ECurrencyType type);
  static bool IsArkCurrency(ECurrencyType type);
  static bool IsMembershipDayCurrency(ECurrencyType type);
  static bool IsHeroUnit(EUnitType unitType) { return unitType == EUnitType::Marine; }
  // 38..43 give Uncommon..Transcend; every other value (RandomCommon included) Common.
  static EChipRarityType GetChipRarityFromCurrencyType(ECurrencyType currencyType);

  // ---- life ----
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- amounts ----
  // EXP: the profile's current experience (0 without profile); any other code: the wallet's.
  int32_t GetCurrency(ECurrencyType currencyType) const;
  int32_t GetCurrencyAmount(ECurrencyType currencyType) const { return GetCurrency(currencyType); }
  CurrencyMap GetAllCurrencies() const { return _currencies; }
  // Stores max(amount, 0); no message, no save.
  void SetCurrency(ECurrencyType currencyType, int32_t amount);
  void SetCurrencies(const CurrencyMap& currencies);
  // Stores max(amount, 0) only when it differs, then publishes (new, new - old).
  void SyncServerCurrency(ECurrencyType currencyType, int32_t amount);

  bool CanAfford(ECurrencyType currencyType, int32_t amount, bool isShowItemDisplay) override;
  // -amount as a spend with caller "SpendCurrency". A negative amount and INT32_MIN are refused.
  bool SpendCurrency(ECurrencyType currencyType, int32_t amount, bool autoSave = true);

  // The basic form: a credit (amount > 0) or a spend (amount < 0) with full routing.
  bool ModifyCurrency(ECurrencyType currencyType, int32_t amount, bool isNaturalRecovery = false, bool autoSave = true,
                      std::string_view callerMember = "");
  // The full form: also reports what the credit turned into.
  bool ModifyCurrency(ECurrencyType currencyType, int32_t amount, CurrencyMap& obtainedKits,
                      std::vector<Chip>& generatedChips, std::vector<Equipment>& generatedEquipments,
                      bool isNaturalRecovery = false, bool autoSave = true, std::string_view callerMember = "");
  // The full form with the chip and equipment lists dropped.
  bool ModifyCurrency(ECurrencyType currencyType, int32_t amount, CurrencyMap& obtainedKits,
                      bool isNaturalRecovery = false, bool autoSave = true, std::string_view callerMember = "");

  // Whether a credit of this code could be made now: the owner it routes to (the profile for
  // experience, membership, the Ark, the chip, equipment and minion owners and the drop tables
  // of the boxes) is present. True does not promise that every draw of a box succeeds.
  bool CanReceive(ECurrencyType currencyType, int32_t amount);

  // A change that applies whole or not at all (RewardGrant::GrantAll). Between BeginWholeChange
  // and EndWholeChange the wallet holds its change messages and remembers its amounts as they were.
  // EndWholeChange(true) publishes the held messages in order. EndWholeChange(false) puts every
  // amount back as it was and drops the held messages, so nothing counts the undone change as
  // gained or spent (no "spend N" quest, no pass experience), then starts the currency save when
  // `autoSave`. Changes nest: what an inner change kept waits for the outer one. Experience, the Ark
  // amounts and membership days live with their owners and are not put back.
  void BeginWholeChange();
  void EndWholeChange(bool keep, bool autoSave);

  // Moves the whole amount of one code onto another (saturating); returns the amount moved.
  int32_t ConvertOwnedSkinCurrency(ECurrencyType originalCurrencyType, ECurrencyType convertedCurrencyType);
  void RegisterSkinCurrencyConversion(ECurrencyType originalType, ECurrencyType convertedType);
  const std::map<ECurrencyType, ECurrencyType>& SkinCurrencyConversions() const { return _skinCurrencyConversionMap; }
  // Takes the Ark amounts (above 0) out of the wallet; no message, no save.
  CurrencyMap GetAndClearMisplacedArkCurrencies();

  // ---- stamina ----
  int32_t BaseMaxStamina() const { return _baseMaxStamina; }
  int32_t MaxStamina() const { return _baseMaxStamina + GetMembershipStaminaBonus(); }
  int32_t GetMembershipStaminaBonus() const;
  engine::DateTime LastStaminaUpdate() const { return _lastStaminaUpdate; }
  void LoadStaminaSettings(int32_t baseMaxStamina, engine::DateTime lastUpdate);
  void UpdateLastStaminaRecoveryTime(engine::DateTime time) { _lastStaminaUpdate = time; }
  std::pair<int32_t, int32_t> GetStaminaRecoverySettings() const { return {_cachedRecoveryTime, _cachedRecoveryAmount}; }
  int32_t GetStaminaOverflowLimit() const { return _cachedOverflowLimit; }

  // ---- server data ----
  bool IsServerDataApplied() const { return _isServerDataApplied; }
  // The server's record is in the wallet. The first time a run gets there logged in, the credits the
  // server keeps for this account as pending "currency" grants are applied on top
  // (ApplyPendingCurrencyGrantsAsync).
  void MarkServerDataApplied();

  // ---- credits the server keeps as grants ----
  // A reward the server decided (a guild reward) is a pending grant there until a wallet save
  // reports it delivered (ServerGrantLedger.h). The owner about to credit it from the server's
  // answer takes its ids here first: true marks them applied (the next wallet save reports them,
  // the pass below skips them); false, with nothing marked, when one of them was applied already
  // (by that pass), and then the owner credits nothing.
  static constexpr const char* CURRENCY_GRANT_KIND = "currency";
  bool TakeServerGrants(const std::vector<std::string>& grantIds);
  // The account's pending "currency" grants this run has not applied (a reply lost on the way, a
  // run that ended first): each credited whole (its results [{currencyType, amount}]), noted and
  // saved. A grant the wallet cannot take stays pending for a later run.
  engine::Task<> ApplyPendingCurrencyGrantsAsync();

  // ---- settings and tables ----
  void LoadCurrencySettings();
  void CacheStaminaSettings();
  int32_t GetCurrencySettingValue(std::string_view settingID, int32_t defaultValue) const;
  int32_t GetStaminaSettingValue(EStaminaSettingID settingID, int32_t defaultValue) const;
  int32_t GetConfiguredMaxStamina() const { return GetStaminaSettingValue(EStaminaSettingID::MAX_STAMINA, DefaultMaxStamina); }
  // The first row of that code in the currency display table, or nothing.
  std::shared_ptr<const CurrencyDataSO> GetCurrencyData(ECurrencyType currencyType) const;
  // Replaces the currency display rows (tests, tools).
  void SetCurrencyData(std::vector<std::shared_ptr<const CurrencyDataSO>> rows) { _currencyDataTable = std::move(rows); }
  void SetSkinDropData(std::vector<std::shared_ptr<const SkinDropDataSO>> rows) { _skinDropTable = std::move(rows); }
  void SetRelicBoxData(std::vector<std::shared_ptr<const RelicBoxDataSO>> rows) { _relicBoxTable = std::move(rows); }

  // ---- new account, reset ----
  void InitializeCurrencies();
  void ResetToDefault();

  // ---- the currency record ----
  std::shared_ptr<CurrencySaveDataType> BuildCurrencySaveData() const;
  std::vector<CurrencyEntrySaveData> BuildAdditionalCurrenciesForSave() const;
  // True when a save must not happen (see the header note).
  engine::Task<bool> ShouldBlockCurrencySaveAsync(std::string callerName, int32_t gold, int32_t gem, int32_t stamina);
  virtual engine::Task<> SaveCurrencyDataAsync();
  engine::Task<> SaveCurrencyDataSilentAsync();

  // ---- daily double reward ----
  int32_t GetDailyDoubleRewardCount();
  bool CanUseDoubleReward();
  bool IncrementDailyDoubleRewardCount();
  void ResetDailyDoubleRewardData();
  void LoadDailyDoubleRewardData(int32_t count, engine::DateTime lastResetDate);
  int32_t GetDailyDoubleRewardCountForSave() const { return _dailyDoubleRewardCount; }
  engine::DateTime GetLastDoubleRewardResetDateForSave() const { return _lastDoubleRewardResetDate; }

  // ---- reward boxes (CurrencyManagerRewards.cpp) ----
  bool HandleRandomKitReward(int32_t amount, CurrencyMap& obtainedKits);
  bool HandleSkinBoxReward(ECurrencyType skinBoxType, int32_t amount, CurrencyMap& obtainedSkins);
  bool HandleRandomChipReward(ECurrencyType currencyType, int32_t amount, std::vector<Chip>& generatedChips, bool autoSave);
  bool HandleSpecificRarityChipReward(ECurrencyType currencyType, int32_t amount, std::vector<Chip>& generatedChips,
                                      bool autoSave);
  bool HandleRandomEquipmentKitReward(int32_t amount, CurrencyMap& obtainedKits);
  bool HandleRandomEquipmentReward(ECurrencyType currencyType, int32_t amount, std::vector<Equipment>& generatedEquipments,
                                   bool autoSave);
  bool HandleRandomMinionPieceReward(ECurrencyType currencyType, int32_t amount, CurrencyMap& obtainedPieces);
  bool HandleRelicBoxReward(ECurrencyType boxType, int32_t count, CurrencyMap& obtainedItems);
  // The short forms: no report; the chip and equipment ones save their inventory.
  bool HandleRandomKitReward(int32_t amount);
  bool HandleSkinBoxReward(ECurrencyType skinBoxType, int32_t amount);
  bool HandleRandomChipReward(ECurrencyType currencyType, int32_t amount);
  bool HandleSpecificRarityChipReward(ECurrencyType currencyType, int32_t amount);
  bool HandleRandomEquipmentKitReward(int32_t amount);
  bool HandleRandomEquipmentReward(ECurrencyType currencyType, int32_t amount);
  bool HandleRandomMinionPieceReward(ECurrencyType currencyType, int32_t amount);
  bool HandleStageRandomKitReward(int32_t amount, CurrencyMap& obtainedKits);
  CurrencyMap DistributePatrolRandomKits(int32_t randomKitCount, EPatrolType patrolType);
  // Grants and reports only random rewards; false (nothing granted) for anything else.
  bool TryProcessRandomRewardForDisplay(ECurrencyType currencyType, int32_t amount, CurrencyMap* obtainedCurrencies,
                                        std::vector<Chip>* generatedChips, std::vector<Equipment>* generatedEquipments);
  std::vector<ECurrencyType> GetUnlockedUnitKits();
  ECurrencyType GetRandomKitType();
  std::shared_ptr<const SkinDropDataSO> GetSkinDropData(ECurrencyType skinBoxType) const;
  std::vector<ECurrencyType> GetMarineSkinDropTypes(ECurrencyType skinBoxType) const;
  ECurrencyType SelectRandomSkinByWeight(const SkinDropDataSO& row);
  std::shared_ptr<const RelicBoxDataSO> SelectRelicBoxEntryByWeight(
      const std::vector<std::shared_ptr<const RelicBoxDataSO>>& rows);

  // The source of every draw of the boxes (the process-wide one unless a test injects its own).
  void UseRandom(engine::Random* random) { _random = random; }
  engine::Random& RandomSource() { return _random ? *_random : engine::Random::Shared(); }

 protected:
  // Opens the shortage popup of CanAfford (stamina purchase, gem shop or item detail).
  virtual void ShowShortagePopup(ECurrencyType currencyType, int32_t currentAmount, int32_t requiredAmount);
  // The wallet save started without waiting (every autoSave change, every box that saves).
  void StartCurrencySave();
  // Today's date: of the server time, or of the device's UTC time without server clock.
  engine::DateTime Today() const;
  engine::DateTime NowUtc() const;
  void CheckAndUpdateDailyDoubleRewardReset();

  CurrencyMap _currencies;
  int32_t _baseMaxStamina = DefaultMaxStamina;
  engine::DateTime _lastStaminaUpdate;
  bool _isServerDataApplied = false;
  int32_t _cachedRecoveryTime = DEFAULT_RECOVERY_TIME;
  int32_t _cachedRecoveryAmount = DEFAULT_RECOVERY_AMOUNT;
  int32_t _cachedOverflowLimit = DEFAULT_OVERFLOW_LIMIT;
  std::map<ECurrencyType, ECurrencyType> _skinCurrencyConversionMap;
  int32_t _dailyDoubleRewardCount = 0;
  engine::DateTime _lastDoubleRewardResetDate;
  // Gold, gems and stamina that a spend of this run took to 0 (the save guard lets a wallet whose
  // three zeros are all explained so be saved).
  std::set<ECurrencyType> _spentToZero;

  std::vector<std::shared_ptr<const CurrencySettingsDataSO>> _currencySettings;
  std::vector<std::shared_ptr<const StaminaSettingDataSO>> _staminaSettings;
  std::vector<std::shared_ptr<const CurrencyDataSO>> _currencyDataTable;  // empty until loaded
  std::vector<std::shared_ptr<const SkinDropDataSO>> _skinDropTable;
  std::vector<std::shared_ptr<const RelicBoxDataSO>> _relicBoxTable;

 private:
  bool ModifyCurrencyCore(ECurrencyType currencyType, int32_t amount, bool isNaturalRecovery, bool autoSave,
                          std::string_view callerMember);
  // Steps 1-3 of both forms: membership days, Ark codes, boxes. Empty when none decides.
  std::optional<bool> RouteSpecialCurrency(ECurrencyType currencyType, int32_t amount, CurrencyMap* obtainedKits,
                                           std::vector<Chip>* generatedChips,
                                           std::vector<Equipment>* generatedEquipments, bool autoSave, bool reporting);
  bool CreditMembershipDays(ECurrencyType currencyType, int32_t amount);
  ECurrencyType ConvertForCredit(ECurrencyType currencyType);
  bool TryConvertMaxedRelicPiece(ECurrencyType from, ECurrencyType& to);
  void Publish(ECurrencyType currencyType, int32_t newAmount, int32_t changeAmount);
  void UpdateCoreZeroState(ECurrencyType currencyType, int32_t amount, int32_t newAmount);
  int32_t DrawBelow(int32_t bound);
  void CreditAll(const CurrencyMap& counts, std::string_view callerMember);
  void LogSkinBoxOpen(ECurrencyType skinBoxType, int32_t amount, const CurrencyMap& obtainedSkins, bool success,
                      const std::string& failureReason);

  engine::Random* _random = nullptr;
  bool _pendingCurrencyGrantsPassStarted = false;
  // The open whole changes, innermost last, and the change messages they hold.
  struct WholeChange {
    CurrencyMap amounts;
    std::set<ECurrencyType> spentToZero;
    size_t heldFrom = 0;
  };
  struct HeldChange {
    ECurrencyType currencyType;
    int32_t newAmount;
    int32_t changeAmount;
  };
  std::vector<WholeChange> _wholeChanges;
  std::vector<HeldChange> _heldChanges;
};

}  // namespace game
