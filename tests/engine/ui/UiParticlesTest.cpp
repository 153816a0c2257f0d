#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiParticles.h"
#include "support/EngineFixture.h"
#include "UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;

class UiParticlesTest : public support::EngineTest {};

// Each live particle is one quad at its offset from the element and its size, both times the
// element's scale on the screen, in its colour times the element's; no system, no quads; the
// element takes no taps.
TEST_F(UiParticlesTest, ParticlesAreDrawnInTheElementsUnitsAtItsScale) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  GameObject* holder = MakeElement("Holder", canvas->transform(), {0, 0}, {400, 400});
  holder->transform()->SetLocalScale({2.0f, 2.0f});
  GameObject* go = MakeElement("Flash", holder->transform(), {50, 0}, {10, 10});
  auto* view = go->AddComponent<UiParticles>();
  view->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  EXPECT_TRUE(view->Quads().empty());
  EXPECT_FALSE(view->raycastTarget());
  EXPECT_FALSE(view->Raycast(go->transform()->position()));

  auto* system = go->AddComponent<ParticleSystem>();
  system->main.playOnAwake = false;
  system->main.startSpeed = 100.0f;
  system->main.startSize = 20.0f;
  system->main.startLifetime = 1.0f;
  system->main.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
  system->shape.type = ParticleSystem::ShapeType::Point;
  system->emission.rateOverTime = 0.0f;
  system->emission.bursts = {{0.0f, 1}};
  system->main.loop = false;
  system->Play();
  RunFrames(6, 0.05f);  // 0.3 s: 30 units from the element
  const std::vector<UiParticles::Quad> quads = view->Quads();
  ASSERT_EQ(quads.size(), 1u);
  const Vector2 origin = go->transform()->position();
  const Vector2 centre = (quads[0].corners[0] + quads[0].corners[2]) * 0.5f;
  const float offset = Vector2::Distance(centre, origin);
  const float units = Vector2::Distance(system->particles()[0].position, origin);
  EXPECT_NEAR(offset, 2.0f * units, 0.01f);
  EXPECT_GT(units, 20.0f);
  EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 2.0f * system->particles()[0].size, 0.01f);
  EXPECT_FLOAT_EQ(quads[0].color.g, system->particles()[0].color.g * 1.0f);
  EXPECT_FLOAT_EQ(quads[0].color.a, system->particles()[0].color.a * 0.5f);
}

}  // namespace
}  // namespace engine
