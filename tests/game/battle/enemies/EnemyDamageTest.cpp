// The damage intake of an enemy: the external shield, the race factor and its clamp, debuff
// factors, the floors of punching bags, minion hits, the full-health critical chip, the two
// kinds of evasion field, heals and the maximum-health cut, the Ark's race modules and the race
// tower's rank buff; and the debuffs themselves.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/minions/MinionManager.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/scenes/SceneManager.h"
#include "support/TempDir.h"
#include "game/battle/enemies/EnemyTestSupport.h"

namespace game::enemytest {
namespace {

// Hits, heals and debuffs go to freshly spawned enemies, and the health that is left shows which
// factors were applied. A test changes the enemy's row, its debuffs or a service first, then calls
// TakeDamage and compares CurrentHealth with a hand-computed value. Some managers are added only
// halfway through a test, so the same hit can be seen without and with them; the order of those
// lines matters. The evasion and debuff tests build on fixtures of their own, and the debuff ones
// let game time run to see timers expire and burns tick.
class EnemyDamageTest : public EnemyTest {};

TEST_F(EnemyDamageTest, RaceFactorTakesTheFirstMatchAndIsClamped) {
  // The test keeps the row pointer because the enemy reads its resistances from this shared row at
  // each call: the rates replaced further down take effect without a new spawn.
  auto row = Row(14001);
  row->enemyResist = std::vector<EUnitRaceType>{EUnitRaceType::Human, EUnitRaceType::Alien, EUnitRaceType::Machine};
  // Rates pair with races by position and are taken off 1: 1 - 0.3 = 0.7 for Human, 1 + 0.5 = 1.5
  // for Alien. A race without a rate, or not listed at all, keeps the neutral 1.
  row->enemyResistRate = std::vector<float>{0.3f, -0.5f};  // Machine has no rate
  BaseEnemyController* enemy = Spawn(row);
  EXPECT_FLOAT_EQ(enemy->CalculateRaceDamageMultiplier(EUnitRaceType::Human), 0.7f);
  EXPECT_FLOAT_EQ(enemy->CalculateRaceDamageMultiplier(EUnitRaceType::Alien), 1.5f);
  EXPECT_FLOAT_EQ(enemy->CalculateRaceDamageMultiplier(EUnitRaceType::Machine), 1.0f);
  EXPECT_FLOAT_EQ(enemy->CalculateRaceDamageMultiplier(EUnitRaceType::Nature), 1.0f);
  // Both rates leave the allowed range: 1 - 5 = -4 is raised to 0.1, and 1 + 9 = 10 is cut to 3.
  // The lower bound means that even an extreme resistance lets some damage through.
  row->enemyResistRate = std::vector<float>{5.0f, -9.0f};
  EXPECT_FLOAT_EQ(enemy->CalculateRaceDamageMultiplier(EUnitRaceType::Human), 0.1f);
  EXPECT_FLOAT_EQ(enemy->CalculateRaceDamageMultiplier(EUnitRaceType::Alien), 3.0f);

  // The clamped factor reaches the real hit too: 10 x 0.1 = 1 off the 100 health.
  enemy->TakeDamage(10.0f, EUnitRaceType::Human, {});
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 99.0f);
}

TEST_F(EnemyDamageTest, NothingHappensForNoDamageAndTheShieldTakesOneWholeHit) {
  auto stats = AddService<GameStatisticsManager>();
  BaseEnemyController* enemy = Spawn(Row(11001));
  enemy->TakeDamage(0.0f, EUnitRaceType::Human, {});
  // A negative amount must not work as a heal, nor a zero one as a hit.
  enemy->TakeDamage(-5.0f, EUnitRaceType::Human, {});
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 100.0f);
  enemy->GrantExternalShield();
  // The shield swallows the hit whatever its size and is then gone. No remainder of the 5000
  // carries over to the 100 health.
  enemy->TakeDamage(5000.0f, EUnitRaceType::Human, {});
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 100.0f);
  EXPECT_FALSE(enemy->HasExternalShield());
  // With the shield spent, the next hit counts in full: 100 - 30 = 70.
  enemy->TakeDamage(30.0f, EUnitRaceType::Human, true, EUnitType::Archon, {});
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 70.0f);
  (void)stats;
}

