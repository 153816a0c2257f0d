#pragma once
// The player's chips (a scene-component manager of the lobby, priority 332): the sorted
// inventory, the chips socketed in six slots per equipment type (0-4 open, 5 bought for gems),
// the effect tables of the seven rarities, chip creation and synthesis, refinement, the "chip"
// preset and the "chips" save record.
//
// Socketing puts a clone of the chosen chip into the slot and takes one chip of its kind (row id,
// rarity) off the inventory one frame later; unsocketing returns the slot's chip one frame later.
// Until those moves run, the chip still counts where it came from: a socketing refused when no
// copy is left counting the removals pending, and a record built meanwhile holds every chip once.
//
// Changes start a queued save that retries until the store accepts it; a request made while one
// runs is sent after it with the latest state. Notifications are raised synchronously on the main
// thread; ChipEffectManager rebuilds the active effects on `OnChipEquipped` and
// `OnChipInventoryChanged`.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Enum.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/PlainDataRecords.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/chips/EChipAcquireSource.h"
#include "game/meta/presets/IPresetCapable.h"
#include "game/save/SaveRecords.h"

namespace game {

#define CHIP_EQUIP_RESULT_MEMBERS(X) X(Success, 0) X(Failed, 1) X(SlotLocked, 2) X(BetterChipExists, 3)
VORDAN_ENUM(ChipEquipResult, int32_t, CHIP_EQUIP_RESULT_MEMBERS)

class ResourceManager;
class SaveDataManager;

class ChipManager : public BaseManager, public IPresetCapable {
 public:
  using ChipPtr = std::shared_ptr<Chip>;
  using SlotMap = std::map<int32_t, ChipPtr>;
  using EquippedMap = std::map<EquipmentType, SlotMap>;
  using ChipKind = std::pair<int32_t, EChipRarityType>;
  using ReservationMap = std::map<ChipKind, int32_t>;

  static constexpr int32_t DEFAULT_SLOT_COUNT = 5;
  static constexpr int32_t MAX_SLOT_COUNT = 6;
  static constexpr int32_t SLOT_UNLOCK_COST = 1000;
  static constexpr int32_t ChipMaxSlotCountForPreset = 6;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- inventory and sockets
  const std::vector<ChipPtr>& ChipInventory() const { return _chipInventory; }
  EquippedMap EquippedChips() const { return _equippedChips; }
  std::map<EquipmentType, std::map<int32_t, bool>> UnlockedSlots() const { return _unlockedSlots; }
  ChipPtr GetEquippedChip(EquipmentType type, int32_t slotIndex) const;
  std::vector<ChipPtr> GetEquippedChipsInSlotType(EquipmentType type) const;
  bool IsSlotUnlocked(EquipmentType type, int32_t slotIndex) const;
  int32_t GetChipSlotIndex(const Chip* chip) const;
  int32_t GetSameEffectChipSlotIndex(const Chip* chip) const;
  ChipPtr GetBetterChipInSameSlotType(const Chip* chip) const;
  ChipPtr GetWorseChipInSameSlotType(const Chip* chip) const;
  // True when this very object is an inventory entry or a socketed chip.
  bool IsOwnedChip(const Chip* chip) const;
  // The owned object that stands for the chip: the chip itself when owned, else the inventory
  // entry of its kind (a copy handed out by a synthesis or a reward joined that entry); null
  // when the player holds no such chip.
  ChipPtr FindOwnedChip(const Chip* chip) const;

  void AddToInventory(const ChipPtr& chip, bool autoSave, bool trackAcquisition, EChipAcquireSource source);
  void AddToInventoryRange(const std::vector<ChipPtr>& chips, bool autoSave, bool invokeEvents, bool trackAcquisition,
                           EChipAcquireSource source);
  // Removes `quantity` chips of the chip's kind (row id and rarity) from its first entry.
  bool RemoveFromInventory(const Chip* chip, int32_t quantity, bool autoSave, bool invokeEvents);
  ChipEquipResult EquipChip(const ChipPtr& chip, int32_t slotIndex, bool skipValidation);
  bool UnequipChip(EquipmentType type, int32_t slotIndex, bool isInvoke);
  engine::Task<bool> UnlockSlotAsync(EquipmentType type, int32_t slotIndex);
  // Inventory order: higher rarity first, then lower slot type.
  static bool ChipSortComparison(const ChipPtr& a, const ChipPtr& b);
  void SortChipInventory();
  void NotifyChipStateChanged() { _onEquipmentStateChanged.Invoke(); }

