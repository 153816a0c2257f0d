/*
 * Fits the lucky capsule event into the shared lucky event manager: it binds the event's shop
 * entry in EventKindTable while initialised, supplies the capsule's own services and keeps the
 * guaranteed skin choice in the preferences.
 */
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"

#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/events/kit/EventKindTable.h"

namespace game {

REGISTER_MANAGER(LuckyCapsuleManager);

LuckyCapsuleManager::~LuckyCapsuleManager() {
  if (_bound) EventKindTable::Unbind(EEventType::LuckyCapsule);
}

engine::Task<> LuckyCapsuleManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await LuckyEventManager::InitializeAsync();
  // The flag keeps a repeated initialisation from binding again, and lets whichever of Cleanup and
  // the destructor comes first do the unbinding alone.
  if (_bound) co_return;
  EventKindTable::Bind(EEventType::LuckyCapsule, ShopKindBinding());
  _bound = true;
}

void LuckyCapsuleManager::Cleanup() {
  if (_bound) EventKindTable::Unbind(EEventType::LuckyCapsule);
  _bound = false;
  LuckyEventManager::Cleanup();
}

engine::Task<> LuckyCapsuleManager::PrepareForSeasonAsync(int32_t seasonNumber) {
  auto pin = PinForCoroutine();
  if (!_isInitialized) co_return;
  co_await LoadRecordIfItArrivedAsync();
  PrepareSeason(seasonNumber);
}

void LuckyCapsuleManager::CreateServices() {
  // Services that already exist are kept, so a repeated call does not replace them.
  if (!_rouletteService) _rouletteService = std::make_unique<LuckyCapsuleRouletteService>();
  if (!_shopService) _shopService = std::make_unique<LuckyCapsuleShopService>();
}

int32_t LuckyCapsuleManager::GetGuaranteedSkinSelection() {
  const std::string stored = engine::Prefs::Default().GetString(GUARANTEED_SELECTION_KEY, "-1");
  auto type = engine::EnumTryParse<ECurrencyType>(stored);
  // Text that matches no currency reads as -1, the same as a choice never stored.
  return type ? static_cast<int32_t>(*type) : -1;
}

void LuckyCapsuleManager::SetGuaranteedSkinSelection(int32_t skinType) {
  // The enum name is stored instead of the number, so a saved choice survives a renumbering of the
  // codes.
  const std::string text = skinType == -1 ? "-1" : engine::EnumToString(static_cast<ECurrencyType>(skinType));
  engine::Prefs::Default().SetString(GUARANTEED_SELECTION_KEY, text);
  engine::Prefs::Default().Save();
}

}  // namespace game
