// The Vordan in battle: the damage pipeline in its order (dodge, module and timed immunity,
// reduction, shield, maximum-health loss), heal, shield grants, buffs, freeze, the per-frame
// maximum health, and the battle manager's structure creation, top edge, fall and game over
// with its unscaled second at time scale 0, and the first-stage guard.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/battle/BattleFixture.h"
#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/vordan/VordanHealthLook.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/Renderer.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/IBossController.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/scenes/SceneManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/battle/HordeBuffSupport.h"
#include "support/TempDir.h"

namespace game {
namespace {

// Exercises the battle structure on two levels. The first tests build one BaseController by hand
// from a definition made here, feed it hits, heals and modifiers, and compare the recorded event
// messages with the health left. The later ones go through BaseSystemManager, which reads
// definitions from JSON files in a temporary directory, builds the structure from a registered
// template and turns its fall into a game over. Modifiers are read anew as the structure needs
// them, but the maximum health is worked out once a frame, so a test that changes its sources runs
// a frame before it looks.
std::shared_ptr<BaseDataSO> Definition(int32_t id, float maxHealth, std::string prefab = "") {
  auto data = std::make_shared<BaseDataSO>();
  data->id = id;
  data->baseName = "base_name_test";
  data->maxHealth = maxHealth;
  data->detectionRange = 3.0f;
  data->basePrefabPath = std::move(prefab);
  return data;
}

// A structure whose lobby modifiers and boss attacker the test sets.
class TestBase : public BaseController {
 public:
  // Tests change these values between hits without initialising again, since the hook below
  // returns them as they are at the moment of the call.
  VordanModifiers modifiers;
  const BaseEnemyController* boss = nullptr;
  // Counts the hook's calls, which is how a test proves that the maximum health was cached and not
  // worked out again.
  int32_t modifierReads = 0;

 protected:
  VordanModifiers CurrentModifiers() const override {
    // The hook is const, but the object itself is not, so the counter may be raised through the
    // cast.
    ++const_cast<TestBase*>(this)->modifierReads;
    return modifiers;
  }
  bool IsBossAttacker(const BaseEnemyController& attacker) const override { return &attacker == boss; }
};

class VordanTest : public testing::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    base = engine::GameObject::Create("Vordan")->AddComponent<TestBase>();
    // The structure draws its rolls from the fixture's generator with its fixed seed, so every run
    // of a test sees the same sequence.
    base->UseRandom(random);
  }
  void Init(float maxHealth = 100.0f) {
    // Initialising announces the health with a damage record of 0, so the records are cleared
    // afterwards and a test counts only what it caused itself.
    base->InitializeAsync(Definition(1, maxHealth)).GetResult();
    damage.clear();
    shield.clear();
    heals.clear();
  }
  // A stand-in address for an attacking enemy: the pipeline only passes it to its hooks.
  BaseEnemyController* Enemy(int32_t& token) { return reinterpret_cast<BaseEnemyController*>(&token); }

  engine::Random random{3};
  TestBase* base = nullptr;
  // The three records are bound while the fixture is constructed, before SetUp makes the
  // structure. Clearing them keeps the references valid, so later messages still arrive here.
  std::vector<BaseDamageEventData>& damage = Record<BaseDamageEventData>();
  std::vector<ShieldDamageEventData>& shield = Record<ShieldDamageEventData>();
  std::vector<BaseHealEventData>& heals = Record<BaseHealEventData>();
};

TEST_F(VordanTest, InitialisationFillsTheHealthAndAnnouncesTheStructure) {
  auto& created = Record<BaseEventData>();
  // Calls InitializeAsync directly, because Init would clear the very records this test reads.
  base->InitializeAsync(Definition(1, 800.0f)).GetResult();
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].BaseController.Get(), base);
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_FLOAT_EQ(damage[0].Damage, 0.0f);
  EXPECT_FLOAT_EQ(damage[0].CurrentHealth, 800.0f);
  EXPECT_TRUE(base->PhysicsShape().IsValid());
  EXPECT_FLOAT_EQ(base->DetectionRange(), 3.0f);
}

