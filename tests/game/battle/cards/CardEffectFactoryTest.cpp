// The card-effect records and the applier registry: common codes, the integer parameters, the
// lookups by hero and by code in the registry's order, the lazy and repeated building, a failing
// build, and the combo partner check.

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/battle/cards/CardTestSupport.h"
#include "game/battle/cards/ComboCardValidation.h"
#include "support/LogCapture.h"

namespace game::cardtest {
namespace {

// An applier that takes one block of codes (and, for the Marine, every code below 200).
class BlockApplier : public ICardEffectProcessor {
 public:
  explicit BlockApplier(int32_t first, int32_t last) : _first(first), _last(last) {}
  bool ProcessCardEffect(const CardEffectData&, UnitController*) override { return true; }
  bool SupportsEffect(ECardEffectType effectType) const override {
    const auto code = static_cast<int32_t>(effectType);
    // Both ends belong to the block: with 0 to 199 joined for the Marine and 200 to 299 for the
    // Turret, code 199 is the Marine's and 200 the Turret's.
    return code >= _first && code <= _last;
  }
  bool CanApplyEffect(const CardEffectData& data, UnitController* unit) const override {
    return unit != nullptr && SupportsEffect(data.effectType);
  }

 private:
  int32_t _first, _last;
};

// Counts factory calls, not joins. One full build of the three blocks joined in SetUp adds 3, so
// the tests read from it how often the registry was built.
int32_t created = 0;

// The registry is static and outlives each test. The fixture therefore saves the shipped
// registrations as it is constructed, swaps in three small blocks of codes, and puts the shipped
// ones back in TearDown.
class CardEffectFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CardEffectProcessorFactory::Cleanup();
    // With the shipped factories still joined, a build would make their appliers too, and neither
    // the counts nor the lookups that must find nothing would hold.
    for (EUnitType type : CardEffectProcessorFactory::INSERTION_ORDER) CardEffectProcessorFactory::UnregisterProcessorType(type);
    created = 0;
    Join(EUnitType::Marine, 0, 199);
    Join(EUnitType::Turret, 200, 299);
    Join(EUnitType::Dragoon, 700, 799);
  }
  void TearDown() override {
    // The registrations go back first, then Cleanup drops the appliers built from the test's
    // blocks, so a later lookup builds from the shipped factories.
    CardEffectProcessorFactory::RestoreRegistrations(std::move(_shipped));
    CardEffectProcessorFactory::Cleanup();
  }
  static void Join(EUnitType type, int32_t first, int32_t last) {
    // The bounds are captured by value because the factory runs at build time, long after Join has
    // returned.
    CardEffectProcessorFactory::RegisterProcessorType(type, [first, last] {
      ++created;
      return std::make_shared<BlockApplier>(first, last);
    });
  }

  // The game's own appliers, put back when the test ends.
  CardEffectProcessorFactory::Registrations _shipped = CardEffectProcessorFactory::SaveRegistrations();
};

TEST_F(CardEffectFactoryTest, RecordsKnowCommonCodesAndReadIntegersHalfToEven) {
  CardEffectData data;
  data.effectType = static_cast<ECardEffectType>(99);
  EXPECT_TRUE(data.IsCommonEffect());
  data.effectType = ECardEffectType::MarineIncreaseProjectileCount;
  EXPECT_FALSE(data.IsCommonEffect());

  const std::vector<float> one{2.5f};
  data.effectValues = &one;
  // An index past the end or below zero gives the fallback passed as second argument, here 3 and
  // further down 7.
  EXPECT_EQ(data.GetIntValue(1, 3), 3);
  EXPECT_EQ(data.GetIntValue(0, 3), 2);  // 2.5 to the even neighbour
  EXPECT_EQ(data.GetIntValue(-1, 7), 7);
  // Without a list the single effectValue is read, and 0 there counts as not set: the result is
  // the fallback 2, not 0.
  data.effectValues = nullptr;
  data.effectValue = 0.0f;
  EXPECT_EQ(data.GetIntValue(0, 2), 2);
  data.effectValue = 4.5f;
  EXPECT_EQ(data.GetIntValue(0, 2), 4);
  // These two ties rule out the other roundings: truncating would turn 3.5 into 3, and rounding
  // halves away from zero would turn -2.5 into -3.
  const std::vector<float> halves{3.5f, -2.5f};
  data.effectValues = &halves;
  EXPECT_EQ(data.GetIntValue(0, 0), 4);
  EXPECT_EQ(data.GetIntValue(1, 0), -2);

  CardEffectData text(201104, ECardEffectType::MarineIncreaseProjectileCount, 1.5f, ECardType::Common,
                      EUnitType::Marine, "d", nullptr);
  EXPECT_EQ(text.ToString(), "CardEffect[201104]: MarineIncreaseProjectileCount = 1.5 (Marine)");
}

