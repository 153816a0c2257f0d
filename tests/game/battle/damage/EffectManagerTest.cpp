// The effect manager's books, quality gates, caps and template checks, and the pooled instance's
// timing on the manual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/damage/EffectFixture.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Clock.h"

namespace {

using game::EEffectQuality;
using game::EEffectType;
using game::EffectInstance;

// A test record: id, type, template path and timing; the rest as given in `extra` (JSON members).
std::string Record(int32_t id, const std::string& type, const std::string& path, float pre, float duration, float post,
                   const std::string& extra = "") {
  // Joins the JSON by hand without escaping, so type, path and extra must hold no unescaped quotes
  // or backslashes of their own. The type name serves as effectName too. Floats go through
  // std::to_string, so 0.5f becomes 0.500000. The extra members come without a leading comma,
  // which is added here when the text is not empty.
  return "{\"effectID\":" + std::to_string(id) + ",\"effectName\":\"" + type + "\",\"effectType\":\"" + type +
         "\",\"prefabPath\":\"" + path + "\",\"preDelay\":" + std::to_string(pre) +
         ",\"duration\":" + std::to_string(duration) + ",\"postDelay\":" + std::to_string(post) +
         (extra.empty() ? "" : "," + extra) + "}";
}

// Adds a temporary asset folder and three code-built templates to the effect services. A test
// writes its records first, then calls Start, which opens a database on the folder and initialises
// the manager. The base TearDown destroys the managers before this class's members go, so the
// database outlives the resource manager that holds a pointer to it.
class EffectManagerTest : public support::EffectFixture {
 protected:
  void SetUp() override {
    EffectFixture::SetUp();
    // One burst that dies out, and a loop that never does.
    engine::Templates::Register("Test/Burst", [](engine::GameObject& root) {
      // The EffectInstance sits on the root and the particle system on a child, so an instance has
      // to find its particles below itself.
      root.AddComponent<EffectInstance>();
      auto* ps = engine::GameObject::Create("P", root.transform())->AddComponent<engine::ParticleSystem>();
      ps->main.loop = false;
      ps->main.duration = 0.1f;
      ps->main.startLifetime = 0.3f;
      // Without this the particles could start when the object wakes, and the pre-delay tests
      // could not tell a waiting play from a started one.
      ps->main.playOnAwake = false;
      ps->emission.rateOverTime = 0.0f;
      // Five particles at time 0 with no steady rate, each living 0.3 s, so the system is empty
      // after roughly 0.3 s. The zero-duration test depends on that figure.
      ps->emission.bursts = {{0.0f, 5}};
    });
    engine::Templates::Register("Test/Loop", [](engine::GameObject& root) {
      root.AddComponent<EffectInstance>();
      auto* ps = engine::GameObject::Create("P", root.transform())->AddComponent<engine::ParticleSystem>();
      ps->main.loop = true;
      ps->main.playOnAwake = false;
    });
    // Has particles but no EffectInstance anywhere, which is the fault the template check has to
    // report.
    engine::Templates::Register("Test/Bare", [](engine::GameObject& root) {
      engine::GameObject::Create("P", root.transform())->AddComponent<engine::ParticleSystem>();
    });
  }
  // The name is just the file's name; the manager's key is the effectID inside the JSON. The tests
  // keep the two alike where the load order does not matter.
  void Write(const std::string& name, const std::string& json) {
    _assets.Write("ScriptableObjects/EffectData/" + name + ".json", json);
  }
  // The usual table: a short direct start, a marked one, a pre-delayed one, one until stopped.
  void WriteTable() {
    // Timing values are preDelay, duration, postDelay. A duration above zero is a countdown, zero
    // waits for the particles to die out, and a negative one lasts until stopped.
    Write("1001", Record(1001, "MarineHitEffect", "Test/Burst", 0, 0.5f, 0));
    // The optimizationSetting mark makes the manager refuse this effect at Medium as well as at
    // Low; it plays at High.
    Write("1003", Record(1003, "MarinePenetration", "Test/Burst", 0, 0.5f, 0, "\"optimizationSetting\":true"));
    Write("1009", Record(1009, "MarineExplosion", "Test/Burst", 0.2f, 0.5f, 0));
    // poolMaxSize is the cap on simultaneous plays of this one effect. The cap tests below count
    // against this 3, so changing it breaks their arithmetic.
    Write("2500", Record(2500, "VFX_Protoss_Common3_Laser", "Test/Loop", 0, -1, 0, "\"poolMaxSize\":3"));
    Write("1900", Record(1900, "TerranMonsterDie", "Test/Burst", 0, 0, 0));
    Write("1901", Record(1901, "VoidMonsterDie", "Test/Loop", 0, 0, 0));
  }
  bool Start() {
    // Opened here and not in SetUp, so that the records a test has written are already in the
    // folder.
    database.emplace(_assets.Path());
    return StartEffects(*database);
  }
  // Gives null both for a refused play and for one whose task has not succeeded within the frames
  // Played allows. The position (1, 2) is checked by the direct start test.
  EffectInstance* Play(EEffectType type) { return Played(effects->PlayEffectAsync(type, {1.0f, 2.0f})); }

