/*
 * Charges for a mini game, rolls and grants its reward, and carries the points it earned to the
 * server. The balance and the unsent points live in members that are read from the record at the
 * start and written back to it as they change. StartGameAsync takes the payment;
 * ResolveAndApplyRewardAsync later rolls, grants, saves and only then sends the points. A gain
 * that cannot be sent joins the pending pair, the points and their season, which the next start
 * either sends or drops.
 */
#include "game/events/curtaincall/CurtainCallMiniGameService.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallPassService.h"
#include "game/events/kit/EEventType.h"
#include "game/events/kit/RewardGrant.h"
#include "game/events/kit/WeightedPicker.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/ToastManager.h"

namespace game {

void CurtainCallMiniGameService::OnInitialize() {
  _serverManager = FindManagerQuietly<ServerManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  // Without a loaded record GetSaveData would hand out an empty one that is not kept, so the
  // members start from zero instead.
  if (_owner->HasSaveData()) {
    auto record = _owner->GetSaveData();
    _currentPoint = record->ccCurrentPoint;
    _pendingSyncPoint = record->ccPendingSyncPoint;
    _pendingSyncSeasonId = record->ccPendingSyncSeasonId;
  } else {
    _currentPoint = _pendingSyncPoint = _pendingSyncSeasonId = 0;
  }
  LoadPercentageData();
  if (_pendingSyncPoint >= 1) {
    const int32_t current = ResolveSeasonId();
    // Pending points are dropped only when both seasons are known and differ. Points of season 3
    // are dropped in season 4, but sent under season 3 while the current season is unknown.
    if (_pendingSyncSeasonId < 1 || current < 1 || _pendingSyncSeasonId == current) {
      TryFlushPendingSyncAsync().Forget();
    } else {
      // Points of an earlier season can no longer count.
      _pendingSyncPoint = 0;
      _pendingSyncSeasonId = 0;
      WritePending();
    }
  }
}

// The pending pair is left standing, because a flush still waiting for its reply subtracts from it
// after the stop; the next OnInitialize sets it anew. With the managers gone, StartGameAsync
// refuses and new gains are queued.
void CurtainCallMiniGameService::OnCleanup() {
  _serverManager = nullptr;
  _currencyManager = nullptr;
  _currentPoint = 0;
  _percentageData.clear();
  _rouletteTable.clear();
}

void CurtainCallMiniGameService::SetRowsForTests(std::vector<CurtainCallPercentageRow> rows) {
  _rowsFromTests = std::move(rows);
  LoadPercentageData();
}

// Both containers are emptied first, so a repeated call does not double the rows. Rows set by a
// test win over the resources, even an empty list. Without a ResourceManager the tables stay empty
// and ResolveReward returns an empty result.
void CurtainCallMiniGameService::LoadPercentageData() {
  _percentageData.clear();
  _rouletteTable.clear();
  std::vector<CurtainCallPercentageRow> rows;
  if (_rowsFromTests) {
    rows = *_rowsFromTests;
  } else if (auto* resources = FindManagerQuietly<ResourceManager>()) {
    EventAssetTables::RegisterAssetLoaders();
    rows = resources->LoadAllResourcesInFolder<CurtainCallPercentageDataSO>(PERCENTAGE_DATA_PATH);
  }
  for (const auto& row : rows) {
    if (!row) continue;
    _percentageData.push_back(row);
    _rouletteTable[row->rouletteType].push_back(row);
  }
}

// Returns a sorted copy, by slot and then by index, while the table itself keeps the loading order
// that RollEntry picks from. A type without rows gives an empty list.
std::vector<CurtainCallPercentageRow> CurtainCallMiniGameService::GetRouletteEntries(ECurtainCallRouletteType type) const {
  std::vector<CurtainCallPercentageRow> rows;
  const auto it = _rouletteTable.find(type);
  if (it == _rouletteTable.end()) return rows;
  rows = it->second;
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a->slotIndex != b->slotIndex ? a->slotIndex < b->slotIndex : a->index < b->index;
  });
  return rows;
}

