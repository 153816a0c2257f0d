// The minion collection: unlocking with pieces, levelling, the promotion ladder, the rank ranges
// of each rarity, new table rows, the daily reset, equipping and the loadout presets.

#include <gtest/gtest.h>

#include "game/battle/minions/MinionFixture.h"
#include "game/core/messages/AppMessages.h"

namespace game::minions_test {
namespace {

class MinionManagerTest : public MinionTest {};

// A minion's attack interval comes from its base-attack row's first argument; the third is a
// percentage in the shipped rows (100 and 122 there) and never a number of seconds.
TEST_F(MinionManagerTest, TheAttackIntervalIsTheBaseAttackRowsFirstArgument) {
  MinionData data = MinionRow(1001, 3, EMinionRarity::Uncommon, PieceA);
  data.skillType = EMinionSkillType::BattlecruiserMissile;
  minions->SetMinionData({data});
  struct Case {
    const char* what;
    float arg1, arg3, cooldown;
  };
  const Case cases[] = {
      {"a shipped row", 1.2f, 100.0f, 1.2f},
      {"a slow row", 8.0f, 300.0f, 8.0f},
      {"a row without an interval", 0.0f, 122.0f, MinionManager::DefaultCooldown},
  };
  for (const Case& c : cases) {
    auto row = std::make_shared<MinionSkillDataSO>();
    row->id = 1;
    row->skillType = EMinionSkillType::BattlecruiserMissile;
    row->isBaseAttack = true;
    row->skillRarity = EMinionRarity::Uncommon;
    row->arg1 = c.arg1;
    row->arg3 = c.arg3;
    minions->SetSkillRows({row});
    EXPECT_FLOAT_EQ(minions->GetMinionAttackCooldown(1001, EMinionRarity::Uncommon), c.cooldown) << c.what;
  }
  EXPECT_FLOAT_EQ(minions->GetMinionAttackCooldown(4242, EMinionRarity::Uncommon), MinionManager::DefaultCooldown);
}

TEST_F(MinionManagerTest, UnlockSpendsTheStartingRankCostAndRefusesWhatItCannot) {
  struct Case {
    int32_t id;
    ECurrencyType piece;
    int32_t owned;
    bool unlocked;
    int32_t left;
  };
  const Case cases[] = {
      {1001, PieceA, 10, true, 0},   // Uncommon 1 costs 10
      {1002, PieceB, 9, false, 9},   // Rare 1 costs 10: short by one
      {1003, PieceC, 25, true, 15},  // Epic 1 costs 10
  };
  for (const Case& c : cases) {
    wallet->SetCurrency(c.piece, c.owned);
    EXPECT_EQ(minions->CanUnlockMinion(c.id, false), c.unlocked) << c.id;
    minions->UnlockMinion(c.id);
    const MinionSaveData* entry = minions->GetMinionSaveData(c.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->isUnlocked, c.unlocked) << c.id;
    EXPECT_EQ(wallet->GetCurrency(c.piece), c.left) << c.id;
    EXPECT_EQ(entry->level, 1);
    EXPECT_EQ(entry->currentRank, 1);
  }
  EXPECT_FALSE(minions->CanUnlockMinion(4242, false));
  EXPECT_FALSE(minions->CanUnlockMinion(0, false));
}

// Rows whose attack adds up past the int32 range over the unlocked minions hold at its end.
TEST_F(MinionManagerTest, APassiveAttackPastTheIntRangeHoldsAtItsEnd) {
  Unlock(1001, PieceA);
  Unlock(1003, PieceC);
  minions->SetUpgradeRows({Upgrade(1, INT32_MAX, 0, 0)});
  EXPECT_EQ(minions->GetTotalPassiveAtk(), INT32_MAX);
}

TEST_F(MinionManagerTest, LevelUpPaysTheNextRowAndStopsAtTheTopOfTheTable) {
  Unlock(1001, PieceA);
  wallet->SetCurrency(ECurrencyType::Gold, 1000);
  wallet->SetCurrency(ECurrencyType::MinionUpgradeCurrency, 100);
  EXPECT_EQ(minions->GetTotalPassiveAtk(), 0);
  EXPECT_TRUE(Await(minions->LevelUpAsync(1001)));
  EXPECT_EQ(minions->GetMinionSaveData(1001)->level, 2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 900);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::MinionUpgradeCurrency), 98);
  EXPECT_EQ(minions->GetTotalPassiveAtk(), 5);
  EXPECT_TRUE(Await(minions->LevelUpAsync(1001)));
  // Level 3 is the highest row: no level 4 whatever the player owns.
  EXPECT_FALSE(minions->CanLevelUp(1001, false));
  EXPECT_FALSE(Await(minions->LevelUpAsync(1001)));
  EXPECT_EQ(minions->GetMinionSaveData(1001)->level, 3);
  // A locked minion never levels.
  EXPECT_FALSE(minions->CanLevelUp(1002, false));
}