TEST_F(CardEffectFactoryTest, LookupsFollowTheRegistrysOrder) {
  EXPECT_FALSE(CardEffectProcessorFactory::IsInitialized());
  ICardEffectProcessor* marine = CardEffectProcessorFactory::GetProcessor(EUnitType::Marine);  // built lazily
  ASSERT_NE(marine, nullptr);
  EXPECT_EQ(created, 3);
  EXPECT_EQ(CardEffectProcessorFactory::GetProcessor(EUnitType::Vordan), nullptr);
  EXPECT_EQ(CardEffectProcessorFactory::GetProcessor(EUnitType::Archon), nullptr);  // none joined
  struct Case {
    int32_t code;
    EUnitType owner;
    bool found;
  };
  // 320 lies in the gap between the Turret's and the Dragoon's blocks and 1300 above them all, so
  // both must find nothing.
  for (const Case c : {Case{0, EUnitType::Marine, true}, Case{150, EUnitType::Marine, true},
                       Case{250, EUnitType::Turret, true}, Case{750, EUnitType::Dragoon, true},
                       Case{320, EUnitType::None, false}, Case{1300, EUnitType::None, false}}) {
    ICardEffectProcessor* found = CardEffectProcessorFactory::GetProcessorForEffect(static_cast<ECardEffectType>(c.code));
    EXPECT_EQ(found != nullptr, c.found) << c.code;
    if (c.found) {
      // Comparing pointers shows that the lookup by code hands out the very applier the lookup by
      // hero holds, not a second one.
      EXPECT_EQ(found, CardEffectProcessorFactory::GetProcessor(c.owner)) << c.code;
    }
  }
  CardEffectProcessorFactory::Initialize();  // a second build in a row does nothing
  EXPECT_EQ(created, 3);
  CardEffectProcessorFactory::Cleanup();
  EXPECT_NE(CardEffectProcessorFactory::GetProcessor(EUnitType::Turret), nullptr);  // twelve-or-fewer fresh appliers
  EXPECT_EQ(created, 6);
  // Unlike Initialize, this builds anew although the appliers exist: three more factory calls
  // bring 6 to 9.
  CardEffectProcessorFactory::AutoInitialize();
  EXPECT_EQ(created, 9);
  EXPECT_FALSE(CardEffectProcessorFactory::RegisterProcessorType(EUnitType::Vordan, [] {
    return std::make_shared<BlockApplier>(0, 0);
  }));
}

TEST_F(CardEffectFactoryTest, AFailingBuildIsLoggedAndTriedAgain) {
  support::LogCapture logs;
  // The return type is spelled out because a body that only throws would deduce void, which does
  // not fit the factory's signature.
  CardEffectProcessorFactory::RegisterProcessorType(EUnitType::Carrier, []() -> std::shared_ptr<ICardEffectProcessor> {
    throw std::runtime_error("no carrier");
  });
  CardEffectProcessorFactory::Initialize();
  EXPECT_FALSE(CardEffectProcessorFactory::IsInitialized());
  EXPECT_TRUE(logs.HasLog(engine::LogLevel::Error, "[CardEffectFactory] CardEffectProcessorFactory 초기화 실패: no carrier"));
  // The throwing factory has to leave before the retry, or the next build would fail the same way.
  // The counter is reset because the failed build may already have called some of the other
  // factories.
  CardEffectProcessorFactory::UnregisterProcessorType(EUnitType::Carrier);
  created = 0;
  EXPECT_NE(CardEffectProcessorFactory::GetProcessor(EUnitType::Dragoon), nullptr);  // the lookup builds again
  EXPECT_TRUE(CardEffectProcessorFactory::IsInitialized());
  EXPECT_EQ(created, 3);
}

class ComboPartnerTest : public CardTest {};

TEST_F(ComboPartnerTest, APartnerOnTheFieldWritesNothingAMissingOneIsLogged) {
  ClearLogs();
  ComboCardValidation::AssertComboUnitPresent<TestHero>("[카드TC][쌍성]");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error,
                     "[카드TC][쌍성] 조합 등장조건 위반 - 조합 유닛(TestHero) 미배치 상태로 카드 획득됨(버그)"));
  Spawn(EUnitType::Archon);
  // Drops the error of the first check, so that the last expectation sees only what the second
  // check wrote.
  ClearLogs();
  ComboCardValidation::AssertComboUnitPresent<TestHero>("[카드TC][쌍성]");
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "조합 등장조건 위반"));
}

}  // namespace
}  // namespace game::cardtest