  // Declared before the database so that it is destroyed after it: the folder is still there while
  // the database closes.
  support::TempDir _assets;
  std::optional<engine::AssetDatabase> database;
};

TEST_F(EffectManagerTest, QualityGatesPlaysQuietly) {
  WriteTable();
  ASSERT_TRUE(Start());
  // Start may log on its own account; clearing here lets the final count of zero errors speak for
  // the plays alone. A refusal for quality is normal behaviour, not an error.
  ClearLogs();
  effects->SetEffectQuality(EEffectQuality::Low);
  EXPECT_EQ(Play(EEffectType::MarineHitEffect), nullptr);
  EXPECT_EQ(Play(EEffectType::MarinePenetration), nullptr);
  // Refused plays share one finished task, whatever the refusal.
  const engine::Task<EffectInstance*> refused = effects->PlayEffectAsync(EEffectType::MarineHitEffect, {1.0f, 2.0f});
  EXPECT_TRUE(refused == effects->PlayEffectAsync(EEffectType::MarinePenetration, {0.0f, 0.0f}));
  effects->SetEffectQuality(EEffectQuality::Medium);
  EXPECT_NE(Play(EEffectType::MarineHitEffect), nullptr);
  EXPECT_EQ(Play(EEffectType::MarinePenetration), nullptr);
  effects->SetEffectQuality(EEffectQuality::High);
  EXPECT_NE(Play(EEffectType::MarinePenetration), nullptr);
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(EffectManagerTest, StoredQualityIsReadAtInitialisation) {
  WriteTable();
  // Must come before Start, since the manager takes the stored value during initialisation. The
  // stored 0 reads back as Low, which then refuses even an unmarked effect.
  engine::Prefs::Default().SetInt("EffectQuality", 0);
  ASSERT_TRUE(Start());
  EXPECT_EQ(effects->GetEffectQuality(), EEffectQuality::Low);
  EXPECT_EQ(Play(EEffectType::MarineHitEffect), nullptr);
}

TEST_F(EffectManagerTest, RefusesBeforeReadyAndUnknownEffects) {
  WriteTable();
  database.emplace(_assets.Path());
  CreateServices(*database);
  // The services exist but InitializeAsync has not been called, so the first play meets a manager
  // that is present and not ready.
  CreateEffectManager();
  EXPECT_EQ(Play(EEffectType::MarineHitEffect), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "EffectManager가 준비되지 않았습니다"));
  effects->InitializeAsync().Forget();
  ASSERT_TRUE(RunUntil([&] { return effects->IsEffectManagerReady(); }, 30));
  // The table has no record of this type. The lookup by type and the lookup by ID below it each
  // log their own message, naming the key that failed.
  EXPECT_EQ(Play(EEffectType::VFX_Unit_Spawn), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "이펙트 데이터를 찾을 수 없습니다: 타입 VFX_Unit_Spawn"));
  EXPECT_EQ(Played(effects->PlayEffectAsync(77, {0, 0})), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "이펙트 데이터를 찾을 수 없습니다: ID 77"));
}

