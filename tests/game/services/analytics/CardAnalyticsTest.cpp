/*
 * Checks which events the card logger sends when cards are offered, picked or equipped. A test
 * builds cards with Card, calls a static CardAnalyticsLogger method, then reads back what reached
 * the shared recording service, which keeps analytics events and attribution events in separate
 * lists. Because that recorder and the dev relay outlive a single test, SetUp resets both before
 * the test body runs, and TearDown clears the recorder again. Null cards, a null list and a card
 * with an empty name are covered as well as the ordinary calls.
 */
#include "game/services/analytics/CardAnalyticsLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/units/CardDataSO.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "support/LogCapture.h"

namespace {

using game::CardAnalyticsLogger;
using game::CardData;
using game::GameModeType;
using Texts = std::vector<std::pair<std::string, std::string>>;

class CardAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder.Clear();
    engine::DevAnalyticsRelay::Shared().ResetForTests();
    engine::DevAnalyticsRelay::Shared().SetServerUrl("");
  }
  void TearDown() override { recorder.Clear(); }

  // The weight follows from the id, so card 2 must report "20". The target unit is fixed to
  // Marine, which lets the equip test tell the card's target_unit apart from the unit that
  // received it, Archon.
  static CardData Card(int32_t id, const char* name, game::ECardType type = game::ECardType::Common) {
    CardData card;
    card.cardID = id;
    card.cardName = name;
    card.cardType = type;
    card.targetUnit = game::EUnitType::Marine;
    card.weight = id * 10;
    return card;
  }
  // A missing key gives "<absent>", so it can't be mistaken for a parameter sent with an empty
  // value. An event index past the end throws from at().
  std::string Param(size_t event, const std::string& key) const {
    for (const auto& [k, v] : recorder.analyticsEvents.at(event).parameters)
      if (k == key) return v;
    return "<absent>";
  }

  game::RecordingAnalyticsService& recorder = game::AnalyticsServices::Recorder();
};

TEST_F(CardAnalyticsTest, EachOfferedCardIsOneEventAndOnlyTheRecommendedOneSaysSo) {
  const CardData a = Card(1, "card_a"), b = Card(2, "card_b"), c = Card(3, "card_c");
  // The index -1 recommends nothing. In the last row the null at position 1 produces no event, yet
  // positions still count from the original list: the slots are 0, 2 and 3, choice_count is 4, and
  // recommended index 2 marks card b.
  const struct {
    std::vector<const CardData*> choices;
    int32_t recommended;
    std::vector<std::string> slots, recommendedFlags;
    std::string count;
  } cases[] = {
      {{&a, &b, &c}, 1, {"0", "1", "2"}, {"False", "True", "False"}, "3"},
      {{&a, &b, &c}, -1, {"0", "1", "2"}, {"False", "False", "False"}, "3"},
      {{&a, nullptr, &b, &c}, 2, {"0", "2", "3"}, {"False", "True", "False"}, "4"},
  };
  for (const auto& c : cases) {
    recorder.Clear();
    CardAnalyticsLogger::LogOffered(&c.choices, c.recommended, GameModeType::Standard, 1001, 4);
    ASSERT_EQ(recorder.analyticsEvents.size(), c.slots.size());
    for (size_t i = 0; i < c.slots.size(); ++i) {
      EXPECT_EQ(recorder.analyticsEvents[i].name, "card_offered");
      EXPECT_EQ(Param(i, "slot_index"), c.slots[i]);
      EXPECT_EQ(Param(i, "is_recommended"), c.recommendedFlags[i]);
      EXPECT_EQ(Param(i, "choice_count"), c.count);
    }
  }
  // The last row's three events are still recorded here, so an unchanged count of 3 shows that a
  // null list adds nothing.
  CardAnalyticsLogger::LogOffered(nullptr, 0, GameModeType::Standard, 1001, 4);
  EXPECT_EQ(recorder.analyticsEvents.size(), 3u);

  recorder.Clear();
  const std::vector<const CardData*> one = {&b};
  CardAnalyticsLogger::LogOffered(&one, 0, GameModeType::Ark, 2001, 7);
  const Texts expected = {{"card_id", "2"},     {"card_name", "card_b"},  {"card_type", "Common"},
                          {"target_unit", "Marine"}, {"game_mode", "Ark"}, {"stage_id", "2001"},
                          {"slot_index", "0"},  {"choice_count", "1"},    {"weight", "20"},
                          {"is_recommended", "True"}, {"player_level", "7"}};
  // Texts is a vector of pairs, so this comparison fixes the order of the parameters as well as
  // their values. A new or moved parameter has to take the same place in the expected list.
  EXPECT_EQ(recorder.analyticsEvents.at(0).parameters, expected);
  EXPECT_EQ(recorder.attributionEvents.at(0).semanticAttributes.value("action", ""), "Common");
  EXPECT_EQ(recorder.attributionEvents.at(0).semanticAttributes.value("label", ""), "2001");
}

TEST_F(CardAnalyticsTest, PickedAndEquippedCardsCarryTheirOwnFields) {
  const CardData card = Card(5, "card_e", game::ECardType::Chain);
  CardAnalyticsLogger::LogPicked(&card, game::ECardAcquisitionSource::ElitePick, 2, false, true, GameModeType::Standard,
                                 1002, 3);
  CardAnalyticsLogger::LogEquipped(&card, game::EUnitType::Archon, GameModeType::Ark, 5001);
  // Neither null card may leave an event, so the count below stays at the two from the real card.
  CardAnalyticsLogger::LogPicked(nullptr, game::ECardAcquisitionSource::Granted, 0, false, false,
                                 GameModeType::Standard, 1, 1);
  CardAnalyticsLogger::LogEquipped(nullptr, game::EUnitType::Archon, GameModeType::Ark, 1);
  ASSERT_EQ(recorder.analyticsEvents.size(), 2u);
  const Texts picked = {{"card_id", "5"},        {"card_name", "card_e"}, {"card_type", "Chain"},
                        {"target_unit", "Marine"}, {"game_mode", "Standard"}, {"stage_id", "1002"},
                        {"slot_index", "2"},     {"is_recommended", "False"}, {"is_ad", "True"},
                        {"source", "ElitePick"}, {"player_level", "3"}};
  EXPECT_EQ(recorder.analyticsEvents[0].name, "card_picked");
  EXPECT_EQ(recorder.analyticsEvents[0].parameters, picked);
  const Texts equipped = {{"card_id", "5"},          {"card_name", "card_e"}, {"card_type", "Chain"},
                          {"target_unit", "Marine"}, {"unit_type", "Archon"}, {"game_mode", "Ark"},
                          {"stage_id", "5001"}};
  EXPECT_EQ(recorder.analyticsEvents[1].name, "card_equipped");
  EXPECT_EQ(recorder.analyticsEvents[1].parameters, equipped);
}

// An empty name keeps the event out of analytics and logs an error, while attribution still
// receives it. The capture has to exist before the call in order to see that error.
TEST_F(CardAnalyticsTest, ACardWithoutANameReachesOnlyAttribution) {
  support::LogCapture logs;
  const CardData card = Card(9, "");
  CardAnalyticsLogger::LogPicked(&card, game::ECardAcquisitionSource::LevelUpPick, 0, false, false,
                                 GameModeType::Standard, 1001, 1);
  EXPECT_TRUE(recorder.analyticsEvents.empty());
  EXPECT_EQ(recorder.attributionEvents.size(), 1u);
  EXPECT_FALSE(logs.errors().empty());
}

}  // namespace