TEST_F(MinionManagerTest, PromotionClimbsRanksThenRaritiesAndStopsAtZeroCostAndTheMythicTop) {
  Unlock(1001, PieceA, 1000);
  const std::pair<EMinionRarity, int32_t> ladder[] = {
      {EMinionRarity::Uncommon, 2}, {EMinionRarity::Uncommon, 3}, {EMinionRarity::Rare, 1}, {EMinionRarity::Rare, 2}};
  for (auto [rarity, rank] : ladder) {
    ASSERT_TRUE(Await(minions->PromoteAsync(1001)));
    EXPECT_EQ(minions->GetMinionSaveData(1001)->currentRarity, rarity);
    EXPECT_EQ(minions->GetMinionSaveData(1001)->currentRank, rank);
  }
  EXPECT_EQ(minions->GetMinionAtkCoefficient(1001), 50.0f);  // Uncommon table, Rare 2

  // A step whose piece cost is 0 is not available.
  minions->SetGradeRows(EMinionRarity::Rare, {Grade(EMinionRarity::Rare, 1, 40, 10), Grade(EMinionRarity::Rare, 2, 45, 20),
                                              Grade(EMinionRarity::Rare, 3, 50, 0)});
  Unlock(1002, PieceB, 1000);
  ASSERT_TRUE(Await(minions->PromoteAsync(1002)));
  EXPECT_FALSE(std::get<2>(minions->GetNextPromotionInfo(1002, *minions->GetMinionSaveData(1002))));
  EXPECT_FALSE(minions->CanPromote(1002, false));

  // Mythic at its top has no next step.
  Unlock(1003, PieceC, 1000);
  MinionSaveData* epic = minions->GetMinionSaveData(1003);
  epic->currentRarity = EMinionRarity::Mythic;
  epic->currentRank = 2;
  EXPECT_FALSE(minions->CanPromote(1003, false));
  auto [rarity, rank, info] = minions->GetNextPromotionInfoForUI(1003, *epic);
  EXPECT_EQ(rarity, EMinionRarity::Mythic);
  EXPECT_EQ(rank, 2);
  EXPECT_FALSE(info.IsValid());
}

// Each rarity's range is read from the Uncommon table and kept per rarity: after a Rare query
// (1-3) an Epic query still reads Epic's own rows there (2-4, where the Epic table lists 1-2); a
// rarity the Uncommon table lacks comes from its own table (Mythic 1-2 in the Epic table).
TEST_F(MinionManagerTest, RankRangesAreReadPerRarity) {
  minions->SetGradeRows(EMinionRarity::Uncommon,
                        {Grade(EMinionRarity::Uncommon, 1, 30, 10), Grade(EMinionRarity::Rare, 1, 40, 20),
                         Grade(EMinionRarity::Rare, 2, 45, 30), Grade(EMinionRarity::Rare, 3, 50, 40),
                         Grade(EMinionRarity::Epic, 2, 55, 50), Grade(EMinionRarity::Epic, 4, 60, 60)});
  EXPECT_EQ(minions->GetMinRankForRarity(EMinionRarity::Rare), 1);
  EXPECT_EQ(minions->GetMaxRankForRarity(EMinionRarity::Rare), 3);
  EXPECT_EQ(minions->GetMinRankForRarity(EMinionRarity::Epic), 2);
  EXPECT_EQ(minions->GetMaxRankForRarity(EMinionRarity::Epic), 4);
  EXPECT_EQ(minions->GetMaxRankForRarity(EMinionRarity::Mythic), 2);
  // So a Rare-start minion at Epic 2 looks for Epic 3, which its own table does not price.
  MinionSaveData entry;
  entry.minionId = 1002;
  entry.currentRarity = EMinionRarity::Epic;
  entry.currentRank = 2;
  auto [rarity, rank, available] = minions->GetNextPromotionInfo(1002, entry);
  EXPECT_EQ(rarity, EMinionRarity::Epic);
  EXPECT_EQ(rank, 3);
  EXPECT_FALSE(available);
}

TEST_F(MinionManagerTest, ANewTableRowGetsALockedEntryAndTheRecordKeepsTheRest) {
  Unlock(1001, PieceA);
  auto record = minions->GetSaveData();
  ASSERT_EQ(record->minions.size(), 3u);
  minions->SetMinionData({MinionRow(1001, 3, EMinionRarity::Uncommon, PieceA),
                          MinionRow(1002, 2, EMinionRarity::Rare, PieceB),
                          MinionRow(1003, 1, EMinionRarity::Epic, PieceC),
                          MinionRow(1004, 4, EMinionRarity::Rare, ECurrencyType::MinionPiece_2101)});
  minions->SetSaveData(record);
  ASSERT_EQ(minions->GetSaveData()->minions.size(), 4u);
  const MinionSaveData* added = minions->GetMinionSaveData(1004);
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(added->isUnlocked);
  EXPECT_EQ(added->currentRarity, EMinionRarity::Rare);
  EXPECT_EQ(added->currentRank, 1);
  EXPECT_EQ(added->equipSlot, -1);
  EXPECT_TRUE(minions->IsUnlocked(1001));
  // Sorted: unlocked first, then by table index.
  auto sorted = minions->GetSortedMinionData();
  ASSERT_EQ(sorted.size(), 4u);
  EXPECT_EQ(sorted[0]->id, 1001);
  EXPECT_EQ(sorted[1]->id, 1003);
}

