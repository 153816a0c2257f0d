// The Ark gacha: prices by gacha and currency (keys, the paid counts, the missing rows, the cost
// cap), draws (slot count, no repeat while another item is left, the fallback's repeats, empty
// slots), card and module eligibility, taking a result (maximum, gold bonus, new-card mark) and
// the pending draw across a restart.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "engine/util/Random.h"
#include "game/battle/cards/CardManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkFixture.h"
#include "game/ui/reddot/RedDotManager.h"
#include "support/LogCapture.h"

namespace test_ark {
namespace {

using game::ArkGachaResult;
using game::ArkGachaService;
using game::ECardType;
using game::ECurrencyType;
using game::EUnitType;

// Rows go in first and WireGacha() comes last, because the wiring is what reads the tables. A row
// written or removed later goes unseen until the next wiring.
class ArkGachaTest : public ArkTest {
 protected:
  void SetUp() override {
    ArkTest::SetUp();
    cards = &Give<game::CardManager>();
    cards->SetRandom(&random);
    // Row 2 prices gacha 1 in gold and row 4 prices gacha 2 in gems. The price is cost + paid
    // draws x increasePerUse, so one paid gold draw gives 100 + 1 x 100 = 200.
    Write("ScriptableObjects/ArkOptionData2/2.json", R"({"index":2,"currencyType":1001,"cost":100,"increasePerUse":100})");
    Write("ScriptableObjects/ArkOptionData2/4.json", R"({"index":4,"currencyType":1000,"cost":150,"increasePerUse":100})");
  }
  // A card in both views: the Ark table and the card manager's list.
  void Card(int32_t id, ECardType type, EUnitType target = EUnitType::Marine, const std::string& effects = "[1]",
            int32_t maxCount = 0, const std::string& parents = "[]", game::EUnitRankType combine = game::EUnitRankType::None) {
    // The effects and parents arguments are pasted in as JSON text, so they must be valid arrays.
    // The weight is the same for all cards, and a maxCount of 0 sets no maximum.
    const std::string json = R"({"cardID":)" + std::to_string(id) + R"(,"cardType":)" +
                             std::to_string(static_cast<int32_t>(type)) + R"(,"targetUnit":)" +
                             std::to_string(static_cast<int32_t>(target)) + R"(,"effectValues":)" + effects +
                             R"(,"weight":10,"maxCount":)" + std::to_string(maxCount) + R"(,"combineCondition":)" +
                             std::to_string(static_cast<int32_t>(combine)) + R"(,"parentCardIDs":)" + parents + "}";
    Write("ScriptableObjects/CardData/" + std::to_string(id) + ".json", json);
    auto card = std::make_shared<game::CardDataSO>();
    const std::optional<game::CardData> row = engine::json::FromJsonText<game::CardData>(json);
    // A fatal failure here leaves this helper alone; the calling test runs on without the card in
    // the manager's list.
    ASSERT_TRUE(row) << json;
    static_cast<game::CardData&>(*card) = *row;
    // The list is not searched for the id first, so a test adds an id once; a second call would
    // leave two entries for it.
    cards->_allCardData.push_back(card);
  }
  // Calling this again on the same record stands in for a restart: the tables are read anew and
  // the seeded source is handed to the gacha again.
  void WireGacha() {
    Wire();
    ark->Gacha()->UseRandom(&random);
  }
  // Flattens a draw into comparable numbers: a card gives its id, a module its negated id and an
  // empty slot 0. Card 1 and module 40 become 1 and -40, so the two id ranges cannot be confused.
  static std::vector<int32_t> Ids(const ArkGachaService::Draw& draw) {
    std::vector<int32_t> ids;
    for (const auto& slot : draw) {
      if (!slot) ids.push_back(0);
      else ids.push_back(slot->IsCard ? slot->CardData->cardID : -slot->ModuleData->moduleId);
    }
    return ids;
  }

