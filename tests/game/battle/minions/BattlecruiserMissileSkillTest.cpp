// The battlecruiser's salvo: its length and missile count per rarity, the retarget when the target
// dies or hides, the end when nobody is left, the wound and its default, the Epic explosion that
// uncovers, missiles leaving to alternating sides, and a Cleanup that stops the salvo.

#include <gtest/gtest.h>

#include <set>

#include "game/battle/damage/EDebuffType.h"
#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/minions/skills/BattlecruiserMissileSkill.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"

namespace game::enemytest {
namespace {

constexpr int32_t kBattlecruiser = 2201;
constexpr float kCruiserFrame = 1.0f / 120.0f;

// Dies at its n-th hit, or hides at it.
class FragileEnemy : public HitLogEnemy {
 public:
  using HitLogEnemy::TakeDamage;
  void TakeDamage(float damage, EUnitRaceType race, int32_t key, engine::Vector2 source) override {
    if (static_cast<int32_t>(hits.size()) + 1 == dieAtHit) CurrentHealth = 0.0f;
    HitLogEnemy::TakeDamage(damage, race, key, source);
    if (static_cast<int32_t>(hits.size()) == hideAtHit && stealth != nullptr) stealth->ForceActivateStealth();
  }
  int32_t dieAtHit = 0;
  int32_t hideAtHit = 0;
  EnemyStealthComponent* stealth = nullptr;
};

class BattlecruiserMissileSkillTest : public MinionSkillTestBase {
 protected:
  BattlecruiserMissileSkill* SkillOf(MinionKindController* minion) {
    return dynamic_cast<BattlecruiserMissileSkill*>(minion->Skill());
  }

  FragileEnemy* Fragile(engine::Vector2 at) {
    auto row = Row(11003, EEnemyType::Normal, 1.0e9f);
    row->canStealth = true;
    engine::GameObject* object = engine::GameObject::Create("Fragile");
    object->transform()->SetPosition(at);
    auto* enemy = object->AddComponent<FragileEnemy>();
    enemy->stealth = enemy->AddEnemyComponent<EnemyStealthComponent>();
    Await(enemy->InitializeAsync(row->enemyID, row));
    detection->RegisterEnemy(enemy);
    return enemy;
  }

  // The minion's rows replaced by one Uncommon special row of the given arguments (direct hits,
  // no missile template).
  void UseRow(MinionKindController* minion, float cooldown, float missiles, float damagePercent) {
    auto row = std::make_shared<MinionSkillDataSO>();
    row->id = 9001;
    row->skillType = EMinionSkillType::BattlecruiserMissile;
    row->skillRarity = EMinionRarity::Uncommon;
    row->arg1 = cooldown;
    row->arg2 = missiles;
    row->arg3 = damagePercent;
    std::vector<MinionSkillContext::SkillPtr> rows{row};
    minion->SkillContext()->SetSkillTierData(EMinionRarity::Uncommon, &rows);
    minion->SkillContext()->SetSkillData("ProjectilePrefab", std::shared_ptr<const engine::GameObjectTemplate>());
  }

