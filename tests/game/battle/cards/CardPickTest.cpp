// Taking a card: the level-up pick and its end of the offer, effect cards through the hero's
// applier, spawn cards (with and without a slot, and when no slot is free), the twelfth card's
// ultra-energy mode, and the first picks' tutorial events.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/battle/cards/CardTestSupport.h"

namespace game::cardtest {
namespace {

// The Archon's applier in these tests: takes the Archon's codes and the common ones for an
// Archon; refuses ArchonIncreaseLaserWidth.
class ArchonApplier : public ICardEffectProcessor {
 public:
  // Static because the registry creates the applier itself and the tests hold no pointer to it. It
  // outlives each test, so SetUp has to empty it.
  static inline std::vector<std::string> applied;
  bool ProcessCardEffect(const CardEffectData& data, UnitController*) override {
    // The entry is written before the result is decided, so refused effects are listed too. The
    // number is always the first one of the list the applier receives.
    applied.push_back(std::string(engine::EnumToString(data.effectType)) + "=" + std::to_string(data.GetIntValue(0, 0)));
    return data.effectType != ECardEffectType::ArchonIncreaseLaserWidth;
  }
  bool SupportsEffect(ECardEffectType effectType) const override {
    const auto code = static_cast<int32_t>(effectType);
    return code >= 300 && code < 400;
  }
  bool CanApplyEffect(const CardEffectData& data, UnitController* unit) const override {
    // Common codes lie outside the 300 to 399 block, so SupportsEffect alone would turn them away.
    // The hero check keeps this applier from taking them for another hero.
    return unit != nullptr && unit->UnitType() == EUnitType::Archon &&
           (data.IsCommonEffect() || SupportsEffect(data.effectType));
  }
};

// Runs picks against a live stage with a recording applier for the Archon. Three event lists
// collect what the card manager announces, and the tests compare them with its tallies and with
// the heroes on the field.
class CardPickTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    ArchonApplier::applied.clear();
    CardEffectProcessorFactory::RegisterProcessorType(EUnitType::Archon, [] { return std::make_shared<ArchonApplier>(); });
    // Appliers may already have been built from the shipped factories. AutoInitialize builds them
    // anew, so the Archon's lookup finds the recording applier just joined.
    CardEffectProcessorFactory::AutoInitialize();
    RunStage();
    // Recording starts before a test makes its first pick. The pointers refer to lists that keep
    // growing, so each test reads the events as they arrive.
    selected = &Record<CardSelectedEventData>();
    effects = &Record<CardEffectEventData>();
    ultra = &Record<UltraEnergyEventData>();
  }
  void TearDown() override {
    CardEffectProcessorFactory::RestoreRegistrations(std::move(_shipped));
    CardTest::TearDown();
  }
  std::shared_ptr<CardDataSO> Effects(int32_t id, std::vector<ECardEffectType> types, std::vector<float> values) {
    auto card = Card(id, ECardType::Common, EUnitType::Archon);
    card->effectTypes = std::move(types);
    card->effectValues = std::move(values);
    return card;
  }
  std::vector<std::string> TutorialEvents() {
    std::vector<std::string> names;
    for (const auto& e : AnalyticsServices::Recorder().analyticsEvents) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test.
      if (e.name.rfind("tutorial_", 0) == 0) names.push_back(e.name);
    }
    return names;
  }

  std::vector<CardSelectedEventData>* selected = nullptr;
  std::vector<CardEffectEventData>* effects = nullptr;
  std::vector<UltraEnergyEventData>* ultra = nullptr;
  // The game's own appliers, put back when the test ends.
  CardEffectProcessorFactory::Registrations _shipped = CardEffectProcessorFactory::SaveRegistrations();
};

