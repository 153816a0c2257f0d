#pragma once
// The contract of a manager whose equipped state a loadout preset captures and applies, and the
// payloads of the equipment and chip managers. A payload is a `PresetData`; each manager answers
// only its own kind and treats any other as invalid. Application and rollback wait for the
// manager's own save before they complete.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "engine/util/Json.h"
#include "game/save/SaveRecords.h"

namespace game {

struct PresetData {
  virtual ~PresetData() = default;
};

struct PresetPartialResult {
  bool success = false;
  int32_t appliedCount = 0;
  int32_t skippedCount = 0;
  std::vector<std::string> skippedItemNames;
  std::shared_ptr<PresetData> backupData;
  std::string errorMessage;

  static PresetPartialResult Failure(std::string message, std::shared_ptr<PresetData> backup) {
    PresetPartialResult result;
    result.errorMessage = std::move(message);
    result.backupData = std::move(backup);
    return result;
  }
};

// The payload under "equipment": one entry per slot with a real item.
struct EquipmentPresetData final : PresetData {
  std::vector<EquippedEquipmentSaveData> equippedEquipments;
  VORDAN_JSON_FIELDS(EquipmentPresetData, equippedEquipments)

  // Every entry and its item record copied.
  std::shared_ptr<EquipmentPresetData> DeepCopy() const;
};

// The payload under "chip": one entry per socketed chip, with the chip's value.
struct ChipPresetData final : PresetData {
  std::vector<EquippedChipSaveData> equippedChips;
  VORDAN_JSON_FIELDS(ChipPresetData, equippedChips)

  // Entries and chip records copied; `effectValue` is not copied and reads 0.
  std::shared_ptr<ChipPresetData> DeepCopy() const;
};

class IPresetCapable {
 public:
  virtual ~IPresetCapable() = default;
  virtual std::string PresetTypeKey() const = 0;
  // Raised when what the manager has equipped changes.
  virtual engine::Event<>& OnEquipmentStateChanged() = 0;
  virtual std::shared_ptr<PresetData> CapturePresetData() = 0;
  virtual engine::Task<PresetPartialResult> ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) = 0;
  virtual engine::Task<> RollbackAsync(std::shared_ptr<PresetData> backupData) = 0;
  virtual bool IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const = 0;
};

// The stored loadouts (`PresetSlot`: each manager's payload as JSON text by key) and the active
// one's index, as the preset service hands them out.
struct PresetSlotsView {
  std::vector<PresetSlot> slots;
  int32_t activePresetIndex = 0;
};

}  // namespace game
