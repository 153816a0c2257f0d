#pragma once
// The loadout presets (a plain-object manager): up to ten slots, each a snapshot of what the
// preset-capable managers have equipped (equipment, chips, hero-skin skills, unit-skin skills,
// Vordan-skin skills and minions), stored as each manager's payload text under its key in the
// record "preset". It captures the loadout into a slot, applies a slot through every registered
// manager (equipment, then chips, then the others together) and rolls every manager back, last
// first, when one fails (raised or reported); it copies and pastes, renames (the name as given),
// deletes, records unlocks (slots up to index 5 are offered; paying for one is the loadout
// screen's business) and takes everything off.
//
// Hand changes of a registered manager update the active slot 500 ms of unscaled time after the
// first change of a burst; a change while an update runs schedules one more. After the active
// slot is deleted no slot is active (index -1) until one is loaded, so hand changes capture into
// nothing meanwhile. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/presets/IPresetCapable.h"
#include "game/save/SaveRecords.h"

namespace game {

class ChipManager;
class SaveDataManager;

class PresetManager : public BaseService {
 public:
  static constexpr int32_t MAX_SLOT_COUNT = 10;
  static constexpr int32_t MAX_OFFERED_SLOT_INDEX = 5;
  static constexpr int32_t UpdateDebounceDelayMs = 500;
  static const std::vector<int32_t> DefaultUnlockedSlots;
  static const std::vector<PresetSlot> EmptyPresetSlots;

  engine::Event<int32_t> OnPresetSaved;
  engine::Event<int32_t> OnPresetLoaded;
  engine::Event<int32_t> OnPresetDeleted;
  engine::Event<int32_t> OnPresetRenamed;
  engine::Event<int32_t> OnSlotUnlocked;
  engine::Event<int32_t> OnActivePresetChanged;
  engine::Event<int32_t> OnPresetCopied;

  ~PresetManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // --- reads ---------------------------------------------------------------------------------
  int32_t ActivePresetIndex() const { return _saveData ? _saveData->activePresetIndex : 0; }
  const std::vector<int32_t>& UnlockedSlotIndices() const { return _saveData ? _saveData->unlockedSlotIndices : DefaultUnlockedSlots; }
  int32_t LastUsedSlotIndex() const { return _saveData ? _saveData->lastUsedSlotIndex : -1; }
  int32_t GetLastUsedSlotIndex() const { return LastUsedSlotIndex(); }
  const PresetSlot* GetPresetSlot(int32_t slotIndex) const;
  const std::vector<PresetSlot>& GetAllPresetSlots() const { return _saveData ? _saveData->presetSlots : EmptyPresetSlots; }
  bool IsSlotEmpty(int32_t slotIndex) const;
  bool IsSlotUnlocked(int32_t slotIndex) const;
  static bool IsValidSlotIndex(int32_t slotIndex) { return static_cast<uint32_t>(slotIndex) < MAX_SLOT_COUNT; }
  int32_t GetNextUnlockableSlotIndex() const;
  int32_t GetUnlockedSlotCount() const { return static_cast<int32_t>(UnlockedSlotIndices().size()); }
  bool HasCopiedPreset() const { return _copiedPreset && !_copiedPreset->IsEmpty(); }
  int32_t GetCopiedSlotIndex() const { return _copiedSlotIndex; }
  // (chipEffectDataId, rarity) -> the lowest slot number (index + 1) whose preset holds such a chip.
  std::map<std::pair<int32_t, int32_t>, int32_t> BuildChipPresetMap() const;
  // The characters (UTF-8 code points) of a name, as the loadout screens count them.
  static int32_t CountCodePoints(const std::string& text);

  // --- operations ----------------------------------------------------------------------------
  engine::Task<bool> SavePresetAsync(int32_t slotIndex, std::string name = {});
  engine::Task<PresetApplyResult> LoadPresetAsync(int32_t slotIndex);
  engine::Task<bool> DeletePresetAsync(int32_t slotIndex);
  // An empty name gives the generated name; any other name is taken as given.
  engine::Task<bool> RenamePresetAsync(int32_t slotIndex, std::string newName);
  // False, with the unlock undone, when the save store refuses the record that carries it.
  engine::Task<bool> UnlockSlotAsync(int32_t slotIndex);
  engine::Task<bool> SetActivePresetIndexAsync(int32_t slotIndex);
  bool CopyPreset(int32_t slotIndex);
  engine::Task<PresetApplyResult> PastePresetAsync(int32_t targetSlotIndex);
  engine::Task<bool> UnequipAllAsync(int32_t slotIndex);

