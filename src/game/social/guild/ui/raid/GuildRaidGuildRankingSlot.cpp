/*
 * Adapts a raid rank to the general ranking entry, with total damage standing in for combat power,
 * so the base class does the drawing.
 */
#include "game/social/guild/ui/raid/GuildRaidGuildRankingSlot.h"

#include <utility>

#include "game/social/guild/ui/GuildUtils.h"

namespace game {

void GuildRaidGuildRankingSlot::Bind(const std::optional<GuildRaidGuildRank>& row, std::function<void(int32_t)> onClick) {
  std::optional<GuildListEntry> entry;
  if (row) {
    entry.emplace();
    entry->Rank = row->Rank;
    entry->GuildIdx = row->GuildIdx;
    entry->Name = row->GuildName;
    entry->IconIndex = row->GuildIconIndex;
    entry->CombatPowerTotal = row->TotalDamage;
  }
  GuildRankingSlot::Bind(entry, std::move(onClick));
  // Skipped without a row, since the base has then hidden the whole object.
  if (row) GuildUtils::SetText(_damageText.Get(), GuildUtils::FormatCombatPower(row->TotalDamage));
}

}  // namespace game
