#pragma once
// The Vordan's skins (a scene-component manager). A skin is the group of rows of
// "ScriptableObjects/VordanSkinData" that share one text id, one row per rank, each with its own
// numeric row id. The player unlocks a skin for 1 of its first currency (`costType1`), ranks it
// up one step at a time for 1 of either cost currency of the next row, and wears at most one skin,
// whose `vordanId` picks the structure's look in battle. Every unlocked skin adds the `addMaxHp` of
// its current rank to the Vordan; at rank 5 the skin's currency is moved into its second currency
// and the wallet redirects every later gain (registered again at every start).
//
// Each unlocked skin brings one skill; three slots hold one skill each (a row id in at most one
// slot, unlocked skins only). The battle reads the summed skill values per type. The slots are the
// "vordanSkill" part of a loadout preset. Everything is saved in the record "vordanskin".
//
// Operations taking a row id work on that row's skin at its current rank. Each action changes
// memory and raises its events before the save is awaited. In the Ark mode the worn skin, the
// skills and every bonus read as none; owning, unlocking and ranking up work as always.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/battle/vordan/IVordanSkinSource.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/skins/SkinTableRecords.h"
#include "game/meta/presets/IPresetCapable.h"
#include "game/meta/presets/SkillPresetFlow.h"

namespace game {

class CurrencyManager;
class SaveDataManager;

using VordanSkinRow = std::shared_ptr<const VordanSkinDataSO>;

struct UnlockedVordanSkinData {
  std::string groupKey;
  int32_t skinId = 0;  // row id of the current rank
  int32_t rank = 1;
  engine::DateTime unlockTime;
};

struct EquippedVordanSkinSkill {
  int32_t skinId = 0;  // row id of the skin's current rank
  int32_t slotIndex = 0;
};

class VordanSkinManager : public BaseManager, public IPresetCapable, public IVordanSkinSource {
 public:
  static constexpr int32_t SKILL_SLOT_COUNT = 3;
  static constexpr int32_t CONVERSION_RANK = 5;
  static constexpr const char* FIRST_UNLOCK_KEY = "RedDot.FirstUnlock.VordanSkin";

  engine::Event<int32_t> OnSkinUnlocked;           // row id
  engine::Event<int32_t, int32_t> OnSkinRankUp;    // row id of the new rank, new rank
  engine::Event<int32_t> OnSkinEquipped;           // row id
  engine::Event<> OnSkinUnequipped;
  engine::Event<int32_t, int32_t> OnSkillEquipped;  // row id, slot
  engine::Event<int32_t> OnSkillUnequipped;         // slot

  ~VordanSkinManager() override;
  engine::Task<> InitializeAsync() override;
  // Also withdraws the manager as the battle's skin source.
  void Cleanup() override;

  // --- by skin id -----------------------------------------------------------------------------
  VordanSkinRow GetSkinData(const std::string& id) const;
  VordanSkinRow GetNextSkinData(const std::string& id) const;
  int32_t GetMaxRank(const std::string& id) const;
  bool HasNextRank(const std::string& id) const;
  bool IsSkinUnlocked(const std::string& id) const { return !id.empty() && _unlockedSkins.contains(id); }
  int32_t GetCurrentUnlockedRank(const std::string& id) const;
  int32_t GetUnlockedSkinRank(const std::string& id) const { return GetCurrentUnlockedRank(id); }
  int32_t GetSkinRank(const std::string& id) const;
  bool TryGetUnlockCost(const std::string& id, ECurrencyType& type, int32_t& amount) const;
  bool TryGetRankUpCosts(const std::string& id, ECurrencyType& type1, int32_t& amount1, ECurrencyType& type2,
                         int32_t& amount2) const;
  bool CanUnlockSkin(const std::string& id);
  bool CanRankUpSkin(const std::string& id);
  engine::Task<bool> UnlockSkinAsync(std::string id);
  engine::Task<bool> RankUpSkinAsync(std::string id, ECurrencyType useCostType);
  engine::Task<bool> EquipSkinAsync(std::string id);
  bool IsEquipped(const std::string& id) const;

  // --- by row id ------------------------------------------------------------------------------
  VordanSkinRow FindRow(int32_t rowId) const;
  VordanSkinRow GetSkinData(int32_t rowId) const;
  VordanSkinRow GetNextSkinData(int32_t rowId) const;
  bool HasNextRank(int32_t rowId) const { return GetNextSkinData(rowId) != nullptr; }
  bool IsSkinUnlocked(int32_t rowId) const;
  int32_t GetUnlockedSkinRank(int32_t rowId) const;
  bool TryGetUnlockCost(int32_t rowId, ECurrencyType& type, int32_t& amount) const;
  bool TryGetRankUpCosts(int32_t rowId, ECurrencyType& type1, int32_t& amount1, ECurrencyType& type2,
                         int32_t& amount2) const;
  bool CanUnlockSkin(int32_t rowId);
  bool CanRankUpSkin(int32_t rowId);
  engine::Task<bool> UnlockSkinAsync(int32_t rowId);
  engine::Task<bool> RankUpSkinAsync(int32_t rowId, ECurrencyType useCostType);
  engine::Task<bool> EquipSkinAsync(int32_t rowId);
  bool IsEquipped(int32_t rowId) const;