TEST_F(EffectManagerTest, InvalidRecordsAreSkippedAndTheLastLoadedServesAType) {
  // The first three records each break one rule: type None, ID 0, empty template path. The letters
  // at the front of the file names put them in order, with e_second after d_first.
  Write("a_none", Record(3000, "None", "Test/Burst", 0, 0.5f, 0));
  Write("b_zero", Record(0, "VFX_Unit_Spawn", "Test/Burst", 0, 0.5f, 0));
  Write("c_nopath", Record(3002, "VFX_Unit_Upgrade", "", 0, 0.5f, 0));
  Write("d_first", Record(4100, "VFX_Virus_Common2_Heal", "Test/Burst", 0, 0.5f, 0));
  Write("e_second", Record(4101, "VFX_Vordan_Skin_Skill_d", "Test/Burst", 0, 0.5f, 0));  // same number 2611
  ASSERT_TRUE(Start());
  // Both valid records stay in the books by ID, although their two type names share one value.
  // Only the lookup by type has to choose between them, and it answers with 4101, even when asked
  // by the name used in 4100.
  EXPECT_EQ(effects->EffectRecords().size(), 2u);
  EXPECT_EQ(Play(EEffectType::VFX_Unit_Spawn), nullptr);
  EXPECT_EQ(Play(EEffectType::VFX_Unit_Upgrade), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "이펙트 데이터를 찾을 수 없습니다: 타입 VFX_Unit_Upgrade"));
  EffectInstance* heal = Play(EEffectType::VFX_Virus_Common2_Heal);
  ASSERT_NE(heal, nullptr);
  EXPECT_EQ(heal->CachedEffectID(), 4101);
}

TEST_F(EffectManagerTest, CapOfThreeStopsTheOldestAndKeepsTheNewest) {
  WriteTable();
  ASSERT_TRUE(Start());
  std::vector<EffectInstance*> lasers;
  // Plays 1 to 3 fill the cap. Play 4 goes over it, so the oldest, lasers[0], is stopped and
  // parked, leaving 1, 2 and 3 active.
  for (int i = 0; i < 4; ++i) lasers.push_back(Play(EEffectType::VFX_Protoss_Common3_Laser));
  for (auto* laser : lasers) ASSERT_NE(laser, nullptr);
  EXPECT_NE(lasers[3], lasers[0]) << "the new play takes an instance from the pool";
  EXPECT_FALSE(lasers[0]->IsPlaying());
  EXPECT_TRUE(BackInPool(lasers[0]));
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(lasers[i]->IsPlaying()) << i;
  EXPECT_EQ(effects->ActiveEffectCount(2500), 3u);
  EXPECT_EQ(effects->ActiveEffectCount(), 3u);
}

// An instance the cap took back tells the books nothing more: not when it is destroyed in its
// pool, nor when it is handed out again and its new play ends.
TEST_F(EffectManagerTest, AnInstanceTheCapTookBackTellsTheBooksNothingMore) {
  WriteTable();
  ASSERT_TRUE(Start());
  std::vector<EffectInstance*> lasers;
  // Play 4 parks lasers[0]; play 5 takes that object out again and parks lasers[1]. Active now are
  // lasers[2], lasers[3] and lasers[4], the last being the same object as lasers[0].
  for (int i = 0; i < 5; ++i) lasers.push_back(Play(EEffectType::VFX_Protoss_Common3_Laser));
  ASSERT_TRUE(BackInPool(lasers[1]));
  EXPECT_EQ(lasers[4], lasers[0]) << "the first one taken back is handed out again";
  EXPECT_EQ(effects->ActiveEffectCount(2500), 3u);
  // lasers[1] left the books when the cap stopped it. If its destruction were reported as another
  // ending, the count would fall to 2 while three effects still play.
  engine::Object::DestroyImmediate(lasers[1]->gameObject());
  EXPECT_EQ(effects->ActiveEffectCount(2500), 3u);
  EXPECT_EQ(effects->ActiveEffectCount(), 3u);
  // This object has been booked twice, once as lasers[0] and once as lasers[4]. Its stop must take
  // off one entry, 3 to 2; a callback left from the first play would take off a second.
  lasers[4]->StopEffect();
  EXPECT_EQ(effects->ActiveEffectCount(2500), 2u);
  EXPECT_EQ(effects->ActiveEffectCount(), 2u);
}

