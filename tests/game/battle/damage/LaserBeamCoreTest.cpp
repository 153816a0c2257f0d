// The Archon's laser is light, from a faint halo to a white-hot core: every layer follows whatever
// the hero does to the beam's own line (its points as it grows, its width, its emptying when it
// goes back to the pool), so they never part.

#include <gtest/gtest.h>

#include <iterator>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/damage/LaserBeamCore.h"
#include "game/battle/stage/BattleTemplates.h"
#include "support/EngineFixture.h"

namespace {

using game::BattleTemplates;

TEST(LaserBeamCore, EveryLayerOfTheLightFollowsTheBeamsPointsAndWidthAndEmptiesWithIt) {
  support::ScopedEngine engine;
  BattleTemplates::RegisterAll();
  engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::ARCHON_LINE_PATH));
  ASSERT_NE(object, nullptr);
  object->SetActive(true);
  auto* beam = object->GetComponent<engine::LineRenderer>();
  ASSERT_NE(beam, nullptr);
  const auto layer = [&](const char* name) -> engine::LineRenderer* {
    engine::Transform* child = object->transform()->Find(name);
    return child != nullptr ? child->GetComponent<engine::LineRenderer>() : nullptr;
  };
  engine::LineRenderer* halo = layer("Halo");
  engine::LineRenderer* glow = layer("Glow");
  engine::LineRenderer* core = layer("Core");
  ASSERT_NE(halo, nullptr);
  ASSERT_NE(glow, nullptr);
  ASSERT_NE(core, nullptr);
  // From the outside in: each layer drawn over the one around it, brighter and narrower, so the
  // beam fades into the field instead of ending at a flat stripe's edge.
  const struct {
    engine::LineRenderer* line;
    float share;
  } outsideIn[] = {{halo, game::LaserBeamCore::HALO_WIDTH_SHARE},
                   {beam, 1.0f},
                   {glow, game::LaserBeamCore::GLOW_WIDTH_SHARE},
                   {core, game::LaserBeamCore::CORE_WIDTH_SHARE}};
  for (size_t i = 1; i < std::size(outsideIn); ++i) {
    EXPECT_GT(outsideIn[i].line->sortingOrder(), outsideIn[i - 1].line->sortingOrder()) << "layer " << i;
    EXPECT_GT(outsideIn[i].line->startColor.a, outsideIn[i - 1].line->startColor.a) << "layer " << i;
    EXPECT_LT(outsideIn[i].share, outsideIn[i - 1].share) << "layer " << i;
  }
  EXPECT_GT(game::LaserBeamCore::HALO_WIDTH_SHARE, 1.0f) << "the halo reaches past the beam's edge";

  // As the hero places and grows a segment.
  beam->startWidth = beam->endWidth = 0.6f;
  beam->SetPositions({{-2.6f, -4.5f}, {-1.0f, 0.0f}});
  engine.RunFrame();
  for (const auto& [line, share] : outsideIn) {
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_FLOAT_EQ(line->GetPosition(1).x, -1.0f);
    EXPECT_FLOAT_EQ(line->startWidth, 0.6f * share);
  }
  beam->SetPosition(1, {-0.7f, 0.62f});
  engine.RunFrame();
  EXPECT_FLOAT_EQ(core->GetPosition(1).y, 0.62f);
  EXPECT_FLOAT_EQ(halo->GetPosition(1).y, 0.62f);

  // Back to the pool: no points, so no light either.
  beam->SetPositionCount(0);
  engine.RunFrame();
  EXPECT_EQ(halo->positionCount(), 0);
  EXPECT_EQ(glow->positionCount(), 0);
  EXPECT_EQ(core->positionCount(), 0);
  engine::Object::DestroyImmediate(object);
}

}  // namespace
