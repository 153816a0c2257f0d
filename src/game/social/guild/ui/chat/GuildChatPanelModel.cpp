/*
 * Keeps the chat lines, the set of their ids and the view rows in step. Lines come in through
 * InsertOrdered, then the list is trimmed and RebuildViewItems makes the rows afresh. The rows
 * hold raw pointers into the line vector, so a change that inserts or erases lines must end in a
 * rebuild before anyone reads a row. A send first adds a pending line, whose id the caller later
 * hands back to swap it for the server's copy or to drop it.
 */
#include "game/social/guild/ui/chat/GuildChatPanelModel.h"

#include <algorithm>
#include <optional>

#include "engine/util/Format.h"
#include "engine/util/Guid.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/social/guild/core/Guild.h"

namespace game {

namespace {

// A tick count of zero stands for "no send time"; ordering and date separators both rely on this
// test.
bool ChatPanelModelHasTime(const GuildChatMessage& line) { return line.SentAt.Ticks() != 0; }

}  // namespace

std::string GuildChatSlotTemplateName(EGuildChatSlotKind kind) {
  switch (kind) {
    case EGuildChatSlotKind::MineMember: return "GuildChatSlot_Mine";
    case EGuildChatSlotKind::OtherMember: return "GuildChatSlot_Other";
    case EGuildChatSlotKind::System: return "GuildChatSlot_System";
    case EGuildChatSlotKind::LeaderDm: return "GuildChatSlot_LeaderDm";
    case EGuildChatSlotKind::MineGift: return "GuildChatSlot_Gift_Mine";
    case EGuildChatSlotKind::OtherGift: return "GuildChatSlot_Gift_Other";
    case EGuildChatSlotKind::DateSeparator: return "GuildChatSlot_Date";
  }
  return {};
}

EGuildChatSlotKind GuildChatPanelModel::ResolveKind(const GuildChatMessage* line, const std::string& myGamerId) {
  if (line == nullptr) return EGuildChatSlotKind::System;
  switch (line->Type) {
    case EGuildChatMessageType::MEMBER:
      // The empty check matters: without it, an unknown own id would match a line whose sender id
      // is also empty and show it as the player's own.
      return !myGamerId.empty() && line->SenderGamerId == myGamerId ? EGuildChatSlotKind::MineMember
                                                                    : EGuildChatSlotKind::OtherMember;
    case EGuildChatMessageType::LEADER_DM: return EGuildChatSlotKind::LeaderDm;
    case EGuildChatMessageType::GIFT: {
      if (myGamerId.empty()) return EGuildChatSlotKind::OtherGift;
      // The sender may be known from the line or from its box, so a match on either one makes the
      // gift the player's own.
      const bool mine = line->SenderGamerId == myGamerId || (line->GiftBox && line->GiftBox->SenderGamerId == myGamerId);
      return mine ? EGuildChatSlotKind::MineGift : EGuildChatSlotKind::OtherGift;
    }
    default: return EGuildChatSlotKind::System;
  }
}

void GuildChatPanelModel::InsertOrdered(const GuildChatMessage& line) {
  // After every line sent at or before it; an untimed line goes last, and untimed lines already
  // shown never push a timed one above them.
  auto at = _lines.end();
  if (ChatPanelModelHasTime(line)) {
    // The strict comparison keeps arrival order for equal times. With 10:00, an untimed line and
    // 10:05 shown, a new 10:03 line lands just before 10:05, below the untimed one; a second 10:05
    // line goes to the end.
    at = std::find_if(_lines.begin(), _lines.end(), [&line](const GuildChatMessage& shown) {
      return ChatPanelModelHasTime(shown) && shown.SentAt.ToUniversalTime() > line.SentAt.ToUniversalTime();
    });
  }
  // Inserting may move the vector's elements, which leaves the row pointers stale until the caller
  // rebuilds the rows.
  _lines.insert(at, line);
  _ids.insert(line.Id);
}

bool GuildChatPanelModel::AppendChat(const GuildChatMessage& line) {
  if (line.Id.empty() || Contains(line.Id)) return false;
  InsertOrdered(line);
  TrimOldestIfOverflow();
  RebuildViewItems();
  return true;
}

size_t GuildChatPanelModel::AddPage(const std::vector<GuildChatMessage>& page, size_t fullPageSize,
                                    bool exhaustWhenNothingAdded) {
  size_t added = 0;
  for (const GuildChatMessage& line : page) {
    // InsertOrdered records each id at once, so a line repeated within the same page is skipped
    // here too.
    if (line.Id.empty() || Contains(line.Id)) continue;
    InsertOrdered(line);
    ++added;
  }
  // Trimming and rebuilding wait until the whole page is in, so the rows are built once per page
  // and not once per line.
  if (added > 0) {
    TrimOldestIfOverflow();
    RebuildViewItems();
  }
  // With a full size of 200, a page of 199 ends history in either mode, while a page of 200
  // already shown lines ends it only when exhaustWhenNothingAdded is set.
  if (page.empty() || (exhaustWhenNothingAdded && added == 0) || page.size() < fullPageSize) _historyExhausted = true;
  return added;
}

std::string GuildChatPanelModel::AppendOptimisticOutgoing(const std::string& text, const std::string& myGamerId,
                                            const std::string& myNickName, engine::DateTime now) {
  std::string guid = engine::NewGuid();
  guid.erase(std::remove(guid.begin(), guid.end(), '-'), guid.end());
  GuildChatMessage line;
  line.Id = PendingIdPrefix + guid;
  line.Type = EGuildChatMessageType::MEMBER;
  line.SenderGamerId = myGamerId;
  line.SenderNickName = myNickName;
  line.Message = text;
  line.SentAt = now;
  AppendChat(line);
  return line.Id;
}

// Searches from the newest end, where a pending line usually sits.
int32_t GuildChatPanelModel::FindMessageIndex(const std::string& id) const {
  for (size_t i = _lines.size(); i-- > 0;)
    if (_lines[i].Id == id) return static_cast<int32_t>(i);
  return -1;
}

bool GuildChatPanelModel::ReplaceTempWithServer(const std::string& pendingId, const GuildChatMessage& serverLine) {
  if (pendingId.empty() || serverLine.Id.empty()) return false;
  const int32_t index = FindMessageIndex(pendingId);
  // The pending line may be gone by the time the server answers, through a trim or ClearMessages;
  // the copy is then added like any received line.
  if (index < 0) return AppendChat(serverLine);
  _ids.erase(pendingId);
  _lines.erase(_lines.begin() + index);
  // The copy is placed by its own send time, not at the pending line's old index. If it has
  // already come in as a received line, only the pending line goes.
  if (!Contains(serverLine.Id)) InsertOrdered(serverLine);
  TrimOldestIfOverflow();
  RebuildViewItems();
  return true;
}

bool GuildChatPanelModel::RemoveTempMessage(const std::string& id) {
  const int32_t index = FindMessageIndex(id);
  if (index < 0) return false;
  _ids.erase(id);
  _lines.erase(_lines.begin() + index);
  // Erasing shifts the later lines down one place, so the old rows would point at the wrong lines.
  RebuildViewItems();
  return true;
}

std::string GuildChatPanelModel::AddLocalSystem(const std::string& key, const std::string& argument,
                                                engine::DateTime now) {
  if (key.empty()) return {};
  std::string pattern = LocalizationManager::GetLocalizedText(key);
  // With no text for the key, the key itself serves as the pattern, so the line is not blank.
  if (pattern.empty()) pattern = key;
  // The argument (another player's nickname) is never read as a pattern itself.
  std::optional<std::string> text = engine::TryFormat(pattern, argument);
  GuildChatMessage line;
  line.Id = LocalSystemIdPrefix + engine::NewGuid();
  line.Type = EGuildChatMessageType::SYSTEM;
  // If the pattern cannot be formatted, it is shown unfilled.
  line.Message = text.value_or(pattern);
  line.SentAt = now;
  AppendChat(line);
  return line.Id;
}

bool GuildChatPanelModel::MarkGiftsClaimed(const std::vector<int32_t>& giftIdxs) {
  bool changed = false;
  for (int32_t giftIdx : giftIdxs) {
    if (giftIdx <= 0) continue;
    for (GuildChatMessage& line : _lines) {
      // The search goes on after a match because several lines may carry the same gift. Boxes
      // already claimed are passed over, so the result is true only for a real change. No line
      // moves, so the rows stay valid.
      if (!line.GiftBox || line.GiftBox->GiftIdx != giftIdx || line.GiftBox->ClaimedByMe) continue;
      // Boxes may be shared with the guild manager's cache: the claim is the player's own, so
      // marking the shared copy is right for both.
      line.GiftBox->ClaimedByMe = true;
      changed = true;
    }
  }
  return changed;
}

void GuildChatPanelModel::ClearMessages() {
  _lines.clear();
  _ids.clear();
  _viewItems.clear();
  _historyExhausted = false;
}

void GuildChatPanelModel::TrimOldestIfOverflow() {
  if (_lines.size() <= MaxRetainedMessages) return;
  const size_t excess = _lines.size() - MaxRetainedMessages;
  // The ids must go first, while the lines that hold them still exist. With 1003 lines, indexes 0
  // to 2 are dropped, and a later page can bring them back because their ids are no longer known.
  for (size_t i = 0; i < excess; ++i) _ids.erase(_lines[i].Id);
  _lines.erase(_lines.begin(), _lines.begin() + static_cast<std::ptrdiff_t>(excess));
  _historyExhausted = false;
}

void GuildChatPanelModel::RebuildViewItems() {
  _viewItems.clear();
  std::optional<int64_t> currentDay;
  for (const GuildChatMessage& line : _lines) {
    if (ChatPanelModelHasTime(line)) {
      const engine::DateTime day = line.SentAt.ToLocalTime().Date();
      // Lines at 23:50 and 00:10 local time give four rows: date, line, date, line. An untimed
      // line neither opens nor ends a day, so it stays under the date above it, if there is one.
      if (!currentDay || *currentDay != day.Ticks()) {
        ChatViewItem separator;
        separator.IsDateSeparator = true;
        separator.SeparatorLocalDate = day;
        _viewItems.push_back(separator);
        currentDay = day.Ticks();
      }
    }
    ChatViewItem row;
    row.Chat = &line;
    _viewItems.push_back(row);
  }
}

const ChatViewItem* GuildChatPanelModel::RowForListItem(int32_t itemIndex) const {
  const auto count = static_cast<int32_t>(_viewItems.size());
  if (itemIndex < 0 || itemIndex >= count) return nullptr;
  // The list counts from the bottom: with five rows, item 0 is row 4 and item 4 is row 0.
  return &_viewItems[static_cast<size_t>(count - 1 - itemIndex)];
}

// The result counts rows from the top, so it must be mirrored (count - 1 - index) before use as a
// list item index.
int32_t GuildChatPanelModel::FindViewIndexByChatId(const std::string& id) const {
  for (size_t i = 0; i < _viewItems.size(); ++i)
    if (!_viewItems[i].IsDateSeparator && _viewItems[i].Chat != nullptr && _viewItems[i].Chat->Id == id)
      return static_cast<int32_t>(i);
  return -1;
}

std::string GuildChatMemberName(const Guild* guild, const std::string& gamerId) {
  // A member with an empty nickname is treated like one not found, and the id is shown.
  if (guild != nullptr)
    for (const auto& member : guild->Members)
      if (member.GamerId == gamerId && !member.NickName.empty()) return member.NickName;
  return gamerId;
}

}  // namespace game
