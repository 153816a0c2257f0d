// The shipped tables, continued: the heroes' base levels and the offer settings load, and the first
// loop pays.

#include "game/data/ShippedTablesFixture.h"

namespace game {
namespace {

TEST_F(ShippedTablesTest, HeroesBaseLevelsAndOfferSettingsLoad) {
  auto marine = db->Load<MarineDataSO>(std::string(MarineDataSO::FOLDER) + "/1101");
  ASSERT_NE(marine, nullptr);
  EXPECT_EQ(marine->unitID, MarineDataSO::UNIT_ID);
  EXPECT_EQ(marine->unitType, "Marine");
  const HeroUnitDataSO& hero = *marine;
  EXPECT_EQ(hero.UnitPrefab(), marine->unitPrefab);
  EXPECT_EQ(hero.UnitType(), EUnitType::Marine);
  EXPECT_GT(marine->damage, 0.0f);
  EXPECT_GT(marine->attackSpeed, 0.0f);
  EXPECT_GT(marine->range, 0.0f);
  auto archon = db->Load<ArchonDataSO>(std::string(ArchonDataSO::FOLDER) + "/1501");
  ASSERT_NE(archon, nullptr);
  EXPECT_EQ(archon->unitID, ArchonDataSO::UNIT_ID);
  EXPECT_EQ(archon->unitType, "Archon");
  EXPECT_GT(archon->splashDamage, 0.0f);
  EXPECT_GT(archon->cooldown, 0.0f);

  auto bases = db->LoadAll<BaseDataSO>(BaseDataSO::FOLDER);
  ASSERT_EQ(bases.size(), 3u);  // the default look and the two a worn Vordan skin picks
  EXPECT_GT(bases[0]->maxHealth, 0.0f);

  std::map<int32_t, int32_t> required;
  for (auto& level : db->LoadAll<PlayerLevelDataSO>(PlayerLevelDataSO::FOLDER)) {
    required[level->playerLevel] = level->requiredExp;
  }
  // Levels 1 to 60, so the Ark (35), the punch king (40) and the race tower (60) can open.
  ASSERT_EQ(required.size(), 60u);
  EXPECT_EQ(required.begin()->first, 1);
  EXPECT_EQ(required.rbegin()->first, 60);
  EXPECT_EQ(required.at(2), 7);
  for (int32_t level = 3; level <= 60; ++level) EXPECT_GT(required.at(level), required.at(level - 1)) << level;

  auto elite = db->LoadAll<EliteRewardDataSO>(EliteRewardDataSO::FOLDER);
  ASSERT_FALSE(elite.empty());
  for (int32_t level = 1; level <= 60; ++level) {
    int32_t covering = 0;
    for (auto& setting : elite) covering += setting->isActive && setting->minLevel <= level && level <= setting->maxLevel;
    EXPECT_EQ(covering, 1) << "player level " << level;
  }
  auto stages = Stages();
  std::set<int32_t> weighted;
  for (auto& weight : db->LoadAll<UnitWeightSettingSO>(UnitWeightSettingSO::FOLDER)) {
    EXPECT_TRUE(stages.contains(weight->stageID)) << weight->stageID;
    weighted.insert(weight->stageID);
  }
  EXPECT_EQ(weighted.size(), stages.size());
}

// A new account's first loop: stage 1 pays gold and experience, and the lobby tells stage 2
// from stage 1 by name in each locale.
TEST_F(ShippedTablesTest, TheFirstStagePaysAndTheSecondHasANameOfItsOwn) {
  auto stages = Stages();
  ASSERT_TRUE(stages.contains(2001) && stages.contains(2002));
  EXPECT_GT(stages.at(2001)->minGoldGain, 0);
  EXPECT_GT(stages.at(2001)->minExpGain, 0);
  const std::string first = stages.at(2001)->stageName, second = stages.at(2002)->stageName;
  EXPECT_NE(first, second);
  for (const char* code : {"en", "ko"}) {
    const auto texts = Locale(code);
    ASSERT_TRUE(texts.contains(first) && texts.contains(second)) << code;
    EXPECT_NE(texts[first], texts[second]) << code;
  }
}

}  // namespace
}  // namespace game