TEST_F(VordanTest, TakeDamagePipelineCases) {
  // One row is one hit on a freshly initialised structure. An empty optional means that no record
  // of that kind may go out, which is not the same as a record of 0.
  struct Case {
    const char* name;
    float health, shieldAmount, flatReduction, hit, maxHealthLoss;
    std::optional<float> shieldEvent;  // absorbed, when a shield record goes out
    std::optional<float> damageEvent;  // taken, when a health record goes out
    float healthAfter, maxAfter;
  };
  // Split: the shield takes 20 of 30 and health the other 10. With a maximum loss of 10 the shield
  // takes the whole hit, yet health falls to 90 because it may not exceed the new maximum, and a
  // health record of 0 announces that. In the last row the maximum drops to 0 and takes all health
  // with it, though the hit was only 5.
  const Case cases[] = {
      {"shield split", 100, 20, 0, 30, 0, 20.0f, 10.0f, 90, 100},
      {"full absorption", 100, 50, 0, 30, 0, 30.0f, std::nullopt, 100, 100},
      {"full absorption with a maximum loss", 100, 50, 0, 30, 10, 30.0f, 0.0f, 90, 90},
      {"reduction above the damage", 100, 0, 40, 30, 0, std::nullopt, 0.0f, 100, 100},
      {"reduction above the damage with a shield", 100, 20, 40, 30, 0, 0.0f, std::nullopt, 100, 100},
      {"maximum loss beyond the maximum", 100, 0, 0, 5, 500, std::nullopt, 5.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base->modifiers = {};
    base->modifiers.upgradeDamageReduction = c.flatReduction;
    // The same structure serves all rows, so initialising has to wipe the previous one. The third
    // row leaves 20 shield and a maximum of 90, while the fourth expects no shield and a maximum
    // of 100.
    base->InitializeAsync(Definition(1, c.health)).GetResult();
    if (c.shieldAmount > 0.0f) base->SetShield(c.shieldAmount);
    // Cleared only after the setup, so that the announcement of the health does not count as part
    // of the hit.
    damage.clear();
    shield.clear();
    base->TakeDamage(c.hit, nullptr, false, false, c.maxHealthLoss);
    // Asserted, not expected: with a wrong count the next lines would read an element that does
    // not exist.
    ASSERT_EQ(shield.size(), c.shieldEvent ? 1u : 0u);
    if (c.shieldEvent) {
      EXPECT_FLOAT_EQ(shield[0].Damage, *c.shieldEvent);
    }
    ASSERT_EQ(damage.size(), c.damageEvent ? 1u : 0u);
    if (c.damageEvent) {
      EXPECT_FLOAT_EQ(damage[0].Damage, *c.damageEvent);
    }
    EXPECT_FLOAT_EQ(base->CurrentHealth, c.healthAfter);
    EXPECT_FLOAT_EQ(base->MaxHealth(), c.maxAfter);
  }
}

TEST_F(VordanTest, ImmunitiesDodgeAndTheIgnoreFlag) {
  Init();
  // The two immunities treat the ignore flag differently. It passes by a module charge without
  // using it up, but it does not get through the timed immunity tested further down.
  base->ApplyModuleImmunity(1);
  base->TakeDamage(10, nullptr, /*ignoreImmunity=*/true);  // the charge stays
  EXPECT_FLOAT_EQ(base->CurrentHealth, 90.0f);
  EXPECT_EQ(base->ModuleImmunityCharges(), 1);
  base->TakeDamage(10);  // the charge cancels the hit and is used
  EXPECT_FLOAT_EQ(base->CurrentHealth, 90.0f);
  EXPECT_EQ(base->ModuleImmunityCharges(), 0);
  EXPECT_FLOAT_EQ(damage.back().Damage, 0.0f);  // a cancelled hit announces

  auto& immunity = Record<BaseImmunityChangedMessage>();
  base->ApplyVordanSkinImmunity(2.0f);
  base->TakeDamage(10, nullptr, /*ignoreImmunity=*/true);  // the timed immunity still holds
  EXPECT_FLOAT_EQ(base->CurrentHealth, 90.0f);
  RunFor(2.1f);
  // One message came at the start and one at the end of the 2 s.
  ASSERT_EQ(immunity.size(), 2u);
  EXPECT_FALSE(immunity[1].IsImmune);
  base->TakeDamage(10);
  EXPECT_FLOAT_EQ(base->CurrentHealth, 80.0f);

  // Two separate integers give two different addresses, and that is all the boss hook looks at.
  int32_t normalToken = 0, bossToken = 0;
  base->boss = Enemy(bossToken);
  // At 100 % the dodge is certain whatever the generator returns, so a hit that lands proves that
  // no roll was made.
  base->modifiers.dodgeChancePercent = 100.0f;
  base->TakeDamage(10, Enemy(normalToken));  // always dodged
  EXPECT_FLOAT_EQ(base->CurrentHealth, 80.0f);
  base->TakeDamage(10, Enemy(bossToken));  // a boss is never dodged
  EXPECT_FLOAT_EQ(base->CurrentHealth, 70.0f);
  base->TakeDamage(10);  // no attacker: no dodge roll
  EXPECT_FLOAT_EQ(base->CurrentHealth, 60.0f);
  base->modifiers.isArkMode = true;  // no dodge in Ark mode
  // In Ark mode this value alone is the maximum health. It is set to 100 so that the 60 health
  // left is not cut by the change of mode.
  base->modifiers.arkVordanHealth = 100.0f;
  base->TakeDamage(10, Enemy(normalToken));
  EXPECT_FLOAT_EQ(base->CurrentHealth, 50.0f);
}

// A boss is known by the boss contract alone, whatever its enemy class.
class PlainBase : public BaseController {
 public:
  using BaseController::IsBossAttacker;
};
// Joins the enemy class and the boss contract, so a plain enemy reference can turn out to be a
// boss. The members do nothing; the test needs only the type.
class TestBossEnemy : public BaseEnemyController, public IBossController {
 public:
  engine::Vector2 GetDesiredSpawnPosition() const override { return {}; }
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2) override { return engine::CompletedTask(); }
  engine::Task<> StartBossLogicAsync() override { return engine::CompletedTask(); }
  void ForceBossStop() override {}
};

