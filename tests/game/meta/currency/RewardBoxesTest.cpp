// The wallet's boxes on a seeded source: what each handler credits and reports, with its
// neighbours present or absent.

#include <numeric>
#include <set>

#include "engine/platform/VendorServices.h"
#include "game/data/BalanceValueManager.h"
#include "engine/object/GameObject.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencyNeighbours.h"
#include "game/meta/currency/DropDataManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/battle/minions/MinionManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/meta/currency/WalletFixture.h"

namespace test_meta {
namespace {

using game::CurrencyManager;
using Map = CurrencyManager::CurrencyMap;

// Adds up the counts of a report, whichever codes they fell on; an empty map gives 0.
int32_t Total(const Map& map) {
  return std::accumulate(map.begin(), map.end(), 0, [](int32_t sum, const auto& entry) { return sum + entry.second; });
}

class RewardBoxesTest : public WalletTest {
 protected:
  // Registers the unlock service and opens the content that belongs to the given units. A test
  // that does not call this runs without that service, which is how the fallback kits are reached.
  game::ContentUnlockManager& UnlockUnits(std::initializer_list<game::EUnitType> units) {
    auto& unlocks = Give<game::ContentUnlockManager>();
    std::vector<int32_t> ids;
    for (auto unit : units) ids.push_back(static_cast<int32_t>(game::ContentUnlockManager::GetContentTypeFromUnit(unit)));
    unlocks.LoadUnlockData(ids);
    return unlocks;
  }
  // Fills in just the box code. A row used as it comes back has no skin to draw, which the
  // empty-box case relies on.
  static std::shared_ptr<game::SkinDropDataSO> SkinRow(ECurrencyType box) {
    auto row = std::make_shared<game::SkinDropDataSO>();
    row->skinboxType = box;
    return row;
  }
};

TEST_F(RewardBoxesTest, RandomKitsComeOnlyFromUnlockedHeroesAndNeverTheMarine) {
  // The Marine is unlocked on purpose: his absence from the report then comes from the draw's own
  // rule and not from a missing unlock.
  UnlockUnits({game::EUnitType::Turret, game::EUnitType::Archon, game::EUnitType::Marine});
  Map report;
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::RandomKit, 10, report, false, false, "Test"));
  EXPECT_EQ(Total(report), 10);
  // The first heroes (Turret, Archon, DrFrost) are always open; the Marine never gives a kit.
  for (const auto& [kit, count] : report) {
    EXPECT_TRUE(kit == ECurrencyType::TurretKit || kit == ECurrencyType::ArchonKit || kit == ECurrencyType::DrFrostKit)
        << engine::EnumToString(kit);
  }
  // The stored kits must add up to the same 10 as the report, so what is shown and what is
  // credited agree.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::TurretKit) + wallet->GetCurrency(ECurrencyType::ArchonKit) +
                wallet->GetCurrency(ECurrencyType::DrFrostKit),
            10);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RandomKit), 0);  // a box is never stored
  for (const auto& change : changes) EXPECT_NE(change.CurrencyType, ECurrencyType::RandomKit);
}

TEST_F(RewardBoxesTest, WithNothingUnlockedTheFallbackKitsAreDrawn) {
  const auto kits = wallet->GetUnlockedUnitKits();
  EXPECT_EQ(kits, (std::vector<ECurrencyType>{ECurrencyType::TurretKit, ECurrencyType::ArchonKit,
                                              ECurrencyType::MarauderKit}));
  // The patrol variant hands back its own map; with the fallback list it must still give out the
  // full 30, and an amount of 0 gives an empty map.
  Map patrol = wallet->DistributePatrolRandomKits(30, game::EPatrolType::Fast);
  EXPECT_EQ(Total(patrol), 30);
  EXPECT_TRUE(wallet->DistributePatrolRandomKits(0, game::EPatrolType::Normal).empty());
}

