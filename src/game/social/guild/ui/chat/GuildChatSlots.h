#pragma once
// The rows of the guild chat list. A line slot (GuildChatSlotBase) is bound to one line and
// re-bound when the list recycles it; each bind raises a token so that a profile picture still
// loading for the previous line never lands on the new one. The member slots (own lines, other
// members' lines, leader messages) show the sender, the line and its age; the system slot the
// system text; the gift slot the gift box with its remaining time, claim and detail buttons. The
// date separator shows a local day. Other players' texts are plain text.

#include <memory>
#include <optional>
#include <string>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "game/social/guild/core/GuildChatMessage.h"
#include "game/social/guild/ui/chat/GuildChatPanelModel.h"
#include "game/ui/widgets/grid/LoopGridViewItem.h"

namespace game {

struct GuildMember;

class GuildChatSlotBase : public LoopGridViewItem {
 public:
  void Bind(const GuildChatMessage* line, const std::string& myGamerId);
  void Bind(const GuildChatMessage& line, const std::string& myGamerId) { Bind(&line, myGamerId); }
  virtual EGuildChatSlotKind Kind() const = 0;
  const std::optional<GuildChatMessage>& Chat() const { return _chat; }
  int32_t BindToken() const { return _bindToken; }

  static std::string FormatRelativeTime(engine::DateTime utc);
  static engine::DateTime GetServerNowUtc();
  static const GuildMember* FindMember(const std::string& gamerId);

 protected:
  virtual void OnBind(const GuildChatMessage& line, const std::string& myGamerId) = 0;
  // The sender's picture: the player's equipped icon and frame (own), else the member record's.
  void ApplyProfile(engine::Image* icon, engine::Image* frame, const std::string& senderGamerId, bool own);
  // The nickname coloured by pass type: the player's own for their lines, else the line's.
  static void ApplyNickname(engine::Text* label, const std::string& nickName, bool own, int32_t linePassType);

 private:
  std::optional<GuildChatMessage> _chat;
  int32_t _bindToken = 0;
};

// The sender, the line and its age: the shape of own lines, other members' and leader messages.
class GuildChatMemberSlot : public GuildChatSlotBase {
 public:
  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileFrameImage;
  engine::Ref<engine::Text> _nickText;
  engine::Ref<engine::Text> _messageText;
  engine::Ref<engine::Text> _relativeTimeText;

 protected:
  void OnBind(const GuildChatMessage& line, const std::string& myGamerId) override;
  virtual bool IsOwn() const { return false; }
};

class GuildChatMineSlot final : public GuildChatMemberSlot {
 public:
  EGuildChatSlotKind Kind() const override { return EGuildChatSlotKind::MineMember; }

 protected:
  bool IsOwn() const override { return true; }
};

class GuildChatOtherSlot final : public GuildChatMemberSlot {
 public:
  EGuildChatSlotKind Kind() const override { return EGuildChatSlotKind::OtherMember; }
};

class GuildChatLeaderDmSlot final : public GuildChatMemberSlot {
 public:
  EGuildChatSlotKind Kind() const override { return EGuildChatSlotKind::LeaderDm; }
};

class GuildChatSystemSlot final : public GuildChatSlotBase {
 public:
  engine::Ref<engine::Text> _text;
  EGuildChatSlotKind Kind() const override { return EGuildChatSlotKind::System; }

 protected:
  void OnBind(const GuildChatMessage& line, const std::string& myGamerId) override;
};

// A gift line: the sender, the gift's name and send time, its remaining time (counted down once
// a second until it expires, when the slot dims without a re-bind), and claim (the opening
// effect, then the reward and the box's details) or, once claimed, the detail button. One claim
// or detail request per slot at a time.
class GuildChatGiftSlot final : public GuildChatSlotBase {
 public:
  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileFrameImage;
  engine::Ref<engine::Text> _nickText;
  engine::Ref<engine::Text> _giftNameText;
  engine::Ref<engine::Text> _sentTimeText;
  engine::Ref<engine::Text> _expireRemainingText;
  engine::Ref<engine::GameObject> _expiredLabel;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Image> _arrowImage;
  engine::Ref<engine::GameObject> _dimOverlay;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Button> _claimedDetailButton;

  EGuildChatSlotKind Kind() const override { return EGuildChatSlotKind::OtherGift; }
  // "<sprite name=icon_time> HH:MM:SS" (whole hours in total) to the expiry; zero once past it,
  // empty for an unset expiry.
  static std::string FormatRemainingTime(engine::DateTime expiresAt, engine::DateTime now);
  void OnClaimClicked();
  void OnClaimedDetailClicked();
  bool IsOpening() const { return _isOpening; }
  bool IsCountingDown() const { return _isCountingDown; }
  int32_t BoundGiftIdx() const { return _boundGiftIdx; }

 protected:
  void OnBind(const GuildChatMessage& line, const std::string& myGamerId) override;
  void Update() override;

 private:
  void ApplyState(const GuildGiftBox* box);
  void ShowExpired();
  engine::Task<> OpenAsync();
  engine::Task<> OpenDetailAsync();

  int32_t _boundGiftIdx = 0;
  bool _isOpening = false;
  engine::DateTime _boundExpiresAtUtc;
  bool _isCountingDown = false;
  float _nextCountdownUpdate = 0.0f;
};

class GuildChatDateSeparatorSlot : public LoopGridViewItem {
 public:
  static constexpr const char* DateFormatKey = "chat_date_separator_format";
  engine::Ref<engine::Text> _dateText;

  void Bind(engine::DateTime localDay);
};

}  // namespace game