// The server's balance replaces the local one instead of adding to it, and a negative value is
// taken as 0. Listeners are told without waiting for the save, also when the value did not change.
void CurtainCallMiniGameService::SyncPointFromServer(int32_t serverPoint) {
  _currentPoint = std::max(0, serverPoint);
  if (_owner != nullptr) {
    _owner->GetSaveData()->ccCurrentPoint = _currentPoint;
    _owner->SaveAsync().Forget();
  }
  OnPointChanged.Invoke(_currentPoint);
}

// ---- the roulettes ----

CurtainCallPercentageRow CurtainCallMiniGameService::RollEntry(ECurtainCallRouletteType type) {
  const auto it = _rouletteTable.find(type);
  if (it == _rouletteTable.end() || it->second.empty()) return nullptr;
  const auto& rows = it->second;
  // The picked index counts rows in loading order, not in slot order. Without an index the answer
  // is null, which ResolveReward treats as no reward.
  const auto index = WeightedPicker::PickIndex(rows.size(), [&](size_t i) { return int64_t{rows[i]->weight}; },
                                               RandomSource(), WeightedPicker::Fallback::First, true);
  return index ? rows[*index] : nullptr;
}

// Rolls the base table and, when the row is flagged, once more on the table the flag names; Random
// is tested before Bonus, and Bonus before Roulette. It changes neither the wallet nor the
// balance.
CurtainCallRewardResult CurtainCallMiniGameService::ResolveReward(int32_t winStreak, int32_t multiplier) {
  CurtainCallRewardResult result;
  if (_percentageData.empty()) return result;
  const CurtainCallPercentageRow base = RollEntry(ECurtainCallRouletteType::Base);
  CurtainCallPercentageRow final = base;
  if (base) {
    if (base->isRandom) {
      result.IsRandom = true;
      final = RollEntry(ECurtainCallRouletteType::Random);
    } else if (base->isBonus) {
      result.IsBonus = true;
      final = RollEntry(ECurtainCallRouletteType::Bonus);
    } else if (base->isRoulette) {
      result.IsRoulette = true;
      final = RollEntry(ECurtainCallRouletteType::Roulette);
    }
  }
  // When the second table yields no row, the flag set above stays in the result, but no reward and
  // neither entry is filled in.
  if (!final) return result;
  // An amount of 10 with a streak bonus of 2 and a streak of 3 gives 16, and a multiplier of 2
  // makes it 32; multipliers below 2 leave 16. A negative sum becomes 0. The 64-bit steps let the
  // cap work: 2,000,000,000 doubled ends at 2,147,483,647 instead of wrapping.
  const int64_t raw = std::max<int64_t>(0, int64_t{final->rewardAmount} + int64_t{winStreak} * final->winStreakBonusAmount);
  const int64_t scaled = raw * (multiplier >= 2 ? multiplier : 1);
  const int32_t amount = static_cast<int32_t>(std::min<int64_t>(scaled, INT32_MAX));
  // A currency row without a type pays the event's own currency, and one that is also a point row
  // gives the same amount twice, such as 16 currency and 16 points. A row with neither flag pays
  // its type unless it is marked bonus or roulette.
  if (final->isCurrency) {
    const ECurrencyType type = final->rewardType == ECurrencyType::None ? ECurrencyType::CurtainCallCurrency : final->rewardType;
    result.CurrencyRewards[type] = amount;
    if (final->isPoint) result.PointReward = amount;
  } else if (final->isPoint) {
    result.PointReward = amount;
  } else if (!final->isBonus && !final->isRoulette && final->rewardType != ECurrencyType::None) {
    result.CurrencyRewards[final->rewardType] = amount;
  }
  result.BaseEntry = base;
  result.FinalEntry = final;
  result.RouletteType = final->rouletteType;
  return result;
}

