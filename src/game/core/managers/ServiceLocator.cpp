/*
 * Hands manager lookups to the registry given at construction, held as a plain pointer that is
 * never deleted here, so the registry must outlive the locator.
 */
#include "game/core/managers/ServiceLocator.h"

#include <stdexcept>

#include "game/core/managers/ManagerRegistry.h"
#include "game/core/util/ArgumentChecks.h"

namespace game {

ServiceLocator::ServiceLocator(IManagerRegistry* registry) : _registry(RequireArgument(registry, "registry")) {}

IBaseManager* ServiceLocator::FindManager(std::type_index type) const { return _registry->Get(type); }

// Any other registry gives false, so ServiceAccessor keeps none of its answers.
bool ServiceLocator::ReportsChanges() const { return dynamic_cast<const ManagerRegistry*>(_registry) != nullptr; }

bool ServiceLocator::FindExact(uint32_t typeId, void*& manager) const { return _registry->FindExact(typeId, manager); }

}  // namespace game
