// What the damage formula reads from the battle around it: the distance to the Vordan in play and
// its proximity chips, the Vordan's health and the cards taken for the percentage chips, the
// player's level for the per-level chip attack, the guild raid's strengthening in the final
// multiplier, and the horde mode told of a critical hit in a horde stage.

#include <gtest/gtest.h>

#include "game/battle/cards/CardManager.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/vordan/VordanDeviceSupport.h"
#include "game/modes/ark/ArkManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/social/guild/core/GuildManager.h"

namespace game::vordantest {
namespace {

// A horde service that only counts critical hits. The other members answer with neutral values, so
// no horde buff takes part in the damage.
struct CountingHorde : IHordeDungeonService {
  int32_t criticals = 0;
  bool IsBuffSystemInitialized() const override { return false; }
  bool IsBuffActive(int32_t) const override { return false; }
  int32_t GetBuffValueByEffectType(int32_t) const override { return 0; }
  void OnUnitAttack(EUnitType) override {}
  void OnCriticalHit(EUnitType) override { ++criticals; }
};

using DamageBattleSourcesTest = VordanDeviceTest;

TEST_F(DamageBattleSourcesTest, TheDistanceFactorFollowsTheVordanInPlayAndItsProximityChips) {
  EXPECT_FLOAT_EQ(damage->CalculateDistanceBasedDamageMultiplier({0.0f, 5.0f}), 1.0f);  // no Vordan yet
  MakeVordan();
  // The cases are offsets from the Vordan's own height, so the test holds wherever MakeVordan
  // places it.
  const float y = base->Position().y;
  struct Case {
    float dy;
    float factor;
  };
  // The factor falls in a straight line from 1.1 at no distance by 0.2 over 14 units: 3.5 units
  // give 1.1 - 0.05 = 1.05 and 7 give 1.0. At 20 it stays at 0.9. The sign of the offset does not
  // matter.
  for (const Case c : {Case{3.5f, 1.05f}, Case{-3.5f, 1.05f}, Case{20.0f, 0.9f}, Case{0.0f, 1.1f}, Case{7.0f, 1.0f}}) {
    EXPECT_NEAR(damage->CalculateDistanceBasedDamageMultiplier({9.0f, y + c.dy}), c.factor, 1e-5f) << c.dy;
  }
  EXPECT_FLOAT_EQ(damage->CalculateDistanceBasedDamageMultiplier({}), 1.0f);  // an omitted position

  // The Vordan's proximity chips add their percent within 2 units only.
  chips->SetUnitChipEffects(EUnitType::Vordan, {{EChipEffectType::VordanProximityDamagePercent, 6.0f, 0.0f},
                                                {EChipEffectType::VordanProximityDamagePercent, 4.0f, 0.0f}});
  // The two chips are summed, 6 % and 4 % making 0.1, and added to the distance factor rather than
  // multiplied: about 1.086 + 0.1 = 1.186.
  EXPECT_NEAR(damage->CalculateDistanceBasedDamageMultiplier({0.0f, y + 1.0f}), 1.1f - 0.2f / 14.0f + 0.1f, 1e-5f);
  // Exactly 2 units still counts as near; at 2.5 the 0.1 is gone and about 1.064 remains.
  EXPECT_NEAR(damage->CalculateDistanceBasedDamageMultiplier({0.0f, y + 2.0f}), 1.1f - 0.4f / 14.0f + 0.1f, 1e-5f);
  EXPECT_NEAR(damage->CalculateDistanceBasedDamageMultiplier({0.0f, y + 2.5f}), 1.1f - 0.5f / 14.0f, 1e-5f);
}

TEST_F(DamageBattleSourcesTest, PercentageChipsReadTheVordansHealthAndTheCardsTaken) {
  damage->UseChipEffectManager(chips.get());
  // Each call replaces the global effects, so one sum never carries over into the next. The final
  // true leaves out the random chip terms, which keeps the results exact.
  auto sum = [&](std::vector<AppliedChipEffect> effects) {
    chips->SetGlobalChipEffects(std::move(effects));
    return damage->GetChipPercentageDamageModifiers(std::nullopt, std::nullopt, true);
  };
  // The first number is the health threshold in percent and the second the bonus in percent.
  const std::vector<AppliedChipEffect> lowHealth = {{EChipEffectType::VordanCriticalDamageBoost, 30.0f, 50.0f}};
  const std::vector<AppliedChipEffect> perCard = {{EChipEffectType::AllDamagePercentWithCardBonus, 5.0f, 1.0f}};
  EXPECT_EQ(sum(lowHealth), 0.0f) << "no Vordan in play";
  EXPECT_NEAR(sum(perCard), 0.05f, 1e-6f) << "no card manager";
  MakeVordan();
  // Taking 70 % leaves the health on the threshold itself, which earns nothing. The next hit of 1
  // % brings it to 29 % and the whole 0.5 applies at once.
  base->TakeDamage(base->MaxHealth() * 0.7f);  // 30 %: not below the threshold
  EXPECT_EQ(sum(lowHealth), 0.0f);
  base->TakeDamage(base->MaxHealth() * 0.01f);
  EXPECT_NEAR(sum(lowHealth), 0.5f, 1e-6f);
  auto cards = AddService<CardManager>();
  // Seven cards at 1 % each on top of the chip's own 5 % give 0.12. Before the manager existed the
  // same chip gave its 5 % alone.
  cards->_acquiredCardIDs = {11, 12, 13, 14, 15, 16, 17};
  EXPECT_NEAR(sum(perCard), 0.12f, 1e-6f);
}

TEST_F(DamageBattleSourcesTest, ThePerLevelChipAttackReadsThePlayersLevel) {
  damage->UseChipEffectManager(chips.get());
  chips->SetGlobalChipEffects({{EChipEffectType::AttackPowerPerPlayerLevel, 5.0f, 2.0f}});
  EXPECT_FLOAT_EQ(damage->GetChipAttackBonusPerPlayerLevel(), 0.0f) << "no player data";
  auto player = AddService<PlayerDataManager>();
  struct Case {
    int32_t level;
    float bonus;
  };
  // The chip gives 5 plus 2 for each level, so level 20 gives 5 + 40 = 45 and level 0 still gives
  // the 5. Level 40 gives 65 instead of 85: the growth is capped, at what 30 levels are worth.
  for (const Case c : {Case{20, 45.0f}, Case{40, 65.0f}, Case{0, 5.0f}}) {
    player->SetCurrentLevel(c.level);
    EXPECT_FLOAT_EQ(damage->GetChipAttackBonusPerPlayerLevel(), c.bonus) << c.level;
  }
  // In the Ark mode no chip attack or critical term counts.
  chips->SetGlobalChipEffects({{EChipEffectType::AttackPowerPerPlayerLevel, 5.0f, 2.0f},
                               {EChipEffectType::AttackPowerFlat, 10.0f, 0.0f},
                               {EChipEffectType::AttackPowerPercent, 20.0f, 0.0f},
                               {EChipEffectType::CriticalRatePercent, 10.0f, 0.0f},
                               {EChipEffectType::CriticalDamagePercent, 20.0f, 0.0f}});
  // Read before the mode changes, to show that the chips do count; otherwise the zeros below could
  // simply mean that no effect was set.
  EXPECT_GT(damage->GetChipCriticalRateBonus(), 0.0f);
  AddService<ArkManager>()->EnterArkMode();
  EXPECT_FLOAT_EQ(damage->GetChipAttackBonusPerPlayerLevel(), 0.0f);
  EXPECT_FLOAT_EQ(damage->GetChipAttackBonus(), 0.0f);
  EXPECT_FLOAT_EQ(damage->GetChipAttackBonusPercent(), 0.0f);
  EXPECT_FLOAT_EQ(damage->GetChipCriticalRateBonus(), 0.0f);
  EXPECT_FLOAT_EQ(damage->GetChipCriticalDamageBonus(), 0.0f);
}

TEST_F(DamageBattleSourcesTest, AGuildRaidAddsItsStrengtheningStacksToTheFinalMultiplier) {
  auto scenes = AddService<SceneManager>();
  auto guild = AddService<GuildManager>();
  GuildRaidStatus status;
  status.Strengthen = std::make_shared<GuildRaidStrengthen>();
  // Each stack is worth 1 %, so three give 0.03.
  status.Strengthen->Stack = 3;
  guild->MutableCachedRaidStatus() = status;
  // The stacks are already cached here, yet the bonus stays 0 until the scene's game mode is a
  // guild raid. Both conditions are needed.
  EXPECT_FLOAT_EQ(DamageCalculationManager::GetGuildFinalAttackBonus(), 0.0f) << "not a guild raid";
  scenes->CurrentGameMode = GameModeType::GuildRaid;
  EXPECT_NEAR(DamageCalculationManager::GetGuildFinalAttackBonus(), 0.03f, 1e-6f);
  DamageCalculationData data(EUnitType::Turret, 70.0f, 1.0f);
  // With no upgrade share and a multiplier of 1, the only thing left to change the attack of 70 is
  // the guild's 3 %, which gives 72.1.
  data.upgradeMultiplier = 0.0f;
  EXPECT_NEAR(damage->CalculateDamageWithAdvancedFormula(data).finalDamage, 70.0f * 1.03f, 1e-3f);
  // The mode is still a guild raid, so this zero comes from the empty stack alone.
  guild->MutableCachedRaidStatus()->Strengthen->Stack = 0;
  EXPECT_FLOAT_EQ(DamageCalculationManager::GetGuildFinalAttackBonus(), 0.0f);
}

TEST_F(DamageBattleSourcesTest, ACriticalHitInAHordeStageTellsTheHordeModeWhateverTheMode) {
  CountingHorde horde;
  // The service is a local of this test, and the binding at the end is removed before it goes out
  // of scope; otherwise the installer would keep a pointer to a dead object.
  pellum::MainInstaller::Bind<IHordeDungeonService>(&horde);
  StageManager* stages = AddManager<StageManager>("StageManager");
  DamageCalculationData data(EUnitType::Turret, 70.0f, 1.0f);
  data.upgradeMultiplier = 0.0f;
  struct Case {
    int32_t stageID;  // 0: no stage data
    float chance;
    int32_t told;
  };
  // A chance of 1.2 lies above any roll and forces a critical hit, while 0 rules it out. Only
  // stage 4200 with a critical hit is reported; 3999 and 5001 lie outside the horde stages, and
  // this test sets no game mode that could decide it instead.
  for (const Case c : {Case{4200, 1.2f, 1}, Case{4200, 0.0f, 0}, Case{3999, 1.2f, 0}, Case{5001, 1.2f, 0},
                       Case{0, 1.2f, 0}}) {
    // The counter starts again for each case, so the expected number is that of a single hit.
    horde.criticals = 0;
    // Clearing the data first makes the case with ID 0 run with no stage at all, not with the
    // stage of the case before.
    stages->CurrentStageData = nullptr;
    if (c.stageID != 0) {
      stages->CurrentStageData = std::make_shared<StageDataSO>();
      stages->CurrentStageData->stageID = c.stageID;
    }
    data.criticalChance = c.chance;
    damage->CalculateDamageWithAdvancedFormula(data);
    EXPECT_EQ(horde.criticals, c.told) << c.stageID << " chance " << c.chance;
  }
  pellum::MainInstaller::Clean<IHordeDungeonService>();
}

}  // namespace
}  // namespace game::vordantest