  // The fixed seed makes runs repeatable. The card manager and the gacha share this one source by
  // pointer, so an extra draw in either shifts what the other gets.
  engine::Random random{7};
  game::CardManager* cards = nullptr;
};

TEST_F(ArkGachaTest, PricesFollowTheGachaTheCurrencyThePaidDrawsAndTheCap) {
  Card(1, ECardType::Common);
  record->arkGold = 1000;
  record->arkGem = 1000;
  record->arkRareKey = 1;
  WireGacha();
  EXPECT_EQ(ark->GetGachaCost(1, ECurrencyType::ArkGold), 100);
  ASSERT_TRUE(ark->ArkGacha(1, ECurrencyType::ArkGold, false));
  EXPECT_EQ(record->arkGold, 900);
  EXPECT_EQ(record->normalGachaRefreshCount, 1);
  EXPECT_EQ(ark->GetGachaCost(1, ECurrencyType::ArkGold), 200) << "each paid draw adds the increase";
  // A key pays 1 and leaves the count alone; a free refresh neither pays nor counts.
  EXPECT_EQ(ark->GetGachaCost(1, ECurrencyType::ArkRareGachaKey), 1);
  ASSERT_TRUE(ark->ArkGacha(1, ECurrencyType::ArkRareGachaKey, false));
  EXPECT_EQ(record->arkRareKey, 0);
  ASSERT_TRUE(ark->ArkGacha(1, ECurrencyType::ArkGold, true));
  EXPECT_EQ(record->arkGold, 900);
  EXPECT_EQ(record->normalGachaRefreshCount, 1);
  // A failed payment draws and counts nothing.
  EXPECT_FALSE(ark->ArkGacha(1, ECurrencyType::ArkRareGachaKey, false));
  // The special gacha in gems: 150 + 3 x 100 = 450, held at a cap module's 300.
  record->specialGachaRefreshCount = 3;
  // No cap module is active in this test, so the full 450 stands; the next test holds the same
  // count at 300.
  EXPECT_EQ(ark->GetGachaCost(2, ECurrencyType::ArkGem), 450);
  EXPECT_EQ(ark->GetGachaCost(2, ECurrencyType::ArkGold), 0) << "a pair with no price row of its own";
  EXPECT_EQ(ark->GetGachaCost(2, ECurrencyType::ArkEpicGachaKey), 1);
}

TEST_F(ArkGachaTest, TheCapHoldsTheGemPriceAndMissingRowsTakeTheirDefaults) {
  Card(1, ECardType::Common);
  Module(29, 29, "[300]");
  Activate(29);
  record->specialGachaRefreshCount = 3;
  WireGacha();
  EXPECT_EQ(ark->GetGachaCost(2, ECurrencyType::ArkGem), 300);
  // Removing the files has no effect on its own; the prices change with the second WireGacha()
  // below.
  std::filesystem::remove(dir.Path() / "ScriptableObjects/ArkOptionData2/2.json");
  std::filesystem::remove(dir.Path() / "ScriptableObjects/ArkOptionData2/4.json");
  record->ownedModules.clear();
  record->activeModules.clear();
  WireGacha();
  EXPECT_EQ(ark->GetGachaCost(1, ECurrencyType::ArkGold), 1000);
  // The special count is still 3, so the default gem price does not grow with the paid draws as
  // the row's price does.
  EXPECT_EQ(ark->GetGachaCost(2, ECurrencyType::ArkGem), 100);
  // Without a record a key still costs 1 at the manager, anything else nothing.
  game::ArkManager bare;
  EXPECT_EQ(bare.GetGachaCost(1, ECurrencyType::ArkRareGachaKey), 1);
  EXPECT_EQ(bare.GetGachaCost(1, ECurrencyType::ArkGold), 0);
}

TEST_F(ArkGachaTest, ADrawNeverRepeatsWhileAnotherItemIsLeftAndTheFallbackMarksItsRepeats) {
  Card(1, ECardType::Common);
  Card(2, ECardType::Chain);
  Module(40, 1, "[1]");
  Module(33, 36, "[2]");
  Activate(33);  // two extra slots: five in all
  record->arkRareKey = 5;
  WireGacha();
  // A draw grants nothing until a result is taken, so all five rounds choose from the same three
  // items. Five keys at 1 per draw pay for them.
  for (int round = 0; round < 5; ++round) {
    const auto draw = ark->ArkGacha(1, ECurrencyType::ArkRareGachaKey, false);
    ASSERT_TRUE(draw);
    ASSERT_EQ(draw->size(), 5u);
    const std::vector<int32_t> ids = Ids(*draw);
    // The three items come first, each once; then only repeats, each marked.
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.begin() + 3), (std::set<int32_t>{1, 2, -40})) << round;
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ((*draw)[i]->IsAquired, i >= 3) << round << " slot " << i;
    for (size_t i = 3; i < 5; ++i) EXPECT_NE(ids[i], -33) << "an owned module is never drawn";
  }
}

