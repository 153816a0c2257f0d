#pragma once
// The display records of the unit card views: UnitCardDisplayData (one card as the card cells,
// the card information screen, the upgrade panel, the card unlock popup and the selected-cards
// panel show it) and CombineCardInfo (one combo card of a unit for the combination panel; the card
// manager fills one per Combo card of the unit). Plain records; their texts are localised when
// asked for.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/cards/ECardType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/data/units/CardDataSO.h"

namespace game {

struct UnitCardDisplayData {
  std::shared_ptr<CardDataSO> CardData;
  bool IsUnlocked = false;
  int32_t RequiredLevel = 0;  // the card's unitLevelLimit
  ECardType CardType = ECardType::Spawn;
  int32_t Rank = 0;  // the card's cardRank
  // The cards drawn with it in a chain or combo view; none when not given.
  std::optional<std::vector<std::shared_ptr<CardDataSO>>> RelatedCards;
  bool HasChainRelation = false;
  bool HasCombineRelation = false;

  // A record of the card (none without a card); the current level is not kept.
  static std::shared_ptr<UnitCardDisplayData> CreateFromCardData(std::shared_ptr<CardDataSO> card, bool isUnlocked,
                                                                 int32_t currentLevel);
  // Empty when unlocked, else the "toast_leveln" text with the required level.
  std::string GetUnlockStatusText() const;
};

struct CombineCardInfo {
  std::shared_ptr<CardDataSO> CombineCard;
  EUnitType MainUnitType = EUnitType::Marine;
  int32_t MainRequiredRank = 0;
  std::optional<EUnitType> ConditionUnitType;
  int32_t ConditionRequiredRank = 0;
  bool IsAcquired = false;  // taken in this battle
  bool IsUnlocked = false;  // the unit's out-of-battle level reaches the card's level limit

  bool HasConditionUnit() const { return ConditionUnitType.has_value(); }
  // "card_select_claim" when acquired, else "nothave", localised.
  std::string GetAcquisitionStatusText() const;
  // Empty when unlocked, else the "unlock_level_format" text with the card's level limit.
  std::string GetUnlockStatusText() const;
};

}  // namespace game
