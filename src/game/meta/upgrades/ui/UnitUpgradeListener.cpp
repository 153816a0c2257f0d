/*
 * Holds at most one broker subscription at a time, with the stored owner doubling as the started
 * flag and the key for unsubscribing.
 */
#include "game/meta/upgrades/ui/UnitUpgradeListener.h"

#include <utility>

#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void UnitUpgradeListener::Start(const void* owner, Handler handler) {
  if (_owner != nullptr) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<UnitUpgradeCompletedEventData>(owner, std::move(handler));
    // Set only after subscribing, so a Start that found no broker can be repeated.
    _owner = owner;
  }
}

void UnitUpgradeListener::Stop() {
  if (_owner == nullptr) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<UnitUpgradeCompletedEventData>(_owner);
  _owner = nullptr;
}

}  // namespace game
