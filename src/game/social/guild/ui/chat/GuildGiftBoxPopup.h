#pragma once
// The guild's gift boxes (opened from the chat's gift button, no parameters): the boxes the player
// still has to send (one slot per box held, best grade first; a tap opens the send confirmation),
// the boxes sent in the guild as the chat knows them (at most MaxSentSlotsShown, unclaimed ones
// first, then claimed, then expired, newest first within each), claiming one (the opening effect,
// then the reward and the box's details) or all at once (at most ClaimGiftMultiMax, oldest chat
// lines first, then the player's own unclaimed gifts), and the time left in the gift season,
// refreshed once a second. It closes itself when the player leaves the guild or the season ends.

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "game/social/guild/ui/chat/GuildGiftSlot.h"
#include "game/ui/core/UIBase.h"

namespace game {

struct CurrencyChangedEventData;
struct GuildChatMessage;
struct GuildChatReceivedMessage;
struct GuildGiftBox;
struct GuildGiftClaimStateChangedMessage;
struct GuildGiftSeasonExpiredMessage;
struct GuildLeftMessage;

class GuildGiftBoxPopup : public UIBase {
 public:
  static constexpr size_t MaxSentSlotsShown = 20;
  static constexpr size_t ClaimGiftMultiMax = 50;
  static constexpr const char* ExpiresInDaysKey = "expires_in_format";
  static constexpr const char* ExpiresInTimeKey = "expires_in_time_format";
  static constexpr const char* ResetTimerInfoTitleKey = "guild_luckybox_endtime_title";
  static constexpr const char* ResetTimerInfoContentKey = "guild_luckybox_endtime";

  engine::Ref<engine::GameObject> _pendingRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _pendingSlotTemplate;
  engine::Ref<engine::GameObject> _sentRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _sentClaimedSlotTemplate;
  std::shared_ptr<const engine::GameObjectTemplate> _sentUnclaimedSlotTemplate;
  engine::Ref<engine::GameObject> _sendSlotEmpty;
  engine::Ref<engine::Button> _claimAllButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Text> _resetTimerText;
  engine::Ref<engine::Button> _resetTimerInfoButton;

  void RefreshPending();
  void RefreshSent();
  void UpdateResetTimerText();
  // The gift numbers a claim-all sends, each once, at most ClaimGiftMultiMax.
  static std::vector<int32_t> CollectClaimableGiftIdxs();
  // The grade of the opening effect after a claim-all: the highest grade among the successful
  // results that carry their gift (Rare included), Epic when there is none.
  static int32_t ResolveHighestGrade(const GuildClaimGiftMultiResponse& data);

  void OnPendingSlotClicked(const ClanGiftDataData& row);
  void OnSentSlotClicked(std::shared_ptr<GuildGiftBox> box);
  void OnClaimAllClicked();
  void OnCloseClicked();
  void OnResetTimerInfoClicked();

  const std::vector<engine::Ref<GuildGiftSlot>>& PendingSlots() const { return _pendingSlots; }
  const std::vector<engine::Ref<GuildGiftSlot>>& SentSlots() const { return _sentSlots; }
  bool IsClaimingAll() const { return _isClaimingAll; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;
  void Update() override;

 private:
  void SubscribeMessages();
  void UnsubscribeMessages();
  void PrependSentSlot(const GuildChatMessage& line);
  GuildGiftSlot* CreateSentSlot(std::shared_ptr<GuildGiftBox> box, GuildGiftSentState state, bool first);
  static void ClearSlots(std::vector<engine::Ref<GuildGiftSlot>>& slots);
  engine::Task<> ClaimOneAsync(std::shared_ptr<GuildGiftBox> box);
  engine::Task<> ClaimAllAsync();

  void OnCurrencyChanged(const CurrencyChangedEventData& message);
  void OnGuildChatReceived(const GuildChatReceivedMessage& message);
  void OnGuildLeft(const GuildLeftMessage& message);
  void OnGiftSeasonExpired(const GuildGiftSeasonExpiredMessage& message);
  void OnGiftClaimStateChanged(const GuildGiftClaimStateChangedMessage& message);

  std::vector<engine::Ref<GuildGiftSlot>> _pendingSlots;
  std::vector<engine::Ref<GuildGiftSlot>> _sentSlots;
  bool _isClaimingAll = false;
  bool _isSentClaiming = false;
  bool _subscribed = false;
  float _resetTimerAccumulator = 0.0f;
};

}  // namespace game
