// The Marine's ranks: purchases, promotions and their messages, bonuses in percent points, the
// Ark mode's zeros, and a purchase paid whole or not at all.

#include <gtest/gtest.h>

#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UpgradeFixture.h"
#include "game/modes/ark/ArkManager.h"

namespace {

using game::ECurrencyType;
using game::EHeroUpgradeParameter;
using P = game::EHeroUpgradeParameter;
using test_meta::Json;

// One purchasable option of a rank. Its place in the list is the option index that UpgradeOption
// takes, `rate` is the percent points each purchase adds, and `max` caps the purchases.
struct Option {
  P parameter;
  float rate;
  int32_t max;
};

// Turns the options into parallel arrays, so entry i of each array describes option i and the
// arrays must stay equally long. Each purchase costs 10 gold and 1 kit, figures the wallet checks
// below depend on.
Json RankRow(int rank, const std::vector<Option>& options, float subDmgInc) {
  Json params = Json::array(), rates = Json::array(), maxes = Json::array(), texts = Json::array();
  for (const Option& o : options) {
    params.push_back(static_cast<int>(o.parameter));
    rates.push_back(o.rate);
    maxes.push_back(o.max);
    texts.push_back("option");
  }
  return {{"rankID", rank},  {"rankName", "rank_" + std::to_string(rank)}, {"upgradeDisplayTexts", texts},
          {"parameterTypes", params}, {"parameterIncreaseRates", rates}, {"maxUpgradeCounts", maxes},
          {"goldCost", 10}, {"marineKitCost", 1}, {"subDmgInc", subDmgInc}};
}

class HeroUpgradeTest : public test_meta::UpgradeTest {
 protected:
  // The base set-up runs first because the wallet and the broker are used right after it. The
  // balances far exceed what any test spends (at most 60 gold and 6 kits), so no purchase here
  // fails for a low starting balance.
  void SetUp() override {
    UpgradeTest::SetUp();
    wallet->SetCurrency(ECurrencyType::Gold, 1000);
    wallet->SetCurrency(ECurrencyType::MarineKit, 100);
    // Both subscriptions append to the same list, which lets a test check the order between
    // purchase and promotion messages as well as their contents.
    broker.Subscribe<game::HeroUpgradeEventData>(this, std::function<void(const game::HeroUpgradeEventData&)>(
                                                           [this](const game::HeroUpgradeEventData& m) {
                                                             order.push_back("upgrade " + std::to_string(m.CurrentUpgradeCount));
                                                           }));
    broker.Subscribe<game::HeroRankPromotionEventData>(
        this, std::function<void(const game::HeroRankPromotionEventData&)>([this](const game::HeroRankPromotionEventData& m) {
          order.push_back("promote " + std::to_string(m.PreviousRankID) + ">" + std::to_string(m.NewRankID) + " " +
                          m.PreviousRankName + " " + std::to_string(m.TotalUpgradeCount));
        }));
  }
  // Writes the rows before starting the manager, so the table is in place when it starts. Each
  // file is named after its rankID, so two rows with the same ID would overwrite each other.
  game::HeroUpgradeManager& Started(const std::vector<Json>& ranks) {
    for (const Json& rank : ranks) Write("ScriptableObjects/HeroUpgradeData/" + rank["rankID"].dump() + ".json", rank);
    auto& hero = Give<game::HeroUpgradeManager>();
    EXPECT_TRUE(Start(hero));
    return hero;
  }
  std::vector<std::string> order;
};

TEST_F(HeroUpgradeTest, BonusesSumEveryRanksPurchasesInPercentPoints) {
  // Two options of rank 1 raise the damage; rank 2 is the last.
  auto& hero = Started({RankRow(1, {{P::Damage, 2.0f, 2}, {P::Damage, 3.5f, 1}, {P::CriticalRate, 1.0f, 1}}, 5.0f),
                        RankRow(2, {{P::Damage, 1.0f, 1}, {P::SteampackDamage, 4.0f, 1}}, 7.0f)});
  ASSERT_TRUE(hero.UpgradeOption(1, 0));
  ASSERT_TRUE(hero.UpgradeOption(1, 0));
  EXPECT_FALSE(hero.UpgradeOption(1, 0));  // at its maximum
  ASSERT_TRUE(hero.UpgradeOption(1, 1));
  // Two purchases at 2.0 plus one at 3.5 give 7.5; the refused third purchase of option 0 adds
  // nothing.
  EXPECT_FLOAT_EQ(hero.GetParameterTotalBonus(P::Damage), 7.5f);
  // A rank's subDmgInc counts only once that rank has been left, so rank 1's 5.0 is still absent
  // here.
  EXPECT_FLOAT_EQ(hero.GetAuxiliaryProjectileDamageBonus(), 0.0f);
  // The last purchase of rank 1 promotes: its message first, then the promotion's.
  ASSERT_TRUE(hero.UpgradeOption(1, 2));
  // The number after "upgrade" is the option's own count, so it returns to 1 for options 1 and 2.
  // The promotion carries the total instead: 2 + 1 + 1 = 4.
  EXPECT_EQ(order, (std::vector<std::string>{"upgrade 1", "upgrade 2", "upgrade 1", "upgrade 1", "promote 1>2 rank_1 4"}));
  EXPECT_EQ(hero.CurrentRankID(), 2);
  EXPECT_EQ(hero.CurrentRankUpgradeCount(), 0);
  EXPECT_FLOAT_EQ(hero.GetAuxiliaryProjectileDamageBonus(), 5.0f);
  ASSERT_TRUE(hero.UpgradeOption(2, 0));
  ASSERT_TRUE(hero.UpgradeOption(2, 1));
  // The last rank is never left and its subDmgInc never counts.
  EXPECT_TRUE(hero.IsMaxUpgrade());
  EXPECT_FALSE(hero.CanPromote());
  EXPECT_FALSE(hero.CanUpgradeOption(2, 0));
  EXPECT_FLOAT_EQ(hero.GetAuxiliaryProjectileDamageBonus(), 5.0f);
  // Rank 1's purchases still count after the promotion: 7.5 + 1.0 from rank 2.
  EXPECT_FLOAT_EQ(hero.GetParameterTotalBonus(P::Damage), 8.5f);
  EXPECT_EQ(hero.TotalUpgradeCount(), 6);
  const auto stats = hero.GetCurrentUpgradeStats();
  EXPECT_FLOAT_EQ(stats[1], 1.0f);
  EXPECT_FLOAT_EQ(stats[3], 4.0f);
  EXPECT_FLOAT_EQ(stats[5], 5.0f);
  // Six purchases succeeded; the refused one cost nothing.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000 - 6 * 10);
}

TEST_F(HeroUpgradeTest, RanksWithoutARowOrWithoutPurchasesAreLeftOneRankPerCheck) {
  // Rank 1 requires nothing (empty lists); rank 0 has no row.
  auto& hero = Started({RankRow(1, {}, 0.0f), RankRow(2, {}, 0.0f), RankRow(3, {{P::Damage, 1.0f, 1}}, 0.0f)});
  struct Case {
    int32_t savedRank;
    int32_t afterOneCheck;
  };
  // Loading with null counts clears the purchases for each case. Saved rank 1 stops at 2 although
  // rank 2 requires nothing either, since a check moves one rank at most. Rank 3 stays because its
  // single purchase is missing.
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 3}}) {
    hero.LoadProgress(c.savedRank, nullptr);
    EXPECT_EQ(hero.CanUpgradeOption(c.savedRank, 0), c.savedRank == 3);
    hero.CheckAndPromoteRank();
    EXPECT_EQ(hero.CurrentRankID(), c.afterOneCheck) << c.savedRank;
  }
  EXPECT_EQ(hero.RequiredUpgradesForPromotion(), 1);
  // Rank 9 lies past the table, and its requirement reads as the int32 maximum.
  hero.LoadProgress(9, nullptr);
  EXPECT_EQ(hero.RequiredUpgradesForPromotion(), 2147483647);
}

