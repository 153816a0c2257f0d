// The shipped waves of stage 2001 against a Vordan without heroes that defends itself: the trap,
// area, barrier and cripple skills at level 1, a reflect-shield and a wave chip, and the six skin
// skills through the skin lookup's test double.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/assets/AssetDatabase.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/vordan/KnockbackPushController.h"
#include "game/battle/vordan/VordanDeviceSupport.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/pools/ObjectPoolManager.h"

namespace game::vordantest {
namespace {

class VordanDefenceAcceptance : public VordanDeviceTest {};

TEST_F(VordanDefenceAcceptance, ShippedWavesOfStage2001AgainstAVordanDefendingItself) {
  enemytest::FakeStore store;  // no synced tables: the shipped ones
  auto* pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
  Await(pools->InitializeAsync());
  // Skills, chips and skin strengths are all set before MakeVordan, because the devices start
  // inside it.
  LearnSkills({{EVordanSkillType::VordanTrap, 1},
               {EVordanSkillType::TrapAreaDamage, 1},
               {EVordanSkillType::BarrierDamage, 1},
               {EVordanSkillType::CrippleBarrier, 1}});
  // The wave chip sets a checkpoint at every 2 % of health lost and sends two waves for each: a
  // hit from 100 % to 95 % crosses 98 and 96 and sends four.
  chips->SetUnitChipEffects(EUnitType::Vordan, {{EChipEffectType::VordanReflectShield, 2.0f, 50.0f},
                                                {EChipEffectType::VordanWaveOnHealthLoss, 2.0f, 2.0f}});
  skins.strengths = {{EVordanSkinSkillType::MagicCircleSlow, 30.0f}, {EVordanSkinSkillType::KnockbackPush, 2.0f},
                     {EVordanSkinSkillType::PeriodicShield, 10.0f},  {EVordanSkinSkillType::CounterAttackAOE, 100.0f},
                     {EVordanSkinSkillType::SpaceOrb, 3.0f},         {EVordanSkinSkillType::EmergencyDefense, 5.0f}};
  MakeVordan();
  ASSERT_NE(base, nullptr);
  auto* stage = AddManager<StageManager>("StageManager");
  // Both managers get their table sources before they initialize, so that their start already
  // works on the shipped tables.
  stage->SetTableSources(&store, &engine::AssetDatabase::Default());
  Await(stage->InitializeAsync());
  auto* enemies = AddManager<EnemyManager>("EnemyManager");
  enemies->SetBalanceDataManager(&store);
  Await(enemies->InitializeAsync());

  int32_t pushes = 0;
  // The push device exists only once the Vordan's devices have started; a null here ends the test
  // before the callback is added.
  KnockbackPushController* push = SkinDevice()->ActiveKnockbackPush();
  ASSERT_NE(push, nullptr);
  push->OnKnockbackTriggered.Add([&pushes] { ++pushes; });
  int32_t kills = 0;
  // The address of the counter is also the subscriber's key, and the same address removes the
  // handler below, while the local still exists.
  broker.Subscribe<EnemyDiedMessage>(&kills, [&kills](const EnemyDiedMessage&) { ++kills; });

  std::shared_ptr<StageDataSO> stageData = Await(stage->LoadStageDataAsync(2001));
  ASSERT_NE(stageData, nullptr);
  stage->CurrentStageData = stageData;
  int32_t expected = 0;
  for (size_t i = 0; i < stageData->waveIDs.size(); ++i) {
    std::shared_ptr<WaveDataData> wave = Await(stage->LoadWaveDataAsync(stageData->waveIDs[i]));
    ASSERT_NE(wave, nullptr);
    // The test drives the stage by hand, so it sets the current stage, index and wave itself
    // before each wave spawns.
    stage->CurrentWaveIndex = static_cast<int32_t>(i);
    stage->CurrentWaveData = wave;
    auto spawn = enemies->StartWaveSpawnAsync(wave, false);
    // The limit is 3000 steps of 1/30 s, 100 s of game time for one wave's spawning.
    ASSERT_TRUE(RunUntil([&] { return spawn.IsCompleted(); }, 3000, 1.0f / 30.0f));
    // The count covers only the latest wave, so it is added before the next one starts.
    expected += enemies->LastWaveExpectedSpawnCount();
  }
  RunFor(60.0f, 1.0f / 30.0f);  // the last enemies reach the Vordan and meet its defences
  broker.Unsubscribe<EnemyDiedMessage>(&kills);

  const VordanSkillController* skillsDevice = SkillDevice();
  std::printf("vordan defence: traps %d areas %d barrier %d waves %d orbs %d pushes %d kills %d of %d\n",
              skillsDevice->FiredTrapCount(), skillsDevice->DamageAreaCount(), skillsDevice->BarrierBlastCount(),
              base->VordanWaveCount(), SkinDevice()->LaunchedOrbCount(), pushes, kills, expected);
  // Each defence must act at least once. The exact numbers are only printed, and kills need not
  // equal the expected spawns.
  EXPECT_GT(skillsDevice->FiredTrapCount(), 0);
  EXPECT_GT(skillsDevice->DamageAreaCount(), 0);
  EXPECT_GT(skillsDevice->BarrierBlastCount(), 0);
  EXPECT_GT(base->VordanWaveCount(), 0);
  EXPECT_GT(SkinDevice()->LaunchedOrbCount(), 0);
  EXPECT_GT(pushes, 0);
  EXPECT_GT(kills, 0);
  EXPECT_GT(expected, 0);
}

}  // namespace
}  // namespace game::vordantest