  // ---- effect tables, creation, synthesis
  // Replaces one rarity's table (the loader and tests); the id index follows.
  void SetEffectTable(EChipRarityType rarity, const std::vector<ChipEffectsData>& rows);
  const ChipEffectData* GetChipEffectData(int32_t chipID) const;
  const std::map<EChipRarityType, std::vector<ChipEffectData>>& GetEffectDataCache() const { return _effectDataCache; }
  const ChipEffectData* FindEffectRow(EChipRarityType rarity, int32_t chipID) const;
  static ChipPtr MakeChip(const ChipEffectData& row, EChipRarityType rarity, int32_t quantity);
  ChipPtr CreateChipByID(int32_t chipID, int32_t quantity) const;
  bool GrantChipByID(int32_t chipID, int32_t quantity, bool autoSave);
  std::vector<ChipPtr> GrantChipsByID(const std::map<int32_t, int32_t>& chipQuantities, bool autoSave);
  const ChipEffectData* SelectRandomEffect(EChipRarityType rarity);
  const ChipEffectData* SelectRandomEffect(EChipRarityType rarity, EquipmentType slotType);
  ChipPtr CreateNextRarityChip(EChipRarityType nextRarity, EquipmentType slotType);
  bool CheckCompositionAvailableChips();
  int32_t SetCompositionAvailableChipsDTO();
  const std::vector<SynthesizeDtos>& GetCompositionAvailableChipsDTO() const { return synthesizeDtos; }
  const std::vector<SynthesizeDtos>& GetSynthesizedDtos() const { return synthesizeDtos; }
  std::vector<ChipPtr> ExecuteSynthesis();
  ReservationMap GetChipCountsInInactivePresets() const;
  ReservationMap GetEquippedChipCounts() const;
  bool IsChipFullyReservedByPreset(const Chip* chip) const;
  std::map<ChipKind, int32_t> BuildInventoryPresetBadgeMap() const;
  static EChipRarityType GetMaxChipRarity() { return EChipRarityType::Transcend; }
  static EChipRarityType GetNextRarity(EChipRarityType rarity) {
    return static_cast<EChipRarityType>(static_cast<int32_t>(rarity) + 1);
  }
  // The stored loadouts (the preset service hands them in; none: no reservations).
  void UsePresetSlots(std::function<PresetSlotsView()> source) { _presetSlots = std::move(source); }
  void UseRandom(engine::Random* random) { _random = random; }

#ifndef NDEBUG
  ChipPtr CreateTestChip(EquipmentType slotType);
  void CreateTestChips();
  void RemoveTestChips();
#endif

  // ---- persistence
  std::shared_ptr<ChipSaveDataType> GetChipSaveData() const;
  engine::Task<> SaveChipDataAsync();
  engine::Task<> SaveChipDataImmediateAsync();
  void LoadFromSaveData(const ChipSaveDataType& record);
  static ChipItemSaveData ConvertChipToSaveData(const Chip& chip);
  ChipPtr ConvertSaveDataToChip(ChipItemSaveData* record) const;
  static int32_t MigrateChipEffectDataId(int32_t chipEffectDataId);
  bool IsSaving() const { return _isSaving; }

  // ---- refinement
  void AcceptChipRefine(const ChipPtr& chip, const ChipEffectData* row);
  static void ApplyChipEffectData(Chip& chip, const ChipEffectData& row);

  // ---- preset ("chip")
  std::string PresetTypeKey() const override { return "chip"; }
  engine::Event<>& OnEquipmentStateChanged() override { return _onEquipmentStateChanged; }
  std::shared_ptr<PresetData> CapturePresetData() override;
  engine::Task<PresetPartialResult> ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) override;
  engine::Task<> RollbackAsync(std::shared_ptr<PresetData> backupData) override;
  bool IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const override;
  std::shared_ptr<PresetData> DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const;

  engine::Event<EquipmentType, int32_t, ChipPtr, bool> OnChipEquipped;
  engine::Event<> OnChipInventoryChanged;
  engine::Event<EquipmentType, int32_t> OnSlotUnlocked;

 private:
  engine::Random& Rng() { return _random != nullptr ? *_random : engine::Random::Shared(); }
  void CreateSlots();
  void StackOrAppend(const ChipPtr& chip);
  void TrackAcquisition(const Chip& chip, EChipAcquireSource source) const;
  static bool IsTracked(const Chip& chip);
  int32_t PendingRemovals(const ChipKind& kind) const;
  engine::Task<> RemoveOneLater(ChipPtr chip);
  engine::Task<> ReturnLater(ChipPtr chip, bool autoSave);
  const ChipEffectData* PickWeighted(const std::vector<const ChipEffectData*>& rows);
  engine::Task<> LoadEffectTablesAsync();
  engine::Task<> LoadSavedChipsAsync();
  engine::Task<bool> SaveAttemptAsync(SaveDataManager* store);
  // The store when saving is allowed (its absence is logged).
  SaveDataManager* SaveStoreIfSaving();
  // Each inactive preset's chip payload, in the preset service's order.
  void ForEachInactiveChipPreset(const std::function<void(const PresetSlot&, const ChipPresetData&)>& visit) const;
  ChipEquipResult SocketForPreset(const ChipPtr& chip, int32_t slotIndex);
  void ApplyPresetEntries(const ChipPresetData& data, PresetPartialResult& result);
  std::shared_ptr<ChipPresetData> CaptureSocketed() const;

  std::vector<ChipPtr> _chipInventory;
  EquippedMap _equippedChips;
  std::map<EquipmentType, std::map<int32_t, bool>> _unlockedSlots;
  ResourceManager* _resourceManager = nullptr;
  SaveDataManager* _saveDataManager = nullptr;
  std::map<EChipRarityType, std::vector<ChipEffectData>> _effectDataCache;  // rows in load order
  std::map<int32_t, ChipEffectData> _chipIDCache;                           // lowest rarity wins
  std::vector<SynthesizeDtos> synthesizeDtos;
  // Socketings whose inventory copy leaves next frame, and chips on their way back.
  std::map<ChipKind, int32_t> _pendingRemovals;
  std::vector<ChipPtr> _pendingReturns;
  // Stored chips whose effect row is missing: kept in the record as stored.
  std::vector<ChipItemSaveData> _unresolvedInventory;
  std::vector<EquippedChipSaveData> _unresolvedEquipped;
  bool _isSaving = false;
  int64_t _saveRequests = 0;
  int64_t _savedRequests = 0;
  engine::Event<> _onEquipmentStateChanged;
  std::function<PresetSlotsView()> _presetSlots;
  engine::Random* _random = nullptr;
};

}  // namespace game
