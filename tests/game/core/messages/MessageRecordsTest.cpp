#include <gtest/gtest.h>

#include <type_traits>

#include "game/core/messages/AppMessages.h"
#include "game/core/messages/AudioMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/messages/TreasureBoxMessages.h"
#include "game/core/messages/VordanHealthMessages.h"

namespace {

template <class T>
constexpr bool IsMessage = std::is_base_of_v<pellum::IMessage, T>;

// Base records hold fields for their kinds and are not messages themselves.
static_assert(!IsMessage<game::StageEventData> && !IsMessage<game::WaveEventData> &&
              !IsMessage<game::EnemyEventData> && !IsMessage<game::SaveOperationData> &&
              !IsMessage<game::AudioPlayData>);
static_assert(IsMessage<game::StageCompletedMessage> && IsMessage<game::EnemyDiedMessage> &&
              IsMessage<game::PlaySFXMessage> && IsMessage<game::SaveErrorMessage>);
// Plain records that travel outside the broker.
static_assert(!IsMessage<game::CardChoicesEventData> && !IsMessage<game::LobbyUIRequestData> &&
              !IsMessage<game::TreasureBoxData> && !IsMessage<game::StageTreasureBoxInfo> &&
              !IsMessage<game::ContentUnlockCondition>);
// `BaseEventData` is a message and the base of records of other families.
static_assert(IsMessage<game::BaseEventData> && std::is_base_of_v<game::BaseEventData, game::ContentUnlockEventData> &&
              std::is_base_of_v<game::BaseEventData, game::TreasureBoxClickEventData> &&
              std::is_base_of_v<game::BaseEventData, game::EventShopUpdatedEventData>);
// A shared-instance notice cannot be built or copied elsewhere.
static_assert(!std::is_default_constructible_v<game::GamePauseMessage> &&
              !std::is_copy_constructible_v<game::GamePauseMessage>);

TEST(SharedNotice, InstanceIsOneObjectForTheWholeProcess) {
  const auto* first = &game::GamePauseMessage::Instance();
  EXPECT_EQ(first, &game::GamePauseMessage::Instance());
  EXPECT_NE(static_cast<const void*>(first), static_cast<const void*>(&game::GameResumeMessage::Instance()));
}

}  // namespace
