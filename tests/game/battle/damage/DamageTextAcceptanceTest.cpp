// The first wave of stage 2001 against the Marine with the shipped data and the damage text
// manager on the manual clock: the Marine's hits float up as numbers of the batch renderer, and a
// second after the wave every slot is free again.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/battle/damage/DamageTextFormat.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/hud/HudTemplates.h"

namespace game::enemytest {
namespace {

class DamageTextAcceptance : public MarineTest {};

TEST_F(DamageTextAcceptance, TheMarinesHitsOfWave1OfStage2001FloatAsNumbers) {
  DamageTextFormat::UseRandom(&random);
  engine::Screen::SetResolution(1080, 1920);
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(12.0f);
  HudTemplates::RegisterAll();
  auto* texts = AddManager<DamageTextManager>("DamageTextManager");
  Await(texts->InitializeAsync());
  ASSERT_NE(texts->BatchRenderer(), nullptr);

  StartStageAndEnemies();
  ASSERT_NE(StartMarine(), nullptr);
  const WaveOutcome wave = PlayFirstWave(2001);
  EXPECT_GT(wave.kills, 0);
  RunFor(1.0f);
  const int32_t numbers = texts->NumbersShown();
  const int32_t critical = texts->CriticalNumbersShown();
  const int32_t freeSlots = texts->BatchRenderer()->FreeSlotCount();
  std::printf("damage text: numbers %d critical %d, slots free %d after 1 s\n", numbers, critical, freeSlots);
  std::fflush(stdout);
  EXPECT_GT(numbers, 0);
  EXPECT_EQ(freeSlots, 320);
  EXPECT_FALSE(texts->BatchRenderer()->IsRendererVisible());
  texts->Cleanup();
  DamageTextFormat::UseRandom(nullptr);
}

}  // namespace
}  // namespace game::enemytest
