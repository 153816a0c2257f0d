/*
 * Follows a grant from being applied to being confirmed: MarkApplied records it with its save
 * keys, DeliveriesFor finds the grants a given save touches, and ConfirmDelivered moves them from
 * _applied to _delivered.
 */
#include "game/server/ServerGrantLedger.h"

#include <algorithm>

namespace game {

void ServerGrantLedger::MarkApplied(const std::string& grantId, std::vector<std::string> saveKeys,
                                    std::function<void()> onDelivered) {
  // A repeated id keeps its first keys and callback.
  if (grantId.empty() || IsKnown(grantId)) return;
  _applied[grantId] = Applied{std::move(saveKeys), std::move(onDelivered)};
}

std::map<std::string, std::vector<std::string>> ServerGrantLedger::DeliveriesFor(
    const std::vector<std::string>& saveKeys) const {
  std::map<std::string, std::vector<std::string>> deliveries;
  for (const auto& [grantId, applied] : _applied) {
    std::vector<std::string> held;
    for (const std::string& key : applied.saveKeys)
      if (std::find(saveKeys.begin(), saveKeys.end(), key) != saveKeys.end()) held.push_back(key);
    // Keys {A, B} against a save of {B, C} list the grant with {B}; without overlap it is left
    // out.
    if (!held.empty()) deliveries[grantId] = std::move(held);
  }
  return deliveries;
}

void ServerGrantLedger::ConfirmDelivered(const std::vector<std::string>& grantIds) {
  for (const std::string& grantId : grantIds) {
    auto it = _applied.find(grantId);
    if (it == _applied.end()) continue;
    // Taken out before the erase destroys the entry, and run last, so the callback sees the grant
    // already delivered.
    std::function<void()> onDelivered = std::move(it->second.onDelivered);
    _applied.erase(it);
    _delivered.insert(grantId);
    if (onDelivered) onDelivered();
  }
}

void ServerGrantLedger::Clear() {
  _applied.clear();
  _delivered.clear();
}

}  // namespace game