TEST_F(ArkGachaTest, IneligibleCardsAreNeverDrawnAndAnEmptyGachaLeavesItsSlotsEmpty) {
  // One ground for refusal per card: 10 has the Spawn type, 201114 is refused by its id, 11 has
  // nothing but zero effects, 12 is owned up to its maximum of 2, 13 targets a banned hero, 14
  // needs that hero through its combine condition, and 15 has a parent, 13, that the record does
  // not own. Card 16 has a maximum of 1 and none owned, so it stays eligible.
  Card(10, ECardType::Spawn);
  Card(201114, ECardType::Common);
  Card(11, ECardType::Common, EUnitType::Marine, "[0, 0]");
  Card(12, ECardType::Common, EUnitType::Marine, "[1]", 2);
  Card(13, ECardType::Common, EUnitType::Thor);
  Card(14, ECardType::Combo, EUnitType::Marine, "[1]", 0, "[]", game::EUnitRankType::Thor3);
  Card(15, ECardType::Chain, EUnitType::Marine, "[1]", 0, "[13]");
  Card(16, ECardType::Promotion, EUnitType::Marine, "[1]", 1);
  record->AddCard(12, 2);
  // The service is built by hand here so that the test can supply its own ban rule, which bans
  // Thor.
  game::ArkGachaService::Links links;
  links.getSaveData = [this] { return record.get(); };
  Wire();
  links.dataService = ark->DataService();
  links.getCardManager = [this] { return cards; };
  links.isUnitBanned = [](EUnitType unit) { return unit == EUnitType::Thor; };
  ArkGachaService gacha(links);
  gacha.UseRandom(&random);
  struct Case {
    int32_t id;
    bool allowed;
  };
  // The first entry spells out Case because the list's element type is deduced from it.
  for (const Case c : {Case{10, false}, {201114, false}, {11, false}, {12, false}, {13, false}, {14, false},
                       {15, false}, {16, true}}) {
    EXPECT_EQ(gacha.IsCardAllowedForArkGacha(cards->GetCardData(c.id).get(), cards), c.allowed) << c.id;
  }
  EXPECT_EQ(gacha.CountAvailableGachaItems(), 1) << "card 16 once";
  const auto draw = gacha.ArkGacha(1, ECurrencyType::ArkGold, true);
  ASSERT_TRUE(draw);
  // One item for three slots: the first slot takes it, and the fallback repeats it in the other
  // two.
  EXPECT_EQ(Ids(*draw), (std::vector<int32_t>{16, 16, 16}));
  EXPECT_FALSE((*draw)[0]->IsAquired);
  EXPECT_TRUE((*draw)[2]->IsAquired);

  // Card 16 taken to its maximum, nothing else left: every slot is empty and logged.
  record->AddCard(16, 1);
  support::LogCapture logs;
  const auto empty = gacha.ArkGacha(1, ECurrencyType::ArkGold, true);
  // Empty slots still make a draw, unlike a failed payment, which returns none.
  ASSERT_TRUE(empty);
  EXPECT_EQ(Ids(*empty), (std::vector<int32_t>{0, 0, 0}));
  // The log counts slots from 1, so #3 is the last of the three.
  EXPECT_TRUE(logs.AnyLogContains("[ArkGachaService] 슬롯 #3 - 결과 생성 완전 실패!"));
  EXPECT_FALSE(gacha.HasAvailableGachaItems());
  EXPECT_EQ(gacha.CountAvailableGachaItems(), 0);
  game::EUnitType unit = EUnitType::Marine;
  EXPECT_TRUE(ArkGachaService::TryParseCombineConditionUnit(game::EUnitRankType::AirMan4, unit));
  EXPECT_EQ(unit, EUnitType::AirMan);
  EXPECT_FALSE(ArkGachaService::TryParseCombineConditionUnit(game::EUnitRankType::None, unit));
  // A failed parse also overwrites the output: it held AirMan from the call before.
  EXPECT_EQ(unit, EUnitType::None);
}

