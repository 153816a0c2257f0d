// The twelve heroes' card-effect appliers: every effect code through every applier against the
// table of accepted, applied and refused codes; then the rows whose argument forms, constants,
// second numbers, replaced fields, wrong-target logs and combo checks matter; the rows that
// change nothing (reported as not applied); and the cooldown acceleration rows.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/cards/CardTestSupport.h"
#include "engine/object/GameObject.h"
#include "game/battle/heroes/airman/AirManController.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/heroes/carrier/CarrierController.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/heroes/dragoon/DragoonController.h"
#include "game/battle/heroes/drfrost/DrFrostController.h"
#include "game/battle/heroes/marauder/MarauderController.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/heroes/ninja/NinjaController.h"
#include "game/battle/heroes/templer/TemplerController.h"
#include "game/battle/heroes/thor/ThorController.h"
#include "game/battle/heroes/turret/TurretController.h"
#include "game/battle/heroes/vessel/VesselController.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using E = ECardEffectType;
using Ranges = std::vector<std::pair<int32_t, int32_t>>;

// Feeds made-up card records to the heroes' appliers and compares both the returned flag and the
// hero's state afterwards. The sweep takes its expected answers from a table of code ranges. The
// row tests go through Apply, which finds an applier, asks CanApplyEffect and then calls
// ProcessCardEffect, and they read the outcome from CardState or from fields on the controller.
// The applier factory is static and so shared between tests, which is why the fixtures call its
// Cleanup. A second fixture registers a cooldown acceleration manager, so the Marauder's cooldown
// codes are run both with and without one.
bool InAny(const Ranges& ranges, int32_t code) {
  for (const auto& [first, last] : ranges) {
    // Both ends are included, so {2, 2} matches exactly one code. An empty list matches nothing,
    // which is how a row with no refusals is written.
    if (code >= first && code <= last) return true;
  }
  return false;
}

// Per applier: the accepted codes, and the accepted codes that nevertheless report false.
struct Expected {
  EUnitType hero;
  // Codes for which SupportsEffect and CanApplyEffect must both be true on a hero of this class.
  Ranges accepted;
  // Counts only where the code is also in accepted. The ranges may cover numbers that are not
  // members of the enum, because the sweep asks only about existing members.
  Ranges refused;
};

// The order of rows matters a little: the sweep uses the hero of the next row as the wrong target,
// so neighbouring rows, and the last and first, must name different heroes.
const std::vector<Expected>& ExpectedTable() {
  // To read a row, take the accepted ranges and remove the refused ones. The Marine accepts 0 to
  // 199 and refuses 3-4, 7-99, 101 and 118-199, which leaves 0-2, 5-6, 100 and 102-117 as the
  // codes that must report applied.
  static const std::vector<Expected> table{
      {EUnitType::Marine, {{0, 199}}, {{3, 4}, {7, 99}, {101, 101}, {118, 199}}},
      {EUnitType::Turret, {{0, 99}, {200, 299}}, {{2, 2}, {5, 99}, {217, 299}}},
      {EUnitType::Archon, {{0, 99}, {300, 315}}, {{2, 99}}},
      {EUnitType::DrFrost, {{0, 99}, {400, 417}}, {{7, 99}}},
      {EUnitType::Marauder, {{0, 99}, {500, 517}}, {{5, 5}, {7, 99}}},
      {EUnitType::Templer, {{0, 1}, {3, 3}, {600, 601}, {603, 617}, {619, 619}}, {}},
      {EUnitType::Dragoon, {{0, 99}, {700, 799}}, {{0, 99}, {705, 705}, {716, 716}, {718, 799}}},
      {EUnitType::Vessel, {{0, 99}, {800, 899}}, {{5, 99}, {819, 899}}},
      {EUnitType::Carrier, {{0, 99}, {900, 999}}, {{5, 99}, {906, 907}, {910, 912}, {922, 999}}},
      {EUnitType::Ninja, {{0, 1}, {1000, 1014}}, {}},
      {EUnitType::Thor, {{0, 6}, {1100, 1115}}, {{4, 4}}},
      {EUnitType::AirMan, {{0, 0}, {3, 3}, {5, 5}, {1200, 1218}}, {}},
  };
  return table;
}

template <class T>
T* NewHero() {
  // Each call builds a separate game object, so a test that needs untouched card state simply asks
  // for another hero. The word template is required because the type of the Create call depends on
  // T.
  return engine::GameObject::Create(engine::TypeNameOf<T>())->template AddComponent<T>();
}

// The id and the card type are fixed, since these tests vary only the code, the number, the hero
// and the list. A null values pointer means no list at all, which is a different input from an
// empty list; the Marauder's laser cases use both.
CardEffectData Record(E code, float v, EUnitType hero, const std::vector<float>* values = nullptr) {
  return CardEffectData(1, code, v, ECardType::Common, hero, "", values);
}

// As the card application asks: common codes by the hero's type, others by code.
bool Apply(UnitController* hero, E code, float v, const std::vector<float>* values = nullptr) {
  // The record takes the hero's own type, so a common code is looked up for the class that will
  // receive it.
  CardEffectData record = Record(code, v, hero->UnitType(), values);
  ICardEffectProcessor* processor = record.IsCommonEffect() ? CardEffectProcessorFactory::GetProcessor(hero->UnitType())
                                                            : CardEffectProcessorFactory::GetProcessorForEffect(code);
  // The order of the three conditions matters: the lookup may give null for a code that no applier
  // supports, and a record is processed only after CanApplyEffect agrees. A false result can
  // therefore mean no applier, not accepted, or accepted but not applied; tests that must tell
  // these apart call the applier directly.
  return processor != nullptr && processor->CanApplyEffect(record, hero) && processor->ProcessCardEffect(record, hero);
}

