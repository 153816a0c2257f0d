// The punch-king training boss: it never dies, each hero hit reports its own rise of the
// accumulated damage (truncated) to the dungeon manager while minion and plain hits stay
// unreported, its row's enrage time is
// handed on, the enrage (once) clears its debuffs and refuses every further one, and a boss that
// outlives the battle's broker leaves it alone.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/battle/bosses/PunchKingBossController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "pellum/services/MessageBrokerService.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"

namespace game::enemytest {
namespace {

class PunchKingBossTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    dungeon = AddManager<PunchKingDungeonManager>("PunchKingDungeonManager");
    dungeon->StartGame(0);
  }
  // The training boss row: a punching bag of 1000 health, enrage after 20 s.
  PunchKingBossController* Boss() {
    auto row = Row(90001, EEnemyType::PunchingBag, 1000.0f);
    row->enemyArg3 = 20.0f;
    return Spawn<PunchKingBossController>(row, PunchKingBossController::SPAWN_POSITION);
  }

  PunchKingDungeonManager* dungeon = nullptr;
};

TEST_F(PunchKingBossTest, OnlyHeroHitsReportTheirOwnTruncatedRise) {
  PunchKingBossController* boss = Boss();
  EXPECT_FLOAT_EQ(dungeon->EnrageTimeSeconds(), 20.0f);
  EXPECT_EQ(boss->GetDesiredSpawnPosition(), (engine::Vector2{0.0f, 2.5f}));

  boss->TakeDamage(0.0f, EUnitRaceType::Human, false, EUnitType::Marine, {});
  EXPECT_EQ(dungeon->CurrentSessionDamage(), 0);

  float before = boss->AccumulatedDamage;
  boss->TakeDamage(400.7f, EUnitRaceType::Human, false, EUnitType::Marine, {});
  const int64_t afterHero = dungeon->CurrentSessionDamage();
  EXPECT_GT(afterHero, 0);
  EXPECT_EQ(afterHero, static_cast<int64_t>(boss->AccumulatedDamage - before)) << "the rise, truncated";

  // A minion hit and a plain hit raise the damage without a report.
  before = boss->AccumulatedDamage;
  boss->TakeDamage(300.6f, EUnitRaceType::Human, 3, engine::Vector2{});
  boss->TakeDamage(900.0f, EUnitRaceType::Human, engine::Vector2{});
  EXPECT_GT(boss->AccumulatedDamage, before);
  EXPECT_EQ(dungeon->CurrentSessionDamage(), afterHero);

  // The next hero hit reports only its own damage.
  before = boss->AccumulatedDamage;
  boss->TakeDamage(50.9f, EUnitRaceType::Human, true, EUnitType::Turret, {});
  EXPECT_EQ(dungeon->CurrentSessionDamage(), afterHero + static_cast<int64_t>(boss->AccumulatedDamage - before));

  // It cannot die: the health stays at 1 or more while the damage keeps counting.
  EXPECT_GE(boss->CurrentHealth, 1.0f);
  EXPECT_TRUE(boss->IsAlive());
}

TEST_F(PunchKingBossTest, TheEnrageClearsDebuffsAndRefusesEveryOtherOnce) {
  PunchKingBossController* boss = Boss();
  DebuffController* debuffs = boss->GetDebuffController();
  ASSERT_NE(debuffs, nullptr);
  debuffs->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, 0.0f, nullptr);
  EXPECT_TRUE(boss->HasDebuff(EDebuffType::Slow)) << "before the enrage a debuff sticks";
  EXPECT_FALSE(boss->IsDebuffImmune(EDebuffType::Freeze));

  broker.PublishSafe(PunchKingBossEnragedMessage::Instance());
  EXPECT_TRUE(boss->IsEnraged());
  EXPECT_FALSE(boss->HasDebuff(EDebuffType::Slow));
  for (EDebuffType type : engine::EnumValues<EDebuffType>()) {
    EXPECT_EQ(boss->IsDebuffImmune(type), type != EDebuffType::None) << engine::EnumToString(type);
  }
  debuffs->ApplyDebuff(EDebuffType::Freeze, 1.0f, 1, 0.0f, nullptr);
  EXPECT_FALSE(boss->HasDebuff(EDebuffType::Freeze));

  broker.PublishSafe(PunchKingBossEnragedMessage::Instance());  // a second enrage changes nothing
  EXPECT_TRUE(boss->IsEnraged());
}

// The game closing over a punch-king battle releases its broker before the scene's objects go:
// the boss going afterwards does not reach for the broker it subscribed to.
TEST_F(PunchKingBossTest, ABossThatOutlivesItsBrokerLeavesItAlone) {
  pellum::MessageBrokerService gone;
  pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&gone);
  PunchKingBossController* boss = Boss();
  ASSERT_EQ(gone.SubscriberCount<PunchKingBossEnragedMessage>(), 1u);
  pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  engine::Object::DestroyImmediate(boss->gameObject());
  EXPECT_EQ(gone.SubscriberCount<PunchKingBossEnragedMessage>(), 1u) << "the released broker was not touched";
  pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
}

}  // namespace
}  // namespace game::enemytest
