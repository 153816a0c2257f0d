#pragma once
// The Vordan's out-of-battle level (a plain-object manager). Each level, bought with the currency
// of its row in "ScriptableObjects/VordanLevelUPData", grants maximum health or a flat reduction
// of every hit; the battle reads TotalHealthIncrease (250 + the level gains, raised by the Vordan
// skills' bonus, rounded half to even) and TotalDamageReduction while `Feature_VordanUpgrade` is
// open. Both level sums are cached per level. In the Ark mode both totals read 0.
//
// A single purchase sends the level record ("vordanupgrade") to the server at once and undoes
// level and cost when the server does not confirm it (the caller's await then throws). A batch
// (BeginBatchUpgrade, TryUpgradeAsync(true)…, one save, then Commit or Rollback) records every cost
// and the Vordan skills its levels unlocked; a rollback gives each cost back, in order, and locks
// those skills again. Saves asked for while one runs wait for one
// follow-up save and get its result. The record is loaded during initialisation; without the
// wallet the manager logs, loads nothing and never reports itself initialised. Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class AssetDatabase;
}  // namespace engine

namespace game {

class ContentUnlockManager;
class CurrencyManager;
class ResourceManager;
class SaveDataManager;
struct VordanUpgradeSaveDataType;

class VordanUpgradeManager : public BaseService {
 public:
  using Row = std::shared_ptr<const VordanLevelUPDataSO>;
  static constexpr int32_t BASE_HEALTH_INCREASE = 250;
  static constexpr const char* SAVE_FAILED_MESSAGE = "업그레이드 저장에 실패했습니다. 네트워크 연결을 확인해주세요.";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- reading ----
  int32_t CurrentLevel() const { return _currentLevel; }
  bool IsVordanUpgradeUnlocked() const;
  int32_t TotalHealthIncrease();
  int32_t TotalDamageReduction();
  int32_t GetTotalHealthIncreaseFromUpgrades();
  int32_t GetTotalDamageReductionFromUpgrades();
  int32_t MaxUpgradeLevel() const { return static_cast<int32_t>(_upgradeDataList.size()); }
  // The level-up table is read straight from the game's data assets; tests may point the read at
  // their own folder (null: the game's).
  static void UseTableDatabaseForTests(engine::AssetDatabase* database);
  bool CanUpgrade() const;
  Row GetNextUpgradeData() const;
  std::pair<int32_t, int32_t> GetNextUpgradeEffect() const;  // (health, damage reduction)
  bool HasSufficientCurrency(const Row& row) const;
  int32_t GetCurrentCurrencyAmount(ECurrencyType currencyType) const;

  // ---- changing ----
  engine::Task<bool> TryUpgradeAsync(bool suppressSave = false);
  void BeginBatchUpgrade();
  void RecordConsumedCurrency(ECurrencyType currencyType, int32_t amount);
  void RollbackBatchUpgrade();
  void CommitBatchUpgrade() {
    _batchConsumedCurrencies.clear();
    _batchUnlockedSkills.clear();
    _isBatchOpen = false;
  }
  // From BeginBatchUpgrade until the batch is committed or rolled back: a new batch must wait.
  bool IsBatchOpen() const { return _isBatchOpen; }
  const std::vector<std::pair<ECurrencyType, int32_t>>& BatchConsumedCurrencies() const {
    return _batchConsumedCurrencies;
  }
  engine::Task<bool> SaveVordanUpgradeProgressWithResultAsync();
  engine::Task<> SaveVordanUpgradeProgressAsync();
  engine::Task<> LoadVordanUpgradeDataAsync();
  engine::Task<> LoadVordanUpgradeProgressAsync();

  engine::Event<> OnVordanUpgradeCompleted;

 protected:
  // Sends the level record to the server at once; true when the server confirmed it.
  virtual engine::Task<bool> SendProgressRecordAsync(std::shared_ptr<VordanUpgradeSaveDataType> record);

 private:
  bool IsArkMode() const;
  int32_t SumOf(EVordanUpgradeType kind, int32_t& cacheLevel, int32_t& cacheSum);
  engine::Task<bool> SaveOnceAsync();

  static inline engine::AssetDatabase* _tableDatabaseForTests = nullptr;
  int32_t _currentLevel = 0;
  std::vector<Row> _upgradeDataList;
  CurrencyManager* _currencyManager = nullptr;
  ResourceManager* _resourceManager = nullptr;
  ContentUnlockManager* _contentUnlockManager = nullptr;
  SaveDataManager* _saveDataManager = nullptr;
  bool _isSavingProgress = false;
  bool _pendingSaveRequest = false;
  // The follow-up save the requests made during a running save wait for.
  std::shared_ptr<engine::TaskCompletionSource<bool>> _followUpSave;
  int32_t _batchStartLevel = 0;
  bool _isBatchOpen = false;
  std::vector<std::pair<ECurrencyType, int32_t>> _batchConsumedCurrencies;
  std::vector<EVordanSkillType> _batchUnlockedSkills;
  int32_t _cachedHealthIncreaseLevel = -1;
  int32_t _cachedTotalHealthIncrease = 0;
  int32_t _cachedDamageReductionLevel = -1;
  int32_t _cachedTotalDamageReduction = 0;
};

}  // namespace game
