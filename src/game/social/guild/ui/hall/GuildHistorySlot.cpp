/*
 * Fills one row of the guild history from an optional entry, or hides the row when there is none.
 * Bind gets both strings from static formatters that touch no instance state.
 */
#include "game/social/guild/ui/hall/GuildHistorySlot.h"

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace game {

void GuildHistorySlot::Bind(const std::optional<GuildHistoryEntry>& entry) {
  if (!entry) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  GuildUtils::SetPlainText(_messageText.Get(), FormatMessage(*entry));
  GuildUtils::SetText(_timeText.Get(), FormatTime(entry->OccurredAt));
}

std::string GuildHistorySlot::FormatMessage(const GuildHistoryEntry& entry) {
  // A type value the enum doesn't define becomes its number, so 99 looks up
  // "local_guild_history_99" and shows "99" if that text is empty.
  const std::string typeName = engine::EnumIsDefined(entry.Type) ? engine::EnumToString(entry.Type)
                                                                 : std::to_string(static_cast<int32_t>(entry.Type));
  std::string format = GuildUtils::Loc("local_guild_history_" + typeName);
  if (format.empty()) format = typeName;
  // The names are arguments, never part of the format, so a brace in a nickname stays a brace.
  std::optional<std::string> text = engine::TryFormat(format, entry.ActorNick, entry.TargetNick);
  return text ? *text : format;
}

std::string GuildHistorySlot::FormatTime(engine::DateTime occurredAt) {
  // The minimum date counts as no time and gives an empty label.
  if (occurredAt.Ticks() == engine::DateTime::MinValue().Ticks()) return {};
  // The ticks are tagged as UTC first, so that ToLocalTime converts from UTC.
  return engine::DateTime(occurredAt.Ticks(), engine::DateTimeKind::Utc).ToLocalTime().ToString("MM-dd HH:mm").value_or(std::string());
}

}  // namespace game
