// The enemy slot's name colours by kind and the tooltip's placement clamp.

#include <gtest/gtest.h>

#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"
#include "game/battle/enemies/widgets/EnemyTooltip.h"

namespace {

using game::EEnemyType;
using game::EnemyDisplayComponent;

// Checks two static helpers, KindColor and Clamp, through tables of inputs and expected results,
// so no enemy, tooltip object or canvas has to be built.
TEST(EnemyWidgets, NameColoursFollowTheKind) {
  const engine::Color normal{0.1f, 0.2f, 0.3f, 1.0f};
  struct Case {
    EEnemyType type;
    engine::Color expected;
  };
  // Only the first entry spells out Case: it gives the list its element type, and the bare braces
  // after it convert to that. PunchingBag shares the boss colour, while RaidBoss falls back to
  // normal.
  for (const Case c : {Case{EEnemyType::Normal, normal}, {EEnemyType::Elite, EnemyDisplayComponent::ELITE_COLOR},
                       {EEnemyType::Boss, EnemyDisplayComponent::BOSS_COLOR},
                       {EEnemyType::PunchingBag, EnemyDisplayComponent::BOSS_COLOR}, {EEnemyType::RaidBoss, normal},
                       {EEnemyType::None, normal}}) {
    const engine::Color got =
        EnemyDisplayComponent::KindColor(c.type, normal, EnemyDisplayComponent::ELITE_COLOR, EnemyDisplayComponent::BOSS_COLOR);
    EXPECT_EQ(got.r, c.expected.r) << static_cast<int>(c.type);
    EXPECT_EQ(got.g, c.expected.g) << static_cast<int>(c.type);
  }
  EXPECT_FLOAT_EQ(EnemyDisplayComponent::ELITE_COLOR.g, 235.0f / 255.0f);
}

TEST(EnemyWidgets, TheTooltipStaysWithinTheCanvasBounds) {
  const engine::Vector2 canvas{1080.0f, 1920.0f};
  const engine::Vector2 box{400.0f, 200.0f};
  struct Case {
    float x, y, ex, ey;
  };
  // With a margin of 20, x runs from -1080 + 20 = -1060 to 1080 - 400 - 20 = 660, and y from -1900
  // to 1920 - 200 - 20 = 1700. A point exactly on a limit stays put.
  for (const Case c : {Case{0.0f, 0.0f, 0.0f, 0.0f}, {-5000.0f, 0.0f, -1060.0f, 0.0f}, {5000.0f, 0.0f, 660.0f, 0.0f},
                       {660.0f, -1900.0f, 660.0f, -1900.0f}, {0.0f, -3000.0f, 0.0f, -1900.0f},
                       {0.0f, 3000.0f, 0.0f, 1700.0f}}) {
    const engine::Vector2 p = game::EnemyTooltip::Clamp({c.x, c.y}, canvas, box, 20.0f);
    EXPECT_FLOAT_EQ(p.x, c.ex) << c.x;
    EXPECT_FLOAT_EQ(p.y, c.ey) << c.y;
  }
}

}  // namespace
