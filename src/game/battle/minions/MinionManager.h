#pragma once
// The player's minions (a long-lived plain-object manager of the lobby, priority 330): the minion
// tables, the "minion" save record with one entry per minion, and the rules by which a minion is
// unlocked with its pieces, levelled with currency and pieces, promoted through ranks and
// rarities, equipped in two slots (with the loadout presets under "minion"), and placed in a
// battle next to the centre hero or as a guild rental.
//
// Before the save record exists, reads give empty or default answers and changes do nothing.
// Every change is made at once on the in-memory record, raises its events and then queues a
// save (SaveAsync, not awaited). Missing managers and tables are logged and leave the manager
// running with empty tables. The battle reads the bonuses (0 in the Ark mode, except the passive
// attack sum). Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/battle/minions/EMinionRarity.h"
#include "game/battle/minions/EMinionSkillType.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/PlainDataRecords.h"
#include "game/data/meta/MinionAssetRecords.h"
#include "game/data/meta/MinionTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/presets/IPresetCapable.h"
#include "game/social/guild/core/GuildRentalRecords.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
class GameObjectTemplate;
}  // namespace engine

namespace game {

class CurrencyManager;
class SaveDataManager;
class BalanceDataManager;
class MinionGachaService;
struct DailyResetMessage;
struct ApplicationPauseChangedMessage;

// One (rarity, rank) step of a minion's grade ladder.
struct MinionGradeInfo {
  EMinionRarity minionRarity = EMinionRarity::Uncommon;
  int32_t rank = 0;
  int32_t atkInheritance = 0;
  float eliteBossDmgBonus = 0.0f;
  int32_t fragmentCost = 0;
  bool IsValid() const { return fragmentCost >= 1 || atkInheritance > 0; }
};

// The preset payload under "minion" is MinionPresetData (IPresetCapable.h).

class MinionManager : public BaseService, public IPresetCapable {
 public:
  static constexpr int32_t MaxEquippedMinions = 2;
  static constexpr int32_t MaxRankPerRarity = 3;
  static constexpr float DefaultCooldown = 1.5f;
  static constexpr float DefaultRange = 10.0f;
  static constexpr int32_t RentalStatKeyOffset = 1000000;

  using DataPtr = std::shared_ptr<const MinionDataSO>;
  using SkillPtr = std::shared_ptr<const MinionSkillDataSO>;
  using GradePtr = std::shared_ptr<const MinionGradeDataSO>;

  MinionManager();
  ~MinionManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- reading
  MinionGachaService* GachaService() const { return _gachaService.get(); }
  // The save record; a new empty record (not stored) before loading.
  std::shared_ptr<MinionSystemSaveData> GetSaveData() const;
  DataPtr GetMinionData(int32_t minionId) const;
  std::vector<DataPtr> GetAllMinionData() const { return _minionOrder; }
  std::vector<DataPtr> GetSortedMinionData() const;
  std::shared_ptr<engine::Sprite> GetMinionIcon(int32_t minionId) const;
  std::shared_ptr<const engine::GameObjectTemplate> GetMinionPrefab(int32_t minionId) const;
  MinionSaveData* GetMinionSaveData(int32_t minionId) const;
  bool IsUnlocked(int32_t minionId) const;
  std::shared_ptr<const MinionUpgradeDataSO> GetUpgradeData(int32_t level) const;
  SkillPtr GetSkillData(int32_t skillId) const;
  const std::vector<std::shared_ptr<const MinionDropDataSO>>& GetDropDataList() const { return _dropDataList; }
  ECurrencyType GetFragmentCurrencyType(int32_t minionId) const;

