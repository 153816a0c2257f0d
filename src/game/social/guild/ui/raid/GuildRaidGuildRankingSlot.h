#pragma once
// One guild of the guild raid's server ranking: the guild ranking row (a medal for ranks 1-3,
// else the rank number, empty below 1; flag; plain name) with the guild's total raid damage of
// today. A tap reports the guild number when a callback was given and the number is above 0.

#include <functional>
#include <optional>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/social/guild/core/GuildRaidModels.h"
#include "game/social/guild/ui/management/GuildRankingSlot.h"

namespace game {

class GuildRaidGuildRankingSlot : public GuildRankingSlot {
 public:
  engine::Ref<engine::Text> _damageText;

  void Bind(const std::optional<GuildRaidGuildRank>& row, std::function<void(int32_t)> onClick);
};

}  // namespace game