// Rows whose counts add up past the int32 range hold the totals at its end, and a stored rank far
// past the table walks only the table.
TEST_F(HeroUpgradeTest, TotalsPastTheIntRangeHoldAtItsEndAndAFarRankWalksOnlyTheTable) {
  auto& hero = Started({RankRow(1, {{P::Damage, 1.0f, INT32_MAX}, {P::Damage, 1.0f, INT32_MAX}}, 0.0f),
                        RankRow(2, {{P::Damage, 1.0f, INT32_MAX}}, 0.0f), RankRow(3, {{P::Damage, 1.0f, 1}}, 0.0f)});
  struct Case {
    int32_t savedRank;
    int32_t next;
    int32_t previous;
  };
  // Rank 1's two maxima add up to 4294967294, which is held at INT32_MAX. From the far rank
  // nothing is left to require, so next is 0, while previous still sums the whole table.
  for (const Case c : {Case{1, INT32_MAX, 0}, Case{2, INT32_MAX, INT32_MAX}, Case{INT32_MAX, 0, INT32_MAX}}) {
    SCOPED_TRACE(c.savedRank);
    hero.LoadProgress(c.savedRank, nullptr);
    EXPECT_EQ(hero.TotalRequiredUpgradesForNextRank(), c.next);
    EXPECT_EQ(hero.TotalRequiredUpgradesForPreviousRank(), c.previous);
  }
  // Keys are rank and option index. Wrapped to int32, these two counts would total -2.
  const game::HeroUpgradeManager::CountMap counts{{{1, 0}, INT32_MAX}, {{1, 1}, INT32_MAX}};
  hero.LoadProgress(1, &counts);
  EXPECT_EQ(hero.TotalUpgradeCount(), INT32_MAX);
  EXPECT_EQ(hero.CurrentRankUpgradeCount(), INT32_MAX);
}