  // ---- grades
  std::tuple<int32_t, float, int32_t> GetGradeDataByStartRarity(EMinionRarity startRarity, EMinionRarity currentRarity,
                                                                int32_t rank) const;
  std::tuple<int32_t, float, int32_t> GetGradeDataByMinionId(int32_t minionId, EMinionRarity currentRarity,
                                                             int32_t rank) const;
  int32_t GetRequiredFragmentsByStartRarity(int32_t minionId, EMinionRarity currentRarity, int32_t rank) const;
  MinionGradeInfo GetGradeInfo(int32_t minionId, EMinionRarity currentRarity, int32_t rank) const;
  // The lowest and highest rank the grade tables list for the rarity (1 when none lists it).
  int32_t GetMinRankForRarity(EMinionRarity rarity);
  int32_t GetMaxRankForRarity(EMinionRarity rarity);
  static EMinionRarity GetNextRarity(EMinionRarity rarity);
  // (rarity, rank, available) of the next promotion step.
  std::tuple<EMinionRarity, int32_t, bool> GetNextPromotionInfo(int32_t minionId, const MinionSaveData& entry);
  std::tuple<EMinionRarity, int32_t, MinionGradeInfo> GetNextPromotionInfoForUI(int32_t minionId,
                                                                                const MinionSaveData& entry);

  // ---- battle values
  EMinionRarity GetMinionEffectiveRarity(int32_t minionId) const;
  std::vector<SkillPtr>& GetUnlockedSkillData(EMinionSkillType skillType, EMinionRarity highestRarity,
                                              std::vector<SkillPtr>& result) const;
  SkillPtr GetBaseAttackData(EMinionSkillType skillType, EMinionRarity highestRarity) const;
  float GetMinionAttackCooldown(int32_t minionId) const;
  float GetMinionAttackCooldown(int32_t minionId, EMinionRarity rarity) const;
  float GetMinionAttackRange(int32_t minionId) const;

  // ---- changing
  bool CanUnlockMinion(int32_t minionId, bool showDetail);
  void UnlockMinion(int32_t minionId);
  bool CanLevelUp(int32_t minionId, bool showDetailPopup);
  engine::Task<bool> LevelUpAsync(int32_t minionId);
  bool CanPromote(int32_t minionId, bool showDetailPopup);
  engine::Task<bool> PromoteAsync(int32_t minionId);
  void AddFragments(int32_t minionId, int32_t amount);
  void SaveAsync();
  // Development helpers; no game flow calls them.
  void ForceUnlockMinion(int32_t minionId);
  void SetMinionRarity(int32_t minionId, EMinionRarity rarity);
  // The daily reset (also run once after loading).
  void ApplyDailyReset();

  // ---- equipping
  std::vector<MinionSaveData> GetEquippedMinions() const;
  bool CanEquip(int32_t minionId) const;
  bool EquipMinion(int32_t minionId, int32_t preferredSlot);
  void UnequipMinion(int32_t minionId);
  void UnequipAllMinions();

  // ---- preset ("minion")
  std::string PresetTypeKey() const override { return "minion"; }
  engine::Event<>& OnEquipmentStateChanged() override { return _onEquipmentStateChanged; }
  std::shared_ptr<PresetData> CapturePresetData() override;
  engine::Task<PresetPartialResult> ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) override;
  engine::Task<> RollbackAsync(std::shared_ptr<PresetData> backupData) override;
  bool IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const override;
  std::shared_ptr<PresetData> DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const;

  // ---- spawning (battle start)
  void SpawnEquippedMinions(engine::Transform* hero);
  engine::GameObject* SpawnMinion(int32_t minionId, engine::Transform* hero, int32_t slot);
  engine::GameObject* SpawnRentalMinion(const GuildRentalMinionLoadoutEntry* row, engine::Transform* hero,
                                        engine::Vector2 position);
  engine::GameObject* SpawnMinionForTest(int32_t minionId, engine::Vector2 position, int32_t slot);

  // ---- bonuses
  float GetMinionAtkCoefficient(int32_t minionId) const;
  float GetTotalEliteBossDamageBonusPercent() const;
  int32_t GetTotalPassiveAtk() const;
  std::vector<GuildRentalMinionLoadoutEntry> GetEquippedMinionLoadout() const;