TEST_F(EffectManagerTest, NoCapGivenMeansFifty) {
  // The record leaves poolMaxSize out, and its plays last until stopped, so none ends by itself
  // during the loop. The 51st play therefore has to push out the first, leaving 50.
  Write("1", Record(1, "VFX_Unit_Spawn", "Test/Loop", 0, -1, 0));
  ASSERT_TRUE(Start());
  for (int i = 0; i < 51; ++i) ASSERT_NE(Play(EEffectType::VFX_Unit_Spawn), nullptr);
  EXPECT_EQ(effects->ActiveEffectCount(1), 50u);
}

TEST_F(EffectManagerTest, StopAllEmptiesTheBooks) {
  WriteTable();
  ASSERT_TRUE(Start());
  // One play that lasts until stopped and one on a countdown, under different IDs, so the stop has
  // to cross all lists and not depend on how a play would have ended.
  EffectInstance* a = Play(EEffectType::VFX_Protoss_Common3_Laser);
  EffectInstance* b = Play(EEffectType::MarineHitEffect);
  effects->StopAllEffects();
  EXPECT_EQ(effects->ActiveEffectCount(), 0u);
  EXPECT_EQ(effects->ActiveEffectCount(2500), 0u);
  EXPECT_TRUE(BackInPool(a));
  EXPECT_TRUE(BackInPool(b));
}

TEST_F(EffectManagerTest, TemplateWithoutInstanceIsLoggedAndTriedAgain) {
  Write("1", Record(1, "VFX_Unit_Spawn", "Test/Bare", 0, 0.5f, 0));
  Write("2", Record(2, "VFX_Unit_Upgrade", "Test/Missing", 0, 0.5f, 0));
  ASSERT_TRUE(Start());
  EXPECT_EQ(Play(EEffectType::VFX_Unit_Spawn), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "EffectInstance 컴포넌트가 없습니다: Test/Bare"));
  // The report lists what the template's root carries. The particle system is on the child, so the
  // root has its Transform alone.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "프리팹에 포함된 컴포넌트들: Transform"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "프리팹 로드 실패로 풀 생성 중단: VFX_Unit_Spawn"));
  // With the old messages gone, finding the error again proves that the second play made a new
  // attempt. A failed load must leave no pool behind, or later plays would draw from one that has
  // no usable template.
  ClearLogs();
  EXPECT_EQ(Play(EEffectType::VFX_Unit_Spawn), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "EffectInstance 컴포넌트가 없습니다: Test/Bare"));
  EXPECT_FALSE(effects->HasPool(1));
  EXPECT_EQ(Play(EEffectType::VFX_Unit_Upgrade), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "이펙트 프리팹 로드 실패: Test/Missing"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "ResourceManager에서 GameObject를 찾을 수 없습니다"));
}

// A recall of every pooled object (scene unload, game over, stage clear) ends the plays without
// completing them; they leave the books all the same.
TEST_F(EffectManagerTest, PoolRecallLeavesTheBooks) {
  WriteTable();
  ASSERT_TRUE(Start());
  for (int i = 0; i < 3; ++i) Play(EEffectType::VFX_Protoss_Common3_Laser);
  EffectInstance* hit = Play(EEffectType::MarineHitEffect);
  ASSERT_EQ(effects->ActiveEffectCount(), 4u);
  // Goes through the pool service, not the effect manager, so the manager has to learn of the
  // endings from the instances. The total and the count per ID must both drop; three entries left
  // under 2500 would fill its cap of 3.
  pools->ForceStopAllPooledObjects();
  EXPECT_EQ(effects->ActiveEffectCount(), 0u);
  EXPECT_EQ(effects->ActiveEffectCount(2500), 0u);
  EXPECT_TRUE(BackInPool(hit));
  // The next three all play side by side, under the cap.
  std::vector<EffectInstance*> again;
  for (int i = 0; i < 3; ++i) again.push_back(Play(EEffectType::VFX_Protoss_Common3_Laser));
  for (auto* laser : again) EXPECT_TRUE(laser->IsPlaying());
  EXPECT_EQ(effects->ActiveEffectCount(2500), 3u);
}

