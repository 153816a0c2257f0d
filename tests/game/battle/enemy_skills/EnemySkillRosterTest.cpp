// The shipped fifth chapter's skill enemies on the Vordan field: every enemy of stages 2021-2030
// that carries one of the skill codes below is spawned from its shipped template (with the
// companion its skill needs), plays for at most 60 s of game time under scripted hero hits and
// must act; the virus boss of stage 2030 splits at all five thresholds and grows back; the
// shrink-rebirth enemy sheds a shell at each rebirth.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Animator.h"
#include "game/battle/bosses/VirusBoss19301Controller.h"
#include "game/battle/enemy_skills/spawn/AllyHealSkill.h"
#include "game/battle/enemy_skills/movement/AmbushSkill.h"
#include "game/battle/enemy_skills/spawn/DeathTransformSkill.h"
#include "game/battle/enemy_skills/spawn/EnemyAbsorptionSkill.h"
#include "game/battle/enemies/EnemySkillTemplates.h"
#include "game/battle/enemy_skills/spawn/FormChangeSkill.h"
#include "game/battle/enemy_skills/movement/GlideSkill.h"
#include "game/battle/enemy_skills/attack/MeleeToRangedSkill.h"
#include "game/battle/enemy_skills/movement/PulseMoveSkill.h"
#include "game/battle/enemy_skills/attack/RockThrowSkill.h"
#include "game/battle/enemy_skills/movement/RushAttackSkill.h"
#include "game/battle/enemy_skills/spawn/ShrinkRebirthConfig.h"
#include "game/battle/enemy_skills/spawn/ShrinkRebirthSkill.h"
#include "game/battle/enemy_skills/SkillFieldTest.h"
#include "game/battle/enemy_skills/defense/SpeedFieldSkill.h"
#include "game/battle/enemy_skills/spawn/SummonMinionsSkill.h"
#include "game/battle/enemy_skills/movement/TeleportShieldSkill.h"
#include "game/battle/enemy_skills/attack/VampireAttackSkill.h"
#include "game/battle/enemy_skills/spawn/VirusAbsorptionSkill.h"
#include "game/battle/enemy_skills/spawn/VirusBurstSkill.h"
#include "game/battle/enemy_skills/spawn/VirusDiagonalMergeSkill.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/data/DataAssetLoaders.h"

