// Stella 50101 on the manual clock: the fist's poses from both sides, two impacts measured on the
// Vordan's initial maximum health, the laser's growing hits (and the 0.01 s floor), the fallback
// fire without the animation event, and a forced stop during the axe.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/bosses/BossTestSupport.h"
#include "game/battle/bosses/GuildRaidPatternController.h"
#include "game/battle/bosses/ModeBossTemplates.h"
#include "game/battle/bosses/StellaBoss50101Controller.h"

namespace game::enemytest {
namespace {

class ProbedStella : public StellaBoss50101Controller {
 public:
  engine::Task<> Fist(bool left) { return ExecuteFistAsync(left, BossToken()); }
  engine::Task<> Axe(bool left) { return ExecuteAxeAsync(left, BossToken()); }
  engine::Task<> Laser() { return ExecuteLaserAsync(BossToken()); }
};

class StellaBossTest : public BossTest {
 protected:
  GuildRaidPatternController* Part(const char* name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    return object->AddComponent<GuildRaidPatternController>();
  }
  // Stella (attack 10) with `args` and its fist, axe and hands.
  ProbedStella* Boss(std::vector<float> args = {2.0f, 0.5f, 10.0f}) {
    Enemies({{50101, 5, 100000.0f, 0.0f, 10.0f, 0.0f, 1.0f, args}});
    auto row = Await(enemies->LoadEnemyDataAsync(50101));
    engine::GameObject* object = engine::GameObject::Create("Stella");
    auto* boss = object->AddComponent<ProbedStella>();
    boss->_fistPattern = engine::Ref<GuildRaidPatternController>(Part("Fist", object->transform()));
    boss->_axePattern = engine::Ref<GuildRaidPatternController>(Part("Axe", object->transform()));
    engine::GameObject* hands = engine::GameObject::Create("Hands");
    hands->transform()->SetParent(object->transform(), false);
    boss->_handAnimator = engine::Ref<engine::Animator>(hands->AddComponent<engine::Animator>());
    Await(boss->InitializeAsync(50101, row));
    return boss;
  }
  static void ExpectPose(engine::Transform* t, engine::Vector2 at, float degrees) {
    EXPECT_NEAR(t->localPosition().x, at.x, 1e-3f);
    EXPECT_NEAR(t->localPosition().y, at.y, 1e-3f);
    EXPECT_NEAR(t->localRotation(), degrees, 1e-2f);
  }
};

TEST_F(StellaBossTest, TheFistSwingsFromEitherSideToTheSameImpact) {
  struct Case {
    bool left;
    engine::Vector2 start;
    float startZ, endZ, scaleY;
  };
  for (const Case& c : {Case{true, {-5.74f, 1.68f}, 60.0f, 0.0f, 1.0f}, Case{false, {5.74f, 1.68f}, 120.0f, 180.0f, -1.0f}}) {
    SCOPED_TRACE(c.left ? "left" : "right");
    ProbedStella* boss = Boss();
    engine::Transform* fist = boss->_fistPattern->transform();
    engine::Task<> pattern = boss->Fist(c.left);
    EXPECT_TRUE(boss->_fistPattern->IsTargetable());
    EXPECT_FLOAT_EQ(fist->localScale().y, c.scaleY);
    RunFor(3.2f);  // the way down takes about 2.86 s; the hold lasts 3 s
    ExpectPose(fist, {0.22f, -1.74f}, c.endZ);
    ASSERT_TRUE(RunUntil([&] { return pattern.IsCompleted(); }, 600));
    ExpectPose(fist, c.start, c.startZ);
    EXPECT_FALSE(boss->_fistPattern->IsTargetable());
    EXPECT_FALSE(boss->_fistPattern->gameObject()->activeSelf());
  }
}

TEST_F(StellaBossTest, TwoImpactsAreMeasuredOnTheInitialMaximum) {
  ProbedStella* boss = Boss();
  boss->_fistDownSpeed = 100.0f;
  boss->_fistRecoverSpeed = 100.0f;
  boss->_fistHoldSeconds = 0.0f;
  boss->_fistWindupDistanceRatio = 0.0f;  // straight down, the ease-in stretch only
  auto& damage = Record<BaseDamageEventData>();
  const float initial = bases->CurrentBase()->MaxHealth();
  for (int32_t i = 0; i < 2; ++i) {
    engine::Task<> pattern = boss->Fist(true);
    ASSERT_TRUE(RunUntil([&] { return pattern.IsCompleted(); }, 60));
  }
  ASSERT_EQ(damage.size(), 2u);
  for (const auto& hit : damage) EXPECT_NEAR(hit.Damage, initial * 0.25f, 1e-2f);
  EXPECT_NEAR(bases->CurrentBase()->MaxHealth(), initial - 2.0f * initial * 0.125f, 1e-2f);
}

TEST_F(StellaBossTest, TheLaserFiresAfterTheFallbackAndGrowsEveryHit) {
  ProbedStella* boss = Boss();
  EXPECT_FLOAT_EQ(boss->LaserStartMultiplier(), 2.0f);
  EXPECT_FLOAT_EQ(boss->LaserHitIntervalSeconds(), 0.5f);
  auto& damage = Record<BaseDamageEventData>();
  const double start = engine::SceneTime::time();
  std::vector<double> at;
  broker.Subscribe<BaseDamageEventData>(&at, [&](const BaseDamageEventData&) { at.push_back(engine::SceneTime::time() - start); });
  engine::Task<> laser = boss->Laser();
  RunFor(5.9f);
  EXPECT_TRUE(damage.empty()) << "no fire event: the fallback waits 6 s";
  RunFor(1.2f);
  broker.Unsubscribe<BaseDamageEventData>(&at);
  ASSERT_GE(damage.size(), 3u);
  EXPECT_NEAR(at[0], 6.0 + 1.0 / 60.0, 0.05);
  EXPECT_NEAR(damage[0].Damage, boss->FinalAttackDamage * 2.0f, 1e-2f);
  EXPECT_NEAR(damage[1].Damage / damage[0].Damage, 1.1f, 1e-3f);
  EXPECT_NEAR(damage[2].Damage / damage[1].Damage, 1.1f, 1e-3f);
  EXPECT_NEAR(at[1] - at[0], 0.5, 0.05);
  boss->ForceBossStop();
  ASSERT_TRUE(RunUntil([&] { return laser.IsCompleted(); }, 10));
  EXPECT_FALSE(boss->_handAnimator->gameObject()->activeSelf());
}

TEST_F(StellaBossTest, AZeroIntervalIsFlooredAndTheNamesAreKnown) {
  ProbedStella* boss = Boss({1.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(boss->LaserHitIntervalSeconds(), 0.01f);
  EXPECT_STREQ(StellaBoss50101Controller::PatternName(1), "주먹");
  EXPECT_STREQ(StellaBoss50101Controller::PatternName(2), "도끼");
  EXPECT_STREQ(StellaBoss50101Controller::PatternName(3), "레이저");
  EXPECT_STREQ(StellaBoss50101Controller::PatternName(7), "알수없음");
  EXPECT_FALSE(boss->IsTargetable());
}

TEST_F(StellaBossTest, AForcedStopDuringTheAxePutsItBack) {
  ProbedStella* boss = Boss();
  engine::Task<> pattern = boss->Axe(false);
  RunFor(0.8f);  // half way down
  EXPECT_TRUE(boss->_axePattern->IsTargetable());
  boss->ForceBossStop();
  EXPECT_FALSE(boss->_axePattern->IsTargetable());
  EXPECT_FALSE(boss->_axePattern->gameObject()->activeSelf());
  ExpectPose(boss->_axePattern->transform(), {8.0f, 2.5f}, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return pattern.IsCompleted(); }, 10));
}

TEST_F(StellaBossTest, TheTestTemplateWiresItsFourPartsWithTheirArt) {
  Enemies({{50101, 5, 100000.0f, 0.0f, 10.0f, 0.0f, 1.0f, {2.0f, 0.5f, 10.0f}}});
  testing::RegisterModeBossTemplates();
  auto* boss = engine::Object::Instantiate<StellaBoss50101Controller>(
      *engine::Templates::Find(BossTemplates::BossPath(testing::STELLA_ID)));
  ASSERT_NE(boss, nullptr);
  std::ifstream list(std::filesystem::path(VORDAN_ASSETS_DIR) / "Sprites" / "placeholders.json");
  const std::string placeholders((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  Await(boss->InitializeAsync(50101, Await(enemies->LoadEnemyDataAsync(50101))));
  const GuildRaidPatternController* parts[] = {boss->_fistPattern.Get(), boss->_axePattern.Get(),
                                               boss->_handLeftPattern.Get(), boss->_handRightPattern.Get()};
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_NE(parts[i], nullptr) << testing::STELLA_PARTS[i];
    EXPECT_FALSE(parts[i]->IsTargetable()) << "hidden until a pattern shows it";
    EXPECT_NE(parts[i]->gameObject()->GetComponent<engine::SpriteRenderer>(), nullptr);
    const std::string art = "\"Sprites/Enemy/50101_" + std::string(testing::STELLA_PARTS[i]) + "\"";
    EXPECT_NE(placeholders.find(art), std::string::npos) << art << " has a placeholder recipe";
  }
  EXPECT_TRUE(boss->_handAnimator);
  EXPECT_TRUE(boss->_laserEventRelay);
  EXPECT_FALSE(boss->IsTargetable());
}

}  // namespace
}  // namespace game::enemytest
