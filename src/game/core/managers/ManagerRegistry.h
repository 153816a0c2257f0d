#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "game/core/managers/IManagerRegistry.h"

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

  void Register(IBaseManager* manager) override;
  void Register(std::shared_ptr<IBaseManager> manager) override;
  IBaseManager* Get(std::type_index type) const override;
  bool Has(std::type_index type) const override;
  bool Unregister(std::type_index type) override;
  std::vector<IBaseManager*> GetRegistered() const override;
  std::vector<IBaseManager*> GetSortedManagers() const override;
  void SortByPriority() override;
  void Clear() override;
  bool FindExact(uint32_t typeId, void*& manager) const override;

  // Live managers.
  size_t Count() const;

 private:
  struct Slot {
    IBaseManager* manager = nullptr;
    std::shared_ptr<IBaseManager> owned;  // the plain-object managers the registry owns
    engine::Ref<engine::Object> object;   // set for managers that are engine objects
    bool isObject = false;
    uint32_t typeId = 0;       // of the concrete class (engine/core/TypeIndex.h)
    void* complete = nullptr;  // the manager as its concrete class
    bool Alive() const { return !isObject || static_cast<bool>(object); }
  };
  void Add(IBaseManager* manager, std::shared_ptr<IBaseManager> owned);
  const Slot* Live(std::type_index type) const;
  std::vector<IBaseManager*> Collect(const std::vector<std::type_index>& order) const;

  std::unordered_map<std::type_index, Slot> _managers;
  // Lookups by the address of the type's name (hashing a type_index hashes the name's text, and the
  // battle asks for its managers hundreds of times a frame); a miss falls back to _managers. Slots
  // keep their address in the map, so the cache is only dropped when the map changes.
  mutable std::unordered_map<const char*, const Slot*> _lookups;
  // The slots by the concrete class's id (null where none): GetManager<T> reads one entry.
  std::vector<const Slot*> _byTypeId;
  std::vector<std::type_index> _registered;      // registration order
  std::vector<std::type_index> _sortedManagers;  // registration order until sorted, then by priority
};

}  // namespace game