namespace game::enemytest {
namespace {

using S = EEnemySkillType;

// The codes of the chapter's skill enemies.
const std::set<EEnemySkillType> kRosterCodes = {
    S::FrostAttack, S::SummonMinions, S::TeleportShield, S::SpeedField, S::EnemyAbsorption, S::DeathSpawn,
    S::RushAttack, S::DeathTransform, S::Rewind, S::Glide, S::Ambush, S::DropFireball, S::PulseMove,
    S::FormChange, S::AllyHeal, S::DiveAttack, S::SpeedChange, S::ShrinkRebirth, S::RockThrow, S::VirusBurst,
    S::ChromosomeMove, S::MeleeToRanged, S::VirusDiagonalMerge, S::VirusAbsorption, S::VampireAttack};
constexpr int32_t kVirusBossID = 19301;
constexpr int32_t kFireballID = 162011;
constexpr float kPlaySeconds = 60.0f;
constexpr float kHitInterval = 0.5f;

template <class T>
const T* As(const BaseEnemyController& enemy) {
  return dynamic_cast<const T*>(enemy.CurrentSkill());
}

// Whether the skill of a live holder shows that it acted (looked at every frame; once is enough).
bool HolderActed(EEnemySkillType code, const BaseEnemyController& enemy) {
  const IEnemySkill* skill = enemy.CurrentSkill();
  if (skill == nullptr) return false;
  switch (code) {
    case S::FrostAttack: return BaseEnemyController::GetGlobalDamageReductionMultiplier() < 1.0f;
    case S::SummonMinions: return As<SummonMinionsSkill>(enemy)->SummonCount() > 0;
    case S::TeleportShield: {
      const auto* shield = As<TeleportShieldSkill>(enemy);
      return shield->IsShieldActive() || shield->IsTeleporting();
    }
    case S::SpeedField: return As<SpeedFieldSkill>(enemy)->IsFieldUp();
    case S::Rewind:
    case S::DiveAttack: return skill->IsSkillActive();
    case S::EnemyAbsorption: return As<EnemyAbsorptionSkill>(enemy)->HasTriggered();
    case S::RushAttack: return skill->GetMoveSpeedMultiplier() < 1.0f || As<RushAttackSkill>(enemy)->HasUsedSkillAttack();
    case S::DeathTransform: {
      const auto* transform = As<DeathTransformSkill>(enemy);
      return transform->HasTransformed() || transform->IsTransforming();
    }
    case S::Glide: return As<GlideSkill>(enemy)->IsGliding();
    case S::Ambush: return As<AmbushSkill>(enemy)->IsAmbushing();
    case S::PulseMove: return As<PulseMoveSkill>(enemy)->IsMoving();
    case S::FormChange: return As<FormChangeSkill>(enemy)->HasTransformed();
    case S::AllyHeal: return As<AllyHealSkill>(enemy)->HasTriggered();
    case S::SpeedChange: return skill->GetMoveSpeedMultiplier() != 1.0f;
    case S::ShrinkRebirth: return As<ShrinkRebirthSkill>(enemy)->RebirthCount() > 0;
    case S::RockThrow: return As<RockThrowSkill>(enemy)->ThrowCount() > 0;
    case S::VirusBurst: {
      const auto* burst = As<VirusBurstSkill>(enemy);
      return burst->IsBursting() || burst->IsBurstDone();
    }
    case S::ChromosomeMove: return enemy.GetChromosomeMovePartner() != nullptr || enemy.IsChromosomeFollower();
    case S::MeleeToRanged: {
      const auto* ranged = As<MeleeToRangedSkill>(enemy);
      return ranged->HasSwitched() || ranged->IsRising();
    }
    case S::VirusDiagonalMerge:
      return As<VirusDiagonalMergeSkill>(enemy)->State() != VirusDiagonalMergeSkill::EMergeState::Normal;
    case S::VirusAbsorption: return As<VirusAbsorptionSkill>(enemy)->AbsorptionCount() > 0;
    case S::VampireAttack: return As<VampireAttackSkill>(enemy)->IsSucking();
    default: return false;
  }
}

// Skills that act on the holder's death: their holders are hit until they die.
bool ActsOnDeath(EEnemySkillType code) {
  return code == S::DeathSpawn || code == S::DeathTransform || code == S::ShrinkRebirth || code == S::VirusBurst;
}

// Skills whose act shows as an enemy that the holder brings onto the field.
bool ActsBySpawning(EEnemySkillType code) {
  return code == S::SummonMinions || code == S::DeathSpawn || code == S::DropFireball || code == S::VirusDiagonalMerge;
}

class EnemySkillRoster : public SkillFieldTest {
 protected:
  void SetUp() override {
    SkillFieldTest::SetUp();
    RegisterTableAssetLoaders();
    pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
    Await(pools->InitializeAsync());
    stage = AddManager<StageManager>("StageManager");
    stage->SetTableSources(&store, &engine::AssetDatabase::Default());
    Await(stage->InitializeAsync());
    enemies->SetBalanceDataManager(&store);
    Await(enemies->InitializeAsync());
  }

  // The first enemy of each roster code in the chapter's waves, and the chapter's bosses.
  void ReadChapter(std::map<EEnemySkillType, int32_t>& holders, std::set<int32_t>& bosses) {
    for (int32_t stageID = 2021; stageID <= 2030; ++stageID) {
      std::shared_ptr<StageDataSO> data = Await(stage->LoadStageDataAsync(stageID));
      ASSERT_NE(data, nullptr) << stageID;
      if (data->bossID > 0) bosses.insert(data->bossID);
      for (int32_t waveID : data->waveIDs) {
        std::shared_ptr<WaveDataData> wave = Await(stage->LoadWaveDataAsync(waveID));
        ASSERT_NE(wave, nullptr) << waveID;
        for (int32_t enemyID : wave->enemyIDs) {
          std::shared_ptr<const EnemyDataSO> row = Await(enemies->LoadEnemyDataAsync(enemyID));
          ASSERT_NE(row, nullptr) << enemyID;
          if (kRosterCodes.contains(row->skillType)) holders.emplace(row->skillType, enemyID);
        }
      }
    }
  }

  engine::Ref<BaseEnemyController> Spawn(int32_t enemyID, engine::Vector2 at) {
    engine::Ref<BaseEnemyController> enemy = Await(enemies->SpawnSingleEnemyAtPositionAsync(enemyID, at, false));
    if (enemy) detection->RegisterEnemy(enemy.Get());
    return enemy;
  }

