/*
 * Works out which season to ask about, fetches its ranking and keeps the last good answer in two
 * fields. GetRankAsync settles the season and awaits FetchRankAsync, which passes a usable reply
 * to UpdateCache; GetRankAsync then builds its pair from the cache. FetchRankAsync uses the season
 * id exactly as given, so a caller that goes to it directly has to resolve the season first.
 */
#include "game/events/curtaincall/CurtainCallRankingService.h"

#include <algorithm>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

void CurtainCallRankingService::OnInitialize() {
  if (_serverManager == nullptr) _serverManager = FindManagerQuietly<ServerManager>();
  if (_serverTimeManager == nullptr) _serverTimeManager = FindManagerQuietly<ServerTimeManager>();
  if (_serverManager == nullptr) RLog::LogError("[CurtainCallRankingService] 초기화중 서버매니저를 찾을 수 없습니다.");
  if (_serverTimeManager == nullptr) RLog::LogError("[CurtainCallRankingService] 초기화중 서버타임매니저를 찾을 수 없습니다.");
}

void CurtainCallRankingService::OnCleanup() {
  _cachedRankingData.reset();
  _cachedMyRankInfo.reset();
}

// Tries the sources in order and stops at the first match. With argument 0, no current season and
// no active curtain-call row, a last entered season of 3 gives 3. An active row's number is
// returned as it stands, and GetRankAsync turns away a result below 1.
int32_t CurtainCallRankingService::ResolveSeasonId(int32_t seasonId) const {
  if (seasonId > 0) return seasonId;
  if (_owner != nullptr && _owner->CurrentSeasonId() > 0) return _owner->CurrentSeasonId();
  if (auto* schedules = FindManagerQuietly<EventScheduleManager>()) {
    for (const auto& row : schedules->GetActiveEventSchedules())
      if (row && row->eventType == EEventType::CurtainCall) return row->seasonNumber;
  }
  if (_owner != nullptr) return std::max(0, _owner->GetSaveData()->ccSeasonLastEntered);
  return 0;
}

engine::Task<CurtainCallRankingService::RankAnswer> CurtainCallRankingService::GetRankAsync(int32_t seasonId) {
  CurtainCallManager* owner = _owner;
  // The pin is a local of the coroutine, so it is held across the await below until the coroutine
  // ends.
  auto pin = owner != nullptr ? owner->PinForCoroutine() : engine::detail::CoroutinePin{};
  const int32_t season = ResolveSeasonId(seasonId);
  if (season < 1) co_return RankAnswer{};
  std::optional<RankRows> rows = co_await FetchRankAsync(season);
  if (!rows) co_return RankAnswer{};
  // The fetched rows serve only as a sign of success; the player's own row is reachable only
  // through the cache.
  co_return RankAnswer{_cachedMyRankInfo, _cachedRankingData};
}

engine::Task<std::optional<CurtainCallRankingService::RankRows>> CurtainCallRankingService::FetchRankAsync(int32_t seasonId) {
  CurtainCallManager* owner = _owner;
  auto pin = owner != nullptr ? owner->PinForCoroutine() : engine::detail::CoroutinePin{};
  if (_serverManager == nullptr) co_return std::nullopt;
  auto reply = co_await _serverManager->GetCurtainCallRankAsync(seasonId);
  if (!reply || reply->hasError) {
    // With no reply at all there is no message to read, so the log line ends after its prefix.
    RLog::LogError("[CurtainCallRankingService] 랭킹 조회 실패: " + (reply ? reply->message : std::string()));
    co_return std::nullopt;
  }
  if (!reply->data) co_return std::nullopt;
  UpdateCache(reply->data);
  co_return _cachedRankingData;
}

void CurtainCallRankingService::UpdateCache(const std::optional<CurtainCallRankData>& data) {
  if (!data) return;
  _cachedRankingData = data->rankingResult;
  _cachedMyRankInfo = data->myRankInfo;
}

}  // namespace game
