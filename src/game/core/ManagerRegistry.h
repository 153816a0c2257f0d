/*
 * Declares a registry that finds managers by runtime type and can own some of them while merely
 * pointing at others. Lookup, registration order and priority order are held separately, so
 * sorting never disturbs the order in which managers were registered.
 */
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/core/IManagerRegistry.h"

namespace game {

class ManagerRegistry final : public IManagerRegistry {
 public:
  ManagerRegistry() = default;
  ~ManagerRegistry() override;
  ManagerRegistry(const ManagerRegistry&) = delete;
  ManagerRegistry& operator=(const ManagerRegistry&) = delete;

  using IManagerRegistry::Get;
  using IManagerRegistry::Has;
  using IManagerRegistry::Register;
  using IManagerRegistry::Unregister;

  // The registry does not take ownership here, so the manager has to outlive its entry.
  void Register(IBaseManager* manager) override;
  // Ownership passes in even when the type is already taken; the rejected manager is then
  // destroyed.
  void Register(std::unique_ptr<IBaseManager> manager) override;
  IBaseManager* Get(std::type_index type) const override;
  bool Has(std::type_index type) const override;
  bool Unregister(std::type_index type) override;
  std::vector<IBaseManager*> GetRegistered() const override;
  std::vector<IBaseManager*> GetSortedManagers() const override;
  void SortByPriority() override;
  void Clear() override;

  size_t Count() const { return _sortedManagers.size(); }

 private:
  struct Entry {
    std::type_index type;
    IBaseManager* manager;
    std::unique_ptr<IBaseManager> owned;  // set for managers the registry owns
  };
  bool Add(IBaseManager* manager, std::unique_ptr<IBaseManager> owned);

  std::unordered_map<std::type_index, IBaseManager*> _managers;
  std::vector<Entry> _registered;            // registration order, owns the plain-object managers
  std::vector<IBaseManager*> _sortedManagers;  // registration order until sorted, then by priority
};

}  // namespace game
