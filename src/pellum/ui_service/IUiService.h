#pragma once
// The UI service as presenters and callers see it: closing and unloading a presenter instance.

#include <memory>
#include <string>

#include "pellum/ui_service/UiConfig.h"

namespace engine {
class GameObject;
}

namespace pellum {

class IUiService {
 public:
  virtual ~IUiService() = default;
  // Drops the presenter from the registry and releases its object.
  virtual void UnloadUi(UiTypeRef type, const std::string& instanceAddress) = 0;
  // Closes a visible presenter; with destroy, unloads it once closed.
  virtual void CloseUi(UiTypeRef type, const std::string& instanceAddress, bool destroy = false) = 0;

  // Empty once the service is gone: presenters hold this, not the service, across their waits.
  std::weak_ptr<const void> LifeToken() const { return _life; }

 private:
  std::shared_ptr<const void> _life = std::make_shared<int>(0);
};

// Releases the objects of presenters.
class IUiAssetLoader {
 public:
  virtual ~IUiAssetLoader() = default;
  virtual void UnloadAsset(engine::GameObject* asset) = 0;
};

// Releases presenter objects through the engine's asset catalogue.
class CatalogUiAssetLoader final : public IUiAssetLoader {
 public:
  void UnloadAsset(engine::GameObject* asset) override;
};

}  // namespace pellum
