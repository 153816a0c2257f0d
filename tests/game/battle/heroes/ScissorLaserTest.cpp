// The Archon's scissor laser in the Marine's battle neighbourhood (shipped templates, pools,
// effects, damage and detection) on the manual clock: each blade ticks on its own, game time
// drives it and unscaled time brings it back to its pool; and the Archon's shipped effect records
// and attack sound resolve.

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/ScissorLaserController.h"
#include "game/data/units/BattlePresentationDataSO.h"

namespace game::enemytest {
namespace {

// Step counts translate directly to time: 8 steps are 0.125 s, 16 are 0.25 s and 64 are 1 s. The
// exact hit counts below rely on this, so a new frame time has to divide kInterval exactly.
constexpr float kDt = 1.0f / 64.0f;     // exact in binary, so the tick counts are exact
constexpr float kInterval = 0.125f;     // 8 frames
constexpr engine::Vector2 kCentre{0.0f, 2.0f};

// Filled by position in TakeDamage, so the field order has to match the braces there.
struct Hit {
  float damage;
  EUnitRaceType race;
  bool critical;
  EUnitType attacker;
  engine::Vector2 source;
};

// An enemy that keeps the hits it takes, with their sources.
class SourceRecordingEnemy : public BaseEnemyController {
 public:
  std::vector<Hit> hits;
  // The hit is stored before the base class handles it, so it is on record whatever the base does
  // with the damage.
  void TakeDamage(float damage, EUnitRaceType race, bool critical, EUnitType attacker, engine::Vector2 source) override {
    hits.push_back({damage, race, critical, attacker, source});
    BaseEnemyController::TakeDamage(damage, race, critical, attacker, source);
  }
};

// An Archon whose roll is fixed and whose asked modifiers are kept.
class FixedRollArchon : public ArchonController {
 public:
  DamageResult roll;
  std::vector<float> modifiers;
  std::vector<float> additional;
  // Each call adds one entry to both lists, so equal indexes belong to the same call. The
  // arguments never change the returned roll, which keeps the expected damage independent of the
  // multiplier.
  DamageResult CalculateCurrentDamage(float percentageModifiers, float additionalDamage, engine::Vector2) override {
    modifiers.push_back(percentageModifiers);
    additional.push_back(additionalDamage);
    return roll;
  }
  // Differs from the Human that a plain ArchonController's hits carry, so a Nature hit shows that
  // the race was read from the owner.
  EUnitRaceType UnitRace() const override { return EUnitRaceType::Nature; }
};

// Initialize takes the first step itself, so after Start a laser has done one step and
// RunFrames(n) brings it to n + 1. With an interval of 8 steps, the first tick comes 7 frames
// after Start.
class ScissorLaser : public MarineTest {
 protected:
  // One frame of kDt (the frame time the first step of a start reads), then the start.
  void Start(ScissorLaserController* scissor, float duration, ArchonController* archon) {
    RunFrames(1, kDt);
    // 0.25 is the share of the owner's roll that a hit deals: a roll of 40 gives hits of 10.
    scissor->Initialize(kCentre, duration, kInterval, 0.25f, archon);
  }

  ScissorLaserController* Scissor(const char* path = ScissorLaserController::TEMPLATE_PATH) {
    // Each call replaces the fixture's pool, so after two calls with different paths only the
    // second template's pool is held.
    pool = pools->GetPool<ScissorLaserController>(engine::Templates::Find(path));
    return pool ? pool->Spawn() : nullptr;
  }
  FixedRollArchon* Archon(float finalDamage = 40.0f, bool critical = true) {
    auto* archon = engine::GameObject::Create("Archon")->AddComponent<FixedRollArchon>();
    archon->roll.finalDamage = finalDamage;
    archon->roll.isCritical = critical;
    return archon;
  }
  SourceRecordingEnemy* At(engine::Vector2 offset) { return Enemy<SourceRecordingEnemy>(kCentre + offset); }
  // A point on blade A (at +45 degrees), well away from blade B.
  static engine::Vector2 OnBladeA() { return {0.9f, 0.9f}; }
  // Both conditions are needed: while the laser is ending, IsActive() is already false but its
  // object is still active.
  bool BackInPool(ScissorLaserController* scissor) const {
    return !scissor->gameObject()->activeSelf() && !scissor->IsActive();
  }