TEST_F(ArkGachaTest, TakingAResultGrantsItBelowItsMaximumPaysTheGoldBonusAndMarksTheHero) {
  Card(1, ECardType::Common, EUnitType::Templer, "[1]", 1);
  Module(40, 1, "[1]");
  Module(36, 30, "[3]");
  Activate(36);  // 3 gold per taken result
  WireGacha();
  ArkGachaResult card;
  card.IsCard = true;
  card.CardData = cards->GetCardData(1);
  ark->AcquireGachaResult(card);
  EXPECT_EQ(record->GetCardOwnedCount(1), 1);
  EXPECT_EQ(record->arkGold, 3);
  // The mark stores the card's target hero, not the card's id.
  EXPECT_EQ(record->newCardUnits, std::vector<int32_t>{static_cast<int32_t>(EUnitType::Templer)});
  ark->AcquireGachaResult(card);  // at its maximum now: only the bonus
  EXPECT_EQ(record->GetCardOwnedCount(1), 1);
  EXPECT_EQ(record->arkGold, 6);
  EXPECT_EQ(record->newCardUnits.size(), 1u);
  // IsCard keeps its default of false, which makes this result a module.
  ArkGachaResult module;
  module.ModuleData = ark->GetModuleData(40);
  ark->AcquireGachaResult(module);
  EXPECT_TRUE(ark->IsModuleOwned(40));
  EXPECT_EQ(record->arkGold, 9);
}

TEST_F(ArkGachaTest, APendingDrawSurvivesARestartWithoutTheItemsThatLeftTheTables) {
  Card(1, ECardType::Common);
  Card(2, ECardType::Chain);
  Module(40, 1, "[1]");
  WireGacha();
  ArkGachaService::Draw draw(3);
  draw[0] = ArkGachaResult{true, cards->GetCardData(1), nullptr, false};
  draw[1] = ArkGachaResult{false, nullptr, ark->GetModuleData(40), false};
  draw[2] = ArkGachaResult{true, cards->GetCardData(2), nullptr, true};
  // The draw is written into the record, which is why it outlives the service. The second argument
  // comes back as toLobby.
  ark->SetPendingGacha(draw, true);
  ASSERT_EQ(record->pendingGachaResults.size(), 3u);
  EXPECT_NE(record->pendingGachaTimestamp, 0);
  // The restart: the record as saved, the module gone from its table.
  std::filesystem::remove(dir.Path() / "ScriptableObjects/ArkModuleData/40.json");
  WireGacha();
  ArkGachaService::Draw back;
  bool toLobby = false;
  ASSERT_TRUE(ark->TryGetPendingGacha(back, toLobby));
  EXPECT_TRUE(toLobby);
  // The lost module leaves no gap: card 2 moves up from index 2 to index 1.
  EXPECT_EQ(Ids(back), (std::vector<int32_t>{1, 2}));
  // Card 2 was stored with its repeat mark set, and the mark does not come back with it.
  EXPECT_FALSE(back[1]->IsAquired);
  ark->ClearPendingGacha();
  EXPECT_FALSE(ark->TryGetPendingGacha(back, toLobby));
  // The failed read resets the flag, which was still true from the read before.
  EXPECT_FALSE(toLobby);
  EXPECT_EQ(record->pendingGachaTimestamp, 0);
}

}  // namespace
}  // namespace test_ark