TEST_F(VordanTest, ABossIsRecognisedByItsContract) {
  auto* plain = engine::GameObject::Create("Plain")->AddComponent<PlainBase>();
  auto* boss = engine::GameObject::Create("Boss")->AddComponent<TestBossEnemy>();
  auto* normal = engine::GameObject::Create("Normal")->AddComponent<BaseEnemyController>();
  EXPECT_TRUE(plain->IsBossAttacker(*boss));
  EXPECT_FALSE(plain->IsBossAttacker(*normal));
}

TEST_F(VordanTest, ReductionOrderAndTheMinionBuff) {
  // The skill's 50 % raises the upgrade value only: 10 x 1.5 = 15, and the chip's 5 is added after
  // it. The flat sum comes off first and the critical defence halves what remains; the other order
  // would give 100 x 0.5 - 20 = 30.
  base->modifiers.upgradeDamageReduction = 10.0f;
  base->modifiers.skillDamageReductionPercent = 50.0f;  // flat 15
  base->modifiers.chipDamageReduction = 5.0f;           // flat 20
  base->modifiers.chipCriticalDefensePercent = 50.0f;
  Init(1000.0f);
  base->TakeDamage(100);  // (100 - 20) x 0.5
  EXPECT_FLOAT_EQ(damage.back().Damage, 40.0f);
  EXPECT_TRUE(base->ApplyMinionDamageReductionBuff(50.0f, 1.0f));
  // Had this call replaced the running buff, the next hit would take 80 x 0.5 x 0.1 = 4 and the
  // buff would outlast the wait below.
  EXPECT_FALSE(base->ApplyMinionDamageReductionBuff(90.0f, 5.0f));  // a running buff is kept
  base->TakeDamage(100);
  EXPECT_FLOAT_EQ(damage.back().Damage, 20.0f);
  // The flag skips the whole reduction, flat and percentage alike, so the full 100 lands while the
  // minion buff is still running.
  base->TakeDamage(100, nullptr, false, /*ignoreDamageReduction=*/true);
  EXPECT_FLOAT_EQ(damage.back().Damage, 100.0f);
  RunFor(1.1f);
  base->TakeDamage(100);
  EXPECT_FLOAT_EQ(damage.back().Damage, 40.0f);
}

TEST_F(VordanTest, MaxHealthOncePerFrameAndItsSources) {
  // The flat sources simply add up: 100 + 50 + 25 + 25 = 200.
  base->modifiers.upgradeHealthIncrease = 50.0f;
  base->modifiers.chipHealth = 25.0f;
  base->modifiers.skinMaxHealthBonus = 25.0f;
  Init(100.0f);
  // A new frame drops the value worked out during Init, so the first read below has to ask for the
  // modifiers once more and the second must not.
  RunFrame();
  const int32_t before = base->modifierReads;
  EXPECT_FLOAT_EQ(base->MaxHealth(), 200.0f);
  EXPECT_FLOAT_EQ(base->MaxHealth(), 200.0f);
  EXPECT_EQ(base->modifierReads, before + 1);
  // A lost maximum cannot wait for the next frame, or health could stay above it until then; the
  // frame's stored value must follow at once.
  base->ReduceMaxHealth(30.0f);  // seen at once
  EXPECT_FLOAT_EQ(base->MaxHealth(), 170.0f);
  // The percentage scales the sum before the loss is taken off. The other order would give (200 -
  // 30) x 0.5 = 85.
  base->modifiers.hordeHealthPercent = 50.0f;
  RunFrame();
  EXPECT_FLOAT_EQ(base->MaxHealth(), 70.0f);  // 200 x 0.5 - 30
  base->modifiers.isArkMode = true;
  base->modifiers.arkVordanHealth = 999.0f;
  RunFrame();
  EXPECT_FLOAT_EQ(base->MaxHealth(), 999.0f);  // the Ark value and nothing else
}

