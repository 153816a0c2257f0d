// The hero range circle: which hero a tap picks (distance, the Marine, the tie of two slots), and
// the circle's life on the Vordan field: shown at twice the range on the Vordan, taps ignored while
// shown, hidden after 2 s of game time (standing still while paused), gone 0.2 s after the fade;
// its dashed rim and its material's real-time clock.

#include <gtest/gtest.h>

#include <array>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/hud/PresentationTemplates.h"
#include "game/battle/stage/UnitRangeDisplayManager.h"
#include "game/battle/vordan/RangeIndicator.h"
#include "game/ui/widgets/SafeAreaPadding.h"
#include "game/ui/widgets/SpriteDashedOutline.h"
#include "game/battle/stage/StandingHero.h"

namespace game::enemytest {
namespace {

template <class T = StandingHero>
T* HeroAt(engine::Vector2 at) {
  engine::GameObject* object = engine::GameObject::Create("Hero");
  object->transform()->SetPosition(at);
  return object->AddComponent<T>();
}

class UnitRangeDisplayTest : public VordanFieldTest {
 protected:
  void SetUp() override {
    VordanFieldTest::SetUp();
    PresentationTemplates::RegisterAll();
    engine::Time::SetTimeScale(1.0f);
  }
  void Start() {
    ranges = AddManager<UnitRangeDisplayManager>("UnitRangeDisplayManager");
    Await(ranges->InitializeAsync());
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    VordanFieldTest::TearDown();
  }
  UnitRangeDisplayManager* ranges = nullptr;
};

TEST_F(UnitRangeDisplayTest, ATapPicksTheNearestHeroStrictlyWithinReach) {
  struct Case {
    float distance;
    int32_t expected;
  };
  for (const Case c : {Case{1.4f, 0}, {1.5f, -1}, {0.0f, 0}}) {
    std::array<UnitController*, 5> slots{};
    slots[0] = HeroAt({0.0f, 0.0f});
    EXPECT_EQ(UnitRangeDisplayManager::FindUnitSlotAt(slots, {c.distance, 0.0f}), c.expected) << c.distance;
  }
  // The Marine in the centre is skipped; heroes in slots 1 and 3 at the same distance: slot 1.
  std::array<UnitController*, 5> slots{};
  slots[2] = HeroAt<MarineController>({0.0f, -4.9f});
  slots[1] = HeroAt({-1.0f, -4.9f + 0.815f});
  slots[3] = HeroAt({1.0f, -4.9f + 0.815f});
  EXPECT_EQ(UnitRangeDisplayManager::FindUnitSlotAt(slots, {0.0f, -4.9f}), 1);
  slots[1] = slots[3] = nullptr;
  EXPECT_EQ(UnitRangeDisplayManager::FindUnitSlotAt(slots, {0.0f, -4.9f}), -1) << "the Marine alone";
}

TEST_F(UnitRangeDisplayTest, TheCircleShowsOnTheVordanForTwoSecondsOfGameTime) {
  Start();
  StandingHero* hero = HeroAt({1.0f, -4.0f});
  hero->BaseRange = 3.0f;
  ranges->SelectUnit(hero);
  ASSERT_TRUE(ranges->IsRangeDisplayActive());
  engine::Ref<RangeIndicator> circle(ranges->CurrentRangeIndicator());
  ASSERT_NE(circle.Get(), nullptr);
  EXPECT_TRUE(circle->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(circle->transform()->localScale().x, 6.0f);
  const engine::Vector2 base = bases->BasePosition();
  EXPECT_FLOAT_EQ(circle->transform()->position().x, base.x);
  EXPECT_FLOAT_EQ(circle->transform()->position().y, base.y);
  RunFrames(15);  // 0.25 s: faded in
  EXPECT_NEAR(circle->_spriteRenderer.Get()->color().a, 0.3f, 1e-4f);
  EXPECT_EQ(circle->_spriteRenderer.Get()->sortingLayerName(), "UI");

  ranges->ForceHideRange();
  EXPECT_FALSE(ranges->IsRangeDisplayActive());
  EXPECT_EQ(ranges->GetSelectedUnit(), nullptr);

  // Paused: the circle stays until 2 s of game time have passed.
  ranges->SelectUnit(hero);
  engine::Ref<RangeIndicator> second(ranges->CurrentRangeIndicator());
  engine::Time::SetTimeScale(0.0f);
  RunFrames(180);
  EXPECT_TRUE(ranges->IsRangeDisplayActive());
  engine::Time::SetTimeScale(1.0f);
  RunFrames(115);
  EXPECT_TRUE(ranges->IsRangeDisplayActive());
  RunFrames(10);
  EXPECT_FALSE(ranges->IsRangeDisplayActive()) << "hidden after 2 s";
  RunFrames(20);
  EXPECT_EQ(second.Get(), nullptr) << "without a pool the circle is destroyed 0.2 s after the fade starts";
}

// The shipped circle draws its rim as a dashed loop just above the circle, and its material's
// clock runs on real time, on while the battle is paused.
TEST_F(UnitRangeDisplayTest, TheCircleHasADashedRimAndAMaterialClockThatRunsWhilePaused) {
  Start();
  StandingHero* hero = HeroAt({1.0f, -4.0f});
  hero->BaseRange = 3.0f;
  ranges->SelectUnit(hero);
  RangeIndicator* circle = ranges->CurrentRangeIndicator();
  ASSERT_NE(circle, nullptr);
  auto* rim = circle->GetComponent<SpriteDashedOutline>();
  ASSERT_NE(rim, nullptr);
  engine::LineRenderer* line = rim->lineRenderer.Get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->positionCount(), 64);
  EXPECT_TRUE(line->loop);
  EXPECT_TRUE(rim->TextureTiled());
  EXPECT_EQ(line->textureMode, engine::LineTextureMode::Tile) << "the pattern repeats along the rim";
  ASSERT_NE(rim->DashTexture(), nullptr);
  // The line draws with the rim's own material, named after the circle, its pattern the texture.
  ASSERT_EQ(line->sharedMaterial(), rim->RuntimeMaterial());
  EXPECT_EQ(rim->RuntimeMaterial()->materialName, circle->gameObject()->name() + "_DashedOutline_Mat");
  EXPECT_EQ(rim->RuntimeMaterial()->mainTexture, rim->DashTexture());
  EXPECT_EQ(rim->DashTexture()->textureName, circle->gameObject()->name() + "_DashPattern");
  RunFrame();
  EXPECT_EQ(line->sortingLayerName(), "UI");
  EXPECT_EQ(line->sortingOrder(), RangeIndicator::SORTING_ORDER + 1) << "just above the circle";
  // The rim of the circle's rectangle under 0.065-unit cycles (dash and gap): many short dashes.
  const float perimeter = SpriteDashedOutline::Perimeter(rim->CollectOutlinePoints());
  EXPECT_GT(perimeter, 3.0f);
  EXPECT_NEAR(rim->RuntimeMaterial()->GetVector(SpriteDashedOutline::MAIN_TEXTURE_ST).x, perimeter / 0.065f, 1e-2f);

  const std::shared_ptr<engine::Material>& material = circle->_spriteRenderer.Get()->sharedMaterial();
  ASSERT_NE(material, nullptr);
  engine::Time::SetTimeScale(0.0f);
  RunFrame();
  const float before = material->GetFloat(UnscaledTimeSetter::UNSCALED_TIME_PROPERTY);
  RunFrames(30);
  EXPECT_NEAR(material->GetFloat(UnscaledTimeSetter::UNSCALED_TIME_PROPERTY) - before, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(material->GetFloat(UnscaledTimeSetter::UNSCALED_TIME_PROPERTY), engine::Time::realtimeSinceStartup());
}

TEST_F(UnitRangeDisplayTest, WithoutTheTemplateAHeroIsSelectedButNothingShows) {
  engine::Templates::Unregister(UnitRangeDisplayManager::RANGE_INDICATOR_PREFAB_PATH);
  Start();
  UnitRangeDisplayManager* bare = ranges;
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[UnitRangeDisplayManager] RangeIndicator 프리팹을 로드할 수 없습니다: Prefabs/RangeIndicator"));
  StandingHero* hero = HeroAt({0.0f, 0.0f});
  bare->SelectUnit(hero);
  EXPECT_EQ(bare->GetSelectedUnit(), hero);
  EXPECT_FALSE(bare->IsRangeDisplayActive()) << "taps keep being accepted";
  PresentationTemplates::RegisterAll();
}

}  // namespace
}  // namespace game::enemytest