  void RegisterPresetCapable(IPresetCapable* manager);
  void UnregisterPresetCapable(IPresetCapable* manager);
  // The registered managers still alive, in registration order.
  std::vector<IPresetCapable*> RegisteredManagers() const;

  // State of the active-slot upkeep (for the screens and tests).
  bool IsUpdatePending() const { return _updatePending; }
  bool IsUpdatingActivePreset() const { return _isUpdatingActivePreset; }
  int32_t ActiveSlotUpdateCount() const { return _activeSlotUpdateCount; }
  // Stands in for the save store's queued save of the record (tests: a save that takes a while).
  void UseSaveForTests(std::function<engine::Task<>(std::shared_ptr<PresetSaveDataType>)> save) { _saveForTests = std::move(save); }

 private:
  // A registered manager; one that is a scene object is dropped once it is destroyed.
  struct Registration {
    IPresetCapable* manager = nullptr;
    engine::Ref<engine::Object> object;
    bool isObject = false;
    bool Alive() const { return !isObject || static_cast<bool>(object); }
  };
  struct Backup {
    IPresetCapable* manager = nullptr;
    std::shared_ptr<PresetData> capture;
  };

  void RegisterPresetCapableManagers();
  void Subscribe(IPresetCapable* manager);
  void OnManagerStateChanged();
  void RequestActivePresetUpdate();
  engine::Task<> DebouncedUpdateAsync();
  engine::Task<> UpdateActivePresetInternalAsync();

  int64_t GetCurrentTimeBinary() const;
  static std::string GeneratePresetName(int32_t slotIndex);
  PresetSlot CaptureCurrentPreset(int32_t slotIndex, const std::string& name) const;
  PresetSlot CreateDefaultPreset(int32_t slotIndex) const;
  void PutSlot(PresetSlot slot);
  PresetSlot* FindSlot(int32_t slotIndex);
  static std::shared_ptr<PresetData> CreateEmptyPresetData(const std::string& key);
  static std::shared_ptr<PresetData> DeserializePresetData(const std::string& key, const std::string& text);
  static std::string SerializePresetData(const std::string& key, const std::shared_ptr<PresetData>& payload);
  static std::shared_ptr<PresetData> GetPresetDataFromSlot(const PresetSlot& slot, const std::string& key);
  IPresetCapable* ManagerByKey(const std::string& key) const;

  engine::Task<PresetApplyResult> ApplyPresetAsync(PresetSlot slot);
  engine::Task<PresetApplyResult> ApplyEmptyPresetToAllManagersAsync();
  engine::Task<> RollbackAllAsync(std::vector<Backup> backups);
  engine::Task<> ApplyManagerPresetAsync(IPresetCapable* manager, std::shared_ptr<PresetData> payload,
                                         std::shared_ptr<std::string> failure);
  void SaveCurrentActivePresetBeforeSwitch(int32_t slotIndex);
  // Logs and answers false for an index outside 0 to 9 or, when asked, a locked slot.
  bool CheckSlot(int32_t slotIndex, bool mustBeUnlocked) const;
  // A load or paste that succeeded: the slot becomes last used and active, is saved, and told.
  engine::Task<> CompleteApplyAsync(int32_t slotIndex);
  // False only when the save store refused the record; without a store, while saving is blocked
  // (the change goes out with a later save) or through the test hook, true.
  engine::Task<bool> SavePresetDataAsync();
  engine::Task<> LoadPresetDataAsync();
  engine::Task<> InitializeFirstPresetAsync();
  void ConnectChipReservations();

  std::shared_ptr<PresetSaveDataType> _saveData;
  std::vector<Registration> _presetCapableManagers;
  std::vector<engine::EventSubscription> _subscriptions;
  bool _isApplyingPreset = false;
  bool _isUpdatingActivePreset = false;
  bool _updatePending = false;
  bool _updateRequestedWhileRunning = false;
  int32_t _activeSlotUpdateCount = 0;
  std::optional<PresetSlot> _copiedPreset;
  int32_t _copiedSlotIndex = -1;
  engine::Ref<ChipManager> _chipReservations;
  std::function<engine::Task<>(std::shared_ptr<PresetSaveDataType>)> _saveForTests;
};

}  // namespace game
