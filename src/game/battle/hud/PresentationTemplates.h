#pragma once
// The battle's presentation templates, registered once per runtime (a path already registered is
// kept): the pooled floating text ("UI/DamageText"), the pause screen ("UI/PauseUI") with its
// enemy slot and indicator, the enemy tooltip ("UI/EnemyTooltip"), drawn with plain colours, and
// the hero range circle ("Prefabs/RangeIndicator", a placeholder circle sprite of diameter 1,
// with a dashed rim and a material fed the real time).

#include "engine/ui/Color.h"

namespace game {

struct PresentationTemplates {
  static constexpr const char* ENEMY_SLOT_PATH = "UI/EnemyDisplaySlot";
  static constexpr const char* ENEMY_INDICATOR_PATH = "UI/EnemyDisplayIndicator";
  static constexpr const char* RANGE_CIRCLE_SPRITE = "Sprites/Battle/RangeCircle";
  static constexpr const char* RANGE_CIRCLE_MATERIAL = "Materials/RangeIndicator";
  static constexpr engine::Color RANGE_RIM_COLOR{1.0f, 0.45f, 0.45f, 1.0f};
  static void RegisterAll();
};

}  // namespace game
