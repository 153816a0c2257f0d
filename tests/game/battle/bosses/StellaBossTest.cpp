// Stella 50101 on the manual clock: the fist's poses from both sides, two impacts measured on the
// Vordan's initial maximum health, the laser's growing hits (and the 0.01 s floor), the fallback
// fire without the animation event, a forced stop during the axe, and the shipped template's
// patterns with their effects and the laser fired by the hands' animation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/bosses/BossTestSupport.h"
#include "game/battle/bosses/GuildRaidAnimationEventRelay.h"
#include "game/battle/bosses/GuildRaidPatternController.h"
#include "game/battle/bosses/StellaBoss50101Controller.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/vordan/BaseController.h"

namespace game::enemytest {
namespace {

// Opens the boss's own pattern coroutines to the tests, so one pattern can run alone without the
// boss's loop choosing it. Each wrapper passes BossToken(), and after ForceBossStop the tests
// expect the returned task to complete within 10 frames.
class ProbedStella : public StellaBoss50101Controller {
 public:
  engine::Task<> Fist(bool left) { return ExecuteFistAsync(left, BossToken()); }
  engine::Task<> Axe(bool left) { return ExecuteAxeAsync(left, BossToken()); }
  engine::Task<> Laser() { return ExecuteLaserAsync(BossToken()); }
};

// Boss() builds a bare Stella by hand, with a fist, an axe and hands but no effects, sprites or
// event relay, for the tests that run one pattern. The shipped template test skips it and
// instantiates the registered template instead.
class StellaBossTest : public BossTest {
 protected:
  // Parented without keeping the world pose, so the part's local position is measured from the
  // boss, which is what ExpectPose reads.
  GuildRaidPatternController* Part(const char* name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    return object->AddComponent<GuildRaidPatternController>();
  }
  // Stella (attack 10) with `args` and its fist, axe and hands.
  ProbedStella* Boss(std::vector<float> args = {2.0f, 0.5f, 10.0f}) {
    // The args are the laser's start multiplier, the seconds between its hits and its growth per
    // hit in percent. The default {2, 0.5, 10} gives hits of 2.0, 2.2 and 2.42 times the final
    // attack damage, half a second apart.
    Enemies({{50101, 5, 100000.0f, 0.0f, 10.0f, 0.0f, 1.0f, args}});
    auto row = Await(enemies->LoadEnemyDataAsync(50101));
    engine::GameObject* object = engine::GameObject::Create("Stella");
    auto* boss = object->AddComponent<ProbedStella>();
    // The parts are set before InitializeAsync, so the boss already has them when it initializes.
    boss->_fistPattern = engine::Ref<GuildRaidPatternController>(Part("Fist", object->transform()));
    boss->_axePattern = engine::Ref<GuildRaidPatternController>(Part("Axe", object->transform()));
    engine::GameObject* hands = engine::GameObject::Create("Hands");
    hands->transform()->SetParent(object->transform(), false);
    // This animator gets no controller, so no clip event can fire the laser and the fallback delay
    // has to do it.
    boss->_handAnimator = engine::Ref<engine::Animator>(hands->AddComponent<engine::Animator>());
    Await(boss->InitializeAsync(50101, row));
    return boss;
  }
  // Compares the angle as a plain number of degrees: 360 does not pass for 0, so the expected
  // value must be the one the pattern really ends on.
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
  // The right side mirrors the left: x changes sign, each angle becomes 180 minus the left one (60
  // to 120, 0 to 180), and a y scale of -1 keeps the turned picture upright.
  for (const Case& c : {Case{true, {-5.74f, 1.68f}, 60.0f, 0.0f, 1.0f}, Case{false, {5.74f, 1.68f}, 120.0f, 180.0f, -1.0f}}) {
    SCOPED_TRACE(c.left ? "left" : "right");
    // A new boss for each side, so the second case does not start from the pose the first one
    // left.
    ProbedStella* boss = Boss();
    engine::Transform* fist = boss->_fistPattern->transform();
    engine::Task<> pattern = boss->Fist(c.left);
    EXPECT_TRUE(boss->_fistPattern->IsTargetable());
    EXPECT_FLOAT_EQ(fist->localScale().y, c.scaleY);
    // 3.2 s lies between the impact at about 2.86 s and the end of the hold at about 5.86 s, so
    // the fist is at rest when its pose is read.
    RunFor(3.2f);  // the way down takes about 2.86 s; the hold lasts 3 s
    ExpectPose(fist, {0.22f, -1.74f}, c.endZ);
    // Covers the rest of the hold and the way back. The pattern must end on its start pose, hidden
    // and untargetable, or the next fist would begin from the wrong place.
    ASSERT_TRUE(RunUntil([&] { return pattern.IsCompleted(); }, 600));
    ExpectPose(fist, c.start, c.startZ);
    EXPECT_FALSE(boss->_fistPattern->IsTargetable());
    EXPECT_FALSE(boss->_fistPattern->gameObject()->activeSelf());
  }
}

TEST_F(StellaBossTest, TwoImpactsAreMeasuredOnTheInitialMaximum) {
  ProbedStella* boss = Boss();
  // High speeds and no hold let a whole pattern finish within the 60 frames allowed below.
  boss->_fistDownSpeed = 100.0f;
  boss->_fistRecoverSpeed = 100.0f;
  boss->_fistHoldSeconds = 0.0f;
  boss->_fistWindupDistanceRatio = 0.0f;  // straight down, the ease-in stretch only
  auto& damage = Record<BaseDamageEventData>();
  // Read before the first impact, because each impact lowers the maximum itself.
  const float initial = bases->CurrentBase()->MaxHealth();
  for (int32_t i = 0; i < 2; ++i) {
    engine::Task<> pattern = boss->Fist(true);
    ASSERT_TRUE(RunUntil([&] { return pattern.IsCompleted(); }, 60));
  }
  ASSERT_EQ(damage.size(), 2u);
  // With an initial maximum of 1000, both hits deal 250 while the maximum goes 1000, 875, 750.
  // Measured on the current maximum, the second hit would deal 218.75 and fail here.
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
  // Up to 7.1 s in total, enough for the hits at about 6.0, 6.5 and 7.0 s.
  RunFor(1.2f);
  // Unsubscribed before the ASSERT below, which leaves the test when it fails and would otherwise
  // leave the broker with a handler writing to a destroyed vector.
  broker.Unsubscribe<BaseDamageEventData>(&at);
  ASSERT_GE(damage.size(), 3u);
  EXPECT_NEAR(at[0], 6.0 + 1.0 / 60.0, 0.05);
  EXPECT_NEAR(damage[0].Damage, boss->FinalAttackDamage * 2.0f, 1e-2f);
  EXPECT_NEAR(damage[1].Damage / damage[0].Damage, 1.1f, 1e-3f);
  // The growth compounds on the previous hit. Adding 10 % of the first hit each time would give
  // 1.2 / 1.1 = 1.091 here, outside the tolerance.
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
  // The boss itself is no target. Its fist, axe and hands are, while their own pattern runs.
  EXPECT_FALSE(boss->IsTargetable());
}

TEST_F(StellaBossTest, AForcedStopDuringTheAxePutsItBack) {
  ProbedStella* boss = Boss();
  engine::Task<> pattern = boss->Axe(false);
  RunFor(0.8f);  // half way down
  EXPECT_TRUE(boss->_axePattern->IsTargetable());
  boss->ForceBossStop();
  // Checked with no frame run since the stop: ForceBossStop itself has to hide the axe and put it
  // back on its right-hand start pose. The pattern's task may take a few frames more to finish.
  EXPECT_FALSE(boss->_axePattern->IsTargetable());
  EXPECT_FALSE(boss->_axePattern->gameObject()->activeSelf());
  ExpectPose(boss->_axePattern->transform(), {8.0f, 2.5f}, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return pattern.IsCompleted(); }, 10));
}