// The game's own sources of the Ark and horde values: the Ark's Vordan health replaces the
// definition's, and the horde dungeon's Vordan-health buff scales the sum.
TEST_F(VordanTest, TheArkAndTheHordeSetTheMaximumHealthInTheGame) {
  auto scenes = AddService<SceneManager>();
  auto horde = AddService<HordeDungeonManager>();
  game::testing::UseHordeBuffs(*horde, {{HordeBuffEffectType::VordanHealthPercent, 150},
                                  {HordeBuffEffectType::ChainCardProbability, 50},
                                  {HordeBuffEffectType::PromotionCardProbability, 20}});
  // Stops here if the buffs were not taken up, since the 300 expected below could then not be
  // reached.
  ASSERT_TRUE(horde->IsBuffSystemInitialized());

  // A plain BaseController is used, because TestBase would replace the game's own modifiers with
  // the test's.
  BaseController* plain = engine::GameObject::Create("Plain")->AddComponent<BaseController>();
  plain->InitializeAsync(Definition(1, 200.0f)).GetResult();
  EXPECT_FLOAT_EQ(plain->MaxHealth(), 200.0f);  // outside the horde dungeon
  scenes->CurrentGameMode = GameModeType::Horde;
  scenes->SelectedStageID = 4001;
  // The mode and stage were changed within a frame, and the maximum health picks them up only in
  // the next one.
  RunFrame();
  EXPECT_FLOAT_EQ(plain->MaxHealth(), 300.0f);  // 200 x 150 %

  auto ark = AddService<ArkManager>();
  ark->EnterArkMode();
  RunFrame();
  EXPECT_FLOAT_EQ(plain->MaxHealth(), ark->GetArkVordanHP());
  // Makes the line above mean something: if the Ark value happened to equal the definition's 200,
  // the match would not show that it was replaced.
  EXPECT_NE(ark->GetArkVordanHP(), 200.0f);
  ark->ExitArkMode();
}

TEST_F(VordanTest, AHordeDaysHealthBuffScalesTheVordanInAHordeStageOnly) {
  auto scenes = AddService<SceneManager>();
  auto horde = AddService<HordeDungeonManager>();
  // The day's buffs depend on the server time, so it is pinned to one moment and the test gives
  // the same result on any day.
  horde->ServerClock = []() -> std::optional<engine::DateTime> {
    return engine::DateTime(2026, 1, 9, 6, 0, 0, 0, engine::DateTimeKind::Utc);
  };
  HordeBuffData row;
  row.buffId = 1;
  row.effectType = HordeBuffEffectType::VordanHealthPercent;
  row.normalValue = 150;
  horde->SetBuffRows({row});
  horde->UpdateDailyBuffsFromServer(std::vector<int32_t>{1, 0, 0});
  BaseController* real = engine::GameObject::Create("HordeVordan")->AddComponent<BaseController>();
  struct Case {
    GameModeType mode;
    int32_t stage;
    float health;
  };
  // Both conditions are needed: the horde mode with stage 2001 and stage 4101 in the standard mode
  // each leave the 100 unchanged. Only the two together give 100 x 150 % = 150.
  for (const Case& c : {Case{GameModeType::Horde, 4101, 150.0f}, Case{GameModeType::Horde, 2001, 100.0f},
                        Case{GameModeType::Standard, 4101, 100.0f}}) {
    scenes->CurrentGameMode = c.mode;
    scenes->SelectedStageID = c.stage;
    real->InitializeAsync(Definition(1, 100.0f)).GetResult();
    RunFrame();
    EXPECT_FLOAT_EQ(real->MaxHealth(), c.health) << c.stage;
  }
}

TEST_F(VordanTest, HealShieldAndFreeze) {
  Init();
  base->TakeDamage(30);
  // From 70 a heal of 50 reaches the maximum of 100, so the record carries 30. The heal after it
  // gains nothing and sends no record.
  base->Heal(50);
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_FLOAT_EQ(heals[0].HealAmount, 30.0f);  // what was gained
  base->Heal(10);                                // already full
  EXPECT_EQ(heals.size(), 1u);

  auto& grants = Record<ShieldHealEventData>();
  base->SetShield(40);
  // A smaller grant still wins: the shield is 15, neither the 40 before it nor the sum of 55.
  base->SetShield(15);  // replaces
  EXPECT_FLOAT_EQ(base->CurrentShield, 15.0f);
  EXPECT_FLOAT_EQ(grants.back().MaxShield, 15.0f);

  EXPECT_TRUE(base->ApplyFreeze(0.5f));
  // A renewal would keep the structure frozen far beyond the 0.55 s run next.
  EXPECT_FALSE(base->ApplyFreeze(5.0f));  // not renewed
  RunFor(0.55f);
  EXPECT_FALSE(base->IsFrozen());

  base->modifiers.isPunchKingMode = true;
  // The shield of 15 goes first and the other 20 come off the 100 health. The heal must then leave
  // the 80 as it is, since this mode allows none.
  base->TakeDamage(20 + 15);
  base->Heal(10);
  EXPECT_FLOAT_EQ(base->CurrentHealth, 80.0f);
}