TEST_F(HeroUpgradeTest, TheArkModeReadsZeroButKeepsTheRows) {
  auto& hero = Started({RankRow(1, {{P::Damage, 2.0f, 3}}, 0.0f), RankRow(2, {{P::Damage, 2.0f, 3}}, 0.0f)});
  ASSERT_TRUE(hero.UpgradeOption(1, 0));
  auto& ark = Give<game::ArkManager>();
  ark.EnterArkMode();
  EXPECT_EQ(hero.CurrentRankID(), 0);
  EXPECT_EQ(hero.TotalUpgradeCount(), 0);
  EXPECT_FLOAT_EQ(hero.GetParameterTotalBonus(P::Damage), 0.0f);
  ASSERT_NE(hero.CurrentRankData(), nullptr);
  // The row is still that of the stored rank 1, although CurrentRankID reads 0.
  EXPECT_EQ(hero.CurrentRankData()->rankID, 1);
  EXPECT_TRUE(hero.UpgradeOption(1, 0));  // purchases ignore the mode
  ark.ExitArkMode();
  // Two purchases at 2.0, one before the mode and one during it.
  EXPECT_FLOAT_EQ(hero.GetParameterTotalBonus(P::Damage), 4.0f);
}

// The kit refused after the gold was taken (a listener of the gold change used the kits): the
// gold comes back and nothing is counted.
TEST_F(HeroUpgradeTest, AKitSpendRefusedAfterTheGoldGivesTheGoldBack) {
  auto& hero = Started({RankRow(1, {{P::Damage, 2.0f, 3}}, 0.0f)});
  broker.Subscribe<game::CurrencyChangedEventData>(
      &hero, std::function<void(const game::CurrencyChangedEventData&)>([this](const game::CurrencyChangedEventData& m) {
        // Reacting only to a decrease of gold keeps the refund from triggering this again. Gold
        // goes from 1000 to 990, the kits drop to 0, the kit spend is refused, and gold returns to
        // 1000.
        if (m.CurrencyType == ECurrencyType::Gold && m.ChangeAmount < 0) wallet->SetCurrency(ECurrencyType::MarineKit, 0);
      }));
  EXPECT_FALSE(hero.UpgradeOption(1, 0));
  broker.UnsubscribeAll(&hero);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000);
  EXPECT_EQ(hero.GetOptionUpgradeCount(1, 0), 0);
  // A refused purchase sends no upgrade message either.
  EXPECT_TRUE(order.empty());
}

}  // namespace