TEST_F(MinionManagerTest, TheDailyResetRunsOncePerUtcDay) {
  auto record = minions->GetSaveData();
  serverNow = engine::DateTime(2026, 3, 1, 23, 0, 0, 0, engine::DateTimeKind::Utc);
  minions->ApplyDailyReset();
  EXPECT_EQ(record->lastDailyResetTime, serverNow->ToUnixTimeSeconds());
  record->dailyPurchasedCount = 4;
  serverNow = engine::DateTime(2026, 3, 1, 23, 59, 0, 0, engine::DateTimeKind::Utc);
  broker.PublishSafe(DailyResetMessage{});
  EXPECT_EQ(record->dailyPurchasedCount, 4);  // the same day
  serverNow = engine::DateTime(2026, 3, 2, 0, 1, 0, 0, engine::DateTimeKind::Utc);
  broker.PublishSafe(DailyResetMessage{});
  EXPECT_EQ(record->dailyPurchasedCount, 0);
  EXPECT_EQ(record->lastDailyResetTime, serverNow->ToUnixTimeSeconds());
}

TEST_F(MinionManagerTest, EquippingKeepsTwoSlotsAndThePreferredSlotRule) {
  for (auto [id, piece] : {std::pair{1001, PieceA}, {1002, PieceB}, {1003, PieceC}}) Unlock(id, piece);
  EXPECT_TRUE(minions->EquipMinion(1001, 1));
  EXPECT_TRUE(minions->EquipMinion(1002, 1));  // slot 1 held: the first free one
  EXPECT_EQ(minions->GetMinionSaveData(1002)->equipSlot, 0);
  EXPECT_FALSE(minions->CanEquip(1003));
  EXPECT_FALSE(minions->EquipMinion(1003, 0));
  minions->UnequipMinion(1002);
  EXPECT_EQ(minions->GetMinionSaveData(1002)->equipSlot, -1);
  EXPECT_TRUE(minions->EquipMinion(1003, 1));  // preferred 1 is held, 0 is free
  EXPECT_EQ(minions->GetMinionSaveData(1003)->equipSlot, 0);
  EXPECT_FALSE(minions->EquipMinion(1001, 0));  // already equipped
}

TEST_F(MinionManagerTest, PresetPayloadsEquipBySlotAndListWhatTheyCouldNot) {
  Unlock(1001, PieceA);
  auto payload = [](std::vector<int32_t> ids) {
    auto data = std::make_shared<MinionPresetData>();
    data->equippedMinionIds = std::move(ids);
    return data;
  };
  struct Case {
    std::vector<int32_t> ids;
    int32_t slot;  // minion 1001's slot afterwards
    int32_t applied;
    std::vector<std::string> skipped;
  };
  const Case cases[] = {
      {{0, 1001}, 1, 1, {}},
      {{1001, 1001}, 1, 2, {}},  // listed twice: slot 0, then moved to slot 1, both applied
      {{1002, 1001}, 1, 1, {"Minion1002 (미해금)"}},
      {{9, 0}, -1, 0, {"미니언 ID 9 (데이터 없음)"}},
  };
  for (const Case& c : cases) {
    PresetPartialResult result = Await(minions->ApplyPresetDataAsync(payload(c.ids)));
    EXPECT_TRUE(result.success);
    EXPECT_EQ(minions->GetMinionSaveData(1001)->equipSlot, c.slot);
    EXPECT_EQ(result.appliedCount, c.applied);
    EXPECT_EQ(result.skippedItemNames, c.skipped);
    EXPECT_EQ(result.skippedCount, static_cast<int32_t>(c.skipped.size()));
  }
  EXPECT_EQ(static_cast<int32_t>(minions->GetEquippedMinions().size()), 0);
  auto captured = std::dynamic_pointer_cast<MinionPresetData>(minions->CapturePresetData());
  ASSERT_NE(captured, nullptr);
  EXPECT_EQ(captured->equippedMinionIds, (std::vector<int32_t>{0, 0}));
  EXPECT_FALSE(minions->IsPresetDataEmpty(captured));
  EXPECT_TRUE(minions->IsPresetDataEmpty(payload({})));
  PresetPartialResult wrong = Await(minions->ApplyPresetDataAsync(std::make_shared<PresetData>()));
  EXPECT_FALSE(wrong.success);
  EXPECT_EQ(wrong.errorMessage, "Invalid minion preset data type");

  Await(minions->ApplyPresetDataAsync(payload({0, 1001})));
  Await(minions->RollbackAsync(payload({1001, 0})));
  EXPECT_EQ(minions->GetMinionSaveData(1001)->equipSlot, 0);
  EXPECT_EQ(minions->PresetTypeKey(), "minion");
}

}  // namespace
}  // namespace game::minions_test