TEST_F(VordanTest, FallRaisesTheEventOnceAndAHealNeverRaisesTheFallenStructure) {
  Init();
  int32_t falls = 0;
  base->OnBaseDestroyed.Add(this, [&falls](BaseController*) { ++falls; });
  // More than the 100 health there is, so one hit brings the fall.
  base->TakeDamage(150);
  EXPECT_EQ(falls, 1);
  EXPECT_FALSE(base->IsAlive());
  base->Heal(50);
  EXPECT_FALSE(base->IsAlive());
  EXPECT_TRUE(heals.empty());
  base->TakeDamage(10);  // inert once fallen
  EXPECT_EQ(falls, 1);
}

// On the field the structure is drawn as wide as its outline, in every look and health state, and
// every hero slot stands on it (in front of its dome, drawn over it).
TEST_F(VordanTest, TheFieldLookSpansTheOutlineAndCarriesTheHeroSlots) {
  // The templates have to be registered before a structure can be made from its path.
  BattleTemplates::RegisterAll();
  // Made only for its slot positions, which have to fit the picture checked below.
  const UnitSpawnManager* spawner = engine::GameObject::Create("Spawner")->AddComponent<UnitSpawnManager>();
  for (const char* path : {BattleTemplates::VORDAN_PATH, BattleTemplates::VORDAN_LOOK2_PATH, BattleTemplates::VORDAN_LOOK3_PATH}) {
    SCOPED_TRACE(path);
    engine::GameObject* vordan = engine::Object::Instantiate(path);
    ASSERT_NE(vordan, nullptr);
    auto* look = vordan->GetComponent<VordanHealthLook>();
    auto* renderer = vordan->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(renderer, nullptr);
    vordan->transform()->SetPosition({0.0f, -4.34f});
    for (auto state : {VordanHealthLook::EState::Healthy, VordanHealthLook::EState::Damaged, VordanHealthLook::EState::Critical}) {
      auto sprite = engine::AssetDatabase::Default().Load<engine::Sprite>(VordanHealthLook::SpritePathFor(look->_spritePath, state));
      ASSERT_NE(sprite, nullptr);
      // The size is read from the renderer after each change of sprite, so a state whose picture
      // is narrower than the others would be caught.
      renderer->SetSprite(sprite);
      const engine::Vector2 size = renderer->size();
      EXPECT_GE(size.x, 2.0f * BaseSystemManager::VordanEllipseXRadius);
      for (const engine::Vector2 slot : spawner->SLOT_POSITIONS) {
        // The structure stands at x 0, so half the width bounds a slot on either side. The next
        // check keeps the slot from lying below the lower edge of the picture.
        EXPECT_LE(std::abs(slot.x), size.x * 0.5f) << slot.x;
        EXPECT_GE(slot.y, -4.34f - size.y * 0.5f) << "slot " << slot.x << " stands on the deck";
      }
    }
  }
}

// The structure's look follows its health: cracked below two thirds, burning below one third,
// back as it heals; a fall keeps the last look for the fade.
TEST_F(VordanTest, TheLookFollowsTheHealthStatesBothWays) {
  auto* renderer = base->gameObject()->AddComponent<engine::SpriteRenderer>();
  auto* look = base->gameObject()->AddComponent<VordanHealthLook>();
  look->_spritePath = "Sprites/Units/Vordan";
  look->_renderer = engine::Ref<engine::SpriteRenderer>(renderer);
  // A frame passes first, so that the look has started before Init announces the health.
  RunFrames(1);
  // With 90 health the limits fall on whole numbers: two thirds is 60 and one third is 30.
  Init(90.0f);
  auto spriteOf = [](VordanHealthLook::EState state) {
    return engine::AssetDatabase::Default().Load<engine::Sprite>(
        VordanHealthLook::SpritePathFor("Sprites/Units/Vordan", state));
  };
  // Two missing sprites would both be null and compare as equal, so the loop further down could
  // pass without any art.
  for (auto state : {VordanHealthLook::EState::Damaged, VordanHealthLook::EState::Critical})
    ASSERT_NE(spriteOf(state), nullptr) << "the art build draws both states";
  struct Step {
    float damage;  // negative: a heal
    VordanHealthLook::EState state;
  };
  // The steps build on each other, so changing one shifts the health of all that follow. They
  // cross both limits downwards, climb back over them one at a time, then fall from full health
  // straight past both.
  const Step steps[] = {{29.0f, VordanHealthLook::EState::Healthy},   // 61 of 90: above two thirds
                        {2.0f, VordanHealthLook::EState::Damaged},    // 59
                        {30.0f, VordanHealthLook::EState::Critical},  // 29
                        {-20.0f, VordanHealthLook::EState::Damaged},  // 49
                        {-41.0f, VordanHealthLook::EState::Healthy},  // 90
                        {80.0f, VordanHealthLook::EState::Critical},  // 10
                        {10.0f, VordanHealthLook::EState::Critical}}; // fallen
  for (const Step& step : steps) {
    if (step.damage >= 0.0f) base->TakeDamage(step.damage);
    else base->Heal(-step.damage);
    SCOPED_TRACE(::testing::Message() << "health " << base->CurrentHealth);
    EXPECT_EQ(look->State(), step.state);
    // Compares the picture too, since a right state with the wrong sprite would still look wrong
    // on the field.
    if (step.state != VordanHealthLook::EState::Healthy) {
      EXPECT_EQ(renderer->sprite(), spriteOf(step.state));
    }
  }
  EXPECT_FALSE(base->IsAlive());
}

