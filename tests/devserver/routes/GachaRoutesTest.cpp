// The peer's gacha draws on small seeded tables: the chip rarity walk with its 10th-draw guarantee,
// the relic grade walk with the every-10th Legendary extra, rotation boosts at a window's two ends,
// pity carry-over, the price rules (tickets or gems, never mixed; pending grants already spent),
// refusals that change nothing, replays of the same seed (and none without one), and a delivered
// grant that cannot be reported again.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devserver/Database.h"
#include "devserver/routes/GachaRoutes.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

using testsupport::DevServerFixture;
using Json = nlohmann::ordered_json;

namespace {

// Draws run against small table files whose weights leave few possible outcomes, so the tests can
// state results exactly. The fixture writes the tables, starts a peer with a fixed seed and a
// stopped clock, and sends requests through Call. A test first saves a wallet, since draws are
// paid from it, then draws and checks results, price and counters. State takes a text snapshot of
// counters and grants, and comparing two of them shows that a refusal wrote nothing. Rewriting a
// table file changes what the running peer draws from. This time is also the first second of the
// rotation in RelicRotateTable.
constexpr int64_t kNowSeconds = 1'800'000'000;

class GachaRoutesTest : public ::testing::Test {
 protected:
  GachaRoutesTest() {
    // A relic draw costs 250 gems without a ticket, a pity claim takes 50 counts, and every tenth
    // draw earns the extra.
    tables.Write("RelicGachaConfigData.json", R"({"datas":[{"index":1,"ticketGemPrice":250,"pityCount":50,"legendaryGuaranteeInterval":10}]})");
    tables.Write("RelicDropData.json", R"({"datas":[{"index":1,"relicGrade":0,"weight":90},{"index":2,"relicGrade":1,"weight":10}]})");
    // Currency 701 has weight 0, so it cannot come up unless the rotation raises it. That makes
    // its presence in the results proof that the boost was applied.
    tables.Write("RelicWeightData.json",
                 R"({"datas":[{"index":1,"relicGrade":0,"ECurrencyType":689,"amount":2,"weight":10},)"
                 R"({"index":2,"relicGrade":1,"ECurrencyType":700,"amount":1,"weight":10},)"
                 R"({"index":3,"relicGrade":1,"ECurrencyType":701,"amount":1,"weight":0}]})");
    tables.Write("RelicRotateTable.json", R"({"datas":[{"index":1,"ECurrencyType":701,"weightTableIndex":3,"addWeight":1000,)"
                                          R"("startTimestamp":1800000000,"endTimestamp":1800000100}]})");
    tables.Write("RelicPityData.json", R"({"datas":[{"index":1,"relicGrade":2,"ECurrencyType":711,"amount":1,"weight":5}]})");
    // Common is the one rarity with weight, so a Rare in the results must come from the guarantee
    // and not from luck.
    assets.Write("GachaConfigData/rare.json",
                 R"({"gachaType":0,"commonWeight":100,"uncommonWeight":0,"rareWeight":0,"epicWeight":0,"legendaryWeight":0,)"
                 R"("mythicWeight":0,"specialWeight":0,"currencyType":1,"cost":100})");
    assets.Write("ChipEffectsCommonData/1.json", R"({"chipID":51001,"rarityType":0,"weight":5})");
    assets.Write("ChipEffectsRareData/1.json", R"({"chipID":52001,"rarityType":2,"weight":5})");
    Start(7);
  }

  // Replaces the peer and its token, so a wallet has to be saved again before paid draws. The new
  // peer is built before the old one is destroyed. The clock returns the same instant on every
  // call, in milliseconds, which keeps a test inside one day and on one side of a rotation's edge.
  void Start(std::optional<int32_t> seed, int64_t nowSeconds = kNowSeconds) {
    devserver::DevServerOptions options;
    options.balanceTablesDir = tables.Path().string();
    options.dataAssetsDir = assets.Path().string();
    options.drawSeed = seed;
    options.clockMs = [nowSeconds] { return nowSeconds * 1000; };
    peer = std::make_unique<DevServerFixture>(options);
    token = peer->LoginAsGuest("gacha-device");
  }