  std::shared_ptr<pellum::IObjectPool<ScissorLaserController>> pool;
};

TEST_F(ScissorLaser, EachBladeHitsTheEnemiesInItOncePerTick) {
  // The three positions tell the blades apart: the centre lies on both, OnBladeA() on one, and the
  // point 1.4 straight above the centre on neither.
  SourceRecordingEnemy* cross = At({});
  SourceRecordingEnemy* blade = At(OnBladeA());
  SourceRecordingEnemy* outside = At({0.0f, 1.4f});
  FixedRollArchon* archon = Archon();
  // Raises the multiplier to 1.5. The fixed roll ignores it, so it shows up in the recorded
  // modifiers and not in the damage.
  archon->ModifyDamageMultiplier(0.5f);
  ScissorLaserController* scissor = Scissor();
  ASSERT_NE(scissor, nullptr);
  ASSERT_TRUE(scissor->GeometryCached());
  Start(scissor, 1.0f, archon);
  EXPECT_TRUE(scissor->IsActive());
  // One frame is already gone although no frame has run since Initialize, which pins down the step
  // that the later counts include.
  EXPECT_FLOAT_EQ(scissor->RemainingDuration(), 1.0f - kDt);

  RunFrames(6, kDt);  // 7 steps: no tick yet
  EXPECT_TRUE(cross->hits.empty());
  RunFrames(1, kDt);  // the 8th step: one tick of each blade
  ASSERT_EQ(cross->hits.size(), 2u) << "one hit by each blade";
  EXPECT_EQ(blade->hits.size(), 1u);
  EXPECT_TRUE(outside->hits.empty());
  RunFrames(1, kDt);  // the effect's pool is made on its first play
  // Two effects for the enemy at the centre and one for the enemy on the single blade.
  EXPECT_EQ(effects->ActiveEffectCount(static_cast<int32_t>(EEffectType::LaserVFX_Hit)), 3u) << "one at each hit";

  const Hit& hit = cross->hits.front();
  EXPECT_FLOAT_EQ(hit.damage, 40.0f * 0.25f);
  EXPECT_EQ(hit.race, EUnitRaceType::Nature);
  EXPECT_TRUE(hit.critical);
  EXPECT_EQ(hit.attacker, EUnitType::Archon);
  // The source is the zero vector, not the laser's centre at (0, 2).
  EXPECT_EQ(hit.source, engine::Vector2{});
  ASSERT_FALSE(archon->modifiers.empty());
  EXPECT_FLOAT_EQ(archon->modifiers.front(), 1.5f) << "the Archon's damage multiplier";
  EXPECT_FLOAT_EQ(archon->additional.front(), 0.0f);

  // Long enough for the 1 s duration and the 0.2 s wait before the return, so the totals are final
  // and the pool check holds.
  RunFor(2.0f, kDt);
  EXPECT_EQ(cross->hits.size(), 16u) << "8 ticks of each blade in 1 s";
  EXPECT_EQ(blade->hits.size(), 8u);
  EXPECT_TRUE(outside->hits.empty());
  EXPECT_TRUE(BackInPool(scissor));
}

TEST_F(ScissorLaser, DealsAQuarterOfTheArchonsOwnRoll) {
  SourceRecordingEnemy* enemy = At({});
  auto* archon = engine::GameObject::Create("Archon")->AddComponent<ArchonController>();
  archon->BaseDamage = 100.0f;
  ScissorLaserController* scissor = Scissor();
  Start(scissor, 0.5f, archon);
  RunFrames(8, kDt);
  ASSERT_FALSE(enemy->hits.empty());
  // Rolled again after the hits, with the multiplier and zero extra damage that the laser passes.
  // The comparison works only while the roll is repeatable, hence the check that it isn't
  // critical.
  const DamageResult roll = archon->CalculateCurrentDamage(archon->DamageMultiplier(), 0.0f, enemy->Position());
  ASSERT_GT(roll.finalDamage, 0.0f);
  ASSERT_FALSE(roll.isCritical);  // no critical chance without chips
  for (const Hit& hit : enemy->hits) {
    EXPECT_FALSE(hit.critical);
    EXPECT_FLOAT_EQ(hit.damage, roll.finalDamage * 0.25f);
    EXPECT_EQ(hit.race, EUnitRaceType::Human);
    EXPECT_EQ(hit.attacker, EUnitType::Archon);
  }
}

TEST_F(ScissorLaser, APausedGameFreezesIt) {
  SourceRecordingEnemy* enemy = At({});
  // Set before Start, so that the frame Start runs already has zero game time. Otherwise the first
  // step would take kDt off the duration and the exact 0 and 0.5 below would fail.
  clock().SetTimeScale(0.0f);
  ScissorLaserController* scissor = Scissor();
  Start(scissor, 0.5f, Archon());
  // Far more unscaled time than the duration and the return wait together, so a laser driven by
  // unscaled time would be long gone.
  RunFor(3.0f, kDt);
  EXPECT_TRUE(scissor->IsActive());
  EXPECT_FLOAT_EQ(scissor->ElapsedTime(), 0.0f);
  EXPECT_FLOAT_EQ(scissor->RemainingDuration(), 0.5f);
  EXPECT_TRUE(enemy->hits.empty());

  clock().SetTimeScale(1.0f);
  RunFor(0.6f, kDt);
  EXPECT_FALSE(scissor->IsActive());
  EXPECT_EQ(enemy->hits.size(), 8u) << "4 ticks of each blade in 0.5 s";
}

TEST_F(ScissorLaser, ReturnsToItsPool200MsOfUnscaledTimeAfterItsDuration) {
  ScissorLaserController* scissor = Scissor();
  Start(scissor, 0.25f, Archon());
  ASSERT_TRUE(scissor->_visualEffect->activeSelf());
  RunFrames(16, kDt);  // 17 steps: 0.25 s, then the end
  EXPECT_FALSE(scissor->IsActive());
  EXPECT_FALSE(scissor->_visualEffect->activeSelf());
  EXPECT_TRUE(scissor->gameObject()->activeSelf()) << "still out while it ends";

  clock().SetTimeScale(0.0f);  // the return waits on unscaled time
  // 12 frames are 0.1875 s, just short of 200 ms; the 2 frames after the check make 14, or 0.21875
  // s, just past it.
  RunFrames(12, kDt);          // 0.1875 s
  EXPECT_TRUE(scissor->gameObject()->activeSelf());
  RunFrames(2, kDt);
  EXPECT_TRUE(BackInPool(scissor));
  EXPECT_FLOAT_EQ(scissor->ElapsedTime(), 0.0f);
  EXPECT_EQ(pool->Spawn(), scissor) << "the pool hands it out again";
}

TEST_F(ScissorLaser, AnEarlierUsesReturnLeavesTheNextUseAlone) {
  ScissorLaserController* scissor = Scissor();
  Start(scissor, 0.1f, Archon());
  // With the first step this makes 9 steps, about 0.14 s: past the 0.1 s duration but well before
  // the return is due.
  RunFrames(8, kDt);
  ASSERT_FALSE(scissor->IsActive());  // ending: its return is due in 200 ms
  // Puts the laser back at once, while the first use's delayed return is still pending. The same
  // object then goes out again, which is the case under test.
  pools->ForceStopAllPooledObjects();
  ASSERT_TRUE(BackInPool(scissor));
  ASSERT_EQ(pool->Spawn(), scissor);
  SourceRecordingEnemy* enemy = At({});
  Start(scissor, 1.0f, Archon());
  // Runs past the moment the first use's return was due, yet stays inside the second use's 1 s.
  // The 0.5 s hold 4 ticks of two blades, so 8 hits; a second loop still running would add more.
  RunFor(0.5f, kDt);
  EXPECT_TRUE(scissor->IsActive());
  EXPECT_TRUE(scissor->gameObject()->activeSelf());
  EXPECT_EQ(enemy->hits.size(), 8u) << "one loop, not two";
}

TEST_F(ScissorLaser, WithoutBladesOrOwnerItDealsNoDamageButRunsItsDuration) {
  // A root with only the controller has no blade geometry to cache, so this laser has an owner but
  // nothing to hit with. The orphan below is the opposite case: blades, but no owner.
  engine::Templates::Register("Tests/ScissorWithoutBlades",
                              [](engine::GameObject& root) { root.AddComponent<ScissorLaserController>(); });
  SourceRecordingEnemy* enemy = At({});
  ScissorLaserController* bare = Scissor("Tests/ScissorWithoutBlades");
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->GeometryCached());
  Start(bare, 0.5f, Archon());