TEST_F(VordanTest, FirstStageGuardRestoresWhatIsMissingWhile2002IsLocked) {
  auto unlocks = AddService<StageUnlockManager>();
  // Listing 2002 as available does not unlock it, and the guard holds for as long as it stays
  // locked.
  unlocks->SetAvailableStageIDs({2001, 2002});
  Init(1000.0f);
  int32_t falls = 0;
  base->OnBaseDestroyed.Add(this, [&falls](BaseController*) { ++falls; });
  // A lethal hit: the guard steps in before the fall is announced, so the listener must not be
  // called.
  base->TakeDamage(1200);
  EXPECT_EQ(falls, 0);
  EXPECT_FLOAT_EQ(base->CurrentHealth, 1000.0f);  // min(1500, maximum)
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_FLOAT_EQ(heals[0].HealAmount, 1000.0f);  // restored from 0, not 1500
  EXPECT_FLOAT_EQ(heals[0].CurrentHealth, 1000.0f);

  // Ending the structure by this call takes the same way through the guard as a lethal hit, but
  // with full health it has nothing to restore and records a heal of 0.
  base->DestroyBase();  // the pause screen's exit while healthy: nothing was missing
  EXPECT_FLOAT_EQ(heals.back().HealAmount, 0.0f);
  EXPECT_TRUE(base->IsAlive());

  // The unlock is the only change before the same hit is repeated, so it alone decides between
  // restoring and falling.
  unlocks->UnlockStage(2002);
  base->TakeDamage(1200);
  EXPECT_EQ(falls, 1);
}

// The guard keeps a new player's first stages going, but never a guild raid (which ends only when
// the structure falls) and never a structure whose maximum health was taken down to nothing.
TEST_F(VordanTest, FirstStageGuardLetsARaidEndAndNeverHoldsAStructureAtZero) {
  auto unlocks = AddService<StageUnlockManager>();
  unlocks->SetAvailableStageIDs({2001, 2002});
  auto scenes = AddService<SceneManager>();
  struct Case {
    GameModeType mode;
    float reduction;  // maximum health taken by the lethal hit
    int32_t falls;
  };
  // In the last case the hit also takes the whole maximum of 1000. The guard could then restore
  // min(1500, 0) = 0, which would leave a structure standing without health, so it has to fall.
  for (const Case& c : {Case{GameModeType::Standard, 0.0f, 0}, Case{GameModeType::GuildRaid, 0.0f, 1},
                        Case{GameModeType::Standard, 1000.0f, 1}}) {
    scenes->CurrentGameMode = c.mode;
    // Each case gets its own structure, because one that fell in an earlier case ignores further
    // hits.
    base = engine::GameObject::Create("Vordan")->AddComponent<TestBase>();
    base->UseRandom(random);
    Init(1000.0f);
    int32_t falls = 0;
    base->OnBaseDestroyed.Add(this, [&falls](BaseController*) { ++falls; });
    base->TakeDamage(1200, nullptr, false, false, c.reduction);
    EXPECT_EQ(falls, c.falls) << static_cast<int>(c.mode) << " " << c.reduction;
    EXPECT_EQ(base->IsAlive(), c.falls == 0) << static_cast<int>(c.mode) << " " << c.reduction;
    // The listener holds a reference to the counter of this round, which ends here, so it has to
    // be taken off first.
    base->OnBaseDestroyed.RemoveAll(this);
  }
}

// --- the battle manager ------------------------------------------------------------------------