// An entry whose instance left its play unheard (here a caller replaced the completion callback)
// must not stop the object's next play when it reaches the head of the list.
TEST_F(EffectManagerTest, CapEvictsOnlyAnInstanceStillInItsBookedPlay) {
  WriteTable();
  ASSERT_TRUE(Start());
  EffectInstance* first = Play(EEffectType::VFX_Protoss_Common3_Laser);
  // Removes the callback through which the manager hears of the ending, so the stop on the next
  // line parks the object while its entry stays booked.
  first->SetCompletionCallback(nullptr);
  first->StopEffect();  // back in the pool; its entry stays
  ASSERT_EQ(effects->ActiveEffectCount(2500), 1u);
  // The same object now has two entries: the stale one at the head and a live one behind it. With
  // the second laser the list holds 3 and the cap is full.
  EffectInstance* reused = Play(EEffectType::VFX_Protoss_Common3_Laser);
  ASSERT_EQ(reused, first);
  EffectInstance* second = Play(EEffectType::VFX_Protoss_Common3_Laser);
  // The stale head is dropped to make room, but its object must not be stopped, because it is busy
  // with a later play. The list is then reused, second, third.
  EffectInstance* third = Play(EEffectType::VFX_Protoss_Common3_Laser);  // the stale head goes
  EXPECT_TRUE(reused->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_TRUE(third->IsPlaying());
  EXPECT_EQ(effects->ActiveEffectCount(2500), 3u);
  // Here the head's entry matches the play its object is in, so the object really is stopped,
  // leaving second, third and fourth.
  EffectInstance* fourth = Play(EEffectType::VFX_Protoss_Common3_Laser);  // now the oldest live one
  EXPECT_FALSE(reused->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_TRUE(third->IsPlaying());
  EXPECT_TRUE(fourth->IsPlaying());
  EXPECT_EQ(effects->ActiveEffectCount(2500), 3u);
}

TEST_F(EffectManagerTest, CleanupEndsTheWaitForTheServices) {
  WriteTable();
  database.emplace(_assets.Path());
  // The manager is created without any services, so its initialisation can do nothing but wait for
  // them.
  CreateEffectManager();
  engine::Task<> init = effects->InitializeAsync();
  RunFor(0.5f);
  EXPECT_FALSE(init.IsCompleted());
  effects->Cleanup();
  RunFrame();
  EXPECT_TRUE(init.IsCompleted());
  // The services turn up after the wait was ended. The manager must stay uninitialised, which
  // shows that no part of the old wait is still running.
  CreateServices(*database);
  RunFor(0.5f);
  EXPECT_FALSE(effects->IsInitialized());
}

TEST_F(EffectManagerTest, DirectStartEndsOnScaledTime) {
  WriteTable();
  ASSERT_TRUE(Start());
  EffectInstance* hit = Play(EEffectType::MarineHitEffect);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->transform()->position(), (engine::Vector2{1.0f, 2.0f}));
  // A play without pre-delay counts its 0.5 s in scaled time. One second at scale 0 uses up none
  // of it; after that 0.45 s is still short of the end and 0.55 s is past it.
  engine::Time::SetTimeScale(0.0f);
  RunFor(1.0f);
  EXPECT_TRUE(hit->IsPlaying()) << "the countdown stands still at time scale 0";
  engine::Time::SetTimeScale(1.0f);
  RunFor(0.45f);
  EXPECT_TRUE(hit->IsPlaying());
  RunFor(0.1f);
  EXPECT_TRUE(BackInPool(hit));
  EXPECT_EQ(effects->ActiveEffectCount(), 0u);
}

TEST_F(EffectManagerTest, PreDelayCountsRealTimeAtTimeScaleZero) {
  WriteTable();
  ASSERT_TRUE(Start());
  // The scale stays at 0 for the whole play. The 0.2 s pre-delay is still running at 0.15 s and
  // over at 0.25 s. The 0.5 s duration after it runs in real time too, unlike that of a direct
  // start: the end falls near 0.7 s, between the checks at 0.65 s and 0.8 s.
  engine::Time::SetTimeScale(0.0f);
  EffectInstance* boom = Play(EEffectType::MarineExplosion);
  ASSERT_NE(boom, nullptr);
  auto* ps = boom->ParticleSystems().front().Get();
  RunFor(0.15f);
  EXPECT_FALSE(ps->isPlaying());
  RunFor(0.1f);
  EXPECT_TRUE(ps->isPlaying());
  RunFor(0.4f);
  EXPECT_TRUE(boom->IsPlaying());
  RunFor(0.15f);
  EXPECT_TRUE(BackInPool(boom));
  engine::Time::SetTimeScale(1.0f);
}

// A play stopped in its pre-delay never starts its particles, and its wait does not reach the
// instance's next play; the instance's own task ends with its sequence, stopped or completed.
TEST_F(EffectManagerTest, StopInThePreDelayEndsTheSequence) {
  WriteTable();
  ASSERT_TRUE(Start());
  EffectInstance* boom = Play(EEffectType::MarineExplosion);
  ASSERT_NE(boom, nullptr);
  auto* ps = boom->ParticleSystems().front().Get();
  // The stop comes halfway through the 0.2 s pre-delay. Were the old wait still alive, it would
  // start the particles about 0.1 s into the next play, before the check at 0.15 s. The new play's
  // own wait ends at 0.2 s, and its end falls near 0.7 s.
  RunFor(0.1f);
  boom->StopEffect();
  EXPECT_TRUE(BackInPool(boom));
  EffectInstance* again = Play(EEffectType::MarineExplosion);
  ASSERT_EQ(again, boom);
  RunFor(0.15f);
  EXPECT_FALSE(ps->isPlaying()) << "the stopped play's pre-delay would have ended by now";
  RunFor(0.1f);
  EXPECT_TRUE(ps->isPlaying());
  RunFor(0.4f);
  EXPECT_TRUE(again->IsPlaying());
  RunFor(0.15f);
  EXPECT_TRUE(BackInPool(again));

  const auto& record = effects->EffectRecords().at(1009);
  // Calls the instance directly, past the manager, to get the task of the sequence itself. The
  // manager's task is no use here, as it has its result while the effect still plays.
  engine::Task<> stopped = boom->PlayEffectAsync(record, {0.0f, 0.0f});
  RunFor(0.1f);
  EXPECT_FALSE(stopped.IsCompleted());
  boom->StopEffect();
  // No frame is run between the stop and this check: stopping has to finish the task at once.
  EXPECT_TRUE(stopped.IsCompleted());
  engine::Task<> completed = boom->PlayEffectAsync(record, {0.0f, 0.0f});
  // Pre-delay 0.2 s plus duration 0.5 s makes 0.7 s, so the task is open at 0.65 s and finished at
  // 0.75 s.
  RunFor(0.65f);
  EXPECT_FALSE(completed.IsCompleted());
  RunFor(0.1f);
  EXPECT_TRUE(completed.IsCompleted());
  EXPECT_FALSE(boom->IsPlaying());
}

TEST_F(EffectManagerTest, ZeroDurationWaitsForTheParticlesAndLoopsNeverEnd) {
  WriteTable();
  ASSERT_TRUE(Start());
  EffectInstance* burst = Play(EEffectType::TerranMonsterDie);
  EffectInstance* loop = Play(EEffectType::VoidMonsterDie);
  // The burst's particles live 0.3 s: some are left at 0.2 s, none at 0.5 s, and the instance
  // returns by itself. The loop keeps emitting, so the same zero duration gives it no end.
  RunFor(0.2f);
  EXPECT_TRUE(burst->IsPlaying());
  RunFor(0.3f);
  EXPECT_TRUE(BackInPool(burst));
  RunFor(3.0f);
  EXPECT_TRUE(loop->IsPlaying());
}

TEST_F(EffectManagerTest, CustomDurationEndsAPlayUntilStopped) {
  WriteTable();
  ASSERT_TRUE(Start());
  // The given 3 s replace the record's duration of -1, turning a play without an end into a
  // countdown: still on at 2.9 s, back in the pool at 3.1 s.
  EffectInstance* laser = Played(effects->PlayEffectWithDurationAsync(EEffectType::VFX_Protoss_Common3_Laser, {0, 0}, 3.0f));
  ASSERT_NE(laser, nullptr);
  RunFor(2.9f);
  EXPECT_TRUE(laser->IsPlaying());
  RunFor(0.2f);
  EXPECT_TRUE(BackInPool(laser));
}

TEST_F(EffectManagerTest, PlacementRotationScaleAndDebuffParent) {
  // Expected from this record: x is 1 + 0.5 = 1.5 through the offset, and the angle is 30 give or
  // take 10, hence the bounds 20 and 40. The parent stands untouched at the origin, so it shifts
  // neither.
  Write("1", Record(1, "VFX_Unit_Spawn", "Test/Loop", 0, -1, 0,
                    "\"rotation\":{\"x\":0,\"y\":0,\"z\":30},\"useRandomRotation\":true,"
                    "\"randomRotationRange\":{\"x\":0,\"y\":0,\"z\":10},\"scale\":{\"x\":0,\"y\":0,\"z\":0},"
                    "\"useRandomScale\":true,\"randomScaleRange\":{\"x\":1.2,\"y\":1.2},"
                    "\"positionOffset\":{\"x\":0.5,\"y\":0,\"z\":0}"));
  Write("2", Record(2, "ParalysisDebuff", "Test/Loop", 0, -1, 0));
  ASSERT_TRUE(Start());
  auto* parent = engine::GameObject::Create("Parent")->transform();
  auto* target = engine::GameObject::Create("Target")->transform();

  EffectInstance* spawn = Played(effects->PlayEffectAsync(EEffectType::VFX_Unit_Spawn, {1, 1}, nullptr, parent));
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->transform()->parent(), parent);
  EXPECT_NEAR(spawn->transform()->position().x, 1.5f, 1e-5f);
  EXPECT_GE(spawn->transform()->rotation(), 20.0f - 1e-3f);
  EXPECT_LE(spawn->transform()->rotation(), 40.0f + 1e-3f);
  EXPECT_EQ(spawn->transform()->localScale(), (engine::Vector2{1, 1})) << "zero scale is 1; (1.2, 1.2) adds no factor";

  // A rotation given by the caller replaces the record's 30 and its random part; otherwise the
  // angle could not be exactly 90. The scale is taken as given too, with z dropped by the 2D
  // transform.
  EffectInstance* fixed = Played(effects->PlayEffectWithRotationAndScaleAsync(EEffectType::VFX_Unit_Spawn, {0, 0},
                                                                             {0, 0, 90}, {2, 3, 1}));
  EXPECT_FLOAT_EQ(fixed->transform()->rotation(), 90.0f);
  EXPECT_EQ(fixed->transform()->localScale(), (engine::Vector2{2, 3}));

  // A debuff mark follows its target and ignores the parent passed with it. The record carries no
  // setting for this beyond its name and type.
  EffectInstance* mark = Played(effects->PlayEffectAsync(EEffectType::ParalysisDebuff, {0, 0}, target, parent));
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->IsDebuffEffect());
  EXPECT_EQ(mark->transform()->parent(), nullptr);
  target->SetPosition({4, 5});
  // The mark picks up the target's new position when a frame runs, not at the moment the target
  // moves.
  RunFrame();
  EXPECT_EQ(mark->transform()->position(), (engine::Vector2{4, 5}));
}

