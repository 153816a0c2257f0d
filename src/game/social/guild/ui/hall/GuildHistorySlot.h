#pragma once
// One line of the guild's history: the text of "local_guild_history_{TYPE}" with the acting
// member {0} and the target member {1} (shown as plain text), and the local time "MM-dd HH:mm".

#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/social/guild/core/Guild.h"

namespace game {

class GuildHistorySlot : public engine::Component {
 public:
  engine::Ref<engine::Text> _messageText;
  engine::Ref<engine::Text> _timeText;

  void Bind(const std::optional<GuildHistoryEntry>& entry);
  static std::string FormatMessage(const GuildHistoryEntry& entry);
  static std::string FormatTime(engine::DateTime occurredAt);
};

}  // namespace game