// The shipped template, through the boss's own pattern loop at its own timing: each fist and axe
// impact plays its effect (the axe's picture going as it dissolves), and the fifth pattern shows
// the hands, whose animation fires the laser at its fire frame, well before the fallback.
TEST_F(StellaBossTest, TheShippedTemplatePlaysEveryImpactAndFiresTheFifthPatternsLaserOnTheHandsFireFrame) {
  // Initialized before the boss so that the laser's effect can really play and be counted below.
  auto* effects = AddManager<EffectManager>("EffectManager");
  Await(effects->InitializeAsync());
  Enemies({{50101, 5, 100000.0f, 0.0f, 10.0f, 0.0f, 1.0f, {2.0f, 0.5f, 10.0f}}});
  // The templates must be registered before Find, whose result is dereferenced at once.
  BossTemplates::RegisterAll();
  auto* boss = engine::Object::Instantiate<StellaBoss50101Controller>(
      *engine::Templates::Find(BossTemplates::BossPath(BossTemplates::GUILD_RAID_BOSS_ID)));
  ASSERT_NE(boss, nullptr);
  Await(boss->InitializeAsync(50101, Await(enemies->LoadEnemyDataAsync(50101))));
  ASSERT_TRUE(boss->_fistPattern && boss->_axePattern && boss->_handLeftPattern && boss->_handRightPattern);
  ASSERT_TRUE(boss->_handAnimator && boss->_laserEventRelay && boss->_laserFirePoint);
  ASSERT_TRUE(boss->_fistExploVfx && boss->_axeExploVfx && boss->_axeDissolveVfx && boss->_axeImage);
  engine::GameObject* hands = boss->_handAnimator->gameObject();
  // The loop below uses these by index: 0 the fist's burst, 1 the axe's burst, 2 the axe's
  // dissolve, 3 the axe's picture.
  engine::GameObject* vfx[] = {boss->_fistExploVfx.Get(), boss->_axeExploVfx.Get(), boss->_axeDissolveVfx.Get(),
                               boss->_axeImage.Get()};
  EXPECT_FALSE(hands->activeSelf());
  for (engine::GameObject* v : vfx) EXPECT_FALSE(v->activeSelf()) << v->name();
  EXPECT_EQ(boss->_laserEventRelay->gameObject(), hands) << "the relay hears the hands' animation";
  const auto& clips = boss->_handAnimator->runtimeAnimatorController()->clips;
  ASSERT_EQ(clips.size(), 1u);
  ASSERT_EQ(clips[0].events.size(), 1u);
  const float fireFrame = clips[0].events[0].time;
  // The fire frame must come over a second before the fallback, so that the time of the first hit
  // tells which of the two fired the laser.
  ASSERT_LT(fireFrame + 1.0f, boss->_laserFireStartFallbackSeconds);
  for (const std::string& frame : clips[0].frames) {
    EXPECT_NE(engine::AssetDatabase::Default().Load<engine::Sprite>(frame), nullptr) << frame;
  }

  // An active object is not enough: its particle system must exist and be playing.
  auto playing = [](engine::GameObject* effect) {
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    return effect->activeInHierarchy() && particles != nullptr && particles->isPlaying();
  };
  BaseController* vordan = bases->CurrentBase();
  std::vector<std::pair<double, float>> hits;
  broker.Subscribe<BaseDamageEventData>(&hits, [&](const BaseDamageEventData& m) {
    hits.emplace_back(engine::SceneTime::time(), m.Damage);
  });
  // A step of 1/30 s halves the frames of this long run. The time tolerances below are two such
  // steps.
  constexpr float kDt = 1.0f / 30.0f;
  engine::Task<> loop = boss->StartBossLogicAsync();
  int32_t shown = 0;
  bool fistShown = false, axeShown = false;
  bool fistBurst = false, axeFalling = false, axeBurst = false, axeDissolve = false;
  double laserStart = -1.0;
  for (int32_t frame = 0; frame < 400 * 30 && laserStart < 0.0; ++frame) {
    RunFrames(1, kDt);
    vordan->CurrentHealth = vordan->MaxHealth();  // the Vordan stands through four impacts
    const bool fist = boss->_fistPattern->IsTargetable(), axe = boss->_axePattern->IsTargetable();
    // Counts the moments a part becomes targetable, not the frames it stays so: a fist held for 90
    // frames adds 1. This needs at least one untargetable frame between two patterns.
    shown += (fist && !fistShown) + (axe && !axeShown);
    fistShown = fist;
    axeShown = axe;
    fistBurst = fistBurst || (fist && playing(vfx[0]));
    // The picture must be seen before the axe's burst is switched on. Together with the dissolve
    // check below, this proves that it is there on the way down and gone once the dissolve plays.
    axeFalling = axeFalling || (axe && vfx[3]->activeInHierarchy() && !vfx[1]->activeSelf());
    axeBurst = axeBurst || (axe && playing(vfx[1]));
    axeDissolve = axeDissolve || (axe && playing(vfx[2]) && !vfx[3]->activeSelf());
    // The hands becoming active marks the start of the laser pattern and ends the loop.
    if (hands->activeSelf()) laserStart = engine::SceneTime::time();
  }
  ASSERT_GE(laserStart, 0.0) << "no laser within 400 s";
  EXPECT_EQ(shown, 4) << "four fists and axes before the laser";
  EXPECT_TRUE(fistBurst);
  EXPECT_TRUE(axeFalling);
  EXPECT_TRUE(axeBurst);
  EXPECT_TRUE(axeDissolve);
  for (engine::GameObject* v : vfx) EXPECT_FALSE(v->activeSelf()) << v->name() << " left on after its pattern";
  EXPECT_TRUE(boss->_handLeftPattern->IsTargetable());
  EXPECT_TRUE(boss->_handRightPattern->IsTargetable());
  EXPECT_TRUE(boss->_handAnimator->GetCurrentAnimatorStateInfo(0).IsName(BossTemplates::STELLA_HAND_LASER_STATE));

  // The impacts of the first four patterns are already in the list, so the laser's hits start at
  // this index.
  const size_t before = hits.size();
  size_t laserEffects = 0;
  for (int32_t frame = 0; frame < 3 * 30 && hits.size() < before + 3; ++frame) {
    RunFrames(1, kDt);
    // Keeps the highest number active at once, so the 1 expected below means that the hits do not
    // pile up effects.
    laserEffects = std::max(laserEffects, effects->ActiveEffectCount(static_cast<int32_t>(EEffectType::VFX_Stella_Boss_Hand_Laser)));
  }
  broker.Unsubscribe<BaseDamageEventData>(&hits);
  ASSERT_EQ(hits.size(), before + 3);
  EXPECT_EQ(laserEffects, 1u) << "the laser effect plays at the fire point";
  EXPECT_TRUE(boss->IsLaserFiring());
  // Measured from the frame that showed the hands, hence the two steps of tolerance.
  EXPECT_NEAR(hits[before].first - laserStart, fireFrame, 2.0 * kDt) << "fired by the hands' fire frame";
  EXPECT_NEAR(hits[before].second, boss->FinalAttackDamage * 2.0f, 1e-2f);
  EXPECT_NEAR(hits[before + 1].second / hits[before].second, 1.1f, 1e-3f);
  EXPECT_NEAR(hits[before + 1].first - hits[before].first, 0.5, 2.0 * kDt);

  // The loop would go on to further patterns, so the stop has to end it as well as hide the hands.
  boss->ForceBossStop();
  ASSERT_TRUE(RunUntil([&] { return loop.IsCompleted(); }, 30));
  EXPECT_FALSE(hands->activeSelf());
  EXPECT_FALSE(boss->_handLeftPattern->IsTargetable());
  EXPECT_FALSE(boss->_handRightPattern->IsTargetable());
}

}  // namespace
}  // namespace game::enemytest