// A Turret that can fall (the hero state is the base's own).
class FallingTurret : public TurretController {
 public:
  // Changes the state without destroying the object, so the test can still read its CardState
  // afterwards.
  void Fall() { SetState(EUnitState::Dead); }
};

class CardApplierTable : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Runs before the test as well as after it, so that a test does not depend on what earlier
    // code in the same process left in the factory. The base SetUp comes first and the base
    // TearDown last, which keeps the engine up around both calls.
    CardEffectProcessorFactory::Cleanup();
  }
  void TearDown() override {
    CardEffectProcessorFactory::Cleanup();
    EngineTest::TearDown();
  }

  template <class T>
  T* Hero() {
    return NewHero<T>();
  }
  // A fresh hero of the type's class.
  UnitController* HeroOf(EUnitType type) {
    switch (type) {
      case EUnitType::Marine: return Hero<MarineController>();
      case EUnitType::Turret: return Hero<TurretController>();
      case EUnitType::Archon: return Hero<ArchonController>();
      case EUnitType::DrFrost: return Hero<DrFrostController>();
      case EUnitType::Marauder: return Hero<MarauderController>();
      case EUnitType::Templer: return Hero<TemplerController>();
      case EUnitType::Dragoon: return Hero<DragoonController>();
      case EUnitType::Vessel: return Hero<VesselController>();
      case EUnitType::Carrier: return Hero<CarrierController>();
      case EUnitType::Ninja: return Hero<NinjaController>();
      case EUnitType::Thor: return Hero<ThorController>();
      case EUnitType::AirMan: return Hero<AirManController>();
      // A type without a case gives null, so a new row in the expected table also needs a case
      // here; otherwise the sweep would hand a null hero to the appliers.
      default: return nullptr;
    }
  }

  // Walks the log backwards and judges only the newest error. An older error that would match does
  // not count, and a log without errors gives false.
  bool LastErrorEndsWith(const std::string& tail) const {
    const auto logs = Logs();
    for (auto it = logs.rbegin(); it != logs.rend(); ++it) {
      if (it->level != engine::LogLevel::Error) continue;
      // The size check must come first: the subtraction is unsigned, so a message shorter than the
      // tail would wrap round to a huge offset and compare would throw.
      return it->message.size() >= tail.size() && it->message.compare(it->message.size() - tail.size(), tail.size(), tail) == 0;
    }
    return false;
  }
};

// Makes five checks per code and hero. With 12 rows and 221 codes that is 13,260 checks, so
// differences are counted and reported one by one rather than stopping the run.
TEST_F(CardApplierTable, EveryCodeThroughEveryApplierMatchesTheTable) {
  const auto codes = engine::EnumValues<ECardEffectType>();
  // Pins the size of the enum, so that adding or removing an effect code fails here until the
  // ranges have been looked at again.
  ASSERT_EQ(codes.size(), 221u);
  const auto& table = ExpectedTable();
  // Ties the table to the factory's list of heroes: a hero added to one and not to the other stops
  // the test before the loop.
  ASSERT_EQ(table.size(), CardEffectProcessorFactory::INSERTION_ORDER.size());

  int32_t heroes = 0;
  int32_t mismatches = 0;
  // Uses the non-fatal ADD_FAILURE so that one run shows all differences. Printing only the actual
  // value is enough, because the expected one is its opposite.
  auto check = [&](bool actual, bool expected, const Expected& row, ECardEffectType code, const char* what) {
    if (actual == expected) return;
    ++mismatches;
    ADD_FAILURE() << engine::EnumToString(row.hero) << " " << engine::EnumToString(code) << ": " << what << " is "
                  << actual;
  };
  for (size_t i = 0; i < table.size(); ++i) {
    const Expected& row = table[i];
    ICardEffectProcessor* applier = CardEffectProcessorFactory::GetProcessor(row.hero);
    ASSERT_NE(applier, nullptr) << engine::EnumToString(row.hero);
    ++heroes;
    // The same hero goes through all codes in turn, so its card state piles up during the sweep.
    // The expected flags must therefore not depend on which codes came before.
    UnitController* own = HeroOf(row.hero);
    // Takes the class of the following row and wraps at the end: for the AirMan at index 11, (11 +
    // 1) % 12 is 0, the Marine.
    UnitController* other = HeroOf(table[(i + 1) % table.size()].hero);
    for (ECardEffectType code : codes) {
      const int32_t value = static_cast<int32_t>(code);
      const bool accepted = InAny(row.accepted, value);
      // For the Marine, 101 lies in 0-199 and also in 101-101, so it is accepted but must not
      // report applied.
      const bool applied = accepted && !InAny(row.refused, value);
      // The record names the row's hero even when it is offered to the other one, so a refusal
      // there comes from the target's class and not from a mismatch in the record. The number 10
      // is the same for all codes; refusals that depend on the number, such as the Marauder's at
      // 100, have their own tests.
      const CardEffectData record = Record(code, 10.0f, row.hero);
      check(applier->SupportsEffect(code), accepted, row, code, "SupportsEffect");
      check(applier->CanApplyEffect(record, own), accepted, row, code, "CanApplyEffect");
      check(applier->CanApplyEffect(record, other), false, row, code, "CanApplyEffect on another class");
      // ProcessCardEffect is called without asking CanApplyEffect first, so it has to turn down
      // wrong targets and unsupported codes by itself.
      check(applier->ProcessCardEffect(record, other), false, row, code, "ProcessCardEffect on another class");
      check(applier->ProcessCardEffect(record, own), applied, row, code, "ProcessCardEffect");
    }
  }
  std::cout << "appliers: " << heroes << " heroes x " << codes.size() << " codes, " << mismatches << " mismatches"
            << std::endl;
  EXPECT_EQ(mismatches, 0);
}

