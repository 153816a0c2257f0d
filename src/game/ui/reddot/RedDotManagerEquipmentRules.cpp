// RedDotManager: the workshop's enhancement badges, the chip tab (a chip worth socketing, chips
// that can be synthesised) and the relic gacha (tickets, pity). None of these rules catches an
// error of a feature manager.

#include <map>
#include <string>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/relics/RelicGachaService.h"
#include "game/meta/relics/RelicManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

// The workshop badge of each equipment type.
const std::map<EquipmentType, std::string> EquipmentRedDotPaths = {
    {EquipmentType::Shield, "Lobby.Character.Workshop.Shield"},
    {EquipmentType::Helmet, "Lobby.Character.Workshop.Helmet"},
    {EquipmentType::Armor, "Lobby.Character.Workshop.Armor"},
    {EquipmentType::Weapon, "Lobby.Character.Workshop.Weapon"},
    {EquipmentType::EnergyCore, "Lobby.Character.Workshop.Core"},
    {EquipmentType::Boots, "Lobby.Character.Workshop.Shoes"},
};

}  // namespace

// Only starts the check: the badges change later in UpdateEquipmentEnhancementRedDot, once per
// answer. Without an equipment manager no answer comes, so the workshop badges keep their last
// state.
void RedDotManager::CheckEquipmentEnhancementAvailability() {
  // The manager answers through one EquipmentEnhanceEventData per equipped item.
  if (EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>()) equipment->CheckAvailableEnhancements();
}

// Takes one answer of the enhancement check and copies its CanEnhance to the badge of that
// equipment type. An answer without equipment, or with a type that EquipmentRedDotPaths does not
// list, changes no badge.
void RedDotManager::UpdateEquipmentEnhancementRedDot(const EquipmentEnhanceEventData& eventData) {
  if (!eventData.Equipment) return;
  const auto path = EquipmentRedDotPaths.find(eventData.Equipment->equipmentType);
  if (path == EquipmentRedDotPaths.end()) return;
  SetRedDotActive(path->second, eventData.CanEnhance);
}

// An absent chip manager leaves this badge as it was, while CheckChipEquipAvailability switches
// its own badge off in the same case.
void RedDotManager::CheckChipSynthesizeAvailability() {
  ChipManager* chips = FindManagerQuietly<ChipManager>();
  if (chips == nullptr) return;
  SetRedDotActive("Lobby.Character.ChipSynthesis", chips->CheckCompositionAvailableChips());
}

void RedDotManager::CheckChipEquipAvailability() {
  const ChipManager* chips = FindManagerQuietly<ChipManager>();
  SetRedDotActive("Lobby.Character.ChipTab", chips != nullptr && HasEquippableChip(*chips));
}

// One chip worth socketing is enough, so the scan ends at the first hit; an empty inventory gives
// false.
bool RedDotManager::HasEquippableChip(const ChipManager& chipManager) const {
  for (const ChipManager::ChipPtr& chip : chipManager.ChipInventory())
    if (chip && CanChipTriggerAttention(chipManager, chip.get())) return true;
  return false;
}

// A chip draws attention when its equipment type has an unlocked empty slot, or when it can
// replace an equipped chip of the same effect that is neither better nor equal. An equipped chip
// of the same effect that is at least as good overrules both.
bool RedDotManager::CanChipTriggerAttention(const ChipManager& chipManager, const Chip* chip) const {
  if (chip == nullptr) return false;
  const EquipmentType type = chip->slotType;
  bool free = false;
  for (int32_t slot = 0; slot < ChipSlotCount && !free; ++slot)
    free = chipManager.IsSlotUnlocked(type, slot) && !chipManager.GetEquippedChip(type, slot);
  // A free slot alone does not settle the answer: a chip of the same effect in another slot can
  // still rule this one out, so the equipped chips are searched even when free is already true.
  const ChipManager::EquippedMap equipped = chipManager.EquippedChips();
  const auto group = equipped.find(type);
  if (group == equipped.end()) return free;
  for (const auto& [slot, held] : group->second) {
    if (!held || !held->HasSameEffect(chip)) continue;
    // An equipped chip of the same effect that is stronger or just as good makes this one pointless.
    if (held->IsBetterThan(chip) || held->IsEqualTo(chip)) return false;
    // The held chip is the weaker one, so a swap pays off even with no slot empty. The loop goes
    // on because a later slot may hold an equal or better chip, which still returns false.
    free = true;
  }
  return free;
}

// With 3 tickets only the single draw lights, with 10 both do. A missing wallet counts as 0
// tickets, so both badges go dark.
void RedDotManager::CheckRelicGachaTicketAvailability() {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  const int32_t tickets = wallet != nullptr ? wallet->GetCurrency(ECurrencyType::Relic_Gacha_ticket) : 0;
  SetRedDotActive("Lobby.Relic.Single", tickets >= 1);
  SetRedDotActive("Lobby.Relic.Ten", tickets >= 10);
}

void RedDotManager::CheckRelicPityAvailability() {
  const RelicManager* relics = FindManagerQuietly<RelicManager>();
  const RelicGachaService* gacha = relics != nullptr ? relics->GachaService() : nullptr;
  SetRedDotActive("Lobby.Relic.Pity", gacha != nullptr && gacha->IsPityClaimable());
}

}  // namespace game