// An odd amount is split into halves that differ by one, 7 into 3 and 4. Which kit gets the larger
// share is left open, so the shares are compared as a multiset over 20 runs.
TEST_F(RewardBoxesTest, StageKitsSplitBetweenTwoDifferentKits) {
  UnlockUnits({game::EUnitType::Turret, game::EUnitType::Archon, game::EUnitType::Thor});
  for (int32_t run = 0; run < 20; ++run) {
    Map report;
    ASSERT_TRUE(wallet->HandleStageRandomKitReward(7, report));
    // Map keys are unique, so two entries prove two different kits; the same kit drawn twice would
    // show as a single entry.
    ASSERT_EQ(report.size(), 2u);
    std::multiset<int32_t> shares;
    for (const auto& [kit, count] : report) shares.insert(count);
    EXPECT_EQ(shares, (std::multiset<int32_t>{3, 4}));
  }
  Map one;
  ASSERT_TRUE(wallet->HandleStageRandomKitReward(1, one));
  std::multiset<int32_t> shares;
  for (const auto& [kit, count] : one) shares.insert(count);
  EXPECT_EQ(shares, (std::multiset<int32_t>{0, 1}));  // the second kit is reported with 0
  Map none;
  EXPECT_FALSE(wallet->HandleStageRandomKitReward(0, none));
}

// Each box unit is a draw of its own. Weights of 1 and 3 make about 10 and 30 of the 40 draws, so
// the heavier skin is expected to come out ahead.
TEST_F(RewardBoxesTest, SkinBoxesDrawByWeightAndLogTheirOpening) {
  auto good = SkinRow(ECurrencyType::skinbox_marine_1);
  good->randomskin1 = ECurrencyType::marine_legendary_a;
  good->weight1 = 1;
  good->randomskin2 = ECurrencyType::marine_legendary_b;
  good->weight2 = 0;  // never drawn
  good->randomskin3 = ECurrencyType::weapon_legendary_a;
  good->weight3 = 3;
  auto empty = SkinRow(ECurrencyType::skinbox_unit_1);
  wallet->SetSkinDropData({good, empty});

  Map report;
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::skinbox_marine_1, 40, report, false, false, "Test"));
  EXPECT_EQ(Total(report), 40);
  EXPECT_FALSE(report.contains(ECurrencyType::marine_legendary_b));
  EXPECT_GT(report[ECurrencyType::weapon_legendary_a], report[ECurrencyType::marine_legendary_a]);

  // Every slot empty: nothing credited, one error per draw, still true.
  Map nothing;
  // Earlier messages are dropped, so that the count below sees this opening alone.
  ClearLogs();
  EXPECT_TRUE(wallet->HandleSkinBoxReward(ECurrencyType::skinbox_unit_1, 3, nothing));
  EXPECT_TRUE(nothing.empty());
  size_t noSkin = 0;
  for (const auto& entry : Logs()) noSkin += entry.message.find("유효한 스킨이 없습니다: skinbox_unit_1") != std::string::npos;
  EXPECT_EQ(noSkin, 3u);

  // A box without any drop row is refused with false, whereas a row with empty slots returns true
  // and credits nothing.
  EXPECT_FALSE(wallet->HandleSkinBoxReward(ECurrencyType::skinbox_vordan_1, 1, nothing));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "스킨박스 드롭 데이터를 찾을 수 없습니다: skinbox_vordan_1"));

  // This list depends on the kind of skin and not on the weights: marine_legendary_b is included
  // although its weight is 0, while the weapon skin is left out.
  EXPECT_EQ(wallet->GetMarineSkinDropTypes(ECurrencyType::skinbox_marine_1),
            (std::vector<ECurrencyType>{ECurrencyType::marine_legendary_a, ECurrencyType::marine_legendary_b}));
}

