/*
 * Builds the world that the draw and collection tests share: free functions make single table
 * rows, and a base test class loads them into a running minion manager. SetUp adds the wallet
 * before the manager, and StartManager then initializes the manager, installs the minion, grade
 * and upgrade tables and hands over an empty record last, so that the record gets its entries from
 * tables already in place. Tests steer the result through the wallet balance, the server time and
 * the table setters.
 */
#pragma once
// The minion manager on hand-made tables: three minions (an Uncommon 1001, a Rare 1002 and an
// Epic 1003, each with its own piece currency), grade tables whose rank ranges differ by rarity
// (Uncommon and Rare 1-3, Epic 1-2), upgrade levels 1-3 and a wallet the test fills. No save
// store: the manager keeps its record in memory. The battle services are not set up here.

#include <memory>
#include <optional>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/Random.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/minions/MinionManager.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game::minions_test {

using game::ECurrencyType;
using game::EMinionRarity;

inline MinionData MinionRow(int32_t id, int32_t index, EMinionRarity rarity, ECurrencyType piece) {
  MinionData row;
  row.id = id;
  row.index = index;
  row.name = "Minion" + std::to_string(id);
  row.minionRarity = rarity;
  row.rankupCurrencyType = piece;
  row.prefabPath = "Prefabs/Minions/" + std::to_string(id);
  return row;
}

// The inheritance is a percent of the attack: a row with 50 reads back as a coefficient of 50. The
// cost is the piece price of reaching this rank, and a cost of 0 closes the step.
inline std::shared_ptr<const MinionGradeDataSO> Grade(EMinionRarity rarity, int32_t rank, int32_t inheritance,
                                                      int32_t cost, float bonus = 0.0f) {
  auto row = std::make_shared<MinionGradeDataSO>();
  row->minionRarity = rarity;
  row->rank = rank;
  row->atkInheritance = inheritance;
  row->FragmentCost = cost;
  row->eliteBossDmgBonus = bonus;
  return row;
}

// The row holds the price of reaching its level, not of leaving it: going from level 1 to 2 pays
// row 2.
inline std::shared_ptr<const MinionUpgradeDataSO> Upgrade(int32_t level, int32_t atkInc, int32_t gold, int32_t pieces) {
  auto row = std::make_shared<MinionUpgradeDataSO>();
  row->level = level;
  row->atkInc = atkInc;
  row->currencyType = ECurrencyType::Gold;
  row->currencyAmount = gold;
  row->fragment = ECurrencyType::MinionUpgradeCurrency;
  row->fragmentAmount = pieces;
  return row;
}

class MinionTest : public game::testing::BattleTest {
 protected:
  static constexpr ECurrencyType PieceA = ECurrencyType::MinionPiece_2401;
  static constexpr ECurrencyType PieceB = ECurrencyType::MinionPiece_2501;
  static constexpr ECurrencyType PieceC = ECurrencyType::MinionPiece_2201;

  void SetUp() override {
    BattleTest::SetUp();
    wallet = AddService<CurrencyManager>();
    wallet->UseRandom(&random);
    minions = AddService<MinionManager>();
    StartManager();
  }
  void TearDown() override {
    minions->Cleanup();
    BattleTest::TearDown();
  }

  // The manager's start, then the test tables and a fresh record.
  void StartManager() {
    // The clock is read through the fixture on each call, so a test moves time just by assigning
    // serverNow, which stays empty until then.
    minions->UseServerClock([this] { return serverNow; });
    Await(minions->InitializeAsync());
    minions->SetMinionData({MinionRow(1001, 3, EMinionRarity::Uncommon, PieceA),
                            MinionRow(1002, 2, EMinionRarity::Rare, PieceB),
                            MinionRow(1003, 1, EMinionRarity::Epic, PieceC)});
    std::vector<std::shared_ptr<const MinionGradeDataSO>> uncommon;
    int32_t step = 0;
    // The step runs on across the rarities, giving nine rows: Uncommon 1 is step 0 (30 percent, 10
    // pieces) and Rare 2 is step 4 (50 percent, 50 pieces).
    for (EMinionRarity r : {EMinionRarity::Uncommon, EMinionRarity::Rare, EMinionRarity::Epic})
      for (int32_t rank = 1; rank <= 3; ++rank, ++step) uncommon.push_back(Grade(r, rank, 30 + 5 * step, 10 + 10 * step, 1.0f));
    minions->SetGradeRows(EMinionRarity::Uncommon, uncommon);
    minions->SetGradeRows(EMinionRarity::Rare, {Grade(EMinionRarity::Rare, 1, 40, 10), Grade(EMinionRarity::Rare, 2, 45, 20),
                                                Grade(EMinionRarity::Rare, 3, 50, 30), Grade(EMinionRarity::Epic, 1, 55, 40),
                                                Grade(EMinionRarity::Epic, 2, 60, 50)});
    // A table belongs to the rarity a minion starts at and also prices its later rarities, so Epic
    // starters find their Mythic rows here.
    minions->SetGradeRows(EMinionRarity::Epic, {Grade(EMinionRarity::Epic, 1, 60, 10), Grade(EMinionRarity::Epic, 2, 70, 20),
                                                Grade(EMinionRarity::Legendary, 1, 80, 30),
                                                Grade(EMinionRarity::Mythic, 1, 90, 40),
                                                Grade(EMinionRarity::Mythic, 2, 100, 50)});
    minions->SetUpgradeRows({Upgrade(1, 0, 0, 0), Upgrade(2, 5, 100, 2), Upgrade(3, 9, 200, 3)});
    minions->SetSaveData(std::make_shared<MinionSystemSaveData>());
  }

  // Sets the balance rather than adding to it. Each starting rank costs 10, so the default leaves
  // 90 pieces; with fewer than 10 the minion stays locked, and nothing here reports it.
  void Unlock(int32_t id, ECurrencyType piece, int32_t pieces = 100) {
    wallet->SetCurrency(piece, pieces);
    minions->UnlockMinion(id);
  }

  engine::Random random{7};
  std::optional<engine::DateTime> serverNow;
  std::shared_ptr<CurrencyManager> wallet;
  std::shared_ptr<MinionManager> minions;
};

}  // namespace game::minions_test