  engine::Task<bool> UnequipSkinAsync();
  int32_t GetEquippedSkinId() const;
  std::optional<std::string> GetEquippedSkinStringId() const;
  // The structure's look: the worn row's `vordanId`, 1 for none, for ids below 2 and in Ark mode.
  int32_t GetEquippedVordanId() const override;
  // The `addMaxHp` of every unlocked skin at its current rank; 0 in Ark mode.
  float GetTotalMaxHpBonus() const override;
  // The skill text of a row with "{value}" filled ("0.##"; KnockbackPush shows value x 50).
  std::string GetEffectDescription(const VordanSkinDataSO* row) const;

  // --- listings -------------------------------------------------------------------------------
  std::vector<UnlockedVordanSkinData> GetUnlockedSkins() const;
  std::vector<VordanSkinRow> GetAllSkinsData() const;
  // One row per skin (its unlocked rank's, else rank 1's): unlocked first, higher rank first,
  // otherwise in table order.
  std::vector<VordanSkinRow> GetPickedSkinsFromGroups() const;
  static std::string GetSkinGroupKey(const std::string& id) { return id; }
  static std::string GetCompositeKey(const std::string& id, int32_t rank) { return id + "#" + std::to_string(rank); }

  // --- skill slots ----------------------------------------------------------------------------
  engine::Task<bool> EquipSkillAsync(int32_t rowId, int32_t slotIndex);
  engine::Task<bool> EquipSkillAsync(std::string id, int32_t slotIndex);
  engine::Task<bool> UnequipSkillAsync(int32_t slotIndex);
  std::vector<EquippedVordanSkinSkill> GetEquippedSkills() const;
  std::optional<EquippedVordanSkinSkill> GetEquippedSkill(int32_t slotIndex) const;
  // The summed `skillValue` of the equipped skills of one type at their skins' current ranks.
  float GetSkillEffect(EVordanSkinSkillType skillType) const override;

  // --- presets ("vordanSkill") ----------------------------------------------------------------
  std::string PresetTypeKey() const override { return "vordanSkill"; }
  engine::Event<>& OnEquipmentStateChanged() override { return _onEquipmentStateChanged; }
  std::shared_ptr<PresetData> CapturePresetData() override;
  engine::Task<PresetPartialResult> ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) override;
  engine::Task<> RollbackAsync(std::shared_ptr<PresetData> backupData) override;
  bool IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const override;
  std::shared_ptr<PresetData> DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const;
  void NotifyVordanSkillStateChanged() { _onEquipmentStateChanged.Invoke(); }
  void NotifySkillEquippedForPreset();

  // Takes a stored record as the state, as the start does with "vordanskin" (tests).
  void LoadFromSaveRecord(const VordanSkinSaveDataType& record);
  // The clock unlock times come from (tests).
  void UseClockForTests(std::function<std::optional<engine::DateTime>()> clock) { _clockForTests = std::move(clock); }

 private:
  CurrencyManager* Wallet() const;
  SaveDataManager* Store() const;
  engine::DateTime Now() const;
  const std::vector<VordanSkinRow>* Group(const std::string& id) const;
  static VordanSkinRow FindByRank(const std::vector<VordanSkinRow>& rows, int32_t rank);
  bool IsValidSlot(int32_t slotIndex) const;
  bool CanAffordOne(ECurrencyType type, int32_t amount) const;
  void MarkFirstUnlock();

  engine::Task<> LoadVordanSkinDataSOAsync();
  engine::Task<> LoadVordanSkinDataAsync();
  // Stores a skin's entry under its group key, keeping the order skins came in.
  void StoreUnlocked(UnlockedVordanSkinData entry);
  void ApplyRecord(const VordanSkinSaveDataType& record);
  engine::Task<> SaveVordanSkinDataAsync();
  void RegisterMaxRankConversions();
  void UnbindSkinSource();

  void UnequipAllSkillsForPreset() { _equippedSkills.clear(); }
  SkillPresetSteps PresetSteps(std::shared_ptr<const VordanSkillPresetData> payload);
  void ApplyVordanSkillPresetInternal(const VordanSkillPresetData* preset, PresetPartialResult& result);
  int32_t NormalizeSkinIdForPreset(int32_t rowId) const;

  engine::Event<> _onEquipmentStateChanged;
  std::map<std::string, VordanSkinRow> _vordanSkinDataDict;
  std::map<std::string, std::vector<VordanSkinRow>> _vordanSkinGroups;
  std::vector<std::string> _groupOrder;  // skin ids in the order they first appear in the table
  std::map<int32_t, VordanSkinRow> _skinsByNumericId;
  std::map<std::string, UnlockedVordanSkinData> _unlockedSkins;
  std::vector<std::string> _unlockOrder;  // skin ids in the order they were first unlocked or loaded
  std::vector<EquippedVordanSkinSkill> _equippedSkills;
  int32_t _equippedSkinId = 0;
  std::function<std::optional<engine::DateTime>()> _clockForTests;
};

}  // namespace game
