// The Ark manager's gacha: the service's wiring, its forwards, the new-card mark of a taken card
// and the pending draw kept in the record.

#include <string>

#include "engine/util/DateTime.h"
#include "engine/util/Enum.h"
#include "game/battle/cards/CardManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

// Builds the gacha service from callbacks into this manager. Most links capture this and read the
// member when called, so a save record replaced later is still found, and module or season queries
// keep their fallbacks when those services are absent. The callbacks must not outlive the manager.
void ArkManager::InitializeGachaService() {
  ArkGachaService::Links links;
  links.getSaveData = [this] { return _saveData.get(); };
  links.save = [this] { Save(); };
  // These two are plain pointers taken at this moment, unlike the callbacks around them. The data
  // and currency services must exist before this runs, and replacing either one later means
  // building the gacha service again.
  links.dataService = _dataService.get();
  links.currencyService = _currencyService.get();
  links.spendCurrency = [this](ECurrencyType type, int32_t amount) { return SpendCurrency(type, amount); };
  links.addCurrency = [this](ECurrencyType type, int32_t amount) { AddCurrency(type, amount); };
  // Looked up at each call instead of being stored, so the card manager may appear or go away
  // after the wiring.
  links.getCardManager = [] { return FindManagerQuietly<CardManager>(); };
  links.addModule = [this](int32_t moduleId) { AddModule(moduleId); };
  // The season's unit bans are kept by name, so the enum value is turned into its text before the
  // question is passed on.
  links.isUnitBanned = [this](EUnitType unit) { return IsUnitBanned(engine::EnumToString(unit)); };
  links.isModuleBanned = [this](int32_t moduleId) { return IsModuleBanned(moduleId); };
  links.isModuleOwned = [this](int32_t moduleId) { return IsModuleOwned(moduleId); };
  links.getSpecialGachaCostCap = [this] { return GetSpecialGachaCostCap(); };
  links.getGachaGoldBonus = [this] { return GetGachaGoldBonus(); };
  links.getGachaExtraSlotCount = [this] { return GetGachaExtraSlotCount(); };
  links.getCardOwnedCount = [this](int32_t cardId) { return GetCardOwnedCount(cardId); };
  _gachaService = std::make_unique<ArkGachaService>(std::move(links));
}

// A count function set on the manager takes precedence over the service. HasAvailableGachaItems
// honours the same function, which keeps the two answers consistent: a function returning 3 gives
// 3 here and true there.
int32_t ArkManager::CountAvailableGachaItems() const {
  if (_countAvailableGachaItems) return _countAvailableGachaItems();
  return _gachaService ? _gachaService->CountAvailableGachaItems() : 0;
}

bool ArkManager::HasAvailableGachaItems() const {
  if (_countAvailableGachaItems) return _countAvailableGachaItems() > 0;
  return _gachaService != nullptr && _gachaService->HasAvailableGachaItems();
}

std::optional<ArkGachaService::Draw> ArkManager::ArkGacha(int32_t gachaIndex, ECurrencyType currencyType,
                                                           bool isFreeRefresh) {
  if (!_gachaService) return std::nullopt;
  return _gachaService->ArkGacha(gachaIndex, currencyType, isFreeRefresh);
}

// The two key currencies cost one key per draw whatever the index, and that is settled before the
// record and service are checked, so it holds even when neither exists. Other currencies are
// priced by the service and give 0 without it.
int32_t ArkManager::GetGachaCost(int32_t gachaIndex, ECurrencyType currencyType) const {
  if (currencyType == ECurrencyType::ArkRareGachaKey || currencyType == ECurrencyType::ArkEpicGachaKey) return 1;
  if (_saveData == nullptr || !_gachaService) return 0;
  return _gachaService->GetGachaCost(gachaIndex, currencyType);
}

// The service acquires the result first; what follows only marks the card's unit as new. Marks are
// kept per unit, not per card: two new cards for one unit leave a single entry, and the second
// returns from the loop without another save or badge call.
void ArkManager::AcquireGachaResult(const ArkGachaResult& result) {
  if (!_gachaService) return;
  _gachaService->AcquireGachaResult(result);
  if (_saveData == nullptr || !result.IsCard || !result.CardData) return;
  const int32_t unit = static_cast<int32_t>(result.CardData->targetUnit);
  for (int32_t marked : _saveData->newCardUnits)
    if (marked == unit) return;
  _saveData->newCardUnits.push_back(unit);
  Save();
  // The badge path is built from the unit's name and must match the one EnterArkSeasonAsync
  // switches off, or the badge would stay lit into the next season.
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>())
    dots->SetRedDotActive("Lobby.Ark.UnitEdit." + engine::EnumToString(static_cast<EUnitType>(unit)), true);
}

// Replaces any earlier pending draw and stores ids instead of table rows. Empty slots are left
// out, so positions are not kept: a draw of A, empty, C is saved as two entries with C second.
void ArkManager::SetPendingGacha(const ArkGachaService::Draw& results, bool returnToLobby) {
  if (_saveData == nullptr) return;
  _saveData->hasPendingGacha = true;
  _saveData->pendingGachaResults.clear();
  for (const ArkGachaService::Slot& result : results) {
    if (!result) continue;
    ArkPendingGachaEntry entry;
    entry.isCard = result->IsCard;
    if (result->IsCard && result->CardData) entry.cardId = result->CardData->cardID;
    if (!result->IsCard && result->ModuleData) entry.moduleId = result->ModuleData->moduleId;
    _saveData->pendingGachaResults.push_back(entry);
  }
  _saveData->pendingGachaTimestamp = engine::DateTime::Now().ToBinary();
  _saveData->pendingGachaReturnToLobby = returnToLobby;
  Save();
}

// Rebuilds the stored draw from the current tables. Entries whose row is gone are dropped, so
// three saved results with one missing come back as two. The record is not changed, so the draw
// stays pending until ClearPendingGacha is called.
bool ArkManager::TryGetPendingGacha(ArkGachaService::Draw& results, bool& returnToLobby) const {
  // Both outputs are reset before any early return, so a false answer never leaves values from a
  // previous call behind.
  results.clear();
  returnToLobby = false;
  if (_saveData == nullptr || !_saveData->hasPendingGacha || _saveData->pendingGachaResults.empty()) return false;
  CardManager* cards = FindManagerQuietly<CardManager>();
  for (const ArkPendingGachaEntry& entry : _saveData->pendingGachaResults) {
    ArkGachaResult result;
    result.IsCard = entry.isCard;
    if (entry.isCard) {
      result.CardData = cards != nullptr ? cards->GetCardData(entry.cardId) : nullptr;
      if (!result.CardData) continue;  // the card left the table
    } else {
      result.ModuleData = _dataService ? _dataService->GetModuleData(entry.moduleId) : nullptr;
      if (!result.ModuleData) continue;  // the module left the table
    }
    results.push_back(std::move(result));
  }
  // When no entry can be found again there is nothing to show, and this counts as no pending draw.
  if (results.empty()) return false;
  returnToLobby = _saveData->pendingGachaReturnToLobby;
  return true;
}

// Resets the same four fields SetPendingGacha writes and saves at once, so the draw is not offered
// again after a restart.
void ArkManager::ClearPendingGacha() {
  if (_saveData == nullptr) return;
  _saveData->hasPendingGacha = false;
  _saveData->pendingGachaResults.clear();
  _saveData->pendingGachaTimestamp = 0;
  _saveData->pendingGachaReturnToLobby = false;
  Save();
}

}  // namespace game
