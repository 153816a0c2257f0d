/*
 * Fetches rankings, sends a like and reads another player's ranking snapshot. Each method is a
 * coroutine that refuses bad calls first and then awaits SendAsync. Three of them return the reply
 * as it is; the snapshot arrives one level deeper than callers expect, so its method copies the
 * envelope into a new reply with the inner record as data.
 */
#include "game/server/services/RankingService.h"

#include "game/server/ServerFacadeTable.h"

namespace game {

using engine::json::Json;

namespace {

// Yields no body at all, which is not the same as the empty object other services send. Both
// ranking reads use it.
const std::function<std::optional<Json>()> NO_BODY = [] { return std::optional<Json>(); };

}  // namespace

engine::Task<std::optional<ServerResponse<RankingResponse>>> RankingService::GetStageRankingAsync() {
  using R = ServerResponse<RankingResponse>;
  if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetStageRankingAsync"));
  engine::Task<std::optional<R>> call = SendAsync<R>(GET_STAGE_RANKING_ENDPOINT, NO_BODY, "스테이지 랭킹 조회 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<ServerResponse<RankingLikeResponse>>> RankingService::LikeRankingUserAsync(
    std::string gamerId) {
  using R = ServerResponse<RankingLikeResponse>;
  if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
  // Comes after the initialization check, so an uninitialized service answers with that refusal
  // even when the id is empty too.
  if (gamerId.empty()) co_return Refuse<R>("gamerId가 비어있습니다.", "gamerId is empty");
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("LikeRankingUserAsync"));
  std::function<std::optional<Json>()> build = [gamerId] {
    Json body = Json::object();
    // The like always counts for the stage ranking; the type is fixed here and not a parameter.
    body["rank_type"] = "STAGE";
    body["gamerId"] = gamerId;
    return std::optional<Json>(std::move(body));
  };
  engine::Task<std::optional<R>> call = SendAsync<R>(LIKE_RANKING_USER_ENDPOINT, build, "랭킹 유저 좋아요 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<ServerResponse<ArkRankingResponse>>> RankingService::GetArkRankingAsync() {
  using R = ServerResponse<ArkRankingResponse>;
  if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetArkRankingAsync"));
  engine::Task<std::optional<R>> call = SendAsync<R>(GET_ARK_RANKING_ENDPOINT, NO_BODY, "방주 랭킹 조회 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<ServerResponse<RankingProfileSnapshotData>>>
RankingService::GetRankingProfileSnapshotAsync(std::string gamerId, bool silentMode) {
  using R = ServerResponse<RankingProfileSnapshotData>;
  using Wrapped = ServerResponse<RankingProfileSnapshotWrapper>;
  if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
  if (gamerId.empty()) co_return Refuse<R>("gamerId가 비어있습니다.", "gamerId is empty");
  // Not constexpr like the other options, because silentMode is known only at run time.
  const RequestOptions options = RequestOptions::Of(ServerFacade("GetRankingProfileSnapshotAsync"), silentMode);
  std::function<std::optional<Json>()> build = [gamerId] {
    Json body = Json::object();
    body["gamerId"] = gamerId;
    body["key"] = SNAPSHOT_KEY;
    return std::optional<Json>(std::move(body));
  };
  engine::Task<std::optional<Wrapped>> call =
      SendAsync<Wrapped>(GET_OTHER_GAMER_DATA_ENDPOINT, build, "랭킹 프로필 스냅샷 조회 오류: ", options);
  std::optional<Wrapped> reply = co_await call;
  // The awaited reply has the wrapper as its data type and cannot be returned as R, so the
  // envelope is rebuilt field by field. A field added to ServerResponse must be copied below too,
  // or it is lost for snapshots.
  R unwrapped;
  // On failure just the error flag and a message are carried over; code and time fields keep their
  // defaults. An absent reply or an empty message both give "Unknown error".
  if (!reply || reply->hasError) {
    unwrapped.hasError = true;
    unwrapped.message = reply && !reply->message.empty() ? std::move(reply->message) : std::string("Unknown error");
    co_return unwrapped;
  }
  unwrapped.code = reply->code;
  unwrapped.message = std::move(reply->message);
  unwrapped.originalUrl = std::move(reply->originalUrl);
  unwrapped.utcTimeString = std::move(reply->utcTimeString);
  unwrapped.utcTime = reply->utcTime;
  unwrapped.exitSignal = reply->exitSignal;
  unwrapped.hasError = reply->hasError;
  // For {"data":{"data":{...}}} the inner object becomes the reply's data. If either level is
  // missing, the reply has no error but also no data, so callers must check both.
  if (reply->data) unwrapped.data = std::move(reply->data->data);
  co_return unwrapped;
}

}  // namespace game