  // Plays one roster code: its holder (two of a pairing kind) and the enemy its skill works on.
  bool PlayCode(EEnemySkillType code, int32_t holderID) {
    std::vector<engine::Ref<BaseEnemyController>> holders;
    std::set<const BaseEnemyController*> placed;
    switch (code) {
      case S::ChromosomeMove:  // enters at +4 and -4 by itself
        holders = {Spawn(holderID, {0.0f, 5.0f}), Spawn(holderID, {0.0f, 5.0f})};
        break;
      case S::VirusDiagonalMerge: holders = {Spawn(holderID, {-0.4f, 5.0f}), Spawn(holderID, {0.6f, 5.2f})}; break;
      default: holders = {Spawn(holderID, {0.3f, 5.0f})}; break;
    }
    for (const auto& holder : holders) {
      if (!holder) return false;
      placed.insert(holder.Get());
    }
    // The enemies these skills swallow or heal: ordinary ones just below the holder.
    if (code == S::EnemyAbsorption || code == S::AllyHeal || code == S::VirusAbsorption) {
      const int32_t victim = code == S::VirusAbsorption ? 19002 : 193011;
      engine::Ref<BaseEnemyController> companion = Spawn(victim, {0.3f, code == S::VirusAbsorption ? 4.6f : 4.2f});
      if (companion) placed.insert(companion.Get());
    }
    // Pairing skills act without being hit; the others lose 3 % of their health per hit, down to a
    // third of it unless their skill acts on their death.
    const bool hit = code != S::ChromosomeMove && code != S::VirusDiagonalMerge;
    const float spared = ActsOnDeath(code) ? 0.0f : 0.34f;
    const int32_t frames = static_cast<int32_t>(kPlaySeconds * 60.0f);
    const int32_t hitEvery = static_cast<int32_t>(kHitInterval * 60.0f);
    bool acted = false;
    for (int32_t frame = 0; frame < frames && !acted; ++frame) {
      RunFrames(1);
      BaseEnemyController::TickGlobalBuffTimers();
      for (const auto& holder : holders) {
        // A skill acting on its death shows it while its holder is down.
        if (holder && (holder->IsAlive() || ActsOnDeath(code)) && HolderActed(code, *holder)) acted = true;
      }
      if (ActsBySpawning(code)) {
        for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
          if (enemy != nullptr && enemy->IsAlive() && !placed.contains(enemy) &&
              (code != S::DropFireball || enemy->EnemyID() == kFireballID)) {
            acted = true;
          }
        }
      }
      if (!hit || frame % hitEvery != hitEvery - 1) continue;
      for (const auto& holder : holders) {
        if (holder && holder->IsAlive() && holder->CurrentHealth > holder->FinalMaxHealth * spared) {
          Hit(holder.Get(), holder->FinalMaxHealth * 0.03f);
          // A skill may answer the hit and be done by the next frame (a transformed suicide
          // attacker at the Vordan strikes at once).
          if (holder && HolderActed(code, *holder)) acted = true;
        }
      }
    }
    ClearField();
    return acted;
  }