TEST_F(CardPickTest, ALevelUpPickAppliesEveryEntryAndEndsTheOffer) {
  UnitController* archon = Spawn(EUnitType::Archon);
  auto card = Effects(7, {ECardEffectType::ArchonIncreaseLaserWidth, ECardEffectType::CommonIncreaseDamage}, {25, 20});
  cards->PrepareRaceTowerCardSelection({card});
  // The offer holds one card, so index 1 is refused with an error and no event. The offer stays
  // open, which is why the next pick can still succeed.
  Await(cards->SelectCard(1));  // outside the offer: nothing
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "잘못된 카드 선택 인덱스: 1"));
  EXPECT_TRUE(selected->empty());
  Await(cards->SelectCard(0));
  // Each entry receives the card's whole list of numbers, not the one at its own position. The
  // applier reads index 0 both times, so the second entry also shows 25 and not 20.
  EXPECT_EQ(ArchonApplier::applied, (std::vector<std::string>{"ArchonIncreaseLaserWidth=25", "CommonIncreaseDamage=25"}));
  // One event stands for the whole card. It counts as applied when at least one entry was, and it
  // carries the type of the first entry even though that one was refused.
  ASSERT_EQ(effects->size(), 1u);
  EXPECT_TRUE(effects->back().EffectApplied);  // only the second entry applied
  EXPECT_EQ(effects->back().EffectType, ECardEffectType::ArchonIncreaseLaserWidth);
  EXPECT_EQ(effects->back().TargetUnit.Get(), archon);
  EXPECT_EQ(effects->back().EffectDescription, "card_desc_7");
  ASSERT_EQ(selected->size(), 1u);
  // The announcement carries -1 although the card was picked at index 0, so listeners cannot learn
  // the position in the offer from it.
  EXPECT_EQ(selected->back().ChoiceIndex, -1);
  EXPECT_EQ(selected->back().TargetSlotIndex, 2);
  EXPECT_FALSE(cards->IsCardSelectionActive);
  EXPECT_FALSE(cards->CurrentChoices.has_value());
  EXPECT_EQ(cards->_unitCardSelectionCounts[EUnitType::Archon], 1);
  EXPECT_EQ(cards->_unitEnhancementCounts[EUnitType::Archon], 1);
  EXPECT_EQ(cards->GetCardAcquiredCount(7), 1);
  EXPECT_EQ(cards->AcquiredCardCount(), 1);

  // Without numbers no entry reaches the applier, whose list stays at two. The effect event is
  // still sent, marked as not applied.
  Await(cards->GrantCardAsync(Effects(8, {ECardEffectType::ArchonAddSlowDebuff}, {})));  // codes without numbers
  EXPECT_FALSE(effects->back().EffectApplied);
  EXPECT_EQ(ArchonApplier::applied.size(), 2u);
  // With its hero absent the card raises no effect event at all, but it is still recorded as
  // acquired.
  Await(cards->GrantCardAsync(Card(9, ECardType::Common, EUnitType::Turret)));  // hero not on the field
  EXPECT_EQ(effects->size(), 2u);
  EXPECT_TRUE(cards->IsCardAcquired(9));
}

TEST_F(CardPickTest, TheTwelfthCardStartsUltraEnergyModeOnce) {
  Spawn(EUnitType::Archon);
  auto card = Effects(1, {ECardEffectType::ArchonAddSlowDebuff}, {1});
  // Eleven grants of one card bring the hero's tally to one below the threshold. The twelfth
  // raises the event, and the thirteenth must not raise it again.
  for (int i = 0; i < 11; ++i) Await(cards->GrantCardAsync(card));
  EXPECT_TRUE(ultra->empty());
  Await(cards->GrantCardAsync(card));
  ASSERT_EQ(ultra->size(), 1u);
  EXPECT_EQ(ultra->back().UnitType, EUnitType::Archon);
  EXPECT_EQ(ultra->back().TotalCardSelections, 12);
  EXPECT_EQ(ultraEnergy, (std::vector<EUnitType>{EUnitType::Archon}));
  Await(cards->GrantCardAsync(card));
  EXPECT_EQ(ultra->size(), 1u);
  // The check for the twelfth card belongs to the granting of a card, so writing the tally
  // directly starts nothing.
  cards->_unitCardSelectionCounts[EUnitType::Turret] = 12;  // set by other means: no trigger
  EXPECT_EQ(ultra->size(), 1u);
}

