/*
 * Runs the stage, horde and Ark loads as coroutines of one shape: find ServerManager, await the
 * reply, make sure the manager still exists, test the reply with Failed, then apply it. Data from
 * a reply is written only after those checks, so a failed request costs a log line and leaves the
 * lists alone. Applying a reply swaps in a new list object, and the getters hand out that shared
 * object. The likes of the day are separate state: SetUserInfo sets the array and its size, and
 * later likes only fill its blank entries.
 */
#include "game/social/rankings/RankingManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/util/String.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"
#include "game/save/SaveRecords.h"
#include "game/server/ServerManager.h"

namespace game {

REGISTER_MANAGER(RankingManager);

namespace {

constexpr const char* NO_SERVER_LOG = "[RankingManager] ServerManager를 찾을 수 없습니다.";

// The failure text of a reply: its message, or "Unknown error".
template <class R>
std::string FailureOf(const std::optional<R>& reply) {
  if (reply && !reply->message.empty()) return reply->message;
  return "Unknown error";
}

// The load methods dereference reply->data only after this returns false, so all three tests are
// needed: no reply at all, a reply flagged as an error, and a reply without data.
template <class R>
bool Failed(const std::optional<R>& reply) {
  return !reply || reply->hasError || !reply->data;
}

}  // namespace

// The lists start as empty objects and are only ever replaced by other objects, so the list
// getters do not return null, even before the first load.
RankingManager::RankingManager()
    : rankingItems(std::make_shared<std::vector<RankingItem>>()),
      hordeRankingItems(std::make_shared<std::vector<HordeRankingItem>>()),
      arkRankingItems(std::make_shared<std::vector<ArkRankingItem>>()) {}

engine::Task<> RankingManager::InitializeAsync() {
  // A repeated call ends here; going on would reset rankings that are already loaded.
  if (IsInitialized()) co_return;
  ResetState();
  co_await BaseManager::InitializeAsync();
}

void RankingManager::ResetState() {
  rankingItems = std::make_shared<std::vector<RankingItem>>();
  hordeRankingItems = std::make_shared<std::vector<HordeRankingItem>>();
  arkRankingItems = std::make_shared<std::vector<ArkRankingItem>>();
  _myRankingItem.reset();
  // Ids already stored by SetUserInfo survive the reset, so it may run before initialization. Only
  // a missing array is replaced by an empty one.
  if (!_userDataDailyRankingLikeGamerID) _userDataDailyRankingLikeGamerID = std::vector<std::string>{};
  _claimedDailyLikeReward = false;
  _myHordeScores.reset();
  _myHordeRanking = DEFAULT_RANKING_VALUE;
  _myArkRankingItem.reset();
}

void RankingManager::Cleanup() {
  BaseManager::Cleanup();
  rankingItems = std::make_shared<std::vector<RankingItem>>();
  hordeRankingItems = std::make_shared<std::vector<HordeRankingItem>>();
  _myRankingItem.reset();
  // Goes back to no array, not an empty one: new likes are ignored until SetUserInfo or ResetState
  // supplies an array again.
  _userDataDailyRankingLikeGamerID.reset();
  _myHordeScores.reset();
  _claimedDailyLikeReward = false;
  _myHordeRanking = DEFAULT_RANKING_VALUE;
}

// ---- stage ranking ----

void RankingManager::ApplyStageRanking(const RankingResponse& data) {
  // The list is built aside and put in place only when its ranks are final. A reply without
  // rankingData still replaces the old list, with an empty one.
  auto list = std::make_shared<std::vector<RankingItem>>();
  if (data.rankingData) {
    *list = *data.rankingData;
    // Position decides the rank, whatever the entry carried: index 0 becomes 1 and index 2 becomes
    // 3.
    for (size_t i = 0; i < list->size(); ++i) (*list)[i].rank = static_cast<int32_t>(i) + 1;
  }
  rankingItems = std::move(list);
  _myRankingItem = data.myRankingInfo;
  if (_myRankingItem) {
    // The own rank comes from myRanking, not from the entry itself: 12 stays 12, while a missing
    // value, 0 or a negative one becomes 999.
    _myRankingItem->rank =
        data.myRanking && *data.myRanking >= 1 ? *data.myRanking : DEFAULT_RANKING_VALUE;
    // An own entry without a gamer id counts as no entry, so callers see an empty optional.
    if (_myRankingItem->gamerId.empty()) _myRankingItem.reset();
  }
}

engine::Task<> RankingManager::StartLoadRankingInfoAsync() {
  auto pin = engine::Ref<RankingManager>(this);
  ServerManager* server = GetManager<ServerManager>();
  if (server == nullptr) {
    RLog::LogError(NO_SERVER_LOG);
    co_return;
  }
  engine::Task<std::optional<ServerResponse<RankingResponse>>> call = server->GetStageRankingAsync();
  std::optional<ServerResponse<RankingResponse>> reply = co_await call;
  // The manager may be gone once the await resumes; no member may be touched before this check.
  if (pin.Get() == nullptr) co_return;
  if (Failed(reply)) {
    RLog::LogError("[RankingManager] 랭킹 데이터 요청 실패: " + FailureOf(reply));
    co_return;
  }
  try {
    ApplyStageRanking(*reply->data);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[RankingManager] 랭킹 데이터 로드 중 오류: ") + e.what());
    RLog::LogError("[RankingManager] 스택 트레이스: (none)");
    // List and own entry are emptied together, so the two cannot come from different replies.
    rankingItems = std::make_shared<std::vector<RankingItem>>();
    _myRankingItem.reset();
  }
}

// ---- horde ranking ----

engine::Task<> RankingManager::StartLoadHordeRankingInfoAsync() {
  auto pin = engine::Ref<RankingManager>(this);
  // Set before the first exit, so every early return and every exception counts as a failure. Only
  // the end of a complete load clears it, which means it also reads true while a load is running.
  _hordeRankingLoadFailed = true;
  ServerManager* server = GetManager<ServerManager>();
  if (server == nullptr) {
    RLog::LogError(NO_SERVER_LOG);
    co_return;
  }
  engine::Task<std::optional<ServerResponse<HordeRankResponse>>> call = server->GetHordeRankAsync();
  std::optional<ServerResponse<HordeRankResponse>> reply = co_await call;
  if (pin.Get() == nullptr) co_return;
  if (Failed(reply)) {
    RLog::LogError("[RankingManager] 물량 던전 랭킹 데이터 요청 실패: " + FailureOf(reply));
    co_return;
  }
  const HordeRankResponse& data = *reply->data;
  try {
    // Thrown to reach the catch below, which logs it; the exception does not leave the coroutine.
    if (!data.ranking) throw std::runtime_error("ranking is null");
    auto list = std::make_shared<std::vector<HordeRankingItem>>();
    hordeRankingItems = list;
    for (const std::optional<HordeRankingItem>& entry : *data.ranking) {
      if (!entry) throw std::runtime_error("a ranking entry is null");
      list->push_back(*entry);
      // Read after the push, so the first entry sees size 1 and gets rank 1.
      list->back().rank = static_cast<int32_t>(list->size());
    }
    // Reached only when every entry was present; until then the own scores and rank keep their
    // earlier values.
    _myHordeScores = data.myDailyScores;
    _myHordeRanking = data.myRank >= 1 ? data.myRank : DEFAULT_RANKING_VALUE;
    _hordeRankingLoadFailed = false;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[RankingManager] 물량 던전 랭킹 데이터 로드 중 오류: ") + e.what());
  }
}

// ---- Ark ranking ----

engine::Task<> RankingManager::StartLoadArkRankingInfoAsync() {
  auto pin = engine::Ref<RankingManager>(this);
  ServerManager* server = GetManager<ServerManager>();
  if (server == nullptr) {
    RLog::LogError(NO_SERVER_LOG);
    co_return;
  }
  engine::Task<std::optional<ServerResponse<ArkRankingResponse>>> call = server->GetArkRankingAsync();
  std::optional<ServerResponse<ArkRankingResponse>> reply = co_await call;
  if (pin.Get() == nullptr) co_return;
  if (Failed(reply)) {
    RLog::LogError("[RankingManager] 방주 랭킹 데이터 요청 실패: " + FailureOf(reply));
    co_return;
  }
  try {
    // Failed has already ruled out missing data, so the branch for an empty response serves only
    // direct callers of this public method.
    ApplyArkRankingResponse(reply->data);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[RankingManager] 방주 랭킹 데이터 로드 중 오류: ") + e.what());
  }
}

void RankingManager::ApplyArkRankingResponse(const std::optional<ArkRankingResponse>& response) {
  auto list = std::make_shared<std::vector<ArkRankingItem>>();
  if (!response) {
    arkRankingItems = std::move(list);
    _myArkRankingItem.reset();
    return;
  }
  if (response->rankingResult) *list = *response->rankingResult;
  // Stable, so players with equal ranks stay in the order the server sent: ranks 2, 1, 1 become 1,
  // 1, 2 with the two firsts unswapped.
  std::stable_sort(list->begin(), list->end(),
                   [](const ArkRankingItem& a, const ArkRankingItem& b) { return a.rank < b.rank; });
  arkRankingItems = std::move(list);
  _myArkRankingItem = response->myRankInfo;
}

// ---- snapshot ----

engine::Task<std::optional<ServerResponse<RankingProfileSnapshotData>>>
RankingManager::RequestRankingProfileSnapshotAsync(std::string gamerId, bool silentMode) {
  using R = ServerResponse<RankingProfileSnapshotData>;
  // No member is used after the await, so this method needs no check that the manager still
  // exists.
  ServerManager* server = GetManager<ServerManager>();
  if (server == nullptr) {
    RLog::LogError(NO_SERVER_LOG);
    co_return R::MakeError("ServerManager is null");
  }
  engine::Task<std::optional<R>> call = server->GetRankingProfileSnapshotAsync(std::move(gamerId), silentMode);
  co_return co_await call;
}

// ---- likes of the day ----

void RankingManager::SetUserInfo(std::optional<std::vector<std::string>> userDataDailyRankingLikeGamerID) {
  // An empty array has no blank entries, so after passing none no like can be recorded until a
  // sized array is set.
  _userDataDailyRankingLikeGamerID =
      userDataDailyRankingLikeGamerID ? std::move(*userDataDailyRankingLikeGamerID) : std::vector<std::string>{};
}

std::vector<std::string> RankingManager::GetLikedUserIds() const {
  return _userDataDailyRankingLikeGamerID.value_or(std::vector<std::string>{});
}

void RankingManager::SetUserDataDailyRankingLikeGamerID(const std::string& gamerId) {
  if (!_userDataDailyRankingLikeGamerID || engine::str::IsNullOrWhiteSpace(gamerId)) return;
  std::vector<std::string>& ids = *_userDataDailyRankingLikeGamerID;
  // Checked before a blank is looked for, so one player never takes two entries. With a, blank,
  // blank held, adding b gives a, b, blank; adding a again changes nothing.
  if (std::find(ids.begin(), ids.end(), gamerId) != ids.end()) return;
  for (std::string& entry : ids) {
    if (engine::str::IsNullOrWhiteSpace(entry)) {
      entry = gamerId;
      return;
    }
  }
}

}  // namespace game
