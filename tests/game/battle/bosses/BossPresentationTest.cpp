// The boss presentation: the overlap feed (forty units give slots 0..31 and 999 for the rest, a
// count of 32, the sprites' index), the one gray-screen effect of a runtime and its fades on
// unscaled time as the blend the renderer applies, and the warning banner that hides itself once
// (not again after an early hide).

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "game/battle/bosses/BossGrayscaleEffect.h"
#include "game/battle/bosses/BossNotificationUI.h"
#include "game/battle/bosses/BossTemplates.h"
#include "engine/object/Template.h"
#include "game/battle/bosses/NoOverlapManager.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/NoOverlapRenderer.h"
#include "game/battle/enemies/NoOverlapUnit.h"
#include "game/battle/UiRootFixture.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using PresentationTest = support::EngineTest;

TEST_F(PresentationTest, FortyOverlapUnitsFillThirtyTwoSlotsAndTheRestTakeNoPart) {
  engine::GameObject::Create("[NoOverlapManager]")->AddComponent<NoOverlapManager>();
  std::vector<NoOverlapUnit*> units;
  for (int i = 0; i < 40; ++i) {
    auto* object = engine::GameObject::Create("Unit");
    object->transform()->SetPosition({static_cast<float>(i), 1.0f});
    auto* unit = object->AddComponent<NoOverlapUnit>();
    unit->_radius = 0.5f;
    unit->_groupId = i % 3;
    units.push_back(unit);
  }
  auto* sprite = engine::GameObject::Create("Sprite");
  sprite->transform()->SetParent(units[5]->transform(), false);
  sprite->AddComponent<engine::SpriteRenderer>();
  sprite->AddComponent<NoOverlapRenderer>();
  RunFrame();
  EXPECT_EQ(engine::Shader::GetGlobalInt(NoOverlapManager::COUNT_PROPERTY), 32);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(units[i]->LastAppliedIndex(), i < 32 ? i : 999) << i;
  const auto positions = engine::Shader::GetGlobalVectorArray(NoOverlapManager::POSITIONS_PROPERTY);
  ASSERT_EQ(positions.size(), 32u);
  EXPECT_EQ(positions[31], (engine::Vector4{31.0f, 1.0f, 0.0f, 0.5f}));
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloatArray(NoOverlapManager::GROUP_IDS_PROPERTY)[4], 1.0f);
  EXPECT_FLOAT_EQ(sprite->GetComponent<engine::SpriteRenderer>()->propertyBlock().GetFloat("_UnitIndex"), 5.0f);
  // A unit that goes moves the later ones up a slot.
  engine::Object::Destroy(units[0]->gameObject());
  RunFrames(2);
  EXPECT_EQ(units[32]->LastAppliedIndex(), 31);
  EXPECT_EQ(units[33]->LastAppliedIndex(), 999);
  EXPECT_FLOAT_EQ(sprite->GetComponent<engine::SpriteRenderer>()->propertyBlock().GetFloat("_UnitIndex"), 4.0f);
}

TEST_F(PresentationTest, ASpriteWritesTheIndexOfItsSetOwnerAndOneWithoutAnyOwnerGivesUpForGood) {
  engine::GameObject::Create("[NoOverlapManager]")->AddComponent<NoOverlapManager>();
  auto* first = engine::GameObject::Create("First")->AddComponent<NoOverlapUnit>();
  auto* second = engine::GameObject::Create("Second")->AddComponent<NoOverlapUnit>();
  // Under the first unit but set to the second one.
  auto* pinned = engine::GameObject::Create("Pinned");
  pinned->SetActive(false);
  pinned->transform()->SetParent(first->transform(), false);
  pinned->AddComponent<engine::SpriteRenderer>();
  pinned->AddComponent<NoOverlapRenderer>()->_ownerOverride = engine::Ref<NoOverlapUnit>(second);
  pinned->SetActive(true);
  // Created with no unit above it; moving under one later changes nothing.
  auto* stray = engine::GameObject::Create("Stray");
  stray->AddComponent<engine::SpriteRenderer>();
  auto* strayRenderer = stray->AddComponent<NoOverlapRenderer>();
  stray->SetActive(false);
  stray->transform()->SetParent(first->transform(), false);
  stray->SetActive(true);
  RunFrame();
  EXPECT_FLOAT_EQ(pinned->GetComponent<engine::SpriteRenderer>()->propertyBlock().GetFloat("_UnitIndex"), 1.0f);
  EXPECT_EQ(strayRenderer->Owner(), nullptr);
  EXPECT_TRUE(stray->GetComponent<engine::SpriteRenderer>()->propertyBlock().isEmpty());
}