TEST_F(CardPickTest, SpawnCardsFillTheNextSlotAndAFailedSpawnStaysCounted) {
  auto archon = Card(1, ECardType::Spawn, EUnitType::Archon);
  cards->PrepareRaceTowerCardSelection({archon});
  Await(cards->SelectCard(0));
  ASSERT_EQ(selected->size(), 1u);
  EXPECT_EQ(selected->back().TargetSlotIndex, -1);  // announced before the hero appears
  EXPECT_EQ(cards->GetUnitSlotIndex(EUnitType::Archon), 2);
  EXPECT_EQ(effects->back().EffectDescription, "Archon 유닛 소환");
  EXPECT_EQ(cards->_unitCardSelectionCounts[EUnitType::Archon], 0);  // spawn cards raise no hero tally

  // The slot passed in is used for the spawn and is already known when the pick is announced,
  // unlike the -1 above.
  Await(cards->ApplyEliteCardEffect(Card(2, ECardType::Spawn, EUnitType::Turret), 4));
  EXPECT_EQ(selected->back().TargetSlotIndex, 4);
  EXPECT_EQ(cards->GetUnitSlotIndex(EUnitType::Turret), 4);
  Await(cards->ApplyLuckyCardEffect(Card(3, ECardType::Spawn, EUnitType::DrFrost)));
  // The centre slot 2 is taken, so the next in the order is 0. Slot 4 went to the Turret, which
  // leaves 1 and 3 for the two heroes spawned below.
  EXPECT_EQ(cards->GetUnitSlotIndex(EUnitType::DrFrost), 0);  // the order 2, 0, 4, 1, 3
  Spawn(EUnitType::Vessel);
  Spawn(EUnitType::Dragoon);
  ClearLogs();
  Await(cards->GrantCardAsync(Card(4, ECardType::Spawn, EUnitType::Dragoon)));  // every slot taken
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "유닛 스폰 실패: Dragoon"));
  // A failed spawn still sends its effect event, with no target and the failure text. The card
  // stays acquired and counted, so the pick is used up.
  EXPECT_FALSE(effects->back().EffectApplied);
  EXPECT_EQ(effects->back().EffectDescription, "Dragoon 유닛 소환 실패");
  EXPECT_EQ(effects->back().TargetUnit.Get(), nullptr);
  EXPECT_TRUE(cards->IsCardAcquired(4));
  EXPECT_EQ(cards->GetCardAcquiredCount(4), 1);

  // The count is taken before the call to show that a null card is turned away before any
  // analytics event is sent.
  const size_t picked = AnalyticsServices::Recorder().analyticsEvents.size();
  Await(cards->ApplyEliteCardEffect(nullptr));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "정예/보스 카드가 null입니다."));
  EXPECT_EQ(AnalyticsServices::Recorder().analyticsEvents.size(), picked);
}

TEST_F(CardPickTest, TheFirstPicksOnADeviceSendTheTutorialSteps) {
  auto card = Card(1, ECardType::Common, EUnitType::Turret);  // no hero: only counted
  for (int i = 0; i < 39; ++i) Await(cards->GrantCardAsync(card));
  const std::vector<std::string> sent = TutorialEvents();
  // The first 19 events run from 04 to 22 and the next 19 from 39 to 57, which makes 38 for 39
  // picks: one pick sends nothing. The stored total counts that pick as well and ends at 39.
  ASSERT_EQ(sent.size(), 38u);
  EXPECT_EQ(sent[0], "tutorial_04");
  EXPECT_EQ(sent[18], "tutorial_22");
  EXPECT_EQ(sent[19], "tutorial_39");
  EXPECT_EQ(sent[37], "tutorial_57");
  EXPECT_EQ(engine::Prefs::Default().GetInt("TotalCardSelections"), 39);
}

}  // namespace
}  // namespace game::cardtest