// A parked instance sits under the pools' holder, here moved, turned and scaled; its next play,
// under a turned and scaled parent or under none, puts it exactly where a new instance of the
// same play goes.
TEST_F(EffectManagerTest, AnInstanceParkedAndPlayedAgainStandsWhereItsPlayPutsIt) {
  engine::Templates::Register("Test/LoopToo", [](engine::GameObject& root) {
    root.AddComponent<EffectInstance>();
    engine::GameObject::Create("P", root.transform())->AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
  });
  const std::string turned = "\"rotation\":{\"x\":0,\"y\":0,\"z\":25}";
  // The cap of 1 is what parks an instance on demand. Both records share the 25 degree rotation,
  // so the instance of record 2 can serve as the reference for the one of record 1.
  Write("1", Record(1, "VFX_Unit_Spawn", "Test/Loop", 0, -1, 0, turned + ",\"poolMaxSize\":1"));
  Write("2", Record(2, "VFX_Unit_Upgrade", "Test/LoopToo", 0, -1, 0, turned));
  ASSERT_TRUE(Start());
  engine::Transform* holder = pools->PoolContainer();
  // Holder and parent get different, uneven transforms, so that any value kept from the holder, or
  // converted wrongly on the change of parent, shows in the comparison.
  holder->SetPosition({-7, 3});
  holder->SetRotation(35.0f);
  holder->SetLocalScale({0.5f, 4.0f});
  auto* parent = engine::GameObject::Create("Parent")->transform();
  parent->SetPosition({2, -1});
  parent->SetRotation(-60.0f);
  parent->SetLocalScale({3.0f, 0.25f});

  using Play = engine::Task<EffectInstance*> (*)(game::EffectManager&, EEffectType, engine::Transform*);
  // The play is a plain function pointer, so the lambdas in the table cannot capture; they receive
  // the manager and the parent as arguments.
  struct Case {
    const char* name;
    Play play;
  };
  const Case cases[] = {
      {"scaled, under a parent",
       [](game::EffectManager& m, EEffectType type, engine::Transform* p) {
         return m.PlayEffectWithScaleAsync(type, {4, 6, 0}, {2, 0.5f, 1}, nullptr, p);
       }},
      {"turned and scaled, under none",
       [](game::EffectManager& m, EEffectType type, engine::Transform*) {
         // Passes no parent on, so the instance has to leave the holder for the scene's root. The
         // given -110 degrees stand in place of the record's 25.
         return m.PlayEffectWithRotationAndScaleAsync(type, {-3, 1, 0}, {0, 0, -110}, {0.75f, 1.5f, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Position (9, 9) and scale 5 differ from both cases, so anything left over from this play
    // would show up in the next one.
    EffectInstance* first = Played(effects->PlayEffectWithScaleAsync(EEffectType::VFX_Unit_Spawn, {9, 9}, {5, 5, 1}, nullptr, parent));
    ASSERT_NE(first, nullptr);
    // The cap of one parks the first at the next play; the play after that takes it out again.
    ASSERT_NE(Played(effects->PlayEffectAsync(EEffectType::VFX_Unit_Spawn, {-9, 9}, nullptr, parent)), nullptr);
    ASSERT_TRUE(BackInPool(first));
    ASSERT_EQ(first->transform()->parent(), holder);
    EffectInstance* again = Played(c.play(*effects, EEffectType::VFX_Unit_Spawn, parent));
    ASSERT_EQ(again, first) << "the parked instance is the one handed out";
    EffectInstance* fresh = Played(c.play(*effects, EEffectType::VFX_Unit_Upgrade, parent));
    ASSERT_NE(fresh, nullptr);
    const engine::Transform& placed = *again->transform();
    const engine::Transform& reference = *fresh->transform();
    EXPECT_EQ(placed.parent(), reference.parent());
    EXPECT_NEAR(placed.position().x, reference.position().x, 1e-4f);
    EXPECT_NEAR(placed.position().y, reference.position().y, 1e-4f);
    EXPECT_NEAR(placed.rotation(), reference.rotation(), 1e-4f);
    // Compares the scale in the world, with the parents' scales included: a local scale could
    // match while the object still stood wrong under its parent.
    EXPECT_NEAR(placed.lossyScale().x, reference.lossyScale().x, 1e-5f);
    EXPECT_NEAR(placed.lossyScale().y, reference.lossyScale().y, 1e-5f);
    // Ends the active plays so that the next case starts with empty books.
    effects->StopAllEffects();
  }
}

TEST_F(EffectManagerTest, StopOnAnInactiveObjectOnlyRunsTheCallback) {
  WriteTable();
  ASSERT_TRUE(Start());
  EffectInstance* laser = Play(EEffectType::VFX_Protoss_Common3_Laser);
  ASSERT_NE(laser, nullptr);
  // Switched off from outside while its play is still booked. The stop then frees the entry
  // through the callback but skips completion, so the cached ID stays set and the object is not
  // handed back.
  laser->gameObject()->SetActive(false);
  laser->StopEffect();
  EXPECT_EQ(effects->ActiveEffectCount(), 0u) << "the callback ran";
  EXPECT_FALSE(laser->IsPlaying());
  EXPECT_NE(laser->CachedEffectID(), 0) << "not completed, so not back in its pool";
  laser->StopEffect();  // idle now: nothing
}

}  // namespace