engine::Task<std::optional<CurtainCallRewardResult>> CurtainCallMiniGameService::ResolveAndApplyRewardAsync(
    int32_t winStreak, int32_t multiplier) {
  CurtainCallManager* owner = _owner;
  auto pin = owner != nullptr ? owner->PinForCoroutine() : engine::detail::CoroutinePin{};
  std::optional<CurtainCallRewardResult> answer;
  try {
    // The wallet and the record are changed first, then saved, and the server hears of the points
    // only after the record's save succeeded. OnPointChanged is not raised here; that is left to
    // NotifyPointChanged.
    CurtainCallRewardResult result = ResolveReward(winStreak, multiplier);
    if (!result.CurrencyRewards.empty() && _currencyManager != nullptr) {
      // Only what the wallet took is reported: a refused line is left out.
      GrantedRewards granted;
      for (const auto& [type, amount] : result.CurrencyRewards) {
        RewardGrant::Grant(*_currencyManager, type, amount, granted, false, "ResolveAndApplyRewardAsync");
      }
      result.CurrencyRewards = granted.currencies;
      result.GrantedChips = std::move(granted.chips);
      result.GrantedEquipments = std::move(granted.equipments);
    } else if (_currencyManager == nullptr) {
      // Without a wallet nothing was granted, so no currency may be reported; the points below
      // still count.
      result.CurrencyRewards.clear();
    }
    int32_t added = 0;
    if (result.PointReward >= 1) {
      added = result.PointReward;
      _currentPoint += result.PointReward;
      if (owner != nullptr) owner->GetSaveData()->ccCurrentPoint = _currentPoint;
    }
    if (!result.CurrencyRewards.empty() && _currencyManager != nullptr) co_await _currencyManager->SaveCurrencyDataSilentAsync();
    bool saved = true;
    if (owner != nullptr) saved = co_await owner->SaveAsync();
    // Thrown so that a refused save leaves by the same way as a save that throws.
    if (!saved) throw std::runtime_error("save failed");
    if (added >= 1) SyncPointToServer(added);
    answer = std::move(result);
  } catch (...) {
    answer.reset();
  }
  co_return answer;
}

// ---- a game's cost ----

engine::Task<bool> CurtainCallMiniGameService::StartGameAsync(int32_t cost) {
  CurtainCallManager* owner = _owner;
  auto pin = owner != nullptr ? owner->PinForCoroutine() : engine::detail::CoroutinePin{};
  // Kept for the refund: the service may be stopped while the saves are awaited.
  CurrencyManager* wallet = _currencyManager;
  if (wallet == nullptr) co_return false;
  // Raised to at least 1 before the check and the spending, so that the charge, the pass XP and
  // the refund use the same number: a cost of 0 charges 1 ticket and adds 1 XP.
  cost = std::max(1, cost);
  if (!wallet->CanAfford(ECurrencyType::CurtainCallCurrency, cost, false)) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("attempts_insufficient"), 1.0f);
    co_return false;
  }
  CurtainCallPassService* pass = owner != nullptr ? owner->PassService() : nullptr;
  if (pass != nullptr) pass->PrepareManualXpFromTicketSpend(cost);
  wallet->ModifyCurrency(ECurrencyType::CurtainCallCurrency, -cost, false, false, "StartGameAsync");
  if (owner != nullptr) owner->GetSaveData()->ccMiniGameInProgress = true;
  // Becomes true only when both saves went through; without an owner the wallet's save alone
  // decides. An exception counts as a failed save and leads to the refund.
  bool ok = false;
  try {
    if (pass != nullptr) pass->AddXP(cost, false);
    co_await wallet->SaveCurrencyDataSilentAsync();
    ok = owner == nullptr || co_await owner->SaveAsync();
  } catch (...) {
    ok = false;
  }
  if (ok) co_return true;
  wallet->ModifyCurrency(ECurrencyType::CurtainCallCurrency, cost, false, false, "StartGameAsync");
  if (owner != nullptr) owner->GetSaveData()->ccMiniGameInProgress = false;
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("save_failed"), 1.0f);
  co_return false;
}

// ---- points on the server ----

int32_t CurtainCallMiniGameService::ResolveSeasonId() const {
  // The manager's own season comes first, then the first active schedule row of this event, then
  // the season the record last entered. Callers take a result below 1 as unknown.
  if (_owner == nullptr) return 0;
  if (_owner->CurrentSeasonId() > 0) return _owner->CurrentSeasonId();
  if (auto* schedules = FindManagerQuietly<EventScheduleManager>()) {
    for (const auto& row : schedules->GetActiveEventSchedules())
      if (row && row->eventType == EEventType::CurtainCall) return row->seasonNumber;
  }
  return std::max(0, _owner->GetSaveData()->ccSeasonLastEntered);
}

