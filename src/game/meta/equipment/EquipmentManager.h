#pragma once
// The player's equipment (a plain-object manager of the lobby, priority 332): the six equipped
// slots, the inventory of owned entries, the per-slot enhancement levels and refinement locks,
// the seven equipment tables and the making of new items.
//
// Every slot holds an item once the manager is ready: an empty slot holds a Common `Tier0`
// placeholder, which is never put into the inventory, captured into a preset or matched by one.
// Items are shared objects; the inventory and the equipped map own them, an item taken from a
// stack of several becomes an instance of its own (`Clone`, a new id).
//
// Changes start a queued save of the whole "equipment" record and do not wait for it; only the
// preset operations wait for their save. Failures are logged and reported as false, 0 or empty.
// The battle reads the attack totals (0 in the Ark mode through the damage manager).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/EquipmentEnhancementData.h"
#include "game/meta/presets/IPresetCapable.h"
#include "game/save/SaveRecords.h"

namespace game {

class ResourceManager;

class EquipmentManager : public BaseService, public IPresetCapable {
 public:
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using EquippedMap = std::map<EquipmentType, EquipmentPtr>;

  static constexpr const char* DISASSEMBLE_DATA_PATH = "ScriptableObjects/EquipmentDisassembleData";
  static constexpr const char* CHANGE_DATA_PATH = "ScriptableObjects/EquipmentChangeData";
  static const std::vector<EquipmentType>& CachedEquipmentTypes();

  EquipmentManager();

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- tables and item creation
  // A new item (not added, not saved): attack from the tier row, two bonus draws above Rare with
  // both values from the bonus row.
  EquipmentPtr CreateEquipment(EquipmentRarity rarity, EquipmentType type, EquipmentTier tier);
  static float GetStatValueByRarity(const EquipmentTierData& tierData, EquipmentRarity rarity) {
    return tierData.GetValue(rarity);
  }
  static float GetBonusValueByRarity(const EquipmentTierData& bonusValueData, EquipmentRarity rarity) {
    return bonusValueData.GetValue(rarity);
  }
  EquipmentBonusType GetRandomBonusType();
  EquipmentBonusType GetRandomBonusTypeUniform();
  // Aligns attack and bonus values with the tables; true when a value changed.
  bool SyncEquipmentStatsFromSO(Equipment& equipment) const;
  const EquipmentUpgradeData* GetEquipmentUpgradeData(int32_t enhancementLevel) const;
  std::string GetEquipmentBonusTypeName(EquipmentBonusType bonusType) const;
  std::string GetEquipmentTypeDisplayName(EquipmentType equipmentType) const;
  // The highest level of the enhancement table (-1 without rows).
  int32_t MaxEnhancementLevel() const;

  engine::Task<> LoadTierDataAsync();
  engine::Task<> LoadBonusValueDataAsync();
  engine::Task<> LoadBonusWeightDataAsync();
  engine::Task<> LoadEquipmentUpgradeDataAsync();
  engine::Task<> LoadEquipmentTypeDisplayDataAsync();
  engine::Task<> LoadEquipmentDisassembleDataAsync();
  engine::Task<> LoadEquipmentChangeDataAsync();

  // The bonus weight rows as loaded (tests and tools load their own rows through this).
  void ApplyBonusWeightRows(const std::vector<EquipmentBonusData>& rows);
  void ApplyUpgradeRows(const std::vector<std::pair<std::string, EquipmentUpgradeData>>& namedRows);
  void UseRandom(engine::Random* random) { _random = random; }
  bool IsCacheLoaded() const { return _isCacheLoaded; }

  // ---- equipping, inventory, dismantling, persistence
  const EquippedMap& EquippedItems() const { return _equippedItems; }
  const std::vector<EquipmentPtr>& Inventory() const { return _inventory; }
  EquipmentEnhancementData& EnhancementData() { return _enhancementData; }
  EquipmentRefinementData& RefinementData() { return _refinementData; }