TEST_F(EnemyDamageTest, DebuffFactorsMultiplyTheHit) {
  BaseEnemyController* enemy = Spawn(Row(11001, EEnemyType::Normal, 1000.0f));
  DebuffController* debuffs = enemy->GetDebuffController();
  // The 2.0 passed last is not the factor used: the expected health below comes out only with 1.5.
  debuffs->ApplyDebuff(EDebuffType::Vulnerable, 1.0f, 1, 0.0f, nullptr, std::nullopt, 2.0f);  // x1.5
  debuffs->ApplyDebuff(EDebuffType::WeaknessHuman, 1.0f, 1, 0.0f, nullptr);
  enemy->TakeDamage(100.0f, EUnitRaceType::Human, {});
  // Both debuffs multiply: 100 x 1.5 x 1.25 = 187.5, which leaves 812.5.
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 1000.0f - 100.0f * 1.5f * 1.25f);
  // The Human weakness does not touch a Machine hit, so only the 1.5 remains: 150 more, down to
  // 662.5.
  enemy->TakeDamage(100.0f, EUnitRaceType::Machine, {});
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 1000.0f - 187.5f - 150.0f);
}

TEST_F(EnemyDamageTest, APunchingBagStaysAtOneAndSumsEverything) {
  BaseEnemyController* bag = Spawn(Row(90001, EEnemyType::PunchingBag, 50.0f));
  // The two hits of 80 exceed the 50 health, yet health stops at 1. The sum still takes both hits
  // at full size, 160, not the 49 points really lost.
  bag->TakeDamage(80.0f, EUnitRaceType::Human, {});
  bag->TakeDamage(80.0f, EUnitRaceType::Human, {});
  EXPECT_FLOAT_EQ(bag->CurrentHealth, 1.0f);
  EXPECT_FLOAT_EQ(bag->AccumulatedDamage, 160.0f);
  EXPECT_FALSE(bag->IsBeingDestroyed());
  // Even a direct call of Die leaves the bag alive at 1 health, so the floor does not rest on
  // TakeDamage alone.
  bag->Die();
  EXPECT_FLOAT_EQ(bag->CurrentHealth, 1.0f);
  EXPECT_TRUE(bag->IsAlive());
}

TEST_F(EnemyDamageTest, OnlyUnitHitsOnAnUntouchedEnemyTurnCriticalAndMinionHitsAreRecordedByMinion) {
  auto chips = AddService<ChipEffectManager>();
  // The chip's 2.0 is a plain factor that joins the critical factor on a unit's hit against an
  // enemy at full health.
  chips->SetUnitChipEffects(EUnitType::Marine, {{EChipEffectType::FullHealthCriticalDamage, 2.0f, 0.0f}});
  DamageCalculationManager* damage = AddManager<DamageCalculationManager>("Damage");  // Marine critical 1.5
  (void)damage;
  BaseEnemyController* first = Spawn(Row(11001, EEnemyType::Normal, 1000.0f));
  // The overload with an integer before the position is the minion one. The enemy is untouched
  // here, yet the hit stays at 10: neither the critical factor nor the chip applies.
  first->TakeDamage(10.0f, EUnitRaceType::Human, 7, engine::Vector2{});  // a minion hit
  EXPECT_FLOAT_EQ(first->CurrentHealth, 990.0f);
  BaseEnemyController* second = Spawn(Row(11001, EEnemyType::Normal, 1000.0f));
  second->TakeDamage(10.0f, EUnitRaceType::Human, false, EUnitType::Marine, {});
  // Here the unit hit meets full health: 10 x 1.5 x 2 = 30, so 970 remains.
  EXPECT_FLOAT_EQ(second->CurrentHealth, 1000.0f - 10.0f * 1.5f * 2.0f);
  // The same call again does a plain 10, because the enemy is now below its maximum. A new enemy
  // was needed above for the same reason: the minion hit had already touched the first one.
  second->TakeDamage(10.0f, EUnitRaceType::Human, false, EUnitType::Marine, {});  // no longer untouched
  EXPECT_FLOAT_EQ(second->CurrentHealth, 970.0f - 10.0f);
}

