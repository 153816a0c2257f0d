#pragma once
// The marker interface the UI manager is bound under in the service installer; it declares no
// operations (code reaches the UI manager through the manager lookup).

namespace game {

class IUIService {
 public:
  virtual ~IUIService() = 0;  // abstract: the installer binds interface types only
};

inline IUIService::~IUIService() = default;

}  // namespace game
