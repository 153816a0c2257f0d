#pragma once
// What the game server decided to give the account and the client has applied but the server has
// not yet heard of. The server keeps each grant pending until a save reports it delivered, and a
// save reports it only together with the records that hold it: the owner that applies a grant
// names the save keys of its records, and the next save of one of those keys carries the grant's
// id ("deliveredGrants") with the keys of that save that hold it, and the server marks it delivered
// in that save's own transaction once those records went in; only the grants the answer names as
// delivered are taken as such, the others go with the next save of their keys. So a
// grant and its effect reach the server together or not at all, and a client that stopped in
// between finds the grant pending again and applies it again from its stored state.
//
// Each grant is applied at most once per run: IsKnown holds from MarkApplied on. A grant whose
// owner could not apply it is never marked, so it stays pending and the next pass retries it.
// A delivered grant runs its onDelivered callback once (the store then finishes the transaction).
//
// One ledger per server connection (ServerManager owns it); main thread only.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game {

class ServerGrantLedger {
 public:
  bool IsKnown(const std::string& grantId) const { return _applied.contains(grantId) || _delivered.contains(grantId); }
  // The grant was applied into the records of these save keys.
  void MarkApplied(const std::string& grantId, std::vector<std::string> saveKeys,
                   std::function<void()> onDelivered = {});
  // The applied grants a save of these keys reports, each with those of the keys that hold it.
  std::map<std::string, std::vector<std::string>> DeliveriesFor(const std::vector<std::string>& saveKeys) const;
  // The owner did not apply it after all: it is not reported, and may be applied again.
  void Forget(const std::string& grantId) { _applied.erase(grantId); }
  // The server confirmed a save that reported these grants.
  void ConfirmDelivered(const std::vector<std::string>& grantIds);
  bool IsDelivered(const std::string& grantId) const { return _delivered.contains(grantId); }
  size_t AwaitingDelivery() const { return _applied.size(); }
  void Clear();

 private:
  struct Applied {
    std::vector<std::string> saveKeys;
    std::function<void()> onDelivered;
  };
  std::map<std::string, Applied> _applied;
  std::set<std::string> _delivered;
};

}  // namespace game
