// The boss presentation: the overlap feed (forty units give slots 0..31 and 999 for the rest, a
// count of 32, the sprites' index), the one gray-screen effect of a runtime, the pictures it draws
// through the camera's image hook and its fades on unscaled time, and the warning banner that hides itself once
// (not again after an early hide).

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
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

// A camera picture of four pixels, red, red, green, green, as the camera's image hook hands it
// over: with a depth buffer of `depth` bits; at 24 bits its stencil marks the second and the fourth
// pixel (sprites that keep their colour lie uppermost there).
std::shared_ptr<engine::RenderTexture> Picture(int32_t depth) {
  auto picture = engine::RenderTexture::GetTemporary(4, 1, depth);
  for (int32_t x = 0; x < 4; ++x) {
    picture->SetPixel(x, 0, x < 2 ? engine::Color(1, 0, 0) : engine::Color(0, 1, 0));
    picture->SetStencil(x, 0, x % 2 == 1 ? 1 : 0);
  }
  return picture;
}

// Red and green as full gray (their luminance), channel by channel in 0..255.
constexpr int RED_GRAY = 76, GREEN_GRAY = 150;

::testing::AssertionResult Shows(const engine::RenderTexture& picture, int32_t x, int r, int g, int b) {
  const uint32_t p = picture.GetPixel32(x, 0);
  const int pr = static_cast<int>((p >> 16) & 0xFF), pg = static_cast<int>((p >> 8) & 0xFF), pb = static_cast<int>(p & 0xFF);
  if (std::abs(pr - r) <= 1 && std::abs(pg - g) <= 1 && std::abs(pb - b) <= 1) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << x << " is (" << pr << "," << pg << "," << pb << "), not (" << r << "," << g
                                       << "," << b << ")";
}

// The camera's image hook draws each picture through the one effect of the runtime: copied as it
// is while the effect is inactive; gray where the stencil leaves the sprites that keep their
// colour out; fading back to colour on unscaled time, inactive only at the fade's end.
TEST_F(PresentationTest, TheGrayScreenIsOnePerRuntimeAndFadesOnUnscaledTime) {
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* effect = cameraObject->AddComponent<BossGrayscaleEffect>();
  auto* second = engine::GameObject::Create("Other")->AddComponent<BossGrayscaleEffect>();
  engine::Ref<BossGrayscaleEffect> secondRef(second);
  RunFrame();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(BossGrayscaleEffect::Instance(), effect);
  engine::Graphics::SetScreenSize(4, 1);
  const engine::RenderTexture& screen = engine::Graphics::Screen();
  const auto show = [&] {
    auto picture = Picture(24);
    camera->RenderImage(picture, nullptr);
    engine::RenderTexture::ReleaseTemporary(picture);
  };
  show();
  EXPECT_FALSE(camera->HasImageEffects()) << "an inactive effect leaves the picture as it is";
  EXPECT_TRUE(Shows(screen, 0, 255, 0, 0));
  EXPECT_TRUE(Shows(screen, 2, 0, 255, 0));

  engine::Time::SetTimeScale(0.0f);
  effect->EnableEffect(0.0f);
  EXPECT_TRUE(camera->HasImageEffects());
  show();
  EXPECT_TRUE(Shows(screen, 0, RED_GRAY, RED_GRAY, RED_GRAY));
  EXPECT_TRUE(Shows(screen, 1, 255, 0, 0)) << "the stencil's mark keeps its colour";
  EXPECT_TRUE(Shows(screen, 2, GREEN_GRAY, GREEN_GRAY, GREEN_GRAY));
  EXPECT_TRUE(Shows(screen, 3, 0, 255, 0));
  EXPECT_EQ(engine::RenderTexture::TemporariesInUse(), 0) << "both temporary textures given back";
  EXPECT_FLOAT_EQ(effect->_grayscaleMaterial->GetFloat(BossGrayscaleEffect::BLEND_PROPERTY), 1.0f);
  EXPECT_NE(effect->_grayscaleMaterial->GetTexture(BossGrayscaleEffect::MAIN_TEXTURE_PROPERTY), nullptr);

  // A picture without a 24-bit depth buffer has no stencil to honour: all of it turns gray.
  auto flat = Picture(16);
  camera->RenderImage(flat, nullptr);
  engine::RenderTexture::ReleaseTemporary(flat);
  EXPECT_TRUE(Shows(screen, 1, RED_GRAY, RED_GRAY, RED_GRAY));
  EXPECT_TRUE(Shows(screen, 3, GREEN_GRAY, GREEN_GRAY, GREEN_GRAY));

  // Into a texture of its own, the screen untouched.
  auto into = engine::RenderTexture::GetTemporary(4, 1);
  auto picture = Picture(24);
  engine::Graphics::Blit(*picture, nullptr);
  camera->RenderImage(picture, into.get());
  EXPECT_TRUE(Shows(*into, 0, RED_GRAY, RED_GRAY, RED_GRAY));
  EXPECT_TRUE(Shows(*into, 1, 255, 0, 0));
  EXPECT_TRUE(Shows(screen, 0, 255, 0, 0));
  engine::RenderTexture::ReleaseTemporary(picture);
  engine::RenderTexture::ReleaseTemporary(into);

  effect->DisableEffect(0.5f);
  RunFor(0.25f);
  EXPECT_TRUE(effect->IsActive());
  show();
  const int red = static_cast<int>((screen.GetPixel32(0, 0) >> 16) & 0xFF);
  EXPECT_GT(red, RED_GRAY + 10) << "on its way back to colour";
  EXPECT_LT(red, 245);
  RunFor(0.3f);
  EXPECT_FALSE(effect->IsActive());
  show();
  EXPECT_TRUE(Shows(screen, 0, 255, 0, 0));
  engine::Time::SetTimeScale(1.0f);

  effect->SetEnabled(false);
  effect->EnableEffect(0.0f);
  EXPECT_FALSE(camera->HasImageEffects()) << "a disabled effect is left out of the hook";
  effect->SetEnabled(true);
  engine::Object::Destroy(cameraObject);
  RunFrame();
  EXPECT_EQ(BossGrayscaleEffect::Instance(), nullptr);
}

TEST_F(PresentationTest, WithoutItsShaderTheGrayScreenWarnsAndStaysColoured) {
  engine::Shader::RemoveAvailable(BossGrayscaleEffect::SHADER_NAME);
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* effect = cameraObject->AddComponent<BossGrayscaleEffect>();
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "Hidden/StencilGrayscale"));
  effect->EnableEffect(0.0f);
  EXPECT_FALSE(camera->HasImageEffects());
  engine::Graphics::SetScreenSize(4, 1);
  auto picture = Picture(24);
  camera->RenderImage(picture, nullptr);
  engine::RenderTexture::ReleaseTemporary(picture);
  EXPECT_TRUE(Shows(engine::Graphics::Screen(), 0, 255, 0, 0));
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