  // Runs until a salvo starts (the first once the game clock reaches the cooldown) and then until
  // it ends; the salvo's length.
  float SalvoLength(BattlecruiserMissileSkill* skill) {
    RunUntilTrue([&] { return skill->IsExecuting(); }, 12.0f, kCruiserFrame);
    EXPECT_TRUE(skill->IsExecuting());
    return RunUntilTrue([&] { return !skill->IsExecuting(); }, 3.0f, kCruiserFrame);
  }
};

TEST_F(BattlecruiserMissileSkillTest, EachRarityFiresItsMissilesOneEveryEightyMilliseconds) {
  struct Case {
    EMinionRarity rarity;
    int32_t missiles;
    int32_t hitsPerMissile;  // the Epic explosion also catches the struck enemy
  };
  for (const Case& c : {Case{EMinionRarity::Uncommon, 5, 1}, Case{EMinionRarity::Rare, 7, 1},
                        Case{EMinionRarity::Epic, 7, 2}, Case{EMinionRarity::Legendary, 9, 2},
                        Case{EMinionRarity::Mythic, 9, 2}}) {
    MinionKindController* minion = PlaceAt(kBattlecruiser, c.rarity, {0.0f, -4.0f});
    ASSERT_NE(minion, nullptr);
    BattlecruiserMissileSkill* skill = SkillOf(minion);
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(skill->GetSpecialSkillCooldown(*minion->SkillContext()), 5.0f);
    engine::Ref<HitLogEnemy> enemy(Logged({0.0f, 1.0f}));
    const float length = SalvoLength(skill);
    // Each wait ends on the first frame at or after its 80 ms.
    EXPECT_NEAR(length, (c.missiles - 1) * BattlecruiserMissileSkill::MISSILE_DELAY, c.missiles * kCruiserFrame)
        << static_cast<int>(c.rarity);
    RunFor(1.0f);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(HitsBy(enemy.Get(), minion->MinionStatKey()), c.missiles * c.hitsPerMissile)
        << static_cast<int>(c.rarity);
    EXPECT_TRUE(enemy.Get()->HasDebuff(EDebuffType::Wounded));
    // Nothing between salvos: the cooldown of 5 s has not run out.
    EXPECT_FALSE(skill->IsExecuting());
    Retire(minion);
    detection->UnregisterEnemy(enemy.Get());
    engine::Object::DestroyImmediate(enemy.Get()->gameObject());
    engine::Object::DestroyImmediate(minion->gameObject());
    RunFrames(1);
  }
}

// A salvo and its bonus missiles past the int32 range fire a bounded number of missiles.
TEST_F(BattlecruiserMissileSkillTest, MissilesPastTheIntRangeHoldAtTheLoopBound) {
  struct Case {
    float baseMissiles;
    float rareMissiles;
    int32_t missiles;
  };
  constexpr EMinionSkillType kType = EMinionSkillType::BattlecruiserMissile;
  for (const Case& c : {Case{5.0f, 2.0f, 7}, Case{3.0e9f, 0.0f, engine::MAX_LOOP_COUNT}, Case{3.0e9f, 3.0e9f, engine::MAX_LOOP_COUNT}}) {
    SCOPED_TRACE(c.baseMissiles + c.rareMissiles);
    MinionKindController* minion = PlaceAt(kBattlecruiser, EMinionRarity::Rare, {0.0f, -4.0f});
    ASSERT_NE(minion, nullptr);
    UseRows(minion, EMinionRarity::Rare, {SkillRow(9001, kType, EMinionRarity::Uncommon, false, {5.0f, c.baseMissiles, 100.0f}),
                                          SkillRow(9002, kType, EMinionRarity::Rare, false, {c.rareMissiles})});
    EXPECT_EQ(BattlecruiserMissileSkill::ComputeAttackParams(*minion->SkillContext(), 10.0f).missileCount, c.missiles);
    Retire(minion);
    engine::Object::DestroyImmediate(minion->gameObject());
    RunFrames(1);
  }
}

TEST_F(BattlecruiserMissileSkillTest, ALostTargetPassesTheRestOfTheSalvoOnOrEndsIt) {
  struct Case {
    const char* name;
    bool dies;          // else it hides
    bool other;         // a second enemy in range
    int32_t firstHits;
    int32_t otherHits;
    int32_t waits;      // 0.08 s waits before the salvo ends
  };
  for (const Case& c : {Case{"dies, other", true, true, 3, 6, 8}, Case{"dies, alone", true, false, 3, 0, 3},
                        Case{"hides, other", false, true, 3, 6, 8}}) {
    MinionKindController* minion = PlaceAt(kBattlecruiser, EMinionRarity::Uncommon, {0.0f, -4.0f});
    ASSERT_NE(minion, nullptr);
    UseRow(minion, 5.0f, 9.0f, 100.0f);
    BattlecruiserMissileSkill* skill = SkillOf(minion);
    engine::Ref<FragileEnemy> first(Fragile({0.0f, -1.0f}));
    (c.dies ? first.Get()->dieAtHit : first.Get()->hideAtHit) = 3;
    engine::Ref<HitLogEnemy> other(c.other ? Logged({2.0f, 1.0f}) : nullptr);
    const float length = SalvoLength(skill);
    EXPECT_NEAR(length, c.waits * BattlecruiserMissileSkill::MISSILE_DELAY, (c.waits + 1) * kCruiserFrame) << c.name;
    const int32_t key = minion->MinionStatKey();
    if (first) {
      EXPECT_EQ(HitsBy(first.Get(), key), c.firstHits) << c.name;
    }
    if (other) {
      EXPECT_EQ(HitsBy(other.Get(), key), c.otherHits) << c.name;
      EXPECT_TRUE(other.Get()->HasDebuff(EDebuffType::Wounded)) << c.name;
    }
    Retire(minion);
    for (BaseEnemyController* enemy : {static_cast<BaseEnemyController*>(first.Get()),
                                       static_cast<BaseEnemyController*>(other.Get())}) {
      if (enemy == nullptr) continue;
      detection->UnregisterEnemy(enemy);
      engine::Object::DestroyImmediate(enemy->gameObject());
    }
    engine::Object::DestroyImmediate(minion->gameObject());
    RunFrames(1);
  }
}

TEST_F(BattlecruiserMissileSkillTest, TheWoundLastsFiveSecondsWithoutARowValueAndZeroDamageStaysZero) {
  MinionKindController* minion = PlaceAt(kBattlecruiser, EMinionRarity::Uncommon, {0.0f, -4.0f});
  ASSERT_NE(minion, nullptr);
  UseRow(minion, 0.0f, 1.0f, 0.0f);  // cooldown and wound fall back, one missile of 0 %
  BattlecruiserMissileSkill* skill = SkillOf(minion);
  EXPECT_FLOAT_EQ(skill->GetSpecialSkillCooldown(*minion->SkillContext()), 10.0f);
  engine::Ref<HitLogEnemy> enemy(Logged({0.0f, -1.0f}));
  // A single missile needs no wait: the salvo starts and ends in one frame.
  RunUntilTrue([&] { return !enemy.Get()->hits.empty(); }, 12.0f, kCruiserFrame);
  EXPECT_FALSE(skill->IsExecuting());
  ASSERT_EQ(enemy.Get()->hits.size(), 1u);
  EXPECT_EQ(enemy.Get()->hits[0].damage, 0.0f);
  const float hitAt = enemy.Get()->hits[0].time;
  RunUntilTrue([&] { return engine::SceneTime::time() >= hitAt + 4.9f; }, 6.0f, 0.05f);
  EXPECT_TRUE(enemy.Get()->HasDebuff(EDebuffType::Wounded));
  RunUntilTrue([&] { return engine::SceneTime::time() >= hitAt + 5.2f; }, 1.0f, 0.05f);
  EXPECT_FALSE(enemy.Get()->HasDebuff(EDebuffType::Wounded));
  EXPECT_EQ(enemy.Get()->hits.size(), 1u);  // the 10 s cooldown has not run out
}

TEST_F(BattlecruiserMissileSkillTest, TheEpicExplosionHurtsUncoversAndWoundsAHiddenNeighbour) {
  MinionKindController* minion = PlaceAt(kBattlecruiser, EMinionRarity::Epic, {0.0f, -4.0f});
  ASSERT_NE(minion, nullptr);
  engine::Ref<HitLogEnemy> target(Logged({0.0f, 1.0f}));
  engine::Ref<HitLogEnemy> hidden(Logged({0.6f, 1.0f}, 1.0e9f, true));
  ASSERT_TRUE(hidden.Get()->IsStealthed());
  SalvoLength(SkillOf(minion));
  RunFor(1.0f);
  ASSERT_TRUE(hidden);
  EXPECT_GT(HitsBy(hidden.Get(), minion->MinionStatKey()), 0);
  EXPECT_FALSE(hidden.Get()->IsStealthed());
  EXPECT_TRUE(hidden.Get()->HasDebuff(EDebuffType::Wounded));
  // Only the target is ever aimed at: the hidden one takes explosions alone, fewer than the target.
  EXPECT_LT(HitsBy(hidden.Get(), minion->MinionStatKey()), HitsBy(target.Get(), minion->MinionStatKey()));
}

TEST_F(BattlecruiserMissileSkillTest, MissilesLeaveToAlternatingSides) {
  MinionKindController* minion = PlaceAt(kBattlecruiser, EMinionRarity::Uncommon, {0.0f, -4.0f});
  ASSERT_NE(minion, nullptr);
  Logged({0.0f, 4.0f});  // straight above: a positive angle leaves to the left
  std::set<const MinionProjectile*> seen;
  std::vector<float> sides;
  for (int32_t frame = 0; frame < 1200 && sides.size() < 5; ++frame) {
    RunFrames(1, kCruiserFrame);
    for (MinionProjectile* missile : engine::Object::FindObjectsOfType<MinionProjectile>()) {
      if (!missile->IsInitialized() || !seen.insert(missile).second) continue;
      sides.push_back(missile->Direction().x);
    }
  }
  ASSERT_EQ(sides.size(), 5u);
  for (size_t i = 0; i < sides.size(); ++i) EXPECT_EQ(sides[i] < 0.0f, i % 2 == 0) << i;
}

TEST_F(BattlecruiserMissileSkillTest, CleanupStopsARunningSalvo) {
  const int32_t before = MinionSkillRoutines::LiveCount();
  MinionKindController* minion = PlaceAt(kBattlecruiser, EMinionRarity::Uncommon, {0.0f, -4.0f});
  ASSERT_NE(minion, nullptr);
  UseRow(minion, 5.0f, 9.0f, 100.0f);
  BattlecruiserMissileSkill* skill = SkillOf(minion);
  engine::Ref<HitLogEnemy> enemy(Logged({0.0f, -1.0f}));
  RunUntilTrue([&] { return enemy.Get()->hits.size() >= 2; }, 8.0f, kCruiserFrame);
  ASSERT_TRUE(skill->IsExecuting());
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before + 1);
  Retire(minion);  // the skill is gone with it
  EXPECT_EQ(minion->Skill(), nullptr);
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before);
  const size_t hits = enemy.Get()->hits.size();
  RunFor(1.0f);
  EXPECT_EQ(enemy.Get()->hits.size(), hits);
}

}  // namespace
}  // namespace game::enemytest
