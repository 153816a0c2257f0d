/*
 * Builds the card events and sends them one at a time. Each entry point drops an absent card, lets
 * CardEvent lay down the shared parameters and the attribution fields, appends its own context and
 * hands the event to AnalyticsEventLogger. No state is kept between calls. Parameters stay in the
 * order they are added, so the shared ones lead every event.
 */
#include "game/services/analytics/CardAnalyticsLogger.h"

#include <string>

#include "engine/util/Enum.h"
#include "game/data/units/CardDataSO.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"

namespace game {

namespace {

// AnalyticsValue has no alternative for enumerations, so they are turned into text before they
// become parameters.
template <class E>
std::string Name(E value) {
  return std::string(engine::EnumToString(value));
}

// The event with the card's four leading parameters and its attribution action and label.
AnalyticsEventParams CardEvent(const char* name, const CardData& card, int32_t stageId) {
  AnalyticsEventParams event(name);
  event.WithAirbridgeAction(Name(card.cardType)).WithAirbridgeLabel(std::to_string(stageId));
  event.WithParameter("card_id", card.cardID);
  // An unnamed card gets the absent value rather than an empty text, because the two are delivered
  // differently.
  event.WithParameter("card_name", card.cardName.empty() ? AnalyticsValue{} : AnalyticsValue{card.cardName});
  event.WithParameter("card_type", Name(card.cardType));
  event.WithParameter("target_unit", Name(card.targetUnit));
  return event;
}

}  // namespace

void CardAnalyticsLogger::LogOffered(const std::vector<const CardData*>* choices, int32_t recommendedIndex,
                                     GameModeType mode, int32_t stageId, int32_t playerLevel) {
  if (choices == nullptr) return;
  const auto count = static_cast<int32_t>(choices->size());
  // Absent entries are skipped but keep their slot: with three choices and the middle one absent,
  // two events go out, with slot_index 0 and 2 and choice_count 3 in both. A recommendedIndex
  // outside the list, such as -1, flags none of them.
  for (int32_t i = 0; i < count; ++i) {
    const CardData* card = (*choices)[static_cast<size_t>(i)];
    if (card == nullptr) continue;
    AnalyticsEventParams event = CardEvent("card_offered", *card, stageId);
    event.WithParameter("game_mode", Name(mode))
        .WithParameter("stage_id", stageId)
        .WithParameter("slot_index", i)
        .WithParameter("choice_count", count)
        .WithParameter("weight", card->weight)
        .WithParameter("is_recommended", i == recommendedIndex)
        .WithParameter("player_level", playerLevel);
    AnalyticsEventLogger::LogEvent(event);
  }
}

void CardAnalyticsLogger::LogPicked(const CardData* card, ECardAcquisitionSource source, int32_t slotIndex,
                                    bool isRecommended, bool isAd, GameModeType mode, int32_t stageId,
                                    int32_t playerLevel) {
  if (card == nullptr) return;
  AnalyticsEventParams event = CardEvent("card_picked", *card, stageId);
  event.WithParameter("game_mode", Name(mode))
      .WithParameter("stage_id", stageId)
      .WithParameter("slot_index", slotIndex)
      .WithParameter("is_recommended", isRecommended)
      .WithParameter("is_ad", isAd)
      .WithParameter("source", Name(source))
      .WithParameter("player_level", playerLevel);
  AnalyticsEventLogger::LogEvent(event);
}

void CardAnalyticsLogger::LogEquipped(const CardData* card, EUnitType unitType, GameModeType mode, int32_t stageId) {
  if (card == nullptr) return;
  AnalyticsEventParams event = CardEvent("card_equipped", *card, stageId);
  event.WithParameter("unit_type", Name(unitType)).WithParameter("game_mode", Name(mode)).WithParameter("stage_id", stageId);
  AnalyticsEventLogger::LogEvent(event);
}

}  // namespace game