// Adds nothing to the fixture but gives the row tests a suite name of their own, so they can be
// run without the sweep.
class CardApplierRows : public CardApplierTable {};

TEST_F(CardApplierRows, MarineKnockbackIsSetNotAddedAndItsCooldownCodesAreRefused) {
  auto* marine = Hero<MarineController>();
  // Two cards of 30 leave the force at 1.0, so neither the number nor the repetition counts. The
  // increase of 50 is then read as percent and takes 1.0 to 1.5.
  EXPECT_TRUE(Apply(marine, E::CommonAddKnockback, 30.0f));
  EXPECT_TRUE(Apply(marine, E::CommonAddKnockback, 30.0f));
  EXPECT_FLOAT_EQ(marine->GetCurrentKnockbackForce(), 1.0f);
  EXPECT_TRUE(Apply(marine, E::CommonIncreaseKnockback, 50.0f));
  EXPECT_FLOAT_EQ(marine->GetCurrentKnockbackForce(), 1.5f);

  marine->BaseCooldown = 1.0f;
  // The cooldown is checked along with the flag, because a refused code must also leave the hero
  // as it was.
  EXPECT_FALSE(Apply(marine, E::CommonDecreaseCooltime, 10.0f));
  EXPECT_FLOAT_EQ(marine->BaseCooldown, 1.0f);
  EXPECT_TRUE(Apply(marine, E::MarineIncreaseProjectileCount, 2.9f));
  EXPECT_EQ(marine->MaxProjectileCount(), 3);
}

TEST_F(CardApplierRows, TurretMissilesCutTowardZeroBurnDefaultsToThreeSecondsCooldownInSeconds) {
  auto* turret = Hero<TurretController>();
  // The Turret starts with one missile, so adding 5 gives 6. The decrease of 2.9 is cut to 2 and
  // leaves 4; rounding it to 3 would leave 3.
  EXPECT_TRUE(Apply(turret, E::TurretIncreaseMissileCount, 5.0f));
  EXPECT_EQ(turret->CardState().missileCount, 6);
  EXPECT_TRUE(Apply(turret, E::TurretDecreaseMissileCount, 2.9f));
  EXPECT_EQ(turret->CardState().missileCount, 4);
  // A number of 0 still turns the burn on and selects the default duration of 3 seconds. A
  // positive number, as in the next card, replaces the duration.
  EXPECT_TRUE(Apply(turret, E::TurretAddBurnAfterExplosion, 0.0f));
  EXPECT_FLOAT_EQ(turret->CardState().burnDuration, 3.0f);
  EXPECT_TRUE(turret->CardState().hasBurnAfterExplosion);
  EXPECT_TRUE(Apply(turret, E::TurretAddBurnAfterExplosion, 4.5f));
  EXPECT_FLOAT_EQ(turret->CardState().burnDuration, 4.5f);
  // Set by hand to give a known starting point. The 10 is divided by 100 and taken off: 1.0 - 0.1
  // = 0.9.
  turret->BaseCooldown = 1.0f;
  EXPECT_TRUE(Apply(turret, E::CommonDecreaseCooltime, 10.0f));
  EXPECT_FLOAT_EQ(turret->BaseCooldown, 0.9f);
  // Read as percent on top of a full share: 1 + 20 / 100 = 1.2.
  EXPECT_TRUE(Apply(turret, E::TurretModifyDamagePercentage, 20.0f));
  EXPECT_FLOAT_EQ(turret->CardState().damagePercentageModifier, 1.2f);
}

