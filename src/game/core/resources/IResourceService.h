#pragma once
// The key under which the root object binds the resource manager as a service; it declares no
// operation of its own.

namespace game {

class IResourceService {
 public:
  virtual ~IResourceService() = 0;  // abstract: the installer binds interface types only
};

inline IResourceService::~IResourceService() = default;

}  // namespace game
