#pragma once
// One chip: an inventory entry (a stack is one entry with a quantity) or a socketed chip
// (quantity 1), and `ChipEffectData`, the effect row a chip is made from. ChipManager owns the
// live chips as shared objects; a copy is a snapshot with the same id and no lock subscribers,
// `Clone` a new chip with a new id.
//
// A chip has two identities: `chipId` (one per object) and its kind, the pair (effect row id,
// rarity), which stacking, removal by kind, preset matching and reservations use. Values are
// compared with the engine's approximate float test.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/Event.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/chips/EChipEffectType.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/equipment/EquipmentType.h"

namespace game {

struct ChipEffectData {
  int32_t chipID = 0;
  EquipmentType slotType = EquipmentType::Shield;
  std::vector<EUnitType> targetUnits;  // empty: every unit
  EChipEffectType effectType = EChipEffectType::None;
  float effectValue = 0.0f;
  float subEffectValue = 0.0f;
  int32_t weight = 0;
  std::string description;  // text key with "{value}" and "{subvalue}"
};

class Chip {
 public:
  Chip();
  Chip(int32_t chipEffectDataId, EChipRarityType rarity, EquipmentType slotType, std::vector<EUnitType> targetUnits,
       EChipEffectType effectType, float effectValue, float subEffectValue, std::string description);

  std::string chipId;  // 36-character lower-case GUID
  int32_t chipEffectDataId = 0;
  EChipRarityType rarity = EChipRarityType::Common;
  EquipmentType slotType = EquipmentType::Shield;
  std::vector<EUnitType> targetUnits;  // empty: every unit
  EChipEffectType effectType = EChipEffectType::None;
  float effectValue = 0.0f;
  float subEffectValue = 0.0f;
  std::string description;  // text key of the effect text, with "{value}" and "{subvalue}"
  int32_t quantity = 1;
  // Marks a chip just drawn or synthesized (not saved, not cloned).
  bool IsNew = false;
  engine::RecordEvent<bool> OnLockStateChanged;

  bool IsLocked() const { return _isLocked; }
  void SetLocked(bool locked);

  std::shared_ptr<Chip> Clone() const;
  // Same effect type and the same set of targets (rarity and values aside).
  bool HasSameEffect(const Chip* other) const;
  // Same row id and rarity, approximately equal values.
  bool CanStackWith(const Chip* other) const;
  bool IsBetterThan(const Chip* other) const;
  bool IsEqualTo(const Chip* other) const;
  bool IsSameKind(const Chip* other) const {
    return other != nullptr && other->chipEffectDataId == chipEffectDataId && other->rarity == rarity;
  }

  std::string chipName() const { return GetSlotTypeDisplayName() + "-" + GetRarityDisplayName(); }
  std::string GetSlotTypeDisplayName() const;
  std::string GetRarityDisplayName() const;
  std::string GetFormattedEffectText() const;

 private:
  bool _isLocked = false;
};

}  // namespace game