// The elite-and-boss bonus of the owned minions reaches an enemy only through the damage
// calculation: with the minions alone an elite takes the plain hit, with both 1.2 times it.
TEST_F(EnemyDamageTest, TheMinionsEliteAndBossBonusComesThroughTheDamageCalculation) {
  auto minions = AddService<MinionManager>();
  // The bonus is found through three linked records: the minion's row, a grade row of its rarity
  // and rank, and a save entry that marks it as unlocked at that same rarity and rank. The
  // assertion below confirms the link before any hit is dealt.
  MinionData row;
  row.id = 1001;
  row.minionRarity = EMinionRarity::Uncommon;
  minions->SetMinionData({row});
  auto grade = std::make_shared<MinionGradeDataSO>();
  grade->minionRarity = EMinionRarity::Uncommon;
  grade->rank = 1;
  grade->eliteBossDmgBonus = 20.0f;
  minions->SetGradeRows(EMinionRarity::Uncommon, {grade});
  auto record = std::make_shared<MinionSystemSaveData>();
  MinionSaveData owned;
  owned.minionId = 1001;
  owned.isUnlocked = true;
  owned.currentRarity = EMinionRarity::Uncommon;
  owned.currentRank = 1;
  record->minions.push_back(owned);
  minions->SetSaveData(record);
  ASSERT_FLOAT_EQ(minions->GetTotalEliteBossDamageBonusPercent(), 20.0f);

  BaseEnemyController* alone = Spawn(Row(11001, EEnemyType::Elite, 1000.0f));
  // This hit has to come before the damage manager is added; afterwards the bonus would already be
  // in it.
  alone->TakeDamage(10.0f, EUnitRaceType::Human, false, EUnitType::Turret, {});
  EXPECT_FLOAT_EQ(alone->CurrentHealth, 990.0f);
  AddManager<DamageCalculationManager>("Damage");
  BaseEnemyController* both = Spawn(Row(11001, EEnemyType::Elite, 1000.0f));
  both->TakeDamage(10.0f, EUnitRaceType::Human, false, EUnitType::Turret, {});
  // The 20 percent bonus now counts: 10 x 1.2 = 12.
  EXPECT_FLOAT_EQ(both->CurrentHealth, 1000.0f - 12.0f);
  minions->Cleanup();
}

// A field owner whose row names the skill; evasion draws come from the seeded source.
class EvasionTest : public EnemyTest {
 protected:
  // Spawns an enemy with the given field skill. The two skills read their numbers from different
  // row arguments: chance and radius are the first and fourth for EvasionField, the second and
  // third for the area kind. The field has no effect until the caller registers the owner with the
  // EnemyManager.
  BaseEnemyController* FieldOwner(EEnemySkillType skill, float chance, float radius, engine::Vector2 at) {
    auto row = Row(20001 + owners++);
    row->skillType = skill;
    if (skill == EEnemySkillType::EvasionField) {
      row->enemyArg1 = chance;
      row->enemyArg4 = radius;
    } else {
      row->enemyArg2 = chance;
      row->enemyArg3 = radius;
    }
    return Spawn(row, at);
  }
  // The share of 4000 hits of 1 that the target evades.
  float EvadedShare(BaseEnemyController* target) {
    // A million health keeps the target alive through 4000 hits, and a float still holds whole
    // numbers exactly at this size, so each hit of 1 is counted. The health is set anew at each
    // call, which makes the measurements independent.
    target->CurrentHealth = target->FinalMaxHealth = 1e6f;
    const float before = target->CurrentHealth;
    for (int i = 0; i < 4000; ++i) target->TakeDamage(1.0f, EUnitRaceType::Machine, {});
    // Health lost equals hits landed: a loss of 1960 gives 1 - 1960 / 4000 = 0.51 evaded.
    return 1.0f - (before - target->CurrentHealth) / 4000.0f;
  }
  // Gives each field owner a row id of its own, from 20001 upward.
  int32_t owners = 0;
};