TEST_F(PresentationTest, AnEnemyFromItsShippedTemplateTakesPartInTheOverlapFeed) {
  engine::GameObject::Create("[NoOverlapManager]")->AddComponent<NoOverlapManager>();
  EnemyManager::RegisterShippedEnemyTemplates();
  const auto shipped = engine::Templates::Find(std::string(EnemyManager::ENEMY_TEMPLATE_FOLDER) + "/11001");
  ASSERT_NE(shipped, nullptr);
  engine::GameObject* enemy = engine::Object::Instantiate(*shipped);
  RunFrame();
  auto* unit = enemy->GetComponent<NoOverlapUnit>();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(NoOverlapManager::RegisteredUnits(), (std::vector<NoOverlapUnit*>{unit}));
  EXPECT_EQ(unit->LastAppliedIndex(), 0);
  EXPECT_FLOAT_EQ(enemy->GetComponent<engine::SpriteRenderer>()->propertyBlock().GetFloat("_UnitIndex"), 0.0f);
  engine::Object::Destroy(enemy);
  RunFrame();
  EXPECT_TRUE(NoOverlapManager::RegisteredUnits().empty());
}

TEST_F(PresentationTest, TheGrayScreenIsOnePerRuntimeAndFadesOnUnscaledTime) {
  auto* camera = engine::GameObject::Create("Main Camera");
  auto* effect = camera->AddComponent<BossGrayscaleEffect>();
  auto* second = engine::GameObject::Create("Other")->AddComponent<BossGrayscaleEffect>();
  engine::Ref<BossGrayscaleEffect> secondRef(second);
  RunFrame();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(BossGrayscaleEffect::Instance(), effect);
  EXPECT_FLOAT_EQ(engine::RenderSystem::Default().GrayscaleBlend(), 0.0f);

  engine::Time::SetTimeScale(0.0f);
  effect->EnableEffect(0.0f);
  RunFrame();
  EXPECT_FLOAT_EQ(engine::RenderSystem::Default().GrayscaleBlend(), 1.0f);
  effect->DisableEffect(0.5f);
  RunFor(0.25f);
  EXPECT_TRUE(effect->IsActive());
  EXPECT_GT(engine::RenderSystem::Default().GrayscaleBlend(), 0.1f);  // on its way back to colour
  EXPECT_LT(engine::RenderSystem::Default().GrayscaleBlend(), 0.9f);
  RunFor(0.3f);
  EXPECT_FALSE(effect->IsActive());
  EXPECT_FLOAT_EQ(engine::RenderSystem::Default().GrayscaleBlend(), 0.0f);
  engine::Time::SetTimeScale(1.0f);

  effect->EnableEffect(0.0f);
  RunFrame();
  engine::Object::Destroy(camera);
  RunFrame();
  EXPECT_EQ(BossGrayscaleEffect::Instance(), nullptr);
  EXPECT_FLOAT_EQ(engine::RenderSystem::Default().GrayscaleBlend(), 0.0f);
}

TEST_F(PresentationTest, WithoutItsShaderTheGrayScreenWarnsAndStaysColoured) {
  engine::Shader::RemoveAvailable(BossGrayscaleEffect::SHADER_NAME);
  auto* effect = engine::GameObject::Create("Main Camera")->AddComponent<BossGrayscaleEffect>();
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "Hidden/StencilGrayscale"));
  effect->EnableEffect(0.0f);
  RunFrame();
  EXPECT_FLOAT_EQ(engine::RenderSystem::Default().GrayscaleBlend(), 0.0f);
}

class BossBannerTest : public uitest::UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    BossTemplates::RegisterAll();
  }
};

TEST_F(BossBannerTest, TheBannerHidesItselfAfterItsTimeOfGameTimeAndNotAgainAfterAnEarlyHide) {
  auto* banner = dynamic_cast<BossNotificationUI*>(ui().Show<BossNotificationUI>());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->uiPosition, eUIPosition::UI);
  engine::Time::SetTimeScale(0.5f);
  RunFor(3.9f);
  EXPECT_NE(ui().IsOpened<BossNotificationUI>(), nullptr);  // 2 s of game time at half speed
  RunFor(0.2f);
  EXPECT_EQ(ui().IsOpened<BossNotificationUI>(), nullptr);
  engine::Time::SetTimeScale(1.0f);

  ASSERT_NE(ui().Show<BossNotificationUI>(), nullptr);
  RunFor(0.5f);
  ui().Hide<BossNotificationUI>();
  auto* again = ui().Show<BossNotificationUI>();  // a fresh one
  ASSERT_NE(again, nullptr);
  RunFor(1.6f);  // the first one's wait would end here: the new banner stays
  EXPECT_NE(ui().IsOpened<BossNotificationUI>(), nullptr);
  RunFor(0.5f);
  EXPECT_EQ(ui().IsOpened<BossNotificationUI>(), nullptr);
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
