#pragma once
// The battle's presentation templates, registered once per runtime (a path already registered is
// kept): the pooled floating text ("UI/DamageText"), the pause screen ("UI/PauseUI") with its
// enemy slot and indicator, and the enemy tooltip ("UI/EnemyTooltip"), drawn with plain colours.

namespace game {

struct PresentationTemplates {
  static constexpr const char* ENEMY_SLOT_PATH = "UI/EnemyDisplaySlot";
  static constexpr const char* ENEMY_INDICATOR_PATH = "UI/EnemyDisplayIndicator";
  static void RegisterAll();
};

}  // namespace game
