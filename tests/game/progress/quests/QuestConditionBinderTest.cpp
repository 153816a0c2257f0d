// The quest condition binder over a real broker: increments reach the owner only while it is
// active, typed amounts below 1 are dropped, bindings of one type fire independently and the
// subscribe and unsubscribe calls are idempotent.

#include <stdexcept>
#include <utility>

#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/progress/ProgressFixture.h"
#include "game/progress/quests/QuestConditionBinder.h"

namespace test_progress {
namespace {

using game::EDailyQuestCondition;
using Increment = std::pair<EDailyQuestCondition, int32_t>;

class QuestConditionBinderTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    binder = std::make_unique<game::QuestConditionBinder>(
        [this] { return active; }, [this](EDailyQuestCondition c, int32_t n) { increments.emplace_back(c, n); });
  }
  void TearDown() override {
    binder.reset();
    ProgressTest::TearDown();
  }
  void Spend(game::ECurrencyType type, int32_t change) {
    game::CurrencyChangedEventData message;
    message.CurrencyType = type;
    message.ChangeAmount = change;
    broker.PublishSafe(message);
  }
  // The guild missions' pair: spent stamina and spent gems from one message type.
  void BindSpending() {
    binder->Bind<game::CurrencyChangedEventData>(EDailyQuestCondition::ConsumeStamina, [this](const auto& m) {
      ++extractorCalls;
      return m.CurrencyType == game::ECurrencyType::Stamina ? -m.ChangeAmount : 0;
    });
    binder->Bind<game::CurrencyChangedEventData>(EDailyQuestCondition::SpendGem, [](const auto& m) {
      return m.CurrencyType == game::ECurrencyType::Gem ? -m.ChangeAmount : 0;
    });
  }

  bool active = true;
  int32_t extractorCalls = 0;
  std::vector<Increment> increments;
  std::unique_ptr<game::QuestConditionBinder> binder;
};

TEST_F(QuestConditionBinderTest, ConstructionNeedsBothThePredicateAndTheCallback) {
  auto refused = [](game::QuestConditionBinder::IsActive a, game::QuestConditionBinder::OnIncrement i) {
    try {
      game::QuestConditionBinder b(std::move(a), std::move(i));
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(refused(nullptr, nullptr), "isActive");
  EXPECT_EQ(refused([] { return true; }, nullptr), "onIncrement");
}

TEST_F(QuestConditionBinderTest, TwoBindingsOfOneTypeFireEachWithItsOwnAmount) {
  BindSpending();
  binder->Bind<game::PlayerLevelChangedData>(EDailyQuestCondition::PlayerLevelUp, 0);  // a fixed 0 is passed on
  binder->SubscribeAll();
  Spend(game::ECurrencyType::Stamina, -5);
  Spend(game::ECurrencyType::Gem, -30);
  Spend(game::ECurrencyType::Stamina, 7);  // a gain: both extractors give 0 or less
  broker.PublishSafe(game::PlayerLevelChangedData{});
  EXPECT_EQ(increments, (std::vector<Increment>{{EDailyQuestCondition::ConsumeStamina, 5},
                                                {EDailyQuestCondition::SpendGem, 30},
                                                {EDailyQuestCondition::PlayerLevelUp, 0}}));
}

TEST_F(QuestConditionBinderTest, AnInactiveOwnerGetsNothingAndItsExtractorsAreNotCalled) {
  BindSpending();
  binder->SubscribeAll();
  active = false;
  Spend(game::ECurrencyType::Stamina, -5);
  EXPECT_TRUE(increments.empty());
  EXPECT_EQ(extractorCalls, 0);
  active = true;
  Spend(game::ECurrencyType::Stamina, -5);
  EXPECT_EQ(increments.size(), 1u);
  EXPECT_EQ(extractorCalls, 1);
}

TEST_F(QuestConditionBinderTest, SubscribingTwiceRegistersOnceAndTheOwnersOwnHandlerStays) {
  int32_t ownerHeard = 0;
  broker.Subscribe<game::CurrencyChangedEventData>(
      this, std::function<void(const game::CurrencyChangedEventData&)>([&](const auto&) { ++ownerHeard; }));
  binder->UnsubscribeAll();  // never subscribed: nothing happens
  BindSpending();
  binder->SubscribeAll();
  binder->SubscribeAll();
  EXPECT_TRUE(binder->IsSubscribed());
  Spend(game::ECurrencyType::Stamina, -2);
  EXPECT_EQ(increments.size(), 1u);
  EXPECT_EQ(ownerHeard, 1);

  // A binding added while subscribed stays silent until the next switch off and on.
  binder->Bind<game::CurrencyChangedEventData>(EDailyQuestCondition::EarnGold, 1);
  Spend(game::ECurrencyType::Stamina, -2);
  EXPECT_EQ(increments.size(), 2u);
  binder->UnsubscribeAll();
  Spend(game::ECurrencyType::Stamina, -2);
  EXPECT_EQ(increments.size(), 2u);
  EXPECT_EQ(ownerHeard, 3);  // unsubscribing the bindings left the owner's handler
  binder->SubscribeAll();
  Spend(game::ECurrencyType::Stamina, -2);
  EXPECT_EQ(increments.size(), 4u);

  // Disposed: empty and unsubscribed; a new binding works as in a new binder.
  binder->Dispose();
  EXPECT_EQ(binder->BindingCount(), 0u);
  Spend(game::ECurrencyType::Stamina, -2);
  EXPECT_EQ(increments.size(), 4u);
  binder->Bind<game::CurrencyChangedEventData>(EDailyQuestCondition::EarnGold, 1);
  binder->SubscribeAll();
  Spend(game::ECurrencyType::Gold, 10);
  EXPECT_EQ(increments.back(), (Increment{EDailyQuestCondition::EarnGold, 1}));
}

}  // namespace
}  // namespace test_progress