TEST_F(EvasionTest, TwoEvasionFieldsDrawInTurnButOnlyTheFirstAreaFieldCounts) {
  EnemyManager* enemies = AddManager<EnemyManager>("EnemyManager");
  BaseEnemyController* target = Spawn(Row(11001), {0.0f, 0.0f});
  BaseEnemyController* a = FieldOwner(EEnemySkillType::EvasionField, 30.0f, 2.0f, {1.0f, 0.0f});
  BaseEnemyController* b = FieldOwner(EEnemySkillType::EvasionField, 30.0f, 2.0f, {-1.0f, 0.0f});
  EXPECT_FLOAT_EQ(a->EvasionChance(), 30.0f);
  EXPECT_FLOAT_EQ(a->EvasionFieldRadius(), 2.0f);
  EXPECT_FLOAT_EQ(target->EvasionChance(), 0.0f);
  enemies->RegisterEvasionFieldActive(a);
  // The second registration of the same enemy must not count. As a third field it would raise the
  // evaded share from 0.51 to about 0.66.
  enemies->RegisterEvasionFieldActive(a);
  enemies->RegisterEvasionFieldActive(b);
  EXPECT_EQ(enemies->GetActiveEvasionFieldEnemies().size(), 2u);
  // Each field draws on its own, so a hit lands only if both miss it: 0.7 x 0.7 = 0.49 lands and
  // 0.51 is evaded. The tolerance of 0.03 is close to four standard deviations for 4000 draws.
  EXPECT_NEAR(EvadedShare(target), 1.0f - 0.7f * 0.7f, 0.03f);

  // The two owners stay within reach of the target, but an unregistered field no longer draws.
  // Left registered, they would mix into the area measurement that follows.
  enemies->UnregisterEvasionFieldActive(a);
  enemies->UnregisterEvasionFieldActive(b);
  BaseEnemyController* c = FieldOwner(EEnemySkillType::AreaEvasionField, 30.0f, 2.0f, {1.0f, 0.0f});
  BaseEnemyController* d = FieldOwner(EEnemySkillType::AreaEvasionField, 30.0f, 2.0f, {-1.0f, 0.0f});
  enemies->RegisterAreaEvasionFieldActive(c);
  enemies->RegisterAreaEvasionFieldActive(d);
  // Two area fields cover the target, but only one draw of 30 percent is made. Two draws would
  // give 0.51 again.
  EXPECT_NEAR(EvadedShare(target), 0.3f, 0.03f);
  // Out of reach: no evasion.
  c->transform()->SetPosition({3.5f, 0.0f});
  d->transform()->SetPosition({-3.5f, 0.0f});
  // The owners are still registered but 3.5 away, beyond their radius of 2. No draw is made, so
  // the share is exactly 0 and needs no tolerance.
  EXPECT_FLOAT_EQ(EvadedShare(target), 0.0f);
}

TEST_F(EnemyDamageTest, HealsAreHalvedWhileWoundedAndTheMaximumCutKeepsLowHealth) {
  BaseEnemyController* enemy = Spawn(Row(11001, EEnemyType::Normal, 1000.0f));
  // A heal at full health is cut off at the maximum.
  enemy->Heal(100.0f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 1000.0f);
  enemy->TakeDamage(700.0f, EUnitRaceType::Human, {});
  enemy->GetDebuffController()->ApplyDebuff(EDebuffType::Wounded, 1.0f, 1, 0.0f, nullptr);
  // The hit left 300, and Wounded halves the heal: 300 + 50 = 350.
  enemy->Heal(100.0f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 350.0f);
  // The argument is a percentage: half of 1000 goes. The current 350 lies below the new maximum of
  // 500, so it is neither cut nor scaled.
  enemy->ReduceMaxHealth(50.0f);
  EXPECT_FLOAT_EQ(enemy->FinalMaxHealth, 500.0f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 350.0f);
}

class DebuffTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    // The large pool leaves room for several burn ticks, and makes a tick measured in percent of
    // the maximum easy to tell from one measured by source damage.
    enemy = Spawn(Row(11001, EEnemyType::Normal, 10000.0f));
    debuffs = enemy->GetDebuffController();
  }
  BaseEnemyController* enemy = nullptr;
  DebuffController* debuffs = nullptr;
};

TEST_F(DebuffTest, TheShippedRowsNameEveryKind) {
  // Each number below COUNT is cast to a kind, so the kinds must run from 0 without gaps and each
  // must have its record.
  for (int32_t i = 0; i < DebuffDataSO::COUNT; ++i) {
    auto data = debuffs->GetDebuffData(static_cast<EDebuffType>(i));
    ASSERT_NE(data, nullptr) << i;
    // A search that may match only at position 0 is a test for the prefix.
    EXPECT_EQ(data->debuffName.rfind("debuff_name_", 0), 0u) << i;
  }
  // The stacking test below needs room for nine stacks at once. Slow, by contrast, must not stack:
  // its repeats change the strength instead.
  EXPECT_GE(debuffs->GetDebuffData(EDebuffType::Disruption)->maxCount, 9);
  EXPECT_LE(debuffs->GetDebuffData(EDebuffType::Slow)->maxCount, 1);
}