  // ---- tables for tests and tools (the indices are rebuilt after each)
  void SetMinionData(const std::vector<MinionData>& rows);
  void SetDropRows(std::vector<std::shared_ptr<const MinionDropDataSO>> rows) { _dropDataList = std::move(rows); }
  void SetSkillRows(std::vector<SkillPtr> rows);
  void SetUpgradeRows(std::vector<std::shared_ptr<const MinionUpgradeDataSO>> rows);
  // The grade rows of the table of that starting rarity (Uncommon, Rare or Epic).
  void SetGradeRows(EMinionRarity table, std::vector<GradePtr> rows);
  // Replaces the record (the entries are completed; no daily reset).
  void SetSaveData(std::shared_ptr<MinionSystemSaveData> record);
  // The server clock the daily reset reads (UTC); the server-time manager's unscaled time when unset.
  void UseServerClock(std::function<std::optional<engine::DateTime>()> clock) { _serverClock = std::move(clock); }

  engine::Event<int32_t> OnMinionUnlocked;
  engine::Event<int32_t> OnMinionLevelUp;
  engine::Event<int32_t> OnMinionPromoted;
  engine::Event<int32_t, bool> OnMinionEquipChanged;
  engine::Event<> OnPassiveStatsChanged;

 private:
  using GradeKey = std::pair<EMinionRarity, int32_t>;

  void LoadTables();
  std::optional<std::string> LoadTableText(const std::string& name);
  template <class Wrapper, class Parser, class Out>
  void LoadBalanceTable(const std::string& name, Out& into);
  void BuildSkillIndex();
  void BuildIndices();
  engine::Task<> LoadSaveDataAsync();
  // Appends a locked entry for every table minion without one; true when any was added.
  bool CompleteEntries();
  void RefreshUnlockLevelFlag();
  void OnDailyReset(const DailyResetMessage& message);
  void OnApplicationPause(const ApplicationPauseChangedMessage& message);
  std::optional<engine::DateTime> ServerNow();
  int32_t LowestLevel() const;
  const std::map<GradeKey, GradePtr>* GradeTableOf(EMinionRarity startRarity) const;
  const std::vector<GradePtr>& GradeRowsOf(EMinionRarity startRarity) const;
  // Both ends of the rarity's rank range, read from its own grade table and cached per rarity.
  std::pair<int32_t, int32_t> RankRange(EMinionRarity rarity);
  bool IsArkMode() const;
  void StartGuildSync();
  void ClearEquipFlags();
  void ApplyPresetIds(const MinionPresetData& data, PresetPartialResult& result);
  engine::GameObject* CreateMinionObject(const MinionDataSO& row, engine::Vector2 position, const std::string& name);

  SaveDataManager* _saveDataManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  BalanceDataManager* _balanceDataManager = nullptr;
  std::unique_ptr<MinionGachaService> _gachaService;
  std::shared_ptr<MinionSystemSaveData> _saveData;
  std::function<std::optional<engine::DateTime>()> _serverClock;
  bool _subscribed = false;

  std::map<int32_t, DataPtr> _minionDataMap;
  std::vector<DataPtr> _minionOrder;  // table order
  std::vector<std::shared_ptr<const MinionDropDataSO>> _dropDataList;
  std::vector<SkillPtr> _skillDataList;
  std::vector<std::shared_ptr<const MinionUpgradeDataSO>> _upgradeDataList;
  std::vector<GradePtr> _uncommonGradeDataList;
  std::vector<GradePtr> _rareGradeDataList;
  std::vector<GradePtr> _epicGradeDataList;
  std::map<EMinionSkillType, std::vector<SkillPtr>> _skillDataByType;
  std::map<int32_t, std::shared_ptr<const MinionUpgradeDataSO>> _upgradeDataByLevel;
  std::map<int32_t, SkillPtr> _skillDataById;
  std::map<GradeKey, GradePtr> _uncommonGradeDataByKey;
  std::map<GradeKey, GradePtr> _rareGradeDataByKey;
  std::map<GradeKey, GradePtr> _epicGradeDataByKey;
  std::map<EMinionRarity, std::pair<int32_t, int32_t>> _rankRangeByRarity;

  engine::Event<> _onEquipmentStateChanged;
};

}  // namespace game