void CurtainCallMiniGameService::SyncPointToServer(int32_t addPoint) { SyncPointToServerAsync(addPoint).Forget(); }

// Tries to send one gain at once. With no known season, no server or a failed call, the gain goes
// to the pending points instead.
engine::Task<> CurtainCallMiniGameService::SyncPointToServerAsync(int32_t addPoint) {
  CurtainCallManager* owner = _owner;
  auto pin = owner != nullptr ? owner->PinForCoroutine() : engine::detail::CoroutinePin{};
  const int32_t season = ResolveSeasonId();
  if (season <= 0 || _serverManager == nullptr) {
    EnqueuePendingSync(addPoint);
    co_return;
  }
  if (!co_await SendPointsAsync(season, addPoint)) EnqueuePendingSync(addPoint);
}

// Folds an error reply, an empty reply and an exception into false, so callers have a single
// failure case. It uses _serverManager unchecked and takes no pin; both callers test the pointer
// and hold a pin.
engine::Task<bool> CurtainCallMiniGameService::SendPointsAsync(int32_t season, int32_t points) {
  try {
    auto reply = co_await _serverManager->AddCurtainCallPointAsync(season, points);
    co_return reply && !reply->hasError;
  } catch (...) {
    co_return false;
  }
}

// With 40 points pending for season 3, a gain of 10 in season 3 makes 50, while in season 4 the 40
// are dropped and 10 remain. Pending points without a season are adopted by the first known one.
// While the season is unknown, the gain is added and the stored season stays as it is.
void CurtainCallMiniGameService::EnqueuePendingSync(int32_t point) {
  const int32_t season = ResolveSeasonId();
  if (season <= 0) {
    _pendingSyncPoint += point;
  } else {
    if (_pendingSyncSeasonId >= 1 && _pendingSyncSeasonId != season) _pendingSyncPoint = 0;
    _pendingSyncPoint += point;
    _pendingSyncSeasonId = season;
  }
  WritePending();
}

// Skipped without a loaded record, as the values would land in an empty record that is not kept;
// the members still hold them.
void CurtainCallMiniGameService::WritePending() {
  if (_owner == nullptr || !_owner->HasSaveData()) return;
  auto record = _owner->GetSaveData();
  record->ccPendingSyncPoint = _pendingSyncPoint;
  record->ccPendingSyncSeasonId = _pendingSyncSeasonId;
  _owner->SaveAsync().Forget();
}

// Sends all pending points in one call. When the season stays unknown or the call fails, they
// remain pending for the next start.
engine::Task<> CurtainCallMiniGameService::TryFlushPendingSyncAsync() {
  CurtainCallManager* owner = _owner;
  auto pin = owner != nullptr ? owner->PinForCoroutine() : engine::detail::CoroutinePin{};
  if (_pendingSyncPoint < 1 || _serverManager == nullptr) co_return;
  int32_t season = _pendingSyncSeasonId;
  if (season < 1) {
    season = ResolveSeasonId();
    if (season < 1) co_return;
    // Ties points without a season to the one they are sent under, so that EnqueuePendingSync can
    // tell them from the points of a later season.
    if (_pendingSyncSeasonId == 0) _pendingSyncSeasonId = season;
  }
  const int32_t sent = _pendingSyncPoint;
  if (!co_await SendPointsAsync(season, sent)) co_return;
  // Subtracts what was sent instead of setting zero, because gains may have been queued during the
  // wait: with 30 sent and 5 queued meanwhile, 5 remain and keep their season.
  _pendingSyncPoint -= sent;
  if (_pendingSyncPoint < 0) {
    _pendingSyncPoint = 0;
    _pendingSyncSeasonId = 0;
  } else if (_pendingSyncPoint == 0) {
    // Nothing is pending any more, so the season is cleared as well and the next queued gain sets
    // its own.
    _pendingSyncSeasonId = 0;
  }
  WritePending();
}

}  // namespace game