// Every enemy's controller holds the database's own records: a later enemy the very ones an
// earlier one read, and after the database's cache is emptied the ones it reads anew.
TEST_F(DebuffTest, ALaterEnemyHoldsTheRecordsTheDatabaseHoldsNow) {
  const auto slow = debuffs->GetDebuffData(EDebuffType::Slow);
  ASSERT_NE(slow, nullptr);
  DebuffController* second = Spawn(Row(11001, EEnemyType::Normal, 100.0f))->GetDebuffController();
  // Pointers are compared here, not contents: both enemies must share one record.
  EXPECT_EQ(second->GetDebuffData(EDebuffType::Slow), slow);
  engine::AssetDatabase& database = engine::AssetDatabase::Default();
  // Only the cache lets go of its records. The first enemy keeps the one it was given, so its
  // maxCount can still be compared at the end.
  database.ClearCache();
  DebuffController* third = Spawn(Row(11001, EEnemyType::Normal, 100.0f))->GetDebuffController();
  const auto reread = third->GetDebuffData(EDebuffType::Slow);
  ASSERT_NE(reread, nullptr);
  EXPECT_NE(reread, slow) << "read again from its file";
  // The cache key is the folder followed by the number of the kind.
  EXPECT_EQ(reread, database.GetCached<DebuffDataSO>(std::string(DebuffDataSO::FOLDER) + "/" +
                                                     std::to_string(static_cast<int32_t>(EDebuffType::Slow))));
  EXPECT_EQ(reread->maxCount, slow->maxCount);
}

TEST_F(DebuffTest, SlowStartsAtHalfAndClimbsToItsCap) {
  debuffs->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, 0.0f, nullptr, std::nullopt, 0.2f);
  EXPECT_FLOAT_EQ(debuffs->GetMoveSpeedMultiplier(), 0.5f);  // the first Slow is 0.5 whatever was passed
  // A stronger repeat replaces the strength: 1 - 0.7 = 0.3. The next one counts as 0.5, which is
  // weaker than 0.7, and changes nothing. The last asks for 5 but is capped at 0.9, which leaves
  // 0.1 of the speed.
  debuffs->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, 0.0f, nullptr, std::nullopt, 0.7f);
  EXPECT_FLOAT_EQ(debuffs->GetMoveSpeedMultiplier(), 0.3f);
  debuffs->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, 0.0f, nullptr, std::nullopt, 1.0f);  // ~1 reads as 0.5
  EXPECT_FLOAT_EQ(debuffs->GetMoveSpeedMultiplier(), 0.3f);
  debuffs->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, 0.0f, nullptr, std::nullopt, 5.0f);
  EXPECT_NEAR(debuffs->GetMoveSpeedMultiplier(), 0.1f, 1e-6f);
}

TEST_F(DebuffTest, AStackingKindAtItsCapKeepsItsTimerAndBelowItRestarts) {
  debuffs->ApplyDebuff(EDebuffType::Disruption, 1.0f, 9, 0.0f, nullptr);
  // Nine stacks already bring the multiplier down to 0.1, and the tenth, applied further down,
  // does not lower it.
  EXPECT_FLOAT_EQ(debuffs->GetOutgoingDamageMultiplier(), 0.1f);
  RunFor(3.0f);
  debuffs->ApplyDebuff(EDebuffType::Disruption, 1.0f, 1, 0.0f, nullptr, 1.0f);  // 10: shorter, but the count rose
  EXPECT_FLOAT_EQ(debuffs->ActiveDebuffs().at(EDebuffType::Disruption)->remainingTime, 1.0f);
  // The count cannot rise beyond 10, so the longer 9 seconds are ignored and the 1 second set by
  // the tenth stack stays.
  debuffs->ApplyDebuff(EDebuffType::Disruption, 1.0f, 1, 0.0f, nullptr, 9.0f);  // at the cap: not renewed
  EXPECT_FLOAT_EQ(debuffs->ActiveDebuffs().at(EDebuffType::Disruption)->remainingTime, 1.0f);
  EXPECT_EQ(debuffs->GetDebuffStacks(EDebuffType::Disruption), 10);
  EXPECT_FLOAT_EQ(debuffs->GetOutgoingDamageMultiplier(), 0.1f);
  int ended = 0;
  // The listener is added before the timer runs out and counts this kind alone, so a second notice
  // for the same end would show as 2.
  debuffs->OnDebuffEnded.Add([&](EDebuffType kind) { ended += kind == EDebuffType::Disruption; });
  RunFor(1.1f);
  EXPECT_FALSE(debuffs->HasDebuff(EDebuffType::Disruption));
  EXPECT_EQ(ended, 1);
}