class BaseSystemTest : public testing::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    RegisterTableAssetLoaders();
    // The four definitions cover one good template and the ways to go without one: no path given,
    // a path that nothing is registered for, and a template that lacks the BaseController.
    dir.Write("ScriptableObjects/BaseData/1.json",
              R"({"id":1,"baseName":"vordan","maxHealth":500,"detectionRange":3.5,"basePrefabPath":"Prefabs/Base/Test"})");
    dir.Write("ScriptableObjects/BaseData/2.json",
              R"({"id":2,"baseName":"bare","maxHealth":300,"detectionRange":2,"basePrefabPath":""})");
    dir.Write("ScriptableObjects/BaseData/3.json",
              R"({"id":3,"baseName":"escape","maxHealth":300,"detectionRange":2,"basePrefabPath":"../outside"})");
    dir.Write("ScriptableObjects/BaseData/4.json",
              R"({"id":4,"baseName":"plain","maxHealth":300,"detectionRange":2,"basePrefabPath":"Prefabs/Base/Plain"})");
    database = std::make_unique<engine::AssetDatabase>(dir.Path());
    resources = AddManager<ResourceManager>("ResourceManager");
    // The resource manager now reads from the temporary directory, so the tests do not depend on
    // the game's own tables. It gets a plain pointer; the fixture keeps the ownership.
    resources->UseAssetDatabase(database.get());
    engine::Templates::Register("Prefabs/Base/Test", [](engine::GameObject& root) { root.AddComponent<BaseController>(); });
    engine::Templates::Register("Prefabs/Base/Plain", [](engine::GameObject&) {});
    manager = AddManager<BaseSystemManager>("BaseSystemManager");
  }

  // Members are destroyed in reverse order, so the database goes before the directory it reads
  // from.
  support::TempDir dir;
  std::unique_ptr<engine::AssetDatabase> database;
  ResourceManager* resources = nullptr;
  BaseSystemManager* manager = nullptr;
};

TEST_F(BaseSystemTest, CreatesTheEquippedStructureAtItsPlace) {
  auto& announced = Record<BaseDamageEventData>();
  Await(manager->InitializeAsync());
  BaseController* base = manager->CurrentBase();
  ASSERT_NE(base, nullptr);
  // The name is built from the definition's id and baseName.
  EXPECT_EQ(base->gameObject()->name(), "Base_1_vordan");
  EXPECT_FLOAT_EQ(manager->BasePosition().y, -4.34f);
  EXPECT_FLOAT_EQ(manager->BaseDetectionRange(), 3.5f);
  EXPECT_TRUE(manager->IsBaseActive());
  ASSERT_FALSE(announced.empty());
  EXPECT_FLOAT_EQ(announced.back().MaxHealth, 500.0f);
  EXPECT_EQ(manager->BaseDataList().size(), 4u);

  // The top edge is half an ellipse: highest in the middle at -4.34 + 0.97 = -3.37 and down to the
  // centre's height at x 3.28. Further out, as at -9, it stays at that height, where the root
  // would have a negative argument.
  EXPECT_FLOAT_EQ(manager->GetVordanTopY(0.0f), -4.34f + 0.97f);
  EXPECT_FLOAT_EQ(manager->GetVordanTopY(3.28f), -4.34f);
  EXPECT_FLOAT_EQ(manager->GetVordanTopY(-9.0f), -4.34f);
  // Half way out the height is 0.97 x sqrt(1 - 0.25), about 0.84, so the edge is near -3.5.
  EXPECT_NEAR(manager->GetVordanTopY(1.64f), -4.34f + 0.97f * std::sqrt(0.75f), 1e-5f);

  // A second call must only report the error.
  Await(manager->InitializeAsync());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "BaseSystemManager가 이미 초기화되었습니다."));
}

TEST_F(BaseSystemTest, EveryTemplateFailureStillGivesAWorkingStructure) {
  Await(manager->InitializeAsync());
  struct Case {
    int32_t id;
    const char* name;
    const char* log;
  };
  for (const Case c : {Case{2, "Base_2_bare", nullptr},
                       Case{3, "Base_3_escape", "기지 프리팹을 찾을 수 없습니다: ../outside"},
                       Case{4, "Base_4_plain", "프리팹에 BaseController가 없습니다: Prefabs/Base/Plain"}}) {
    // Cleared for each case, so that an error logged by an earlier one cannot satisfy the check.
    ClearLogs();
    engine::Ref<BaseController> base = Await(manager->CreateBaseAsync(c.id));
    ASSERT_TRUE(base) << c.id;
    EXPECT_EQ(base->gameObject()->name(), c.name);
    EXPECT_TRUE(base->IsAlive());
    // The second definition names no template, so there is no message to look for.
    if (c.log) {
      EXPECT_TRUE(HasLog(engine::LogLevel::Error, c.log)) << c.log;
    }
  }
  // Nothing was written for id 9, so the call returns an empty reference and leaves the structure
  // of the last case in place.
  EXPECT_FALSE(Await(manager->CreateBaseAsync(9)));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "기지 데이터를 찾을 수 없습니다: 9"));
  EXPECT_TRUE(manager->IsBaseActive());  // the structure in place stays
}

// A look id without a definition.
class MissingLookManager : public BaseSystemManager {
 protected:
  // No definition with this id is written in SetUp, so the manager finds nothing to build.
  int32_t EquippedVordanId() override { return 9; }
};

TEST_F(BaseSystemTest, AnEquippedLookWithoutDefinitionLeavesTheBattleWithoutStructure) {
  auto* missing = engine::GameObject::Create("Missing")->AddComponent<MissingLookManager>();
  Await(missing->InitializeAsync());
  // Initialisation still counts as done. Callers get 0 for the edge and the range and an error for
  // damage, so the battle goes on without a structure.
  EXPECT_TRUE(missing->IsInitialized());
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 1u);
  EXPECT_FALSE(missing->IsBaseActive());
  EXPECT_FLOAT_EQ(missing->GetVordanTopY(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(missing->BaseDetectionRange(), 0.0f);
  missing->DamageBase(10);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "데미지를 적용할 기지가 없습니다."));
}