  // Refusals also arrive with status 200; callers tell them apart by hasError in the envelope. A
  // missing envelope gives a null Json.
  Json Call(const std::string& path, Json body) {
    auto reply = peer->Post(path, body, token);
    EXPECT_EQ(reply.status, 200) << path;
    return reply.envelope ? *reply.envelope : Json();
  }
  // Saves the whole currency record through the save route, as the text of a JSON object. Relic
  // tickets are not a field of their own but an entry of type 729 in additionalCurrencies, so
  // leaving the argument out sets them to 0.
  void Wallet(int32_t gems, int32_t relicTickets = 0) {
    Json currency = {{"gold", 0}, {"gem", gems}};
    currency["additionalCurrencies"] = Json::array({Json{{"currencyType", 729}, {"amount", relicTickets}}});
    const Json saved = Call("/gameData/save", Json{{"key", "currency"}, {"data", currency.dump()}});
    // A failed ASSERT leaves this helper but not the calling test, which goes on without the
    // wallet it asked for.
    ASSERT_FALSE(saved["hasError"].get<bool>()) << saved.dump();
  }
  void SetCounter(const std::string& name, int64_t value) {
    // Sets the counter for every account, whether or not its row exists yet. WHERE true is needed:
    // after a plain SELECT ... FROM, SQLite would take ON for a join condition and not for the
    // upsert clause.
    peer->Server().Db().Prepare("INSERT INTO gacha_counters (gamer_id, name, value) SELECT gamer_id, ?1, ?2 FROM accounts WHERE true "
                                "ON CONFLICT(gamer_id, name) DO UPDATE SET value = excluded.value")
        .Bind(1, name)
        .Bind(2, value)
        .Run();
  }
  // The tables a refusal must leave alone, as text.
  std::vector<std::string> State() {
    std::vector<std::string> rows;
    // Both queries are ordered so that two snapshots of unchanged tables compare equal. A grant's
    // state is part of its text, so a change of state shows up as well as a new row.
    for (const char* sql : {"SELECT name || '=' || value FROM gacha_counters ORDER BY name",
                            "SELECT grant_id || state FROM grants ORDER BY grant_id"}) {
      auto statement = peer->Server().Db().Prepare(sql);
      while (statement.Step()) rows.push_back(statement.ColumnText(0));
      // Marks where one table's rows end, so rows of one table cannot pass for rows of the other.
      rows.push_back("|");
    }
    return rows;
  }