TEST_F(CardApplierRows, WrongClassDeadAndDestroyedTargetsAreRefusedQuietly) {
  auto* turret = Hero<FallingTurret>();
  const CardEffectData record = Record(E::TurretIncreaseMissileCount, 2.0f, EUnitType::Turret);
  // Starts the log afresh, so that the error count at the end covers just the refusals made in
  // this test.
  ClearLogs();
  EXPECT_FALSE(CardEffectProcessorFactory::GetProcessor(EUnitType::Archon)->ProcessCardEffect(record, turret));
  ICardEffectProcessor* turrets = CardEffectProcessorFactory::GetProcessor(EUnitType::Turret);
  EXPECT_FALSE(turrets->ProcessCardEffect(record, nullptr));
  turret->Fall();
  // The same applier and record suit a living Turret; only the Dead state makes both calls refuse.
  EXPECT_FALSE(turrets->CanApplyEffect(record, turret));
  EXPECT_FALSE(turrets->ProcessCardEffect(record, turret));
  // Still the starting count. Had one of the refused calls got through, the record's 2 would have
  // made it 3.
  EXPECT_EQ(turret->CardState().missileCount, 1);

  auto* gone = Hero<TurretController>();
  const std::shared_ptr<engine::Object> keep = gone->shared_from_this();  // its memory, not its life
  // Destroying the game object takes its components with it. The shared pointer above must be
  // taken first, or the reads of gone below would touch freed memory.
  engine::Object::DestroyImmediate(gone->gameObject());
  ASSERT_TRUE(gone->IsDestroyed());
  EXPECT_FALSE(turrets->CanApplyEffect(record, gone));
  EXPECT_FALSE(turrets->ProcessCardEffect(record, gone));
  EXPECT_EQ(gone->CardState().missileCount, 1);
  // Quiet refusal is a rule of the Turret and Archon appliers used here, not of all of them: those
  // of the Dragoon and the Carrier log an error for a wrong target.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(CardApplierRows, ArchonDrFrostAndMarauderRows) {
  auto* archon = Hero<ArchonController>();
  // Given twice on purpose: the debuff list must hold the type once, not once per card.
  EXPECT_TRUE(Apply(archon, E::ArchonAddVulnerabilityDebuff, 0.0f));
  EXPECT_TRUE(Apply(archon, E::ArchonAddVulnerabilityDebuff, 0.0f));
  EXPECT_EQ(archon->CardState().activeDebuffTypes, std::vector<EDebuffType>{EDebuffType::Vulnerable});
  // The 5 becomes 0.05 per stack, while the upper limit of 3.0 is not taken from the record.
  EXPECT_TRUE(Apply(archon, E::ArchonDebuffBasedDamageIncrease, 5.0f));
  EXPECT_FLOAT_EQ(archon->CardState().debuffBasedDamagePerStack, 0.05f);
  EXPECT_FLOAT_EQ(archon->CardState().debuffBasedMaxDamageIncrease, 3.0f);
  // Cleared so that the message looked for below can only come from the pull card. No AirMan has
  // been placed, which breaks the combination's condition, yet the card must still take effect.
  ClearLogs();
  EXPECT_TRUE(Apply(archon, E::ArchonPullEnemiesNearLaser, 0.0f));  // the partner check only logs
  EXPECT_TRUE(archon->CardState().pullEnemiesNearLaserEnabled);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error,
                     "[카드TC][중력광선] 조합 등장조건 위반 - 조합 유닛(AirManController) 미배치 상태로 카드 획득됨(버그)"));

  auto* frost = Hero<DrFrostController>();
  // A number of 0 yields one explosion, and the following card adds its 2 to reach 3, so repeated
  // cards build up rather than replace each other.
  EXPECT_TRUE(Apply(frost, E::DrFrostTriggerDisruptExplosion, 0.0f));
  EXPECT_TRUE(frost->CardState().explosionOnDisruptEnabled);
  EXPECT_EQ(frost->CardState().disruptExplosionCount, 1);
  EXPECT_TRUE(Apply(frost, E::DrFrostTriggerDisruptExplosion, 2.0f));
  EXPECT_EQ(frost->CardState().disruptExplosionCount, 3);
  // Here the number is a percentage of the present cooldown: 2.0 x 1.5 = 3.0. Taking 50 as 0.5
  // seconds, as the Carrier does, would give 2.5.
  frost->BaseCooldown = 2.0f;
  EXPECT_TRUE(Apply(frost, E::CommonIncreaseCooltime, 50.0f));
  EXPECT_FLOAT_EQ(frost->BaseCooldown, 3.0f);

  auto* marauder = Hero<MarauderController>();
  // The 77 shows that the card's number is ignored: the bonus of 0.2 and the limit of 2.0 are
  // fixed.
  EXPECT_TRUE(Apply(marauder, E::MarauderHitCountBasedDamage, 77.0f));
  EXPECT_FLOAT_EQ(marauder->HitCountDamageBonus(), 0.2f);
  EXPECT_FLOAT_EQ(marauder->MaxHitCountDamage(), 2.0f);
  struct Lasers {
    std::vector<float> values;
    // Tells an empty list from no list, which values alone cannot express.
    bool withList;
    float v;
    int32_t count;
  };
  // With v at 0, an empty list and no list both fall back to 2 lasers. The list {2.5} with v 9
  // gives 2, so the list goes before v; {3.0} gives 3; and v 4 without a list gives 4.
  for (const Lasers& c : {Lasers{{}, true, 0.0f, 2}, Lasers{{}, false, 0.0f, 2}, Lasers{{2.5f}, true, 9.0f, 2},
                          Lasers{{3.0f}, true, 0.0f, 3}, Lasers{{}, false, 4.0f, 4}}) {
    // The pointer refers into the current case, which lives until the loop ends, so the record can
    // read the list during the call.
    EXPECT_TRUE(Apply(marauder, E::MarauderCreateRuptureLasersOnHit, c.v, c.withList ? &c.values : nullptr));
    EXPECT_EQ(marauder->RuptureLasersPerShockHit(), c.count) << c.v;
  }
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[카드TC][분쇄충격] 조합 등장조건 위반 - 조합 유닛(ArchonController)"));
  // The later card replaces the earlier one: 3.7 followed by 2.2 leaves 2, neither the sum nor the
  // larger.
  EXPECT_TRUE(Apply(marauder, E::MarauderAddBuckshotOnKill, 3.7f));
  EXPECT_TRUE(Apply(marauder, E::MarauderAddBuckshotOnKill, 2.2f));
  EXPECT_EQ(marauder->MaxBuckshotOnKill(), 2);
}