  FixedRollArchon* owner = Archon();
  ScissorLaserController* orphan = Scissor();
  Start(orphan, 0.5f, owner);
  // The owner goes before the first tick is due, so no hit can have been dealt while it was alive.
  engine::Object::DestroyImmediate(owner->gameObject());

  // 0.4 s is inside the 0.5 s duration, so both must still be running. The next 0.4 s passes the
  // end at 0.5 s and the return 0.2 s later.
  RunFor(0.4f, kDt);
  EXPECT_TRUE(bare->IsActive());
  EXPECT_TRUE(orphan->IsActive());
  RunFor(0.4f, kDt);
  EXPECT_TRUE(BackInPool(bare));
  EXPECT_TRUE(BackInPool(orphan));
  EXPECT_TRUE(enemy->hits.empty());
  // A missing blade or owner is expected to be handled quietly, not just without damage.
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[ScissorLaserController]"));
}

TEST_F(ScissorLaser, TheArchonsEffectsAndAttackSoundShip) {
  for (EEffectType type : {EEffectType::VFX_Turret_Fire_Explo, EEffectType::ArchonBurstLaser, EEffectType::LaserVFX_Hit}) {
    // The records are keyed by the enum's integer value, and the check on effectType confirms that
    // the record stored under the key is of that type.
    const auto found = effects->EffectRecords().find(static_cast<int32_t>(type));
    ASSERT_NE(found, effects->EffectRecords().end()) << static_cast<int32_t>(type);
    EXPECT_EQ(found->second->effectType, type);
    engine::Task<EffectInstance*> play = effects->PlayEffectAsync(type, {0.0f, 1.0f});
    EXPECT_NE(Await(play), nullptr) << found->second->effectName;
  }
  // Opened directly on the assets folder, so the clip is looked up there and not through the
  // default database.
  engine::AssetDatabase shipped(VORDAN_ASSETS_DIR);
  auto clip = shipped.Load<engine::AudioClip>("Audio/SFX/ArchonAttack");
  ASSERT_NE(clip, nullptr);
  EXPECT_GT(clip->length(), 0.0f);
}

}  // namespace
}  // namespace game::enemytest