  FakeStore store;
  ObjectPoolManager* pools = nullptr;
  StageManager* stage = nullptr;
};

TEST_F(EnemySkillRoster, EveryChapterSkillEnemyActsAndTheVirusBossSplitsFiveTimes) {
  std::map<EEnemySkillType, int32_t> holders;
  std::set<int32_t> bosses;
  ReadChapter(holders, bosses);
  EXPECT_EQ(holders.size(), kRosterCodes.size()) << "the chapter carries every code";

  int32_t actedCodes = 0;
  for (const auto& [code, enemyID] : holders) {
    const bool acted = PlayCode(code, enemyID);
    EXPECT_TRUE(acted) << engine::EnumToString(code) << " (" << enemyID << ")";
    actedCodes += acted;
  }

  // The virus boss under steady hits (5 % of its health every half second while it can be hit).
  ASSERT_TRUE(bosses.contains(kVirusBossID));
  engine::Ref<BaseEnemyController> spawned = Await(enemies->SpawnBossAsync(kVirusBossID));
  ASSERT_TRUE(spawned);
  auto* boss = dynamic_cast<VirusBoss19301Controller*>(spawned.Get());
  ASSERT_NE(boss, nullptr);
  using State = VirusBoss19301Controller::EBoss19301State;
  int32_t splits = 0, reassembled = 0;
  State last = boss->State();
  const int32_t frames = static_cast<int32_t>(kPlaySeconds * 60.0f);
  for (int32_t frame = 0; frame < frames && spawned && spawned->IsAlive() && reassembled < 5; ++frame) {
    RunFrames(1);
    if (!spawned) break;
    if (boss->State() != last) {
      splits += boss->State() == State::Splitting;
      reassembled += last == State::Reassembling && boss->State() == State::Moving;
      last = boss->State();
    }
    if (frame % 30 == 29 && boss->State() == State::Moving && boss->IsBossReady && boss->CurrentHealth > 1.0f) {
      Hit(boss, boss->BossMaxHealth() * 0.05f);
    }
  }
  std::printf("enemy skills: %d of %d codes acted, virus boss splits %d reassembled %d\n", actedCodes,
              static_cast<int32_t>(kRosterCodes.size()), splits, reassembled);
  EXPECT_EQ(actedCodes, static_cast<int32_t>(kRosterCodes.size()));
  EXPECT_EQ(splits, 5);
  EXPECT_GT(reassembled, 0);
  ClearField();
}

// The shipped shrink-rebirth enemy sheds its outer shell at its first rebirth and its inner shell
// at its second.
TEST_F(EnemySkillRoster, TheShrinkRebirthEnemyShedsAShellAtEachRebirth) {
  engine::Ref<BaseEnemyController> enemy = Spawn(18002, {0.3f, 5.0f});
  ASSERT_TRUE(enemy);
  auto* config = enemy->gameObject()->GetComponent<ShrinkRebirthConfig>();
  ASSERT_NE(config, nullptr) << "the template carries the two shells";
  engine::GameObject* shells[] = {config->RebirthTarget1(), config->RebirthTarget2()};
  ASSERT_NE(shells[0], nullptr);
  ASSERT_NE(shells[1], nullptr);
  EXPECT_TRUE(shells[0]->activeSelf() && shells[1]->activeSelf());
  for (int32_t rebirth = 1; rebirth <= 2; ++rebirth) {
    SCOPED_TRACE(rebirth);
    Hit(enemy.Get(), enemy->CurrentHealth + 1.0f);
    ASSERT_TRUE(enemy && enemy->IsAlive());
    EXPECT_EQ(enemy->GetShrinkRebirthCount(), rebirth);
    EXPECT_FALSE(shells[0]->activeSelf());
    EXPECT_EQ(shells[1]->activeSelf(), rebirth == 1);
    RunFor(1.0f);  // past the standstill of the rebirth
  }
}

// The shipped form-changing enemy takes its wider circle when it changes, and the shipped absorber
// shows its glow only once it has swallowed another.
TEST_F(EnemySkillRoster, TheShippedFormChangeCircleAndAbsorptionGlowComeWithTheirTemplates) {
  engine::Ref<BaseEnemyController> changer = Spawn(18001, {0.3f, 5.0f});
  ASSERT_TRUE(changer);
  const float radius = changer->GetColliderRadius();
  Hit(changer.Get(), changer->CurrentHealth * 0.6f);
  RunFrames(1);
  ASSERT_TRUE(As<FormChangeSkill>(*changer)->HasTransformed());
  EXPECT_FLOAT_EQ(changer->GetColliderRadius(), EnemySkillTemplates::FORM_CHANGE_RADIUS);
  EXPECT_NE(changer->GetColliderRadius(), radius);
  changer->ForceStop();

  engine::Ref<BaseEnemyController> absorber = Spawn(15002, {0.3f, 5.0f});
  ASSERT_TRUE(absorber);
  engine::GameObject* glow = absorber->_absorptionEnhancementEffect.Get();
  ASSERT_NE(glow, nullptr) << "the template carries the glow";
  EXPECT_FALSE(glow->activeSelf());
  // A second of its kind just below it walks at its speed, so it is still there at ten seconds.
  engine::Ref<BaseEnemyController> victim = Spawn(15002, {0.3f, 4.2f});
  ASSERT_TRUE(victim);
  RunFor(10.2f);
  ASSERT_TRUE(As<EnemyAbsorptionSkill>(*absorber)->HasTriggered());
  EXPECT_FALSE(victim && victim->IsAlive()) << "swallowed";
  EXPECT_TRUE(glow->activeSelf());
  ClearField();
}

// The shipped ally healer plays its heal clip and stands still for the clip's length.
TEST_F(EnemySkillRoster, TheShippedAllyHealerStandsStillForItsHealClip) {
  engine::Ref<BaseEnemyController> healer = Spawn(12006, {0.3f, 5.0f});
  ASSERT_TRUE(healer);
  Hit(healer.Get(), healer->CurrentHealth * 0.4f);
  RunFrames(2);
  ASSERT_TRUE(As<AllyHealSkill>(*healer)->HasTriggered());
  engine::Animator* animator = healer->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(AllyHealSkill::SKILL_TRIGGER)) << "the heal clip plays";
  RunFor(EnemySkillTemplates::ALLY_HEAL_CLIP_SECONDS - 0.1f);
  EXPECT_FALSE(healer->CanMove()) << "still healing";
  RunFor(0.2f);
  EXPECT_TRUE(healer->CanMove());
  ClearField();
}