TEST_F(CardApplierRows, TemplerOnlyKnowsItsRowsAndSubtractsItsDamageDecrease) {
  ICardEffectProcessor* templers = CardEffectProcessorFactory::GetProcessor(EUnitType::Templer);
  // This code exists in the enum but no applier supports it, so the factory's lookup by code gives
  // null and Apply would answer false without reaching a hero.
  EXPECT_FALSE(templers->SupportsEffect(E::TemplerAddAdditionalStorm));
  EXPECT_EQ(CardEffectProcessorFactory::GetProcessorForEffect(E::TemplerAddAdditionalStorm), nullptr);
  auto* templer = Hero<TemplerController>();
  // Subtracts the share from the multiplier: 1 - 0.3 = 0.7. Dividing by 1.3 would give about 0.77.
  EXPECT_TRUE(Apply(templer, E::CommonDecreaseDamage, 30.0f));
  EXPECT_FLOAT_EQ(templer->CardState().damageMultiplier, 0.7f);
  EXPECT_TRUE(Apply(templer, E::TemplerTriggerLightningOnHit, 25.0f));
  EXPECT_FLOAT_EQ(templer->lightningOnHitChance, 0.25f);
  templer->BaseCooldown = 2.0f;
  // A percentage of the present cooldown: 2.0 x 0.75 = 1.5.
  EXPECT_TRUE(Apply(templer, E::TemplerDecreaseCooldown, 25.0f));
  EXPECT_FLOAT_EQ(templer->BaseCooldown, 1.5f);
}

// The DrFrost's knockback increase and the Templer's and the AirMan's cooldown decrease report
// applied even where nothing on the hero changes.
TEST_F(CardApplierRows, RowsThatChangeNothingOnTheHeroStillReportApplied) {
  // Only the returned flag is checked, because this card has no effect on the hero to read back.
  auto* frost = Hero<DrFrostController>();
  EXPECT_TRUE(Apply(frost, E::CommonIncreaseKnockback, 50.0f));

  auto* templer = Hero<TemplerController>();
  // The factor is the number divided by -100, and the cooldown is divided by the factor: -50 gives
  // 0.5 and 2.0 / 0.5 = 4.0. The ordinary positive 10 gives a negative factor, which leaves the
  // cooldown alone.
  templer->BaseCooldown = 2.0f;
  EXPECT_TRUE(Apply(templer, E::CommonDecreaseCooltime, 10.0f));  // a factor of -0.1 changes nothing
  EXPECT_FLOAT_EQ(templer->BaseCooldown, 2.0f);
  EXPECT_TRUE(Apply(templer, E::CommonDecreaseCooltime, -50.0f));  // a factor of 0.5 does
  EXPECT_FLOAT_EQ(templer->BaseCooldown, 4.0f);

  auto* airman = Hero<AirManController>();
  // Kept as a copy, not a reference, since a reference would compare the state with itself after
  // the card.
  const AirManCardState before = airman->CardState();
  EXPECT_TRUE(Apply(airman, E::CommonDecreaseCooltime, 10.0f));
  EXPECT_FLOAT_EQ(airman->CardState().damageMultiplier, before.damageMultiplier);
}

TEST_F(CardApplierRows, DragoonRefusesCommonCodesAndLogsAWrongTarget) {
  auto* dragoon = Hero<DragoonController>();
  ICardEffectProcessor* dragoons = CardEffectProcessorFactory::GetProcessor(EUnitType::Dragoon);
  const CardEffectData common = Record(E::CommonIncreaseDamage, 20.0f, EUnitType::Dragoon);
  ClearLogs();
  // The two answers differ by design: CanApplyEffect accepts the common codes and
  // ProcessCardEffect then reports false, so callers must go by the second result. On its own
  // class this refusal logs nothing; a wrong class logs the name of the target.
  EXPECT_TRUE(dragoons->CanApplyEffect(common, dragoon));
  EXPECT_FALSE(dragoons->ProcessCardEffect(common, dragoon));
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
  EXPECT_FALSE(dragoons->ProcessCardEffect(common, Hero<ThorController>()));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[DragoonEffectProcessor] 타겟이 드라군이 아닙니다: ThorController"));
  // The number is the whole limit in percent, 150 / 100 = 1.5, and not an addition to 1.
  EXPECT_TRUE(Apply(dragoon, E::DragoonStackDamageOnSameTarget, 150.0f));
  EXPECT_FLOAT_EQ(dragoon->CardState().maxDamageMultiplier, 1.5f);
}

