#pragma once
// One participant of today's guild discount: the nickname (plain text; the player's own in the
// colour of the player's membership pass) and the discount that member added ("N0").

#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace game {

class GuildDiscountParticipantSlot : public engine::Component {
 public:
  engine::Ref<engine::Text> _nickText;
  engine::Ref<engine::Text> _discountText;

  void Bind(const std::optional<GuildDiscountParticipantDoc>& participant, const std::string& myGamerId);
};

}  // namespace game
