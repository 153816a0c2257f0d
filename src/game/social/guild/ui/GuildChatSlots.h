#pragma once
// The rows of the guild chat list: a line (member, own, leader message, system or gift line,
// told apart by their templates) and the date separator. Other players' texts are plain text.

#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/util/DateTime.h"
#include "game/ui/widgets/grid/LoopGridViewItem.h"

namespace game {

struct GuildChatMessage;

class GuildChatSlotBase : public LoopGridViewItem {
 public:
  engine::Ref<engine::Text> _nickNameText;
  engine::Ref<engine::Text> _messageText;

  void Bind(const GuildChatMessage& line, const std::string& myGamerId);
  const std::string& BoundId() const { return _boundId; }
  static std::string MessageTextOf(const GuildChatMessage& line);

 private:
  std::string _boundId;
};

class GuildChatDateSeparatorSlot : public LoopGridViewItem {
 public:
  static constexpr const char* DateFormatKey = "chat_date_separator_format";
  engine::Ref<engine::Text> _dateText;

  void Bind(engine::DateTime localDay);
};

}  // namespace game
