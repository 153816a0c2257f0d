#pragma once
// The remote-configuration manager (a scene component). Only the fetched maintenance values.

#include <string>

#include "game/core/managers/BaseManager.h"

namespace game {

class FirebaseRemoteConfigManager : public BaseManager {
 public:
  // The fetched "is_maintenance" flag and "maintenance_message" text.
  bool IsMaintenance() const { return _isMaintenance; }
  const std::string& MaintenanceMessage() const { return _maintenanceMessage; }

 protected:
  bool _isMaintenance = false;
  std::string _maintenanceMessage;
};

}  // namespace game
