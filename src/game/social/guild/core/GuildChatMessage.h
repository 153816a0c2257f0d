#pragma once
// One line of the guild chat or of the leader's direct messages, and the gift boxes that gift
// lines announce. A gift line carries a preview of its box built from the line and the gift
// table alone; the live state comes from the gift info call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/social/guild/core/GuildEnums.h"

namespace game {

struct GuildGiftClaim {
  std::string GamerId;
  std::string NickName;
  int32_t Amount = 0;
};

struct GuildGiftBox {
  std::string Id;  // GiftIdx as decimal text
  int32_t GiftIdx = 0;
  int32_t GuildIdx = 0;
  int32_t Grade = 0;
  ECurrencyType CurrencyType = ECurrencyType::None;      // what claimers receive
  ECurrencyType CostCurrencyType = ECurrencyType::None;  // what the sender paid
  int32_t TotalAmount = 0;
  int32_t MaxClaimers = 0;
  int32_t RemainingAmount = 0;
  int32_t RemainingClaimers = 0;
  EGuildGiftStatus Status = EGuildGiftStatus::OPEN;
  engine::DateTime ExpiresAt;
  engine::DateTime SentAt;
  engine::DateTime CreatedAt;
  std::string SenderGamerId;
  std::string SenderNickName;
  std::vector<GuildGiftClaim> Claims;
  bool ClaimedByMe = false;
  int32_t MyClaimedAmount = 0;
};

struct GuildChatMessage {
  std::string Id;
  int32_t GuildIdx = 0;
  EGuildChatMessageType Type = EGuildChatMessageType::MEMBER;
  std::string SenderGamerId;
  std::string SenderNickName;
  std::string TargetGamerId;
  std::string TargetNickName;
  std::string Message;
  int32_t GiftIdx = 0;
  engine::DateTime SentAt;
  int32_t AppliedPassType = 0;
  std::shared_ptr<GuildGiftBox> GiftBox;  // only on a GIFT line with a gift number
};

}  // namespace game