TEST_F(CardApplierRows, CarrierRowsSecondNumbersAndWrongTargets) {
  ICardEffectProcessor* carriers = CardEffectProcessorFactory::GetProcessor(EUnitType::Carrier);
  const CardEffectData record = Record(E::CarrierAddPulseWave, 0.0f, EUnitType::Carrier);
  EXPECT_FALSE(carriers->ProcessCardEffect(record, Hero<VesselController>()));
  EXPECT_TRUE(LastErrorEndsWith("[CarrierEffectProcessor] 타겟이 캐리어가 아닙니다: VesselController"));
  // A null target logs the same sentence with nothing after the colon. Looking at the end of the
  // newest error proves that this call logged its own line, as the Vessel's message just before
  // contains the same words but ends in a class name.
  EXPECT_FALSE(carriers->ProcessCardEffect(record, nullptr));
  EXPECT_TRUE(LastErrorEndsWith("타겟이 캐리어가 아닙니다: "));

  auto* carrier = Hero<CarrierController>();
  // The first number is the chance in percent, 20 giving 0.2, and the second is the projectile
  // count. A list without a second number sets the count to 3, even though the earlier card had
  // made it 5.
  const std::vector<float> twoNumbers{20.0f, 5.0f};
  EXPECT_TRUE(Apply(carrier, E::CarrierSplitIntoNinjaProjectilesOnHit, 20.0f, &twoNumbers));
  EXPECT_FLOAT_EQ(carrier->CardState().splitProjectilesOnHitChance, 0.2f);
  EXPECT_EQ(carrier->CardState().splitProjectilesCount, 5);
  const std::vector<float> oneNumber{20.0f};
  EXPECT_TRUE(Apply(carrier, E::CarrierSplitIntoNinjaProjectilesOnHit, 20.0f, &oneNumber));
  EXPECT_EQ(carrier->CardState().splitProjectilesCount, 3);
  // The second card overwrites the first, so 4 and then 7 leaves 7 and not 11.
  EXPECT_TRUE(Apply(carrier, E::CarrierEvolveToStage2, 4.0f));
  EXPECT_TRUE(Apply(carrier, E::CarrierEvolveToStage2, 7.0f));
  EXPECT_EQ(carrier->evolveToStage2After, 7);
  carrier->BaseCooldown = 2.0f;
  EXPECT_TRUE(Apply(carrier, E::CommonIncreaseAttackSpeed, 50.0f));  // removes 0.5 s
  EXPECT_FLOAT_EQ(carrier->BaseCooldown, 1.5f);
}

TEST_F(CardApplierRows, NinjaThorVesselAndAirManRows) {
  auto* ninja = Hero<NinjaController>();
  // A fractional number ends as a whole count, here 2.5 as 2.
  EXPECT_TRUE(Apply(ninja, E::NinjaAddMainAttack, 2.5f));
  EXPECT_EQ(ninja->CardState().cardShadowCloneCount, 2);
  // The 0.5 is not used as the chance: the stored value is 1.0.
  EXPECT_TRUE(Apply(ninja, E::NinjaThrowShurikenAfterAttack, 0.5f));
  EXPECT_FLOAT_EQ(ninja->CardState().shurikenThrowChance, 1.0f);
  // The bonus is replaced by the later card; adding would have given 25.
  EXPECT_TRUE(Apply(ninja, E::NinjaIncreaseExplosionRadius, 10.0f));
  EXPECT_TRUE(Apply(ninja, E::NinjaIncreaseExplosionRadius, 15.0f));
  EXPECT_FLOAT_EQ(ninja->explosionRadiusBonus, 15.0f);

  auto* thor = Hero<ThorController>();
  // Even a negative number switches this effect on, so the number has no say in it.
  EXPECT_TRUE(Apply(thor, E::ThorChargingTimeBasedExplosionRadius, -3.0f));
  EXPECT_TRUE(thor->chargingTimeBasedExplosion);
  // The count stored for 1.5 is 2, whereas the AirMan's 1.9 further down ends as 1. Expected
  // counts must be worked out hero by hero.
  EXPECT_TRUE(Apply(thor, E::ThorSummonEchoInterceptorOnHit, 1.5f));
  EXPECT_EQ(thor->CardState().echoInterceptorCount, 2);
  EXPECT_TRUE(thor->CardState().summonEchoInterceptorOnHit);
  // One and the half are both added: 1 + (1 + 50 / 100) = 2.5.
  EXPECT_TRUE(Apply(thor, E::CommonIncreaseKnockback, 50.0f));  // adds 1.5
  EXPECT_FLOAT_EQ(thor->CardState().knockbackMultiplier, 2.5f);
  // Two different codes feed the same field and add up: 1 + 0.2 + 0.2 = 1.4, where multiplying
  // would give 1.44.
  EXPECT_TRUE(Apply(thor, E::CommonDecreaseCooltime, 20.0f));
  EXPECT_TRUE(Apply(thor, E::ThorIncreaseCooldownAcceleration, 20.0f));
  EXPECT_FLOAT_EQ(thor->CardState().cooldownAcceleration, 1.4f);  // from 1

  auto* vessel = Hero<VesselController>();
  // The 9 is ignored in favour of a fixed duration of 2 seconds.
  EXPECT_TRUE(Apply(vessel, E::VesselAddRadiationTrail, 9.0f));
  EXPECT_FLOAT_EQ(vessel->CardState().radiationTrailDuration, 2.0f);
  // The 60 becomes the upper limit of the damage stack, and the number of hits per stack stays a
  // fixed 20.
  EXPECT_TRUE(Apply(vessel, E::VesselIncreaseDamageOnHit, 60.0f));
  EXPECT_EQ(vessel->CardState().hitCountForDamageStack, 20);
  EXPECT_FLOAT_EQ(vessel->CardState().maxDamageStack, 60.0f);
  // The number is taken as seconds without dividing by 100: 2.0 - 0.5 = 1.5. The same common code
  // on the Turret divides by 100 first.
  vessel->BaseCooldown = 2.0f;
  EXPECT_TRUE(Apply(vessel, E::CommonDecreaseCooltime, 0.5f));  // seconds
  EXPECT_FLOAT_EQ(vessel->BaseCooldown, 1.5f);

  auto* airman = Hero<AirManController>();
  EXPECT_TRUE(Apply(airman, E::AirManAddAdditionalAttacks, 1.9f));
  EXPECT_EQ(airman->CardState().additionalAttacks, 1);
  // The number works as a switch: 1 turns reflection on and a later 0 turns it off again, with
  // both cards reported as applied.
  EXPECT_TRUE(Apply(airman, E::AirManAddWallReflection, 1.0f));
  EXPECT_TRUE(Apply(airman, E::AirManAddWallReflection, 0.0f));
  EXPECT_FALSE(airman->wallReflectionEnabled);
  EXPECT_TRUE(Apply(airman, E::CommonAddKnockback, 30.0f));  // the traction force, in percent
  EXPECT_FLOAT_EQ(airman->CardState().tractionForceMultiplier, 1.3f);
}