  bool EquipItem(const EquipmentPtr& equipment);
  void AddToInventory(const EquipmentPtr& equipment, bool autoSave);
  bool RemoveFromInventory(const EquipmentPtr& equipment, int32_t quantity, bool isInvoke, bool isAutoSave);
  bool RemoveFromInventory(const std::vector<EquipmentPtr>& equipments);
  EquipmentPtr SplitFromStack(const EquipmentPtr& sourceEquipment);
  EquipmentPtr TryMergeIntoStack(const EquipmentPtr& equipment);
  bool HasBetterEquipmentInInventory(EquipmentType equipmentType) const;
  bool IsBetterThanEquipped(const EquipmentPtr& equipment) const;
  int32_t GetDismantleValue(EquipmentRarity rarity, EquipmentTier tier) const;
  int32_t GetDismantleResult(const std::vector<EquipmentPtr>& equipments) const;
  bool DismantleEquipments(const std::vector<EquipmentPtr>& selectedEquipments);

  engine::Task<> SaveEquipmentDataAsync();
  engine::Task<> SaveEquipmentDataImmediateAsync();
  std::shared_ptr<EquipmentSaveDataType> CreateEquipmentSaveData() const;
  static std::shared_ptr<EquipmentItemSaveData> ConvertEquipmentToSaveData(const Equipment* equipment);
  // Rebuilds an item from its record (the saved id kept; the lock set without an event).
  static EquipmentPtr ConvertSaveDataToEquipment(const EquipmentItemSaveData& record);
  // Replaces the state; the caller builds the items and a fresh enhancement record.
  void LoadFromSaveData(const EquippedMap* equippedItems, const std::vector<EquipmentPtr>* inventory,
                        std::optional<EquipmentEnhancementData> enhancementData);
  // The record as the profile loader applies it.
  void LoadFromSaveRecord(const EquipmentSaveDataType& record);
  void SyncAllItemStatsAndSaveIfChanged();
  void InitializeDefaultEquipment();

#ifndef NDEBUG
  void CreateTestEquipments();
  void RemoveTestEquipments();
#endif

  // ---- enhancement
  int32_t GetEnhancementLevel(EquipmentType type) { return _enhancementData.GetEnhancementLevel(type); }
  float GetEnhancementAttackBonus(EquipmentType type) { return _enhancementData.GetEnhancementAttackBonus(type); }
  float GetEnhancementAttackBonus(int32_t level) const { return _enhancementData.GetEnhancementAttackBonus(level); }
  engine::Task<int32_t> EnhanceEquipmentToMaxAsync(EquipmentType equipmentType, bool suppressEvent, bool suppressSave);
  engine::Task<bool> EnhanceEquipmentAsync(EquipmentType equipmentType, bool suppressEvent);
  bool CheckAvailableEnhancementsType(const EquipmentPtr& equipment);
  bool CheckAvailableEnhancements();

  // ---- refinement
  int32_t CalculateRefinementCost(EquipmentRarity rarity, EquipmentTier tier) const;
  std::pair<bool, bool> GetStatLockState(EquipmentType equipmentType) { return _refinementData.GetLockState(equipmentType); }
  void SetStatLockState(EquipmentType equipmentType, bool lockFirstStat, bool lockSecondStat);
  // Applies a refinement that was already paid for. The item's accumulated refine cost (70 % of
  // which a dismantle gives back in refine currency) grows only when the draw was paid in refine
  // currency; a draw paid in gold leaves it as it was.
  engine::Task<bool> RefineEquipmentAsync(EquipmentType equipmentType, bool lockFirstStat, bool lockSecondStat,
                                          EquipmentBonusType newFirstBonusType, EquipmentBonusType newSecondBonusType,
                                          bool paidInRefineCurrency = true);

