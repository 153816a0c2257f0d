#pragma once
// The app store, as the game's purchases use it, with a stand-in of our own: a purchase of a
// product id answers a receipt (or a cancel, a failure, or "pending" for a payment still waiting
// at the store); the store keeps every transaction it answered a receipt for as unfinished until
// the game finishes it, which it does only once the bought contents are delivered. Unfinished
// transactions come back from UnfinishedAsync (at start-up and whenever the game asks), so a
// purchase interrupted between payment and delivery is not lost.
//
// The default (PeerStoreService) has no store of its own: with a peer set it asks the game
// server's stand-in path "/dev/store/purchase" {"productId"} for a signed receipt and
// "/dev/store/pending" for the receipts issued but never verified. The game sets the peer as a
// function that sends one authenticated request (it knows the connection; the engine does not).
// Without a peer every purchase fails with "iap_error_not_initialized".
//
// ScriptedStoreService is the test double: a queue of outcomes (cancel, fail, pending, a receipt
// of its own), falling back to the default behind it when the queue is empty.
//
// Everything runs on the main thread; the answers resume there.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"

namespace engine {

struct StoreReceipt {
  std::string transactionId;
  std::string productId;
  std::string gamerId;
  int64_t purchaseTimeMs = 0;
  std::string signature;
  VORDAN_JSON_FIELDS(StoreReceipt, transactionId, productId, gamerId, purchaseTimeMs, signature)
};

enum class StorePurchaseStatus : uint8_t { Purchased, Cancelled, Failed, Pending };

struct StorePurchaseResult {
  StorePurchaseStatus status = StorePurchaseStatus::Failed;
  std::optional<StoreReceipt> receipt;  // set when Purchased
  std::string errorKey;                 // a localisation key for the player ("iap_error_...")
};

// Message keys of the store's answers.
inline constexpr const char* STORE_ERROR_NOT_INITIALIZED = "iap_error_not_initialized";
inline constexpr const char* STORE_ERROR_CANCELLED = "iap_error_cancelled";
inline constexpr const char* STORE_ERROR_PENDING = "iap_error_pending";
inline constexpr const char* STORE_ERROR_FAILED = "iap_error_purchase_failed";

class IStoreService {
 public:
  virtual ~IStoreService() = default;
  virtual bool IsAvailable() const = 0;
  virtual Task<StorePurchaseResult> PurchaseAsync(std::string productId) = 0;
  // Receipts answered but not finished yet, oldest first.
  virtual Task<std::vector<StoreReceipt>> UnfinishedAsync() = 0;
  // The contents of the transaction were delivered: it is not handed out again.
  virtual void FinishTransaction(const std::string& transactionId) = 0;
};

class PeerStoreService : public IStoreService {
 public:
  // Sends one request to the peer: its "data" member on success, none on any failure.
  using PeerCall = std::function<Task<std::optional<json::Json>>(std::string path, json::Json body)>;
  static constexpr const char* PURCHASE_PATH = "/dev/store/purchase";
  static constexpr const char* PENDING_PATH = "/dev/store/pending";

  void SetPeer(PeerCall call) { _peer = std::move(call); }
  bool HasPeer() const { return static_cast<bool>(_peer); }

  bool IsAvailable() const override { return HasPeer(); }
  Task<StorePurchaseResult> PurchaseAsync(std::string productId) override;
  Task<std::vector<StoreReceipt>> UnfinishedAsync() override;
  void FinishTransaction(const std::string& transactionId) override;
  const std::set<std::string>& FinishedTransactions() const { return _finished; }

 private:
  PeerCall _peer;
  std::set<std::string> _finished;  // finished this run; the peer forgets them once verified
};

class ScriptedStoreService final : public IStoreService {
 public:
  struct Outcome {
    StorePurchaseStatus status = StorePurchaseStatus::Purchased;
    std::optional<StoreReceipt> receipt;  // Purchased without one: the store behind answers
  };
  explicit ScriptedStoreService(IStoreService& behind) : _behind(behind) {}

  bool IsAvailable() const override { return available.value_or(_behind.IsAvailable()); }
  Task<StorePurchaseResult> PurchaseAsync(std::string productId) override;
  Task<std::vector<StoreReceipt>> UnfinishedAsync() override;
  void FinishTransaction(const std::string& transactionId) override;

  std::deque<Outcome> outcomes;
  std::optional<bool> available;
  std::vector<std::string> purchases;  // every product id asked for, in order
  std::vector<std::string> finished;   // every transaction finished, in order
  std::vector<StoreReceipt> ownUnfinished;  // receipts of its own not finished yet

 private:
  IStoreService& _behind;
};

class StoreServices {
 public:
  static PeerStoreService& Peer();
  static IStoreService& Store();
  // nullptr: back to the peer store.
  static void SetStore(IStoreService* store);
};

}  // namespace engine