TEST_F(BaseSystemTest, FallStopsTimeAndGameOverFollowsOneUnscaledSecondLater) {
  auto& over = Record<GameOverEventData>();
  Await(manager->InitializeAsync());
  // Set to 1 first, so the 0 read after the hit can only come from the fall.
  clock().SetTimeScale(1.0f);
  manager->DamageBase(10000);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  RunFor(0.9f);
  EXPECT_TRUE(over.empty());  // the wait counts unscaled time at scale 0
  // The total is now 1.05 s, just past the one second of waiting.
  RunFor(0.15f);
  ASSERT_EQ(over.size(), 1u);
  EXPECT_FALSE(over[0].IsVoluntaryExit);
  EXPECT_EQ(over[0].BaseController.Get(), manager->CurrentBase());
  // The fallen structure is still the current one, as the line above shows, but it no longer takes
  // damage and the call reports an error.
  manager->DamageBase(10);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "데미지를 적용할 기지가 없습니다."));
}

// The first-stage guard keeps a new player's first battle going, the pause screen's exit
// included; the exit's flag waits for the next real fall, and a fall in a later battle after
// the cleanup reports a loss.
TEST_F(BaseSystemTest, ForceGameOverIsAVoluntaryExitAndTheGuardEndsNothing) {
  auto& over = Record<GameOverEventData>();
  // Before initialisation there is no structure to bring down, so the call reports that and does
  // nothing else.
  manager->ForceGameOver();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "게임오버를 처리할 기지가 없습니다."));

  Await(manager->InitializeAsync());
  manager->ForceGameOver();
  RunFor(0.9f, 1.0f / 60.0f);
  EXPECT_TRUE(over.empty());
  RunFor(0.2f, 1.0f / 60.0f);
  ASSERT_EQ(over.size(), 1u);
  EXPECT_TRUE(over[0].IsVoluntaryExit);

  // The fall above left the time scale at 0, so it is set back before the next battle begins.
  clock().SetTimeScale(1.0f);
  auto unlocks = AddService<StageUnlockManager>();
  unlocks->SetAvailableStageIDs({2001, 2002});
  // A new structure replaces the fallen one, while the manager itself is not initialised again.
  Await(manager->CreateBaseAsync(1));
  manager->ForceGameOver();  // 2002 locked: restored instead of falling
  RunFor(1.2f);
  // The guard kept the structure standing, so the count stays at the one game over from before.
  EXPECT_EQ(over.size(), 1u);
  EXPECT_TRUE(manager->IsBaseActive());

  unlocks->UnlockStage(2002);
  manager->DamageBase(100000);  // the flag is still set: this fall reports the exit
  RunFor(1.1f, 1.0f / 60.0f);
  ASSERT_EQ(over.size(), 2u);
  EXPECT_TRUE(over[1].IsVoluntaryExit);

  clock().SetTimeScale(1.0f);
  // An empty list as the saved state takes the earlier unlock back, which brings the guard into
  // play once more.
  unlocks->LoadStageUnlockData(std::vector<int32_t>{});  // 2002 locked again
  Await(manager->CreateBaseAsync(1));
  manager->ForceGameOver();  // restored again; the battle ends with the flag pending
  // Cleanup has to clear the pending exit flag; otherwise the real loss below would be reported as
  // a voluntary exit.
  manager->Cleanup();
  Await(manager->InitializeAsync());
  unlocks->UnlockStage(2002);
  manager->DamageBase(100000);
  RunFor(1.1f, 1.0f / 60.0f);
  ASSERT_EQ(over.size(), 3u);
  EXPECT_FALSE(over[2].IsVoluntaryExit);  // a natural fall in the next battle
}

TEST_F(BaseSystemTest, CleanupDestroysTheStructureWithoutAGameOver) {
  auto& over = Record<GameOverEventData>();
  Await(manager->InitializeAsync());
  // Held as a reference that turns empty when the object is destroyed, so the end of the structure
  // can be seen from outside.
  engine::Ref<BaseController> base = manager->CurrentBase();
  manager->Cleanup();
  // The destruction takes effect with the frame, so the reference is checked after it.
  RunFrame();
  EXPECT_FALSE(base);
  EXPECT_EQ(manager->CurrentBase(), nullptr);
  EXPECT_TRUE(manager->BaseDataList().empty());
  // Longer than the second between a fall and its game over, so a cleanup mistaken for a fall
  // would show up here.
  RunFor(1.1f);
  EXPECT_TRUE(over.empty());
}

}  // namespace
}  // namespace game
