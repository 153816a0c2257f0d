#pragma once
// The lines the guild chat panel shows and the rows built from them, without any view: lines in
// sending order (index 0 the oldest), each id at most once, the id set always equal to the ids of
// the lines, at most MaxRetainedMessages kept (a trim re-opens history), the optimistic pending
// line that the server's copy replaces or that is dropped, the panel's own system lines, and the
// date separator rows by local calendar day. Lines arrive from several paths in any order (the
// received-line messages of a poll come newest first, an older page lands above the shown lines),
// so every add places the line by its send time; a line without a time goes after all others.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/util/DateTime.h"
#include "game/social/guild/core/GuildChatMessage.h"

namespace game {

struct Guild;

enum class EGuildChatSlotKind : int32_t {
  MineMember = 0,
  OtherMember = 1,
  System = 2,
  LeaderDm = 3,
  MineGift = 4,
  OtherGift = 5,
  DateSeparator = 6,
};

// The row template of a kind in the chat list's item pool; empty for an unknown kind.
std::string GuildChatSlotTemplateName(EGuildChatSlotKind kind);

struct ChatViewItem {
  bool IsDateSeparator = false;
  engine::DateTime SeparatorLocalDate;  // a separator's local day at midnight
  const GuildChatMessage* Chat = nullptr;  // a line row's line; valid until the lines change
};

class GuildChatPanelModel {
 public:
  static constexpr int32_t InitialFetchLimit = 100;
  static constexpr int32_t PageFetchLimit = 200;
  static constexpr size_t MaxRetainedMessages = 1000;
  static constexpr const char* PendingIdPrefix = "local-pending-";
  static constexpr const char* LocalSystemIdPrefix = "local-sys-";

  static EGuildChatSlotKind ResolveKind(const GuildChatMessage* line, const std::string& myGamerId);

  // Adds a line unless its id is empty or already shown. True when added.
  bool AppendChat(const GuildChatMessage& line);
  // Adds the unseen lines of a page (any order); returns how many were added. An empty page or a
  // page shorter than `fullPageSize` marks history exhausted; so does an older page that added
  // nothing (`exhaustWhenNothingAdded`). The newest page's lines may all have come in already as
  // received lines, which says nothing about older history.
  size_t AddPage(const std::vector<GuildChatMessage>& page, size_t fullPageSize, bool exhaustWhenNothingAdded = true);

  // The optimistic line of a send; returns its id.
  std::string AppendOptimisticOutgoing(const std::string& text, const std::string& myGamerId, const std::string& myNickName,
                         engine::DateTime now);
  // The server's copy takes the pending line's place (or the pending line goes when the copy is
  // already shown). Without the pending line the copy is added. False when nothing changed.
  bool ReplaceTempWithServer(const std::string& pendingId, const GuildChatMessage& serverLine);
  bool RemoveTempMessage(const std::string& id);

  // A line of the panel's own, from a localisation key and one argument (shown as plain text).
  std::string AddLocalSystem(const std::string& key, const std::string& argument, engine::DateTime now);

  // Marks the gift lines of these gift numbers as claimed; true when any changed.
  bool MarkGiftsClaimed(const std::vector<int32_t>& giftIdxs);

  void ClearMessages();
  void ReopenHistory() { _historyExhausted = false; }
  bool HistoryExhausted() const { return _historyExhausted; }

  const std::vector<GuildChatMessage>& Lines() const { return _lines; }
  const std::vector<ChatViewItem>& ViewItems() const { return _viewItems; }
  bool Contains(const std::string& id) const { return _ids.count(id) != 0; }
  size_t IdCount() const { return _ids.size(); }
  // The row shown by list item `itemIndex` of the bottom-up list, or none outside the rows.
  const ChatViewItem* RowForListItem(int32_t itemIndex) const;
  // The first line row holding this id, or -1.
  int32_t FindViewIndexByChatId(const std::string& id) const;
  // The oldest line's id and time (the anchor of an older page).
  const GuildChatMessage* Oldest() const { return _lines.empty() ? nullptr : &_lines.front(); }

 private:
  void InsertOrdered(const GuildChatMessage& line);
  void TrimOldestIfOverflow();
  void RebuildViewItems();
  int32_t FindMessageIndex(const std::string& id) const;

  std::vector<GuildChatMessage> _lines;
  std::unordered_set<std::string> _ids;
  std::vector<ChatViewItem> _viewItems;
  bool _historyExhausted = false;
};

// The member's nickname in the guild, else the id itself (system lines name members by nickname).
std::string GuildChatMemberName(const Guild* guild, const std::string& gamerId);

}  // namespace game
