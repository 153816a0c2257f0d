#pragma once
// One member of the guild raid's member ranking: the shared ranking row (rank and medal, the
// nickname in the colour of the member's pass, the profile picture and frame, a tap opens the
// member's detail popup) with today's raid damage. Binding nothing hides the row.

#include <optional>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/GuildRaidModels.h"
#include "game/social/rankings/RankingDisplaySlot.h"

namespace game {

class GuildRaidMemberRankingSlot : public RankingDisplaySlot {
 public:
  engine::Ref<engine::Text> _damageText;
  engine::Ref<engine::Button> _infoButton;

  void Bind(const std::optional<GuildRaidMemberRank>& member);
  // The member's damage is not a stage: the base row's stage label is left alone.
  void LoadStageInfo(int32_t) override {}

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