// The shipped fireball dropper drops its fireball at its muzzle, below its centre.
TEST_F(EnemySkillRoster, TheShippedFireballDropperDropsAtItsMuzzle) {
  engine::Ref<BaseEnemyController> dropper = Spawn(16005, {0.3f, 5.0f});
  ASSERT_TRUE(dropper);
  const engine::Vector2 muzzle = dropper->Position() + EnemySkillTemplates::FIREBALL_SPAWN_OFFSET;
  ASSERT_TRUE(dropper->CurrentSkill()->OnAttackHit());
  BaseEnemyController* fireball = nullptr;
  for (int32_t frame = 0; frame < 10 && fireball == nullptr; ++frame) {
    RunFrames(1);
    for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
      if (enemy != nullptr && enemy->EnemyID() == kFireballID) fireball = enemy;
    }
  }
  ASSERT_NE(fireball, nullptr);
  EXPECT_NEAR(fireball->Position().x, muzzle.x, 1e-3f);
  // Its spawn push has carried it a little down its path since.
  EXPECT_LE(fireball->Position().y, muzzle.y + 1e-3f);
  EXPECT_GT(fireball->Position().y, muzzle.y - 0.3f);
  ClearField();
}

// The shipped teleport-shield enemy shows its immunity visual while its shield is up and hides it
// when the last charge drops the shield; the shipped damage-immune enemy shows its four charge
// marks and loses one with each charge it spends.
TEST_F(EnemySkillRoster, TheShippedImmunityVisualsFollowTheirShieldAndCharges) {
  engine::Ref<BaseEnemyController> shielded = Spawn(14010, {0.3f, 5.0f});
  ASSERT_TRUE(shielded);
  engine::GameObject* visual = shielded->ImmunityVisualPrefab();
  ASSERT_NE(visual, nullptr) << "the template carries the immunity visual";
  EXPECT_FALSE(visual->activeSelf());
  const auto* shield = As<TeleportShieldSkill>(*shielded);
  Hit(shielded.Get(), shielded->FinalMaxHealth * 0.31f);
  ASSERT_TRUE(shield->IsTeleporting());
  EXPECT_FALSE(visual->activeSelf()) << "not before the shield rises";
  RunFor(0.62f);
  ASSERT_TRUE(shield->IsShieldActive());
  EXPECT_TRUE(visual->activeSelf());
  // Two charges: one spent a second after the shield rose, the last one drops it.
  for (int32_t charge = 0; charge < 2; ++charge) {
    RunFor(1.2f);
    Hit(shielded.Get(), 1.0f);
  }
  EXPECT_FALSE(shield->IsShieldActive());
  EXPECT_FALSE(visual->activeSelf());
  ClearField();

  engine::Ref<BaseEnemyController> immune = Spawn(12004, {0.3f, 5.0f});
  ASSERT_TRUE(immune);
  for (const engine::Ref<engine::GameObject>& mark : immune->_immunityVisualObjects) {
    ASSERT_TRUE(mark) << "the template carries four charge marks";
    EXPECT_TRUE(mark->activeSelf());
  }
  for (size_t left = immune->_immunityVisualObjects.size(); left-- > 0;) {
    Hit(immune.Get(), 1.0f);
    for (size_t i = 0; i < immune->_immunityVisualObjects.size(); ++i) {
      EXPECT_EQ(immune->_immunityVisualObjects[i]->activeSelf(), i < left) << "charges left " << left << ", mark " << i;
    }
    RunFor(0.5f);  // past the block window
  }
  ClearField();
}

}  // namespace
}  // namespace game::enemytest