  // Declared before the peer, so the folders are still there while it shuts down.
  support::TempDir tables, assets;
  std::unique_ptr<DevServerFixture> peer;
  std::string token;
};

TEST_F(GachaRoutesTest, TheChipWalkGuaranteesTheTenthDrawAndANaturalRareResetsTheCount) {
  Wallet(5000);
  const Json grant = Call("/gacha/draw", Json{{"gachaType", 0}, {"drawCount", 10}, {"payment", "currency"}})["data"];
  ASSERT_EQ(grant["results"].size(), 10u);
  // Draws one to nine have no other rarity to land on.
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(grant["results"][i]["rarity"], 0) << i;
  EXPECT_EQ(grant["results"][9]["rarity"], 2);  // no Rare+ weight: the guaranteed rarity itself
  EXPECT_EQ(grant["results"][9]["chipID"], 52001);
  // The guaranteed Rare resets the count just as a natural one does.
  EXPECT_EQ(grant["counters"]["progressCount"], 0);
  // Ten draws at a cost of 100 each.
  EXPECT_EQ(grant["price"], (Json{{"currencyType", 1}, {"amount", 1000}}));

  // With Rare weight, the counter always holds the draws since the last Rare or better.
  assets.Write("GachaConfigData/rare.json", R"({"gachaType":0,"commonWeight":50,"rareWeight":50,"currencyType":1,"cost":100})");
  const Json mixed = Call("/gacha/draw", Json{{"gachaType", 0}, {"drawCount", 10}})["data"];
  // The recount can start at 0 because the first batch left progressCount there. Rarities 0, 2, 0,
  // 0 would give 1, 0, 1, 2.
  int32_t since = 0;
  for (const Json& result : mixed["results"]) since = result["rarity"].get<int32_t>() >= 2 ? 0 : since + 1;
  EXPECT_EQ(mixed["counters"]["progressCount"], since);
}

TEST_F(GachaRoutesTest, TheRelicWalkAddsALegendaryEveryTenthDrawAndRotationsBoostInsideTheirWindow) {
  Wallet(10000);
  const Json grant = Call("/relicGacha/draw", Json{{"drawCount", 10}})["data"];
  ASSERT_EQ(grant["results"].size(), 11u);  // ten draws and the guarantee's extra
  // The extra stands before the result of the draw that earned it: indexes 0 to 8 are the first
  // nine draws, 9 is the extra, and 10 is the tenth draw's own result.
  EXPECT_EQ(grant["results"][9]["grade"], 1);
  EXPECT_EQ(grant["results"][9]["amount"], 1);
  // The extra is not counted as a draw, so eleven results raise pity and the total by ten.
  EXPECT_EQ(grant["counters"], (Json{{"pityCount", 10}, {"legendaryGuaranteeSinceLastCount", 0}, {"totalDrawCount", 10}}));
  EXPECT_EQ(grant["price"], (Json{{"currencyType", 1}, {"amount", 2500}}));

  // Inside the window the boosted row (weight 0 alone) takes nearly every Legendary; outside never.
  struct Case {
    int64_t now;
    bool boosted;
  };
  // Both ends belong to the window: the rotation runs from 1800000000 to 1800000100, so the boost
  // holds at +0 and +100 and is gone at +101 and -1.
  for (const Case& c : {Case{kNowSeconds, true}, Case{kNowSeconds + 100, true}, Case{kNowSeconds + 101, false},
                        Case{kNowSeconds - 1, false}}) {
    SCOPED_TRACE(c.now);
    Start(7, c.now);
    Wallet(100000);
    bool sawBoosted = false;
    // Forty draws bring at least four guaranteed Legendaries. Inside the window each has about a
    // 1000 in 1010 chance of being currency 701, and the fixed seed makes the outcome repeatable.
    for (int32_t i = 0; i < 4; ++i) {
      const Json grant = Call("/relicGacha/draw", Json{{"drawCount", 10}})["data"];
      for (const Json& result : grant["results"]) sawBoosted = sawBoosted || result["currencyType"] == 701;
    }
    EXPECT_EQ(sawBoosted, c.boosted);
  }
}

// Tables that still yield: with no grade weight every draw is an Epic one, and an interval of 0
// adds the Legendary extra to every draw.
TEST_F(GachaRoutesTest, WithoutGradeWeightsEveryRelicDrawIsEpicAndAZeroIntervalGuaranteesEachDraw) {
  Wallet(100000);
  // The weights now add up to 0, which must fall back to grade 0 and not refuse the draw or pick
  // the listed grade.
  tables.Write("RelicDropData.json", R"({"datas":[{"index":1,"relicGrade":1,"weight":0}]})");
  const Json epic = Call("/relicGacha/draw", Json{{"drawCount", 1}})["data"];
  // One result, because the first draw is still far from the interval of 10.
  ASSERT_EQ(epic["results"].size(), 1u) << epic.dump();
  EXPECT_EQ(epic["results"][0]["grade"], 0);
  EXPECT_EQ(epic["results"][0]["currencyType"], 689);

  tables.Write("RelicGachaConfigData.json", R"({"datas":[{"index":1,"ticketGemPrice":250,"pityCount":50,"legendaryGuaranteeInterval":0}]})");
  const Json every = Call("/relicGacha/draw", Json{{"drawCount", 10}})["data"];
  // Ten draws with an extra each. The pairs run extra first, then the draw's own Epic, hence the
  // step of two below.
  ASSERT_EQ(every["results"].size(), 20u) << every.dump();
  for (size_t i = 0; i < 20; i += 2) {
    EXPECT_EQ(every["results"][i]["grade"], 1) << i;
    EXPECT_EQ(every["results"][i]["amount"], 1) << i;
    EXPECT_EQ(every["results"][i + 1]["grade"], 0) << i;
  }
  EXPECT_EQ(every["counters"]["legendaryGuaranteeSinceLastCount"], 0);
}

TEST_F(GachaRoutesTest, PityCarriesOverAndAnEmptyPityTableKeepsTheCount) {
  SetCounter("relic_pity", 53);
  const Json claim = Call("/relicGacha/claimPity", Json::object())["data"];
  ASSERT_EQ(claim["results"].size(), 1u);
  EXPECT_TRUE(claim["results"][0]["isPityReward"].get<bool>());
  // A claim takes 50 off the count and does not clear it: 53 leaves 3.
  EXPECT_EQ(claim["counters"]["pityCount"], 3);
  EXPECT_TRUE(Call("/relicGacha/claimPity", Json::object())["hasError"].get<bool>());  // 3 < 50

  // 100 would pay for a claim, so the refusal below can be put down to the empty table alone.
  SetCounter("relic_pity", 100);
  tables.Write("RelicPityData.json", R"({"datas":[]})");
  const auto before = State();
  EXPECT_TRUE(Call("/relicGacha/claimPity", Json::object())["hasError"].get<bool>());
  EXPECT_EQ(State(), before);
}

TEST_F(GachaRoutesTest, PricesUseTicketsOrGemsAndRefusalsChangeNothing) {
  Wallet(2500, 9);
  // Nine tickets for ten draws: gems for all ten.
  const Json ten = Call("/relicGacha/draw", Json{{"drawCount", 10}})["data"];
  // Ten times 250 uses up the wallet exactly, and the nine tickets stay untouched.
  EXPECT_EQ(ten["price"], (Json{{"currencyType", 1}, {"amount", 2500}}));
  // The gems of the undelivered grant are spent already; a single draw takes a ticket.
  const Json one = Call("/relicGacha/draw", Json{{"drawCount", 1}})["data"];
  EXPECT_EQ(one["price"], (Json{{"currencyType", 729}, {"amount", 1}}));

  // Taken after the two paid draws, so their grants and counters are part of what must stay the
  // same.
  const auto before = State();
  struct Refusal {
    const char* path;
    Json body;
  };
  // Two draws would be covered by the 8 remaining tickets, so that refusal is about the count and
  // not the price. Payment by ad is refused for ten draws at once.
  const Refusal refusals[] = {
      {"/relicGacha/draw", Json{{"drawCount", 10}}},  // 8 tickets left, no gems
      {"/relicGacha/draw", Json{{"drawCount", 2}}},
      {"/gacha/draw", Json{{"gachaType", 0}, {"drawCount", 1}}},  // 100 gems, none left
      {"/gacha/draw", Json{{"gachaType", 5}, {"drawCount", 1}}},
      {"/gacha/draw", Json{{"gachaType", 0}, {"drawCount", 10}, {"payment", "ad"}}},
  };
  for (const Refusal& r : refusals) {
    const Json reply = Call(r.path, r.body);
    EXPECT_TRUE(reply["hasError"].get<bool>()) << r.body.dump();
  }
  EXPECT_EQ(State(), before);
  // Tables that cannot yield: a weighted grade without rewards.
  Wallet(100000, 0);
  const auto saved = State();
  // Grade 2 is the one grade that can be drawn, yet RelicWeightData has no row for it. The full
  // wallet rules out the price as the reason.
  tables.Write("RelicDropData.json", R"({"datas":[{"index":1,"relicGrade":2,"weight":5}]})");
  EXPECT_TRUE(Call("/relicGacha/draw", Json{{"drawCount", 1}})["hasError"].get<bool>());
  EXPECT_EQ(State(), saved);

  // One ad draw a day, free.
  const Json ad = Call("/gacha/draw", Json{{"gachaType", 0}, {"drawCount", 1}, {"payment", "ad"}})["data"];
  EXPECT_TRUE(ad["price"].is_null());
  EXPECT_EQ(ad["counters"]["adUsedCount"], 1);
  // The clock stands still, so this second request falls on the same day as the first.
  EXPECT_TRUE(Call("/gacha/draw", Json{{"gachaType", 0}, {"drawCount", 1}, {"payment", "ad"}})["hasError"].get<bool>());
}

TEST_F(GachaRoutesTest, TheSameSeedReplaysTheDrawsAndADeliveredGrantCannotBeReportedAgain) {
  auto draw = [this] {
    Wallet(10000);
    return Call("/relicGacha/draw", Json{{"drawCount", 10}})["data"];
  };
  const Json first = draw();
  // A new peer starts the seeded sequence from its beginning; a second draw on the old one would
  // continue it.
  Start(7);
  const Json second = draw();
  EXPECT_EQ(first["results"], second["results"]);
  // Equal results must not mean equal ids, since a grant is reported as delivered by its id.
  EXPECT_NE(first["grantId"], second["grantId"]);

  // A save reports the grant along with the record, and from then on it is no longer pending.
  const Json delivered = Call("/gameData/save", Json{{"key", "relicgacha"}, {"data", "{}"}, {"deliveredGrants", Json::array({second["grantId"]})}});
  ASSERT_FALSE(delivered["hasError"].get<bool>()) << delivered.dump();
  EXPECT_TRUE(Call("/grants/pending", Json::object())["data"]["grants"].empty());
  const Json replay = Call("/gameData/save", Json{{"key", "relicgacha"}, {"data", "{}"}, {"deliveredGrants", Json::array({second["grantId"]})}});
  EXPECT_TRUE(replay["hasError"].get<bool>());
  EXPECT_EQ(replay["code"], devserver::ReplyCode::CONFLICT);
}

TEST_F(GachaRoutesTest, WithoutASeedTwinAccountsOnTwinPeersDrawApart) {
  // Adds chips 51002 to 51020 at equal weight to the 51001 of the fixture. With a single common
  // chip all batches would look alike, seeded or not.
  for (int i = 2; i <= 20; ++i) {
    assets.Write("ChipEffectsCommonData/" + std::to_string(i) + ".json",
                 R"({"chipID":)" + std::to_string(51000 + i) + R"(,"rarityType":0,"weight":5})");
  }
  auto drawOnAFreshPeer = [this](std::optional<int32_t> seed) {
    Start(seed);
    Wallet(5000);
    return Call("/gacha/draw", Json{{"gachaType", 0}, {"drawCount", 10}, {"payment", "currency"}})["data"]["results"];
  };
  const Json seeded = drawOnAFreshPeer(7);
  ASSERT_EQ(seeded.size(), 10u);
  // Shows that two fresh peers do agree when seeded, so the difference found below comes from the
  // missing seed.
  EXPECT_EQ(drawOnAFreshPeer(7), seeded);
  // Nine free picks of twenty chips each: alike by chance less than once in 10^11.
  const Json first = drawOnAFreshPeer(std::nullopt);
  ASSERT_EQ(first.size(), 10u);
  EXPECT_NE(drawOnAFreshPeer(std::nullopt), first);
}

}  // namespace
