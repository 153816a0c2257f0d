// The Archon's laser is a soft glow with a white-hot core: the core follows whatever the hero does
// to the beam's own line (its points as it grows, its width, its emptying when it goes back to the
// pool), so the two never part.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/damage/LaserBeamCore.h"
#include "game/battle/stage/BattleTemplates.h"
#include "support/EngineFixture.h"

namespace {

using game::BattleTemplates;

TEST(LaserBeamCore, TheCoreFollowsTheBeamsPointsAndWidthAndEmptiesWithIt) {
  support::ScopedEngine engine;
  BattleTemplates::RegisterAll();
  engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::ARCHON_LINE_PATH));
  ASSERT_NE(object, nullptr);
  object->SetActive(true);
  auto* beam = object->GetComponent<engine::LineRenderer>();
  engine::Transform* coreObject = object->transform()->Find("Core");
  ASSERT_NE(beam, nullptr);
  ASSERT_NE(coreObject, nullptr);
  auto* core = coreObject->GetComponent<engine::LineRenderer>();
  ASSERT_NE(core, nullptr);
  EXPECT_GT(core->sortingOrder(), beam->sortingOrder()) << "the core is drawn over the glow";
  EXPECT_GT(core->startColor.a, beam->startColor.a) << "a bright core in a soft glow";

  // As the hero places and grows a segment.
  beam->startWidth = beam->endWidth = 0.6f;
  beam->SetPositions({{-2.6f, -4.5f}, {-1.0f, 0.0f}});
  engine.RunFrame();
  ASSERT_EQ(core->positionCount(), 2);
  EXPECT_FLOAT_EQ(core->GetPosition(1).x, -1.0f);
  EXPECT_FLOAT_EQ(core->startWidth, 0.6f * game::LaserBeamCore::CORE_WIDTH_SHARE);
  beam->SetPosition(1, {-0.7f, 0.62f});
  engine.RunFrame();
  EXPECT_FLOAT_EQ(core->GetPosition(1).y, 0.62f);

  // Back to the pool: no points, so no core either.
  beam->SetPositionCount(0);
  engine.RunFrame();
  EXPECT_EQ(core->positionCount(), 0);
  engine::Object::DestroyImmediate(object);
}

}  // namespace
