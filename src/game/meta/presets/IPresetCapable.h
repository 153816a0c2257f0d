#pragma once
// The contract of a manager whose equipped state a loadout preset captures and applies, the six
// payloads, and the results of an apply. A payload is a `PresetData`; each manager answers only
// its own kind and treats any other as invalid. Application and rollback wait for the manager's
// own save before they complete. A payload is stored as compact JSON text (its one list member);
// reading a text starts from a new payload, so an absent member keeps the empty list.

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

  // Entries and chip records copied member by member; a missing chip record stays missing.
  std::shared_ptr<ChipPresetData> DeepCopy() const;
};

// The payload under "heroSkill": the placed hero-skin skills.
struct HeroSkillPresetData final : PresetData {
  std::vector<EquippedSkillSaveData> equippedSkills;
  VORDAN_JSON_FIELDS(HeroSkillPresetData, equippedSkills)
  std::shared_ptr<HeroSkillPresetData> DeepCopy() const;
};

// The payload under "unitSkill": the equipped unit-skin skills.
struct UnitSkillPresetData final : PresetData {
  std::vector<EquippedUnitSkinSkillSaveData> equippedSkills;
  VORDAN_JSON_FIELDS(UnitSkillPresetData, equippedSkills)
  std::shared_ptr<UnitSkillPresetData> DeepCopy() const;
};

// The payload under "vordanSkill": the equipped Vordan-skin skills.
struct VordanSkillPresetData final : PresetData {
  std::vector<EquippedVordanSkinSkillSaveData> equippedSkills;
  VORDAN_JSON_FIELDS(VordanSkillPresetData, equippedSkills)
  std::shared_ptr<VordanSkillPresetData> DeepCopy() const;
};

// The payload under "minion": the minion ids of equip slots 0 and 1 (0 for an empty slot).
struct MinionPresetData final : PresetData {
  std::vector<int32_t> equippedMinionIds;
  VORDAN_JSON_FIELDS(MinionPresetData, equippedMinionIds)
  std::shared_ptr<MinionPresetData> DeepCopy() const;
};

// The preset manager's answer for a whole preset: the equipment and chip counts and names.
struct PresetApplyResult {
  bool success = false;
  int32_t appliedEquipmentCount = 0;
  int32_t skippedEquipmentCount = 0;
  int32_t appliedChipCount = 0;
  int32_t skippedChipCount = 0;
  std::vector<std::string> skippedItemNames;
  std::string errorMessage;

  static PresetApplyResult Failure(std::string message) {
    PresetApplyResult result;
    result.errorMessage = std::move(message);
    return result;
  }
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
