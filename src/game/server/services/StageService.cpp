/*
 * Reports finished stages of three kinds and reads the clear list of one stage. Each method is a
 * coroutine that checks that the service is initialized, then, for the three reports, that a
 * record is present, and finally awaits SendAsync and returns its reply unchanged. The reports
 * share BodyOf, which turns a record into a body builder; the list query writes its single field
 * by hand.
 */
#include "game/server/services/StageService.h"

#include "game/server/ServerFacadeTable.h"

namespace game {

using engine::json::Json;

namespace {

// The request object of a record: its fields in declaration order.
template <class T>
std::function<std::optional<Json>()> BodyOf(T record) {
  // The builder owns the record, so it stays valid after the calling method's parameter is gone.
  // Serialising happens when the builder runs and leaves the record untouched, so another run
  // gives the same object.
  return [record = std::move(record)] { return std::optional<Json>(engine::json::ToJson(record)); };
}

}  // namespace

engine::Task<std::optional<ServerObjectResponse>> StageService::SendStageClearDataAsync(
    std::optional<StageClearData> clearData) {
  if (auto refused = RefuseIfUninitialized<ServerObjectResponse>()) co_return refused;
  // Must come before the dereference in the BodyOf call, since reading an empty optional is
  // undefined behaviour.
  if (!clearData) co_return Refuse<ServerObjectResponse>("클리어 데이터가 비어있습니다.", "Clear data is null");
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("SendStageClearDataAsync"));
  // The record is moved out of clearData here; the optional still counts as filled afterwards, but
  // its content must not be used again.
  engine::Task<std::optional<ServerObjectResponse>> call = SendAsync<ServerObjectResponse>(
      STAGE_CLEAR_ENDPOINT, BodyOf(std::move(*clearData)), "스테이지 클리어 데이터 전송 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<StageService::ClearListReply>> StageService::GetStageClearListAsync(int32_t stageId) {
  if (auto refused = RefuseIfUninitialized<ClearListReply>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetStageClearListAsync"));
  std::function<std::optional<Json>()> build = [stageId] {
    Json body = Json::object();
    // The id is sent as a number under the server's own key: stageId 12 gives {"stage_id":12}.
    body["stage_id"] = stageId;
    return std::optional<Json>(std::move(body));
  };
  engine::Task<std::optional<ClearListReply>> call =
      SendAsync<ClearListReply>(STAGE_SEARCH_ENDPOINT, build, "스테이지 클리어 리스트 조회 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<ServerObjectResponse>> StageService::SendInfinityStageResultAsync(
    std::optional<InfinityStageResultData> resultData) {
  if (auto refused = RefuseIfUninitialized<ServerObjectResponse>()) co_return refused;
  // An empty optional means no result at all. A present record is sent whatever its values are, as
  // its content is not checked here.
  if (!resultData)
    co_return Refuse<ServerObjectResponse>("물량던전 결과 데이터가 비어있습니다.", "Infinity stage result data is null");
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("SendInfinityStageResultAsync"));
  engine::Task<std::optional<ServerObjectResponse>> call = SendAsync<ServerObjectResponse>(
      INFINITY_STAGE_CLEAR_ENDPOINT, BodyOf(std::move(*resultData)), "물량던전 결과 데이터 전송 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<ServerObjectResponse>> StageService::SendArkResultAsync(
    std::optional<ArkStageResultData> resultData) {
  if (auto refused = RefuseIfUninitialized<ServerObjectResponse>()) co_return refused;
  // Same order as in the other two reports: an uninitialized service is refused first, so the
  // missing record is reported only once the service is ready.
  if (!resultData) co_return Refuse<ServerObjectResponse>("방주 결과 데이터가 비어있습니다.", "Ark result data is null");
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("SendArkResultAsync"));
  engine::Task<std::optional<ServerObjectResponse>> call = SendAsync<ServerObjectResponse>(
      ARK_STAGE_CLEAR_ENDPOINT, BodyOf(std::move(*resultData)), "방주 결과 데이터 전송 오류: ", options);
  co_return co_await call;
}

}  // namespace game