TEST_F(DebuffTest, AFixedDurationIsUsedAsGivenAndAShorterRefreshKeepsTheLongerTime) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetGlobalChipEffects({{EChipEffectType::DebuffDurationPercent, 100.0f, 0.0f}});
  // A fixed duration replaces the whole calculation: neither the 3.0 passed first nor the chip's
  // 100 percent changes the 0.75 seconds.
  debuffs->ApplyDebuff(EDebuffType::Freeze, 3.0f, 1, 0.0f, nullptr, 0.75f);
  EXPECT_FLOAT_EQ(debuffs->ActiveDebuffs().at(EDebuffType::Freeze)->remainingTime, 0.75f);
  debuffs->ApplyDebuff(EDebuffType::Paralysis, 1.0f, 1, 0.0f, nullptr);  // 1.5 s x (1 + 100 %)
  EXPECT_FLOAT_EQ(debuffs->ActiveDebuffs().at(EDebuffType::Paralysis)->remainingTime, 3.0f);
  // The refresh offers only 0.5 seconds against the 3 that remain, so the time stays. The source
  // damage is still taken over from the newer call.
  debuffs->ApplyDebuff(EDebuffType::Paralysis, 1.0f, 1, 42.0f, nullptr, 0.5f);
  EXPECT_FLOAT_EQ(debuffs->ActiveDebuffs().at(EDebuffType::Paralysis)->remainingTime, 3.0f);
  EXPECT_FLOAT_EQ(debuffs->ActiveDebuffs().at(EDebuffType::Paralysis)->sourceDamage, 42.0f);
  EXPECT_FALSE(enemy->CanMove());
  EXPECT_FALSE(enemy->CanAttack());
}

// The day's horde buffs by id, each with its value under its effect type.
struct DurationBuffHorde : IHordeDungeonService {
  std::map<int32_t, std::pair<int32_t, int32_t>> active;  // buff id -> (effect type, value)
  bool IsBuffSystemInitialized() const override { return true; }
  bool IsBuffActive(int32_t buffId) const override { return active.count(buffId) != 0; }
  // Returns the value of the first active buff with this effect type, in the order of the ids, or
  // 0 if there is none.
  int32_t GetBuffValueByEffectType(int32_t effectType) const override {
    for (const auto& [id, buff] : active)
      if (buff.first == effectType) return buff.second;
    return 0;
  }
  void OnUnitAttack(EUnitType) override {}
  void OnCriticalHit(EUnitType) override {}
};

TEST_F(DebuffTest, AHordeStageLengthensIgniteParalysisAndSlowByTheirDurationBuffsOnly) {
  DurationBuffHorde horde;
  // A buff counts only if its own id is active; a matching effect type is not enough. Buff 100005
  // carries the paralysis type with 80 percent and would otherwise stretch Paralysis from 1.5 to
  // 2.7 seconds.
  horde.active = {{100012, {13, 50}}, {100014, {15, -20}}, {100005, {14, 80}}};  // 100005: not the paralysis buff
  // The installer is given the address of a local object, so the binding has to be removed before
  // the test returns.
  pellum::MainInstaller::Bind<IHordeDungeonService>(&horde);
  auto scenes = AddService<SceneManager>();
  scenes->CurrentGameMode = GameModeType::Horde;
  auto* stages = AddManager<StageManager>("StageManager");
  stages->CurrentStageData = std::make_shared<StageDataSO>();
  stages->CurrentStageData->stageID = 4001;
  auto remaining = [&](EDebuffType kind) {
    // Without clearing first, a repeated kind would follow the refresh rule and keep the longer
    // time. The second Ignite would then still show 4.5 instead of 3 seconds.
    debuffs->ClearAllDebuffs();
    debuffs->ApplyDebuff(kind, 1.0f, 1, 0.0f, nullptr);
    return debuffs->ActiveDebuffs().at(kind)->remainingTime;
  };
  EXPECT_FLOAT_EQ(remaining(EDebuffType::Ignite), 4.5f);     // 3 s x (1 + 50 %)
  EXPECT_FLOAT_EQ(remaining(EDebuffType::Paralysis), 1.5f);  // its buff is not active
  // The value of -20 would give 3 x 0.8 = 2.4 seconds.
  EXPECT_FLOAT_EQ(remaining(EDebuffType::Slow), 3.0f);       // a factor below 1 is not applied
  EXPECT_FLOAT_EQ(remaining(EDebuffType::Freeze), 2.0f);     // no horde buff for the kind
  // Only the stage id changes while the game mode stays Horde, so the mode alone does not lengthen
  // a debuff.
  stages->CurrentStageData->stageID = 2001;
  EXPECT_FLOAT_EQ(remaining(EDebuffType::Ignite), 3.0f);  // not a horde stage
  pellum::MainInstaller::Clean<IHordeDungeonService>();
}

