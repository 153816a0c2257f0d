#pragma once
// One hero's row on the result, pause and Ark result screens and the stage clear list: the hero's
// icon, its rank badge (one rank per four cards taken, 3 at most outside the Ark mode), the
// selection-status picture, and its total damage and damage per second in short numbers (1.2K,
// 2.5M, 1.0B). It only draws. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/ui/widgets/units/UnitSelectionStatus.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UnitStatsDisplayComponent : public engine::Component {
 public:
  // ---- layout ----
  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<engine::Image> _rankIcon;
  engine::Ref<engine::Text> _totalDamageText;
  engine::Ref<engine::Text> _dpsText;
  engine::Ref<engine::Image> _rankBackground;
  engine::Ref<engine::Image> _selectionStatusImage;
  UnitSelectionStatus::Sprites _selectionStatusSprites =
      UnitSelectionStatus::Sprites(UnitSelectionStatus::DEFAULT_SPRITE_COUNT);

  // The hero, its battle damage (none: the damage texts stay as they are), the cards it took (the
  // stage clear list passes the hero's level) and the Ark flag.
  void SetupUnitStats(EUnitType unitType, std::shared_ptr<const UnitDamageStats> stats, int32_t totalSelections,
                      bool isArkMode);
  // max(0, total / 4) + 1, at most 3 outside the Ark mode.
  int32_t GetCurrentRank(int32_t totalSelections) const;
  int32_t GetRankProgress(int32_t totalSelections) const { return totalSelections % 4; }

  // "{0:F1}B" / "M" / "K" from a billion, a million, a thousand; below that "{0:F0}" (damage) or
  // "{0:F1}" (rate).
  static std::string FormatDamage(float value);
  static std::string FormatRate(float value);

  EUnitType UnitType() const { return _unitType; }
  int32_t TotalSelections() const { return _totalSelections; }

 private:
  void UpdateDisplay();

  EUnitType _unitType = EUnitType::None;
  std::shared_ptr<const UnitDamageStats> _stats;
  int32_t _totalSelections = 0;
  bool _isArkMode = false;
};

}  // namespace game
