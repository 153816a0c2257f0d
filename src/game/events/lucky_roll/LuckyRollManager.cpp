/*
 * Ties two event kinds to one manager and moves that manager between them. Initialisation binds
 * both kinds after the base is ready; their callbacks then start PrepareForSeasonAsync, which
 * swaps services, policy and save record when the kind differs. The _bound flag keeps binding and
 * unbinding in step.
 */
#include "game/events/lucky_roll/LuckyRollManager.h"

#include "game/core/managers/ManagerCatalog.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/kit/EventKindTable.h"

namespace game {

REGISTER_MANAGER(LuckyRollManager);

// The bound callbacks capture this, so the bindings must not outlive the object. After Cleanup the
// flag is false and nothing is unbound twice.
LuckyRollManager::~LuckyRollManager() {
  if (_bound) {
    EventKindTable::Unbind(EEventType::LuckyRoll);
    EventKindTable::Unbind(EEventType::LuckyRoll2);
  }
}

engine::Task<> LuckyRollManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await LuckyEventManager::InitializeAsync();
  BindKinds();
}

void LuckyRollManager::Cleanup() {
  if (_bound) {
    EventKindTable::Unbind(EEventType::LuckyRoll);
    EventKindTable::Unbind(EEventType::LuckyRoll2);
    _bound = false;
  }
  LuckyEventManager::Cleanup();
}

void LuckyRollManager::BindKinds() {
  if (_bound) return;
  for (EEventType kind : {EEventType::LuckyRoll, EEventType::LuckyRoll2}) {
    // Both instances' shop tabs keep the record of the instance served now.
    EventKindBinding binding = ShopKindBinding();
    // The callback only starts the preparation and returns at once, without waiting for the record
    // to load.
    binding.prepareForSeason = [this, kind](const EventScheduleSO& season, bool) {
      PrepareForSeasonAsync(season.seasonNumber, kind).Forget();
      return false;
    };
    binding.activeKind = [this] { return IsEventActive() ? std::optional<EEventType>(ActiveEventType()) : std::nullopt; };
    EventKindTable::Bind(kind, std::move(binding));
  }
  _bound = true;
}

EAcquisitionRouteType LuckyRollManager::ShowcaseRouteType() const {
  return ActiveEventType() == EEventType::LuckyRoll2 ? EAcquisitionRouteType::LuckyRoll2 : EAcquisitionRouteType::LuckyRoll;
}

bool LuckyRollRouletteService::IsSecond() const {
  return _manager != nullptr && _manager->Policy().kind == EEventType::LuckyRoll2;
}

void LuckyRollManager::CreateServices() {
  // Existing services are kept; a repeated call fills only the empty places.
  if (!_rouletteService) _rouletteService = std::make_unique<LuckyRollRouletteService>();
  if (!_questService) _questService = std::make_unique<LuckyRollQuestService>();
  if (!_shopService) _shopService = std::make_unique<LuckyRollShopService>();
  if (!_passService) _passService = std::make_unique<LuckyRollPassService>();
}

engine::Task<> LuckyRollManager::PrepareForSeasonAsync(int32_t seasonNumber, EEventType eventType) {
  auto pin = PinForCoroutine();
  // A call that arrives while another preparation is running is dropped, not queued.
  if (!_isInitialized || _isPreparingForSeason || !IsLuckyRollEventType(eventType)) co_return;
  _isPreparingForSeason = true;
  // The guard lowers the flag on every way out, including the early co_return and an exception
  // from an awaited load.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{_isPreparingForSeason};
  // The instance served keeps the manager until its schedule ends.
  if (_isEventActive && _activeEventType != eventType) co_return;
  const bool changed = _activeEventType != eventType;
  _activeEventType = eventType;
  if (changed) {
    // The old kind's services go before the policy changes, because the roulette service picks its
    // slot table by the policy's kind. The record is loaded last, under the new policy.
    CleanupServices();
    SwitchPolicy(_activeEventType);
    _currentSeasonNumber = 0;
    co_await LoadOrCreateSaveDataAsync();
  }
  co_await LoadRecordIfItArrivedAsync();
  PrepareSeason(seasonNumber);
}

}  // namespace game