TEST_F(DebuffTest, ImmuneRowsIgnoreTheDebuffSilently) {
  auto row = Row(12101);
  row->immunDebuffTypes = std::vector<EDebuffType>{EDebuffType::Slow};
  BaseEnemyController* immune = Spawn(row);
  // Logs from the spawn are dropped, so the count below covers only the refused debuff.
  ClearLogs();
  immune->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, 0.0f, nullptr);
  EXPECT_FALSE(immune->HasDebuff(EDebuffType::Slow));
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(DebuffTest, IgniteWithoutASourceTicksOnceASecondAsAMarineHit) {
  debuffs->ApplyDebuff(EDebuffType::Ignite, 1.0f, 1, 200.0f, nullptr);  // 3 s, 20 a tick
  // The stops at 0.95 and 1.05 seconds bracket the first tick and show that applying the debuff
  // deals no damage by itself.
  RunFor(0.95f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 10000.0f);
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 9980.0f);
  // At 3.25 seconds in all, three ticks of 20 have been dealt: 10000 - 60 = 9940.
  RunFor(2.2f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 9940.0f);  // the tick due in the frame of expiry is dealt
  EXPECT_FALSE(debuffs->HasDebuff(EDebuffType::Ignite));
}

TEST_F(DebuffTest, MaxHealthBurnNeedsTheDamageManagerAndIsCappedByAttackPower) {
  debuffs->ApplyMaxHealthBurnDebuff(1.5f, 10.0f, 0.0f, nullptr);
  RunFor(1.05f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 10000.0f);  // no damage manager: no tick
  AddManager<DamageCalculationManager>("Damage");
  // Applied again because the first burn had little time left. One tick falls within the next 1.05
  // seconds and takes 1000, which is 10 percent of the 10000 maximum.
  debuffs->ApplyMaxHealthBurnDebuff(1.5f, 10.0f, 0.0f, nullptr);
  RunFor(1.05f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 9000.0f);
}

TEST_F(DebuffTest, AMissingRowIsRefusedWithALog) {
  // There is no record under 42, so the debuff is refused and the number appears in the logged
  // error.
  debuffs->ApplyDebuff(static_cast<EDebuffType>(42), 1.0f, 1, 0.0f, nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "디버프 데이터를 찾을 수 없습니다: 42"));
}

