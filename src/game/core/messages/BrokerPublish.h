#pragma once
// Publishes a record through the bound message broker, safely; nothing when no broker is bound
// (tools and tests that run a manager without one).

#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

template <class M>
void PublishIfBrokerBound(const M& message) {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->PublishSafe(message);
}

}  // namespace game
