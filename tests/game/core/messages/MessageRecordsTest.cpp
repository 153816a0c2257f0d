/*
 * Pins what counts as a message and how the broker delivers one. The static assertions work at
 * compile time: changing the base of a listed record breaks the build, not a test run. The tests
 * then publish through a broker of their own to a Listener that keeps both addresses and values.
 * Together these show that a record reaches its handler by reference, and that a subscription
 * matches the exact record type and not its base.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "game/core/messages/AppMessages.h"
#include "game/core/messages/AudioMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/messages/ShopMessages.h"
#include "game/core/messages/TreasureBoxMessages.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace {

// True when T derives from the message interface, at any depth. T has to be a complete type, so a
// forward declaration is not enough.
template <class T>
constexpr bool IsMessage = std::is_base_of_v<pellum::IMessage, T>;

// Base records hold fields for their kinds and are not messages themselves.
static_assert(!IsMessage<game::StageEventData> && !IsMessage<game::WaveEventData> &&
              !IsMessage<game::EnemyEventData> && !IsMessage<game::SaveOperationData> &&
              !IsMessage<game::TimeEventData> &&
              !IsMessage<game::AudioPlayData>);
// The positive side of the check above: without it, a trait that was false for everything would
// pass.
static_assert(IsMessage<game::StageCompletedMessage> && IsMessage<game::EnemyDiedMessage> &&
              IsMessage<game::PlaySFXMessage> && IsMessage<game::SaveErrorMessage>);
// Plain records that travel outside the broker.
static_assert(!IsMessage<game::CardChoicesEventData> && !IsMessage<game::LobbyUIRequestData> &&
              !IsMessage<game::TreasureBoxData> && !IsMessage<game::StageTreasureBoxInfo> &&
              !IsMessage<game::ContentUnlockCondition>);
// `BaseEventData` is a message and the base of records of other families.
static_assert(IsMessage<game::BaseEventData> && std::is_base_of_v<game::BaseEventData, game::ContentUnlockEventData> &&
              std::is_base_of_v<game::BaseEventData, game::TreasureBoxClickEventData> &&
              std::is_base_of_v<game::BaseEventData, game::EventShopUpdatedEventData> &&
              std::is_base_of_v<game::BaseEventData, game::GoldShopPurchaseEventData> &&
              std::is_base_of_v<game::BaseEventData, game::MaterialShopPurchaseEventData>);
// The gem and special-price purchase records are messages of their own, without its fields.
static_assert(IsMessage<game::GemShopPurchaseEventData> && IsMessage<game::SpecialPriceShopPurchaseEventData> &&
              !std::is_base_of_v<game::BaseEventData, game::GemShopPurchaseEventData> &&
              !std::is_base_of_v<game::BaseEventData, game::SpecialPriceShopPurchaseEventData>);
// A shared-instance notice cannot be built or copied elsewhere.
static_assert(!std::is_default_constructible_v<game::GamePauseMessage> &&
              !std::is_copy_constructible_v<game::GamePauseMessage>);

TEST(SharedNotice, InstanceIsOneObjectForTheWholeProcess) {
  const auto* first = &game::GamePauseMessage::Instance();
  EXPECT_EQ(first, &game::GamePauseMessage::Instance());
  // The two notices are unrelated types whose pointers cannot be compared directly, hence the
  // casts to void.
  EXPECT_NE(static_cast<const void*>(first), static_cast<const void*>(&game::GameResumeMessage::Instance()));
}

// What a subscriber sees of the records it receives during the call.
struct Listener {
  // Addresses kept for identity checks; void is enough, as they are never read through.
  std::vector<const void*> pauses;
  // Valid only while the publisher's record lives, and it shows whatever that record holds now.
  // The two lists below copy the values as they were during the call.
  std::vector<const game::EnemyDiedMessage*> deaths;
  std::vector<int32_t> deathIds;
  std::vector<float> deathStamps;
  int baseEvents = 0;

  void OnPause(const game::GamePauseMessage& message) { pauses.push_back(&message); }
  void OnEnemyDied(const game::EnemyDiedMessage& message) {
    deaths.push_back(&message);
    deathIds.push_back(message.EnemyID);
    deathStamps.push_back(message.Timestamp);
  }
  void OnBaseEvent(const game::BaseEventData&) { ++baseEvents; }
};

class MessageDelivery : public support::EngineTest {
 protected:
  // Separate from the broker the installer may hold, so the listener is the sole subscriber in
  // each test.
  pellum::MessageBrokerService broker;
  Listener listener;
};

TEST_F(MessageDelivery, SharedNoticeReachesTheSubscriberAsTheOneInstance) {
  broker.Subscribe(&listener, &Listener::OnPause);

  broker.PublishSafe(game::GamePauseMessage::Instance());
  broker.PublishSafe(game::GamePauseMessage::Instance());

  ASSERT_EQ(listener.pauses.size(), 2u);
  EXPECT_EQ(listener.pauses[0], &game::GamePauseMessage::Instance());
  EXPECT_EQ(listener.pauses[1], &game::GamePauseMessage::Instance());
}

TEST_F(MessageDelivery, RefilledRecordIsTheSameObjectWithNewValues) {
  broker.Subscribe(&listener, &Listener::OnEnemyDied);
  game::EnemyDiedMessage died;  // the publisher's one record, refilled for each publish

  died.EnemyID = 101;
  broker.PublishSafe(died);  // published without a stamp
  // 30 x 0.1 s moves game time on by 3 s between the two publishes.
  RunFrames(30, 0.1f);
  died.EnemyID = 202;
  died.UpdateTimestamp();
  broker.PublishSafe(died);

  ASSERT_EQ(listener.deaths.size(), 2u);
  // Both entries are the address of the publisher's local, so the broker passed the record through
  // without copying it.
  EXPECT_EQ(listener.deaths[0], &died);
  EXPECT_EQ(listener.deaths[1], &died);
  EXPECT_EQ(listener.deathIds, (std::vector<int32_t>{101, 202}));
  // The first publish went out without UpdateTimestamp, and the broker does not fill in the stamp
  // itself.
  EXPECT_EQ(listener.deathStamps[0], 0.0f);
  // Compared with a tolerance, since 0.1 has no exact float form and the frame times are added up.
  EXPECT_NEAR(listener.deathStamps[1], 3.0f, 1e-4f);
  // A handler that kept the record sees it refilled by the next publish.
  died.EnemyID = 303;
  // The pointer kept from the first publish reads 303, while the copied id stays 101. A handler
  // that needs a value later has to copy it.
  EXPECT_EQ(listener.deaths[0]->EnemyID, 303);
}

TEST_F(MessageDelivery, RecordsDerivedFromBaseEventDataDoNotReachItsSubscribers) {
  broker.Subscribe(&listener, &Listener::OnBaseEvent);

  game::TreasureBoxClickEventData click;
  game::ContentUnlockEventData unlock;
  broker.PublishSafe(click);
  broker.PublishSafe(unlock);
  // A temporary will do here, as it lives until the publishing call returns.
  broker.PublishSafe(game::EventShopUpdatedEventData{});
  // None of the three types has a subscriber of its own, so publishing them passes without effect.
  EXPECT_EQ(listener.baseEvents, 0);

  // Shows that the subscription works, so the zero above is due to type matching and not to a dead
  // handler.
  broker.PublishSafe(game::BaseEventData{});
  EXPECT_EQ(listener.baseEvents, 1);
}

}  // namespace