TEST_F(EnemyDamageTest, ArkRaceModulesRaiseTheHitsOnTheirRaceOnlyInTheArkMode) {
  support::TempDir dir;
  // The file is named after the module id, and the same id as text is what the save record lists.
  dir.Write("ScriptableObjects/ArkModuleData/60.json", R"({"moduleId":60,"moduleType":4,"effectValues":[30],"weight":1})");
  engine::AssetDatabase db(dir.Path());
  auto ark = AddService<ArkManager>();
  ark->UseAssetDatabase(&db);
  auto record = std::make_shared<ArkSaveDataType>();
  // The module is entered both as owned and as active before the record is handed over.
  record->ownedModules = record->activeModules = {"60"};  // 30 % more damage on Void enemies
  ark->UseSaveData(record);
  auto voidRow = Row(11001);
  voidRow->typeName = EEnemyRaceType::Void;
  BaseEnemyController* voidEnemy = Spawn(voidRow);
  auto fireRow = Row(11002);
  fireRow->typeName = EEnemyRaceType::Fire;
  BaseEnemyController* fireEnemy = Spawn(fireRow);
  voidEnemy->TakeDamage(10.0f, EUnitRaceType::None, {});
  EXPECT_FLOAT_EQ(voidEnemy->CurrentHealth, 90.0f);  // outside the Ark mode
  ark->EnterArkMode();
  voidEnemy->TakeDamage(10.0f, EUnitRaceType::None, {});
  fireEnemy->TakeDamage(10.0f, EUnitRaceType::None, {});
  // The Void enemy takes 10 x 1.3 = 13 from its 90. The Fire enemy takes the plain 10 in the same
  // mode.
  EXPECT_FLOAT_EQ(voidEnemy->CurrentHealth, 77.0f);
  EXPECT_FLOAT_EQ(fireEnemy->CurrentHealth, 90.0f);
  ark->ExitArkMode();
}


TEST_F(EnemyDamageTest, TheRaceTowerRankBuffRaisesHitsOfItsTargetRaceOnlyInItsActiveTower) {
  const engine::DateTime now(2026, 1, 9, 6, 0, 0, 0, engine::DateTimeKind::Utc);
  auto scenes = AddService<SceneManager>();
  AddManager<StageManager>("StageManager");
  auto* tower = AddManager<RaceTowerManager>("RaceTowerManager");
  auto record = std::make_shared<RaceTowerSaveData>();
  // The service is given a clock that returns the fixed moment, so expiry does not depend on the
  // day the test runs. The clock refers to a local variable and is valid only within this test.
  tower->BuffService->Initialize(record, [&now] { return now; });
  auto buff = std::make_shared<RaceTowerBuffDataSO>();
  buff->buffId = 7;
  buff->targetUnitRace = EUnitRaceType::Human;
  buff->value = 25;  // 25 % more damage from Human heroes
  tower->BuffService->LoadBuffData({buff});
  // The call returns a reference into the service's own record, so the assignment changes the
  // stored buff. It belongs to the Machine tower, although it strengthens Human attackers.
  tower->BuffService->GetOrCreateRankBuff(EUnitRaceType::Machine).buffId = 7;  // only the Machine tower's

  // A 10-point hit on a 100-health enemy in each setting.
  struct Case {
    GameModeType mode;
    EUnitRaceType towerRace;
    EUnitRaceType attacker;
    bool expired;
    float health;
  };
  // The first case meets all conditions: 10 x 1.25 = 12.5 leaves 87.5. Each of the others breaks
  // exactly one condition and must fall back to the plain 10.
  const Case cases[] = {
      {GameModeType::RaceTower, EUnitRaceType::Machine, EUnitRaceType::Human, false, 87.5f},
      {GameModeType::RaceTower, EUnitRaceType::Machine, EUnitRaceType::Alien, false, 90.0f},  // not its target
      {GameModeType::RaceTower, EUnitRaceType::Nature, EUnitRaceType::Human, false, 90.0f},   // another tower
      {GameModeType::RaceTower, EUnitRaceType::Machine, EUnitRaceType::Human, true, 90.0f},   // expired
      {GameModeType::Standard, EUnitRaceType::Machine, EUnitRaceType::Human, false, 90.0f},   // outside the tower
  };
  int32_t id = 11001;
  for (const Case& c : cases) {
    scenes->CurrentGameMode = c.mode;
    tower->SelectedRaceType = c.towerRace;
    // The expiry is written anew for each case, one day before or after the fixed moment, so the
    // expired case does not carry over to the next.
    tower->BuffService->GetOrCreateRankBuff(EUnitRaceType::Machine).buffExpireTime =
        RaceTowerClock::Pack(now.AddDays(c.expired ? -1.0 : 1.0));
    // A new enemy for each case starts at 100 health, so the expected values do not build on one
    // another.
    BaseEnemyController* enemy = Spawn(Row(id++));
    enemy->TakeDamage(10.0f, c.attacker, {});
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, c.health) << static_cast<int32_t>(c.mode) << " tower "
                                                    << static_cast<int32_t>(c.towerRace) << " attacker "
                                                    << static_cast<int32_t>(c.attacker) << " expired " << c.expired;
  }
}

}  // namespace
}  // namespace game::enemytest
