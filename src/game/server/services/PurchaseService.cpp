/*
 * Sends store and gacha requests through the base class's SendAsync. Each method is a coroutine
 * that runs its refusals first, then takes its facade options, prepares the body and awaits the
 * reply, which it passes on unchanged. Verification and pending grants have fixed paths and typed
 * replies; the other two methods take path and body from the caller and accept just the paths
 * named in their check.
 */
#include "game/server/services/PurchaseService.h"

#include "engine/platform/StoreService.h"
#include "game/server/ServerFacadeTable.h"

namespace game {

using engine::json::Json;

engine::Task<std::optional<PurchaseService::GrantReply>> PurchaseService::VerifyPurchaseAsync(
    engine::StoreReceipt receipt) {
  if (auto refused = RefuseIfUninitialized<GrantReply>()) co_return refused;
  // One missing id is enough to refuse: a receipt with a productId but an empty transactionId
  // sends nothing. The check has to stay above the builder, which moves the receipt away.
  if (receipt.productId.empty() || receipt.transactionId.empty())
    co_return Refuse<GrantReply>("구매 영수증이 비어있습니다.", "Receipt is empty");
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("VerifyPurchaseAsync"));
  std::function<std::optional<Json>()> build = [receipt = std::move(receipt)] {
    Json body = Json::object();
    body["productId"] = receipt.productId;
    body["transactionId"] = receipt.transactionId;
    body["receipt"] = engine::json::ToJson(receipt);
    return std::optional<Json>(std::move(body));
  };
  // The task is a local of this coroutine, so it lives in the coroutine's frame until the awaited
  // reply is there.
  engine::Task<std::optional<GrantReply>> call =
      SendAsync<GrantReply>(VERIFY_PURCHASE_ENDPOINT, build, "구매 검증 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<PurchaseService::PendingGrantsReply>> PurchaseService::GetPendingGrantsAsync() {
  if (auto refused = RefuseIfUninitialized<PendingGrantsReply>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetPendingGrantsAsync"));
  std::function<std::optional<Json>()> build = [] { return std::optional<Json>(Json::object()); };
  engine::Task<std::optional<PendingGrantsReply>> call =
      SendAsync<PendingGrantsReply>(PENDING_GRANTS_ENDPOINT, build, "대기 중인 지급 조회 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<ServerObjectResponse>> PurchaseService::SendStoreCallAsync(std::string path, Json body) {
  if (auto refused = RefuseIfUninitialized<ServerObjectResponse>()) co_return refused;
  // The match is exact, so a trailing slash is already refused. It must run before the path is
  // moved into SendAsync.
  if (path != engine::PeerStoreService::PURCHASE_PATH && path != engine::PeerStoreService::PENDING_PATH)
    co_return Refuse<ServerObjectResponse>("알 수 없는 스토어 경로입니다.", "Unknown store path");
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("SendStoreCallAsync"));
  // The captured body is const inside the lambda, so a run returns a copy and a further run would
  // give the same content.
  std::function<std::optional<Json>()> build = [body = std::move(body)] { return std::optional<Json>(body); };
  engine::Task<std::optional<ServerObjectResponse>> call =
      SendAsync<ServerObjectResponse>(std::move(path), build, "스토어 요청 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<ServerObjectResponse>> PurchaseService::SendGachaCallAsync(std::string path, Json body) {
  if (auto refused = RefuseIfUninitialized<ServerObjectResponse>()) co_return refused;
  // A new gacha endpoint has to be added to this condition as well, or its calls are refused
  // without a request.
  if (path != CHIP_GACHA_DRAW_ENDPOINT && path != RELIC_GACHA_DRAW_ENDPOINT && path != RELIC_GACHA_PITY_ENDPOINT)
    co_return Refuse<ServerObjectResponse>("알 수 없는 뽑기 경로입니다.", "Unknown gacha path");
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("SendGachaCallAsync"));
  std::function<std::optional<Json>()> build = [body = std::move(body)] { return std::optional<Json>(body); };
  engine::Task<std::optional<ServerObjectResponse>> call =
      SendAsync<ServerObjectResponse>(std::move(path), build, "뽑기 요청 오류: ", options);
  co_return co_await call;
}

}  // namespace game
