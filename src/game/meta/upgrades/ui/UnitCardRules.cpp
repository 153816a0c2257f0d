/*
 * Judges a card by the unit's current level and passes card taps to the bound opener. Managers and
 * opener are looked up on each call, so no state is kept here.
 */
#include "game/meta/upgrades/ui/UnitCardRules.h"

#include "game/battle/cards/ui/ICardDetailPanelOpener.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/units/CardDataSO.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"
#include "pellum/services/Installer.h"

namespace game {

int32_t UnitCardRules::CurrentLevel(EUnitType unitType) {
  if (unitType == EUnitType::Marine) {
    if (auto* hero = FindManagerQuietly<HeroUpgradeManager>()) return hero->CurrentRankID();
  }
  // A Marine without its hero manager falls through to this lookup before the final 1.
  if (auto* units = FindManagerQuietly<UnitUpgradeManager>()) return units->GetUnitLevel(unitType);
  return 1;
}

bool UnitCardRules::IsCardUnlocked(const CardDataSO& card, EUnitType unitType) {
  // Reaching the limit is enough: level 5 unlocks a card limited to 5, level 4 does not.
  return CurrentLevel(unitType) >= card.unitLevelLimit;
}

void UnitCardRules::OpenCardDetail(const UnitCardDisplayData& card, bool spawnOpensNormal) {
  if (!card.CardData) return;
  if (card.CardType == ECardType::Spawn && !spawnOpensNormal) return;
  auto* opener = pellum::MainInstaller::TryResolve<ICardDetailPanelOpener>();
  if (opener == nullptr) return;
  opener->OpenCardDetailPanel(card.CardData, card.CardType);
}

}  // namespace game