// Calls the setters directly, without an applier, with numbers far outside the useful range. Each
// hero keeps its own limits, so they are checked one by one.
TEST_F(CardApplierRows, HeroSettersKeepTheirFloorsAndClamps) {
  auto* turret = Hero<TurretController>();
  turret->BaseCooldown = 1.0f;
  // 1.0 - 5.0 would be negative, so the floor of 0.1 holds.
  turret->ModifyCooldown(-5.0f);
  EXPECT_FLOAT_EQ(turret->BaseCooldown, 0.1f);
  turret->ModifyMissileCount(-9);
  EXPECT_EQ(turret->CardState().missileCount, 1);
  // The Turret stores the chance as a fraction, so 250 percent is held at 1.0. The Ninja's
  // lightning chance below is stored in percent and is held at 100.
  turret->SetSmallMissileExplosionChance(250.0f);
  EXPECT_FLOAT_EQ(turret->CardState().smallMissileExplosionChance, 1.0f);

  auto* carrier = Hero<CarrierController>();
  // The target stage is capped at 3.
  carrier->EnableInterceptorSplitOnKill(7);
  EXPECT_EQ(carrier->CardState().splitTargetStage, 3);
  // Both arguments are out of range: the chance is raised to 0 and the count to at least 1.
  carrier->EnableSplitProjectilesOnHit(-1.0f, 0);
  EXPECT_EQ(carrier->CardState().splitProjectilesCount, 1);
  EXPECT_FLOAT_EQ(carrier->CardState().splitProjectilesOnHitChance, 0.0f);

  auto* ninja = Hero<NinjaController>();
  ninja->SetWrathLightningOnKill(150.0f);
  EXPECT_TRUE(ninja->CardState().hasWrathLightningOnKill);
  EXPECT_FLOAT_EQ(ninja->CardState().wrathLightningOnKillChance, 100.0f);
  // A chance that falls to 0 or below also clears the flag that the earlier call had set.
  ninja->SetWrathLightningOnKill(-5.0f);
  EXPECT_FALSE(ninja->CardState().hasWrathLightningOnKill);
  // The clone count may drop to 0, unlike the Turret's missiles, which stop at 1.
  ninja->IncreaseCardShadowCloneCount(-3);
  EXPECT_EQ(ninja->CardState().cardShadowCloneCount, 0);

  auto* dragoon = Hero<DragoonController>();
  // A reduction of more than 100 percent would make the delay negative; it stops at 0.01.
  dragoon->DecreaseLaserInterval(200.0f);
  EXPECT_FLOAT_EQ(dragoon->CardState().chainDelay, 0.01f);
  dragoon->EnableElectricMatrixOnHit(2.0f);
  dragoon->EnableElectricMatrixOnHit(0.0f);  // keeps the earlier rate
  EXPECT_FLOAT_EQ(dragoon->CardState().electricMatrixExpansionRate, 2.0f);

  auto* frost = Hero<DrFrostController>();
  frost->ModifyBlizzardWidth(-5.0f);
  EXPECT_FLOAT_EQ(frost->CardState().currentWidth, 1.0f);

  auto* archon = Hero<ArchonController>();
  archon->BaseCooldown = 1.0f;
  archon->ModifyCooldownAcceleration(100.0f);
  EXPECT_FLOAT_EQ(archon->BaseCooldown, 0.5f);
  archon->ModifyReflectionCount(-4);
  EXPECT_EQ(archon->CardState().maxReflections, 0);

  auto* airman = Hero<AirManController>();
  // A duration that is not positive is replaced by 5 seconds, while the damage ratio is stored as
  // 0.
  airman->EnableWhirlpoolOnExpire(-2.0f);
  EXPECT_FLOAT_EQ(airman->CardState().whirlpoolDuration, 5.0f);
  EXPECT_FLOAT_EQ(airman->CardState().whirlpoolBaseDamageRatio, 0.0f);
}