  // ---- attack totals
  float GetTotalEquipmentAttackPower();
  float GetUnitSpecificAttackBonus(EUnitType unitType);
  float GetUnitSpecificAttackBonus(EUnitRaceType unitRace);
  static bool IsBonusTypeApplicable(EquipmentBonusType bonusType, EUnitType unitType, EUnitRaceType unitRace);
  EUnitRaceType GetUnitRaceType(EUnitType unitType);

  // ---- preset ("equipment")
  std::string PresetTypeKey() const override { return "equipment"; }
  engine::Event<>& OnEquipmentStateChanged() override { return _onEquipmentStateChanged; }
  std::shared_ptr<PresetData> CapturePresetData() override;
  engine::Task<PresetPartialResult> ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) override;
  engine::Task<> RollbackAsync(std::shared_ptr<PresetData> backupData) override;
  bool IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const override;
  std::shared_ptr<PresetData> DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const;
  void NotifyEquipmentStateChanged() { _onEquipmentStateChanged.Invoke(); }

  engine::Event<EquipmentType, EquipmentPtr> OnEquipmentEquipped;
  engine::Event<EquipmentType, int32_t> OnEquipmentEnhanced;
  engine::Event<> OnInventoryChanged;
  engine::Event<EquipmentType, EquipmentBonusType, EquipmentBonusType> OnEquipmentRefined;

 private:
  using TierRarityKey = std::pair<EquipmentTier, EquipmentRarity>;

  engine::Random& Rng() { return _random != nullptr ? *_random : engine::Random::Shared(); }
  EquipmentPtr MakePlaceholder(EquipmentType type) { return CreateEquipment(EquipmentRarity::Common, type, EquipmentTier::Tier0); }
  // The first inventory entry that is this very instance.
  std::vector<EquipmentPtr>::iterator FindEntry(const Equipment* equipment);
  // Returns one item to the inventory: a stack of its kind grows by one, else a new entry of 1.
  void ReturnOneToInventory(const EquipmentPtr& item);
  // Takes one item out of its inventory entry and makes it the slot's item; no event, no save.
  EquipmentPtr PlaceFromInventory(const EquipmentPtr& chosen);
  void StartQueuedSave();
  engine::Task<> SaveEquipmentRecordAsync(bool immediate);
  EUnitRaceType LoadUnitRaceType(EUnitType unitType);
  float SumUnitBonus(EUnitType unitType, EUnitRaceType race) const;
  // Steps 3 to 6 of an application: unequip all, match and equip the payload's items.
  void ApplyPresetEntries(const EquipmentPresetData& data, PresetPartialResult& result);
  std::shared_ptr<EquipmentPresetData> CaptureEquipped() const;

  engine::Event<> _onEquipmentStateChanged;
  bool _useDefaultEquipment = true;
  bool _isCacheLoaded = false;
  ResourceManager* _resourceManager = nullptr;
  EquippedMap _equippedItems;
  std::vector<EquipmentPtr> _inventory;
  EquipmentEnhancementData _enhancementData;
  EquipmentRefinementData _refinementData;
  std::map<int32_t, EquipmentTierData> _tierDataCache;
  std::map<int32_t, EquipmentTierData> _bonusValueDataCache;
  std::map<EUnitType, EUnitRaceType> _unitRaceTypeCache;
  std::vector<std::pair<EquipmentBonusType, int32_t>> _bonusWeightCache;  // first-appearance order
  std::map<EquipmentBonusType, std::string> _bonusKoreanNameCache;
  std::map<EquipmentType, std::string> _equipmentTypeDisplayNameCache;
  std::map<int32_t, EquipmentUpgradeData> _equipmentUpgradeCache;
  std::map<TierRarityKey, int32_t> _equipmentDisaasembleDataCache;
  std::map<TierRarityKey, int32_t> _equipmentRefineDataCache;
  int32_t _totalBonusWeight = 0;
  engine::Random* _random = nullptr;
};

}  // namespace game