TEST_F(RewardBoxesTest, ChipTicketsRollTheirDropRowAndTheTutorialGivesOneChip) {
  // ChipManager is a component, so it is created on a game object and put into the locator by
  // hand, where the wallet can find it.
  auto* chipObject = engine::GameObject::Create("ChipManager");
  auto& chips = *chipObject->AddComponent<game::ChipManager>();
  locator.Put<game::ChipManager>(&chips);
  // Each rarity gets a table with one row, so a drawn rarity settles which chip is made. Rare also
  // gets the six ids that the tutorial draw needs.
  for (int32_t rarity = 0; rarity <= 6; ++rarity) {
    game::ChipEffectsData row;
    row.chipID = 50000 + rarity;
    std::vector<game::ChipEffectsData> rows{row};
    if (rarity == static_cast<int32_t>(game::EChipRarityType::Rare)) {
      for (int32_t id : {50006, 50108, 50209, 50303, 50403, 50503}) {
        row.chipID = id;
        rows.push_back(row);
      }
    }
    chips.SetEffectTable(static_cast<game::EChipRarityType>(rarity), rows);
  }
  chips.UseRandom(&random);

  // No drop-table service: refused.
  std::vector<game::Chip> made;
  // The chip manager is present at this point, so the refusal comes from the missing drop tables.
  EXPECT_FALSE(wallet->HandleRandomChipReward(ECurrencyType::RandomChip0_1, 2, made, true));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CurrencyManager] DropDataManager를 찾을 수 없습니다."));

  auto& drops = Give<game::DropDataManager>();
  drops.UseRandom(&random);
  // Only one weight is above 0, which makes every roll of this ticket Transcend whatever the
  // random source gives.
  ASSERT_TRUE(drops.ApplyChipDropText(R"({"datas":[{"id":"RandomChip0_1","specialWeight":5}]})"));
  CurrencyManager::CurrencyMap kits;
  std::vector<game::Equipment> equipment;
  // This overload has separate outputs for currencies, chips and equipment; a chip ticket fills
  // the chip list.
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::RandomChip0_1, 4, kits, made, equipment, false, true, "Test"));
  ASSERT_EQ(made.size(), 4u);
  for (const auto& chip : made) EXPECT_EQ(chip.rarity, game::EChipRarityType::Transcend);
  ASSERT_EQ(chips.ChipInventory().size(), 1u);  // four of one row stack
  EXPECT_EQ(chips.ChipInventory()[0]->quantity, 4);
  // No SaveDataManager was provided, so the request to save can be seen through this error.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ChipManager] SaveDataManager가 null입니다"));  // one save asked

  // Inside the early tutorial: exactly one of the six tutorial chips, whatever the amount.
  Give<game::TutorialManager>().SetCurrentBlock(2);
  made.clear();
  ASSERT_TRUE(wallet->HandleRandomChipReward(ECurrencyType::RandomChip0_1, 5, made, false));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_GE(made[0].chipEffectDataId, 50006);

  // A fixed-rarity chip takes its rarity from the code.
  made.clear();
  // The tutorial block is still active, yet two Epic chips come out, so codes with a fixed rarity
  // do not take the tutorial path.
  ASSERT_TRUE(wallet->HandleSpecificRarityChipReward(ECurrencyType::RandomEpic, 2, made, false));
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].rarity, game::EChipRarityType::Epic);
}

