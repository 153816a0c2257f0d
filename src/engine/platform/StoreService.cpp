/*
 * Runs purchases as coroutines whose refusals come back as a status with a message key. The peer
 * store asks the server and checks its receipt; the scripted store plays queued outcomes and
 * passes what they leave open to the store behind it. Both leave a transaction out of their
 * unfinished receipts once FinishTransaction has named it.
 */
#include "engine/platform/StoreService.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

StorePurchaseResult StoreFailure(StorePurchaseStatus status, const char* key) {
  StorePurchaseResult result;
  result.status = status;
  result.errorKey = key;
  return result;
}

IStoreService*& StoreSlot() {
  static IStoreService* store = nullptr;
  return store;
}

}  // namespace

Task<StorePurchaseResult> PeerStoreService::PurchaseAsync(std::string productId) {
  if (!_peer) co_return StoreFailure(StorePurchaseStatus::Failed, STORE_ERROR_NOT_INITIALIZED);
  json::Json body = json::Json::object();
  body["productId"] = productId;
  // A copy, so that SetPeer during the wait cannot destroy the function this call runs in.
  PeerCall call = _peer;
  std::optional<json::Json> answer = co_await call(PURCHASE_PATH, std::move(body));
  if (!answer) co_return StoreFailure(StorePurchaseStatus::Failed, STORE_ERROR_FAILED);
  std::optional<StoreReceipt> receipt = json::FromJson<StoreReceipt>(*answer);
  // A receipt counts only if it names a transaction and the product asked for: a receipt for "b"
  // after a request for "a" ends as Failed.
  if (!receipt || receipt->transactionId.empty() || receipt->productId != productId) {
    Log::Error("[PeerStoreService] the store's receipt cannot be read");
    co_return StoreFailure(StorePurchaseStatus::Failed, STORE_ERROR_FAILED);
  }
  StorePurchaseResult result;
  result.status = StorePurchaseStatus::Purchased;
  result.receipt = std::move(receipt);
  co_return result;
}

Task<std::vector<StoreReceipt>> PeerStoreService::UnfinishedAsync() {
  std::vector<StoreReceipt> receipts;
  if (!_peer) co_return receipts;
  PeerCall call = _peer;
  std::optional<json::Json> answer = co_await call(PENDING_PATH, json::Json::object());
  if (!answer || !answer->is_array()) co_return receipts;
  for (const json::Json& element : *answer) {
    std::optional<StoreReceipt> receipt = json::FromJson<StoreReceipt>(element);
    if (!receipt || receipt->transactionId.empty()) continue;
    // The peer may still list a transaction that was finished in this run; without this check its
    // contents could be delivered twice.
    if (_finished.contains(receipt->transactionId)) continue;
    receipts.push_back(std::move(*receipt));
  }
  co_return receipts;
}

void PeerStoreService::FinishTransaction(const std::string& transactionId) { _finished.insert(transactionId); }

Task<StorePurchaseResult> ScriptedStoreService::PurchaseAsync(std::string productId) {
  purchases.push_back(productId);
  // The id is recorded above before it is moved on, so purchases also lists the requests that the
  // store behind answers.
  if (outcomes.empty()) co_return co_await _behind.PurchaseAsync(std::move(productId));
  Outcome outcome = std::move(outcomes.front());
  outcomes.pop_front();
  switch (outcome.status) {
    case StorePurchaseStatus::Cancelled:
      co_return StoreFailure(outcome.status, STORE_ERROR_CANCELLED);
    case StorePurchaseStatus::Pending:
      co_return StoreFailure(outcome.status, STORE_ERROR_PENDING);
    case StorePurchaseStatus::Failed:
      co_return StoreFailure(outcome.status, STORE_ERROR_FAILED);
    case StorePurchaseStatus::Purchased:
      break;
  }
  if (!outcome.receipt) co_return co_await _behind.PurchaseAsync(std::move(productId));
  // Kept until FinishTransaction removes it, so a caller that stops before delivery gets the
  // receipt again from UnfinishedAsync.
  ownUnfinished.push_back(*outcome.receipt);
  StorePurchaseResult result;
  result.status = StorePurchaseStatus::Purchased;
  result.receipt = std::move(outcome.receipt);
  co_return result;
}

Task<std::vector<StoreReceipt>> ScriptedStoreService::UnfinishedAsync() {
  std::vector<StoreReceipt> receipts = co_await _behind.UnfinishedAsync();
  receipts.insert(receipts.begin(), ownUnfinished.begin(), ownUnfinished.end());
  co_return receipts;
}

void ScriptedStoreService::FinishTransaction(const std::string& transactionId) {
  finished.push_back(transactionId);
  // The id may belong to either store: an unknown one erases nothing here, and the store behind is
  // told in both cases.
  std::erase_if(ownUnfinished, [&](const StoreReceipt& r) { return r.transactionId == transactionId; });
  _behind.FinishTransaction(transactionId);
}

PeerStoreService& StoreServices::Peer() {
  static PeerStoreService peer;
  return peer;
}

IStoreService& StoreServices::Store() { return StoreSlot() != nullptr ? *StoreSlot() : Peer(); }

// The pointer is stored without ownership, so the store must outlive its time in the slot.
void StoreServices::SetStore(IStoreService* store) { StoreSlot() = store; }

}  // namespace engine
