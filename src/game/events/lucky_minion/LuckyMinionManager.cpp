/*
 * Sets up the lucky-minion event, works out its guaranteed reward and sends its records to the
 * server. Initialisation binds the event's hooks into the event kind table, and clean-up or
 * destruction takes them out again. The reward getters share one source, the roulette's
 * lowest-weight row, and each has a fallback for when that row is unavailable.
 */
#include "game/events/lucky_minion/LuckyMinionManager.h"

#include "engine/util/Enum.h"
#include "game/battle/minions/MinionManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/kit/EventKindTable.h"
#include "game/server/ServerManager.h"

namespace game {

REGISTER_MANAGER(LuckyMinionManager);

LuckyMinionManager::~LuckyMinionManager() {
  // The bound hooks capture this object, so they must leave the table before it dies, even if
  // Cleanup was not called.
  if (_bound) EventKindTable::Unbind(EEventType::LuckyMinion);
}

engine::Task<> LuckyMinionManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  // Looked up before the first wait; GetTargetMinionId uses its fallback id while this pointer is
  // null.
  _minionManager = FindManagerQuietly<MinionManager>();
  co_await LuckyEventManager::InitializeAsync();
  // A repeated initialisation keeps the existing binding.
  if (_bound) co_return;
  EventKindBinding binding = ShopKindBinding();
  binding.prepareForSeason = [this](const EventScheduleSO& season, bool) {
    // Preparation goes on by itself after the hook has returned, so the false answer says nothing
    // about how it ended.
    PrepareForSeasonAsync(season.seasonNumber).Forget();
    return false;
  };
  binding.activeKind = [] { return std::optional<EEventType>(EEventType::LuckyMinion); };
  EventKindTable::Bind(EEventType::LuckyMinion, std::move(binding));
  _bound = true;
}

void LuckyMinionManager::Cleanup() {
  if (_bound) EventKindTable::Unbind(EEventType::LuckyMinion);
  _bound = false;
  LuckyEventManager::Cleanup();
}

engine::Task<> LuckyMinionManager::PrepareForSeasonAsync(int32_t seasonNumber) {
  auto pin = PinForCoroutine();
  // Before initialisation a call ends without effect. Afterwards the record load is awaited first,
  // so that PrepareSeason runs after that attempt rather than alongside it.
  if (!_isInitialized) co_return;
  co_await LoadRecordIfItArrivedAsync();
  PrepareSeason(seasonNumber);
}

void LuckyMinionManager::CreateServices() {
  // Each service is created only if absent, so calling this again keeps the existing objects and
  // pointers to them.
  if (!_rouletteService) _rouletteService = std::make_unique<LuckyMinionRouletteService>();
  if (!_questService) _questService = std::make_unique<LuckyMinionQuestService>();
  if (!_shopService) _shopService = std::make_unique<LuckyMinionShopService>();
  if (!_passService) _passService = std::make_unique<LuckyMinionPassService>();
}

ECurrencyType LuckyMinionManager::GetGuaranteedMinionPieceType() {
  const LuckySlot* row = _rouletteService ? _rouletteService->GetMinWeightRewardData() : nullptr;
  return row != nullptr ? row->rewardType : ECurrencyType::None;
}

int32_t LuckyMinionManager::GetGuaranteedRewardAmount() {
  const LuckySlot* row = _rouletteService ? _rouletteService->GetMinWeightRewardData() : nullptr;
  // Without a row the amount is the constant 20, while the piece type above becomes None.
  return row != nullptr ? row->rewardAmount : GuaranteedRewardAmount;
}

int32_t LuckyMinionManager::GetTargetMinionId() {
  const LuckySlot* row = _rouletteService ? _rouletteService->GetMinWeightRewardData() : nullptr;
  MinionManager* minions = _minionManager;
  if (row == nullptr || minions == nullptr) {
    RLog::LogError(std::string("[LuckyMinionManager] GetTargetMinionId 폴백 사용 - rouletteService=") +
                   (_rouletteService ? "True" : "False") + ", minionManager=" + (minions != nullptr ? "True" : "False"));
    return FallbackTargetMinionId;
  }
  // The link from reward to minion is the rank-up currency: the first minion whose currency equals
  // the row's reward type wins, and null entries are passed over.
  for (const auto& minion : minions->GetAllMinionData())
    if (minion && minion->rankupCurrencyType == row->rewardType) return minion->id;
  RLog::LogError("[LuckyMinionManager] GetTargetMinionId 폴백 사용 - rewardType=" + engine::EnumToString(row->rewardType) +
                 "에 해당하는 미니언 없음");
  return FallbackTargetMinionId;
}

engine::Task<std::optional<LuckyEventManager::ListReply>> LuckyMinionManager::SendLuckyMinionRecordAsync(
    LuckyMinionRecordRequest request) {
  auto pin = PinForCoroutine();
  // The caller gets an error reply here, not an empty optional, and can handle it like other
  // failed replies.
  if (_serverManager == nullptr) co_return ListReply::MakeError("ServerManager is null");
  co_return co_await _serverManager->LuckyMinionRecordAsync(request);
}

engine::Task<std::optional<LuckyEventManager::ListReply>> LuckyMinionManager::SendRecordAsync(const EventRecordFields& fields,
                                                                                              int32_t spinsSinceLastJackpot) {
  LuckyMinionRecordRequest request;
  // Assigning through the base reference fills just the shared record fields; the jackpot counter
  // belongs to the derived request and is set separately.
  static_cast<EventRecordFields&>(request) = fields;
  request.spins_since_last_jackpot = spinsSinceLastJackpot;
  return SendLuckyMinionRecordAsync(std::move(request));
}

bool LuckyMinionRouletteService::IsSkipEnabled() const { return _manager != nullptr && _manager->IsSkipAnimationEnabled(); }
void LuckyMinionRouletteService::SetSkipEnabled(bool value) {
  if (_manager != nullptr) _manager->SetSkipAnimationEnabled(value);
}

}  // namespace game
