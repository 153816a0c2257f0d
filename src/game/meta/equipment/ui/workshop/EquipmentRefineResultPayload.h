#pragma once
// What a refinement changed, as the refine result popup shows it: the hero power before and
// after and, for each of the two additional stats whose type or value changed, its type, name
// and value before and after. A snapshot records one item's stats at one moment.

#include <memory>
#include <optional>
#include <string>

#include "game/data/meta/ChipEquipmentRelicRecords.h"

namespace engine {
class Sprite;
}

namespace game {

class Equipment;

struct EquipmentStatSnapshot {
  float Attack = 0.0f;
  EquipmentBonusType FirstType = EquipmentBonusType::None;
  float FirstValue = 0.0f;
  EquipmentBonusType SecondType = EquipmentBonusType::None;
  float SecondValue = 0.0f;
};

struct EquipmentRefineResultPayload {
  struct StatDelta {
    EquipmentBonusType TypeBefore = EquipmentBonusType::None;
    EquipmentBonusType TypeAfter = EquipmentBonusType::None;
    std::string NameBefore, NameAfter;
    float Before = 0.0f;
    float After = 0.0f;
  };

  float PowerBefore = 0.0f;
  float PowerAfter = 0.0f;
  std::optional<StatDelta> Stat1, Stat2;
  std::shared_ptr<const engine::Sprite> PowerIcon;
};

// |a - b| below one part in a million of the larger magnitude (or below 8 smallest floats).
bool NearlyEqual(float a, float b);

}  // namespace game
