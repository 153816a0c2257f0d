#pragma once
// The remote-configuration manager (a scene component). Only the fetched maintenance values and
// the server address.

#include <string>

#include "game/core/managers/BaseManager.h"

namespace game {

class FirebaseRemoteConfigManager : public BaseManager {
 public:
  // The fetched "is_maintenance" flag and "maintenance_message" text.
  bool IsMaintenance() const { return _isMaintenance; }
  const std::string& MaintenanceMessage() const { return _maintenanceMessage; }
  // The fetched server base address, else the built-in one (BaseServerService::ConfiguredBaseUrl).
  std::string GetServerUrl() const;

 protected:
  bool _isMaintenance = false;
  std::string _maintenanceMessage;
  std::string _serverUrl;
};

}  // namespace game