TEST_F(CardApplierRows, HeroesStartFromTheirOwnDataRecord) {
  auto* turret = Hero<TurretController>();
  auto data = std::make_shared<TurretDataSO>();
  data->cooldown = 1.5f;
  data->range = 9.0f;
  data->damage = 30.0f;
  data->maxMissileCount = 3;
  data->unitRaceType = EUnitRaceType::Machine;
  // The start is expected to finish without waiting, which is why the task is checked at once and
  // not awaited. The checks below rely on the fields being filled by then.
  engine::Task<> start = turret->InitializeAsync(data, 1);
  ASSERT_TRUE(start.IsCompleted());
  EXPECT_FLOAT_EQ(turret->BaseCooldown, 1.5f);
  EXPECT_FLOAT_EQ(turret->BaseRange, 9.0f);
  EXPECT_FLOAT_EQ(turret->BaseDamage, 30.0f);
  // Taken from maxMissileCount in the record, replacing the starting count of 1.
  EXPECT_EQ(turret->CardState().missileCount, 3);
  EXPECT_EQ(turret->UnitRace(), EUnitRaceType::Machine);
  // No record was given to this hero, so its race does not depend on loaded data.
  EXPECT_EQ(Hero<ThorController>()->UnitRace(), EUnitRaceType::Ancient);
  EXPECT_EQ(Hero<ArchonController>()->UnitRace(), EUnitRaceType::Human);  // no record yet

  auto* archon = Hero<ArchonController>();
  (void)archon->InitializeAsync(std::make_shared<TurretDataSO>(), 0);  // a record of another hero
  // A record of the wrong class is not kept, so HeroData stays null instead of pointing to a
  // Turret's data.
  EXPECT_EQ(archon->HeroData(), nullptr);
}

// The rows that reach the battle's cooldown acceleration.
class CardApplierAcceleration : public cardtest::CardTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, because the registry used below belongs to it. The manager
    // is registered before its start is awaited, and both are done before a test applies a card.
    CardTest::SetUp();
    CardEffectProcessorFactory::Cleanup();
    cooldowns = std::make_shared<CooldownAccelerationManager>();
    registry->Register(std::static_pointer_cast<IBaseManager>(cooldowns));
    Await(cooldowns->InitializeAsync());
  }
  template <class T>
  T* Hero() {
    return NewHero<T>();
  }
  // The typed pointer to the very manager that was registered, so that tests read the
  // accelerations which the appliers changed.
  std::shared_ptr<CooldownAccelerationManager> cooldowns;
};

TEST_F(CardApplierAcceleration, MarauderCooldownCodesMultiplyItsAccelerationAndAHundredOrMoreIsRefused) {
  auto* marauder = Hero<MarauderController>();
  // A card that speeds up divides by 1 - v / 100, so 20 gives 1 / 0.8 = 1.25. The cooldown
  // increase divides by 1 + v / 100, so 25 gives 1 / 1.25 = 0.8, and the product 1.25 x 0.8 is
  // back at 1.0.
  EXPECT_TRUE(Apply(marauder, E::CommonIncreaseAttackSpeed, 20.0f));
  EXPECT_FLOAT_EQ(cooldowns->GetUnitAcceleration(EUnitType::Marauder), 1.25f);
  EXPECT_TRUE(Apply(marauder, E::CommonIncreaseCooltime, 25.0f));
  EXPECT_FLOAT_EQ(cooldowns->GetUnitAcceleration(EUnitType::Marauder), 1.0f);
  // At 100 the divisor 1 - v / 100 is zero and at 150 it is negative, so both are refused before
  // the acceleration is touched. The increase of -100 below reaches zero in the same way.
  for (float v : {100.0f, 150.0f}) {
    EXPECT_FALSE(Apply(marauder, E::CommonIncreaseAttackSpeed, v)) << v;
    EXPECT_FALSE(Apply(marauder, E::CommonDecreaseCooltime, v)) << v;
  }
  EXPECT_FALSE(Apply(marauder, E::CommonIncreaseCooltime, -100.0f));
  EXPECT_FLOAT_EQ(cooldowns->GetUnitAcceleration(EUnitType::Marauder), 1.0f);
  // The change is kept per hero type, so the Marauder's cards must not show up on the Turret.
  EXPECT_FLOAT_EQ(cooldowns->GetUnitAcceleration(EUnitType::Turret), 1.0f);

  auto* templer = Hero<TemplerController>();
  // Two cards multiply into the value of the whole race: 1.2 x 1.5 = 1.8, where adding would give
  // 1.7.
  EXPECT_TRUE(Apply(templer, E::TemplerIncreaseAncientUnitSpeed, 20.0f));
  EXPECT_TRUE(Apply(templer, E::TemplerIncreaseAncientUnitSpeed, 50.0f));
  EXPECT_FLOAT_EQ(cooldowns->GetRaceAcceleration(EUnitRaceType::Ancient), 1.8f);
}

TEST_F(CardApplierRows, WithoutTheAccelerationManagerMarauderCooldownCodesStillCount) {
  auto* marauder = Hero<MarauderController>();
  // This fixture registers no acceleration manager. The code still reports applied, and 100 is
  // still refused, so the check of the number does not depend on the manager.
  EXPECT_TRUE(Apply(marauder, E::CommonDecreaseCooltime, 20.0f));
  EXPECT_FALSE(Apply(marauder, E::CommonDecreaseCooltime, 100.0f));
}

}  // namespace
}  // namespace game
