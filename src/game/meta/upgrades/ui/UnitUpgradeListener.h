#pragma once
// A screen element's subscription to UnitUpgradeCompletedEventData on the installer's broker,
// held while the element is enabled: Start subscribes once, Stop unsubscribes.

#include <functional>

#include "game/core/messages/LobbyProgressMessages.h"

namespace game {

class UnitUpgradeListener {
 public:
  using Handler = std::function<void(const UnitUpgradeCompletedEventData&)>;
  void Start(const void* owner, Handler handler);
  void Stop();
  ~UnitUpgradeListener() { Stop(); }

 private:
  const void* _owner = nullptr;
};

}  // namespace game
