// The minion draw: tickets all or none, the weighted pick (zero weights, all zero), and the
// obtained map summing equal pieces.

#include <gtest/gtest.h>

#include "game/battle/minions/MinionFixture.h"
#include "game/battle/minions/MinionGachaService.h"

namespace game::minions_test {
namespace {

class MinionGachaTest : public MinionTest {
 protected:
  // Replaces the whole drop table, one tuple per row as piece currency, amount and weight. The
  // order matters, since the last row is the fallback of the weighted pick.
  void Rows(std::vector<std::tuple<ECurrencyType, int32_t, int32_t>> rows) {
    std::vector<std::shared_ptr<const MinionDropDataSO>> drops;
    for (auto [type, amount, weight] : rows) {
      auto row = std::make_shared<MinionDropDataSO>();
      row->currencyType = type;
      row->amount = amount;
      row->weight = weight;
      drops.push_back(row);
    }
    minions->SetDropRows(std::move(drops));
  }
  // Points the service at the fixture's seeded generator on every access; this does not restart
  // the sequence, so later draws continue it.
  MinionGachaService& Gacha() {
    minions->GachaService()->UseRandom(&random);
    return *minions->GachaService();
  }
  static constexpr ECurrencyType Ticket = ECurrencyType::MinionGachaCurrency;
};

TEST_F(MinionGachaTest, TicketsAreSpentAllOrNone) {
  Rows({{PieceA, 2, 1}});
  wallet->SetCurrency(Ticket, 9);
  EXPECT_FALSE(Gacha().CanPullTicket(10));
  auto [results, obtained] = Await(Gacha().PullTicketAsync(10));
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(obtained.empty());
  EXPECT_EQ(wallet->GetCurrency(Ticket), 9);
  auto none = Await(Gacha().PullTicketAsync(0));
  EXPECT_TRUE(none.first.empty());
  EXPECT_EQ(wallet->GetCurrency(Ticket), 9);
  // Nine tickets would cover three pulls, but an empty drop table has nothing to give, so none may
  // be spent.
  Rows({});
  EXPECT_TRUE(Await(Gacha().PullTicketAsync(3)).first.empty());
  EXPECT_EQ(wallet->GetCurrency(Ticket), 9);
}

TEST_F(MinionGachaTest, TheWeightedPickSkipsZeroWeightsAndFallsBackToTheLastRow) {
  struct Case {
    std::vector<int32_t> weights;
    ECurrencyType expected;
  };
  // With 0, 5, 0 the middle row holds all the weight and must win each draw; with a total of 0 the
  // pick ends on the last row.
  const Case cases[] = {{{0, 5, 0}, PieceB}, {{0, 0, 0}, PieceC}};
  for (const Case& c : cases) {
    Rows({{PieceA, 1, c.weights[0]}, {PieceB, 1, c.weights[1]}, {PieceC, 1, c.weights[2]}});
    for (const MinionGachaResult& result : Gacha().Draw(20)) EXPECT_EQ(result.currencyType, c.expected);
  }
}

TEST_F(MinionGachaTest, TwoDrawsOfOneMinionsPiecesAreTwoResultsAndOneSummedEntry) {
  // A single row makes both draws certain: 2 draws of 3 pieces give 6, and 5 tickets less 2 leave
  // 3.
  Rows({{PieceA, 3, 1}});
  wallet->SetCurrency(Ticket, 5);
  auto [results, obtained] = Await(Gacha().PullTicketAsync(2));  // no pass manager: nothing else
  ASSERT_EQ(results.size(), 2u);
  // The size is checked before the lookup below, because operator[] would add a missing key
  // itself.
  EXPECT_EQ(obtained.size(), 1u);
  EXPECT_EQ(obtained[PieceA], 6);
  EXPECT_EQ(wallet->GetCurrency(Ticket), 3);
  EXPECT_EQ(wallet->GetCurrency(PieceA), 6);
}

}  // namespace
}  // namespace game::minions_test
