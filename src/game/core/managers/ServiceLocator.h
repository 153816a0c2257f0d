#pragma once

#include "game/core/managers/IServiceLocator.h"

namespace game {

class ServiceLocator final : public IServiceLocator {
 public:
  // An empty registry is refused with std::invalid_argument naming "registry".
  explicit ServiceLocator(IManagerRegistry* registry);

  // True when its registry is the game's ManagerRegistry, which moves pellum::ServiceGeneration
  // on with every registration and removal.
  bool ReportsChanges() const override;

 protected:
  IBaseManager* FindManager(std::type_index type) const override;
  bool FindExact(uint32_t typeId, void*& manager) const override;

 private:
  IManagerRegistry* _registry;
};

}  // namespace game
