#pragma once
// The card system's three analytics events: the cards offered at a level-up ("card_offered",
// one event per offered card), the card picked ("card_picked") and each Ark deck card put into
// play at battle start ("card_equipped"). Default routing (analytics and attribution); the
// attribution action is the card type's name and the label the stage id. Enumerations are sent
// as their member names; a card without a name sends no name (the analytics service refuses
// such an event, attribution still takes it).

#include <cstdint>
#include <vector>

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/cards/ECardAcquisitionSource.h"
#include "game/scenes/GameModeType.h"

namespace game {

struct CardData;

class CardAnalyticsLogger {
 public:
  // `choices` may hold absent entries; they count in "choice_count" and send nothing.
  static void LogOffered(const std::vector<const CardData*>* choices, int32_t recommendedIndex, GameModeType mode,
                         int32_t stageId, int32_t playerLevel);
  static void LogPicked(const CardData* card, ECardAcquisitionSource source, int32_t slotIndex, bool isRecommended,
                        bool isAd, GameModeType mode, int32_t stageId, int32_t playerLevel);
  static void LogEquipped(const CardData* card, EUnitType unitType, GameModeType mode, int32_t stageId);
};

}  // namespace game