TEST_F(RewardBoxesTest, EquipmentTicketsAndKits) {
  std::vector<game::Equipment> made;
  // Neither the equipment manager nor the drop tables exist yet, so the ticket is refused.
  EXPECT_FALSE(wallet->HandleRandomEquipmentReward(ECurrencyType::RandomEquipment0_3, 1, made, false));
  auto& equipment = Give<game::EquipmentManager>();
  auto& drops = Give<game::DropDataManager>();
  // A single weight fixes the rarity at Epic and the row itself fixes the tier at 3, so all three
  // pieces can be checked exactly.
  ASSERT_TRUE(drops.ApplyEquipmentDropText(R"({"datas":[{"id":"RandomEquipment0_3","tier":3,"epicWeight":1}]})"));
  ASSERT_TRUE(wallet->HandleRandomEquipmentReward(ECurrencyType::RandomEquipment0_3, 3, made, true));
  ASSERT_EQ(made.size(), 3u);
  for (const auto& piece : made) {
    EXPECT_EQ(piece.rarity, game::EquipmentRarity::Epic);
    EXPECT_EQ(piece.tier, game::EquipmentTier::Tier3);
  }
  EXPECT_EQ(equipment.Inventory().size(), 3u);  // Epic items never stack

  equipment.InitializeDefaultEquipment();
  int32_t enhancementChecks = 0;
  // The subscription has to exist before the kits are credited, or the events are missed. The
  // handler counts through a reference to a local, so it is valid only while this body runs.
  broker.Subscribe<game::EquipmentEnhanceEventData>(
      this, std::function<void(const game::EquipmentEnhanceEventData&)>(
                [&](const game::EquipmentEnhanceEventData&) { ++enhancementChecks; }));
  Map kits;
  ASSERT_TRUE(wallet->HandleRandomEquipmentKitReward(12, kits));
  EXPECT_EQ(Total(kits), 12);
  for (const auto& [kit, count] : kits) EXPECT_TRUE(CurrencyManager::IsEquipmentKitType(kit));
  // The number follows the slots and not the kits: 12 kits still lead to 6 events.
  EXPECT_EQ(enhancementChecks, 6);  // one test per slot
  EXPECT_FALSE(wallet->HandleRandomEquipmentKitReward(0, kits));
}

// Which pieces can drop depends on the minion's rarity and on its index measured against a balance
// value. Without the minion service the reward is refused.
TEST_F(RewardBoxesTest, EpicMinionPiecesKeepToTheBalanceCap) {
  Map pieces;
  EXPECT_FALSE(wallet->HandleRandomMinionPieceReward(ECurrencyType::RandomMinionEpicPiece, 5, pieces));
  auto& minions = Give<game::MinionManager>();
  auto minion = [](int32_t id, int32_t index, game::EMinionRarity rarity, ECurrencyType piece) {
    game::MinionData row;
    row.id = id;
    row.index = index;
    row.minionRarity = rarity;
    row.rankupCurrencyType = piece;
    return row;
  };
  // The index, not the id, is held against the cap: 2501 has index 5 and falls out at a cap of 3,
  // while 2101 has a low index but the wrong rarity.
  minions.SetMinionData({minion(2401, 1, game::EMinionRarity::Epic, ECurrencyType::MinionPiece_2401),
                         minion(2402, 3, game::EMinionRarity::Epic, ECurrencyType::MinionPiece_2402),
                         minion(2501, 5, game::EMinionRarity::Epic, ECurrencyType::MinionPiece_2501),
                         minion(2101, 1, game::EMinionRarity::Uncommon, ECurrencyType::MinionPiece_2101)});
  // The large amount gives each Epic row many chances to appear, so that a piece's presence or
  // absence says something about the pool.
  ASSERT_TRUE(wallet->HandleRandomMinionPieceReward(ECurrencyType::RandomMinionEpicPiece, 60, pieces));
  EXPECT_TRUE(pieces.contains(ECurrencyType::MinionPiece_2501));  // no cap without the balance value

  auto& balance = Give<game::BalanceValueManager>();
  balance.ApplyBalanceText(R"({"datas":[{"id":21,"name":"EPIC_MINION_MAX_INDEX","value":3}]})");
  // The map still holds piece 2501 from the uncapped draw, which would spoil the absence check
  // below.
  pieces.clear();
  ASSERT_TRUE(wallet->HandleRandomMinionPieceReward(ECurrencyType::RandomMinionEpicPiece, 60, pieces));
  // The cap narrows the choice but does not reduce the amount; the allowed pieces take all 60.
  EXPECT_EQ(Total(pieces), 60);
  EXPECT_FALSE(pieces.contains(ECurrencyType::MinionPiece_2501));
  EXPECT_FALSE(pieces.contains(ECurrencyType::MinionPiece_2101));
  // Gold is not a random minion code, so it is refused even with every service in place.
  EXPECT_FALSE(wallet->HandleRandomMinionPieceReward(ECurrencyType::Gold, 1, pieces));
}

// Box rows count in fragment portions, and the rank table says how many pieces one portion holds:
// 1 box with amount 2 at 10 fragments gives 20 pieces.
TEST_F(RewardBoxesTest, RelicBoxesGiveFragmentsAndPiecesOfMaxedRelicsBecomeRankupCurrency) {
  auto& relics = Give<game::RelicManager>();
  game::RelicData epic;
  epic.id = 1001;
  epic.grade = game::ERelicGrade::Epic;
  epic.rankupCurrency = ECurrencyType::RelicEpic_piece1001;
  relics.SetRelicData({epic});
  game::RelicRankupDataData rankOne;
  rankOne.grade = game::ERelicGrade::Epic;
  rankOne.rank = 1;
  // The size of one portion for an Epic relic at rank 1, which is the rank used here for a relic
  // not yet owned.
  rankOne.fragmentAmount = 10;
  relics.SetRankupData({rankOne});
  auto row = std::make_shared<game::RelicBoxDataSO>();
  row->boxCurrency = ECurrencyType::Relicbox_Epic_1;
  row->relicId = 1001;
  row->amount = 2;
  row->weight = 5;
  wallet->SetRelicBoxData({row});

  Map report;
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Relicbox_Epic_1, 1, report, false, false, "Test"));
  EXPECT_EQ(report, (Map{{ECurrencyType::RelicEpic_piece1001, 20}}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RelicEpic_piece1001), 20);

  // Once the relic is maxed, the same box pays the same 20, now as Epic rank-up currency.
  relics.SetOwned(1001, 10);
  ASSERT_TRUE(wallet->HandleRelicBoxReward(ECurrencyType::Relicbox_Epic_1, 1, report));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RelicRankupCurrency_Epic), 20);

  // No row names this box, so there is nothing to choose from and the reward is refused.
  EXPECT_FALSE(wallet->HandleRelicBoxReward(ECurrencyType::Relicbox_Legendary_1, 1, report));
  row->weight = 0;
  // With a total weight of 0 no entry can be picked; the result is null, and callers have to test
  // for it.
  EXPECT_EQ(wallet->SelectRelicBoxEntryByWeight({row}), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "RelicBoxData 유효한 가중치가 없습니다."));
}

// The display path returns true when it has dealt with the reward itself. False means it granted
// nothing, as with plain Gold, a relic box or an amount of 0.
TEST_F(RewardBoxesTest, DisplayGrantsOnlyRandomRewards) {
  Map shown;
  std::vector<game::Chip> chips;
  std::vector<game::Equipment> equipment;
  EXPECT_FALSE(wallet->TryProcessRandomRewardForDisplay(ECurrencyType::Gold, 5, &shown, &chips, &equipment));
  EXPECT_FALSE(wallet->TryProcessRandomRewardForDisplay(ECurrencyType::Relicbox_Epic_1, 1, &shown, &chips, &equipment));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0);
  EXPECT_FALSE(wallet->TryProcessRandomRewardForDisplay(ECurrencyType::RandomKit, 0, &shown, nullptr, nullptr));
  // The chip and equipment outputs may be null for a kit reward, which reports through the
  // currency map alone.
  ASSERT_TRUE(wallet->TryProcessRandomRewardForDisplay(ECurrencyType::RandomKit, 6, &shown, nullptr, nullptr));
  EXPECT_EQ(Total(shown), 6);
  // Membership days without the service: nothing granted, still handled.
  EXPECT_TRUE(wallet->TryProcessRandomRewardForDisplay(ECurrencyType::VIPMembershipDay, 3, &shown, nullptr, nullptr));
  EXPECT_FALSE(shown.contains(ECurrencyType::VIPMembershipDay));
}

}  // namespace
}  // namespace test_meta
