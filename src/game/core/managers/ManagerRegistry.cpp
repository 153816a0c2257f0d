/*
 * Keeps one slot per concrete manager class and answers lookups by type, by numeric id and in
 * registration or priority order. _managers owns the slots, while _lookups and _byTypeId hold
 * plain pointers into it, so every change to the map must update or drop both. A slot can outlive
 * its engine object: reads skip such dead slots, and SortByPriority or a new registration of the
 * class removes them.
 */
#include "game/core/managers/ManagerRegistry.h"

#include <algorithm>

#include "game/core/util/RLog.h"
#include "pellum/services/ServiceGeneration.h"

namespace game {

ManagerRegistry::~ManagerRegistry() { Clear(); }

// Registers without ownership: the caller keeps the manager alive, and the registry merely forgets
// it on removal.
void ManagerRegistry::Register(IBaseManager* manager) { Add(manager, nullptr); }

void ManagerRegistry::Register(std::shared_ptr<IBaseManager> manager) {
  // Read before the move, because the order in which call arguments are evaluated is unspecified
  // and get() could otherwise see an emptied pointer.
  IBaseManager* raw = manager.get();
  Add(raw, std::move(manager));
}

void ManagerRegistry::Add(IBaseManager* manager, std::shared_ptr<IBaseManager> owned) {
  if (manager == nullptr) {
    RLog::LogError("[ManagerRegistry] null 매니저를 등록하려고 시도했습니다");
    return;
  }
  // The key is the concrete class, not the type the caller registered through.
  const std::type_index type = typeid(*manager);
  if (const auto it = _managers.find(type); it != _managers.end()) {
    if (it->second.Alive()) return;  // the first registration stays
    Unregister(type);                // a destroyed scene component no longer holds its place
  }
  Slot slot;
  slot.manager = manager;
  slot.owned = std::move(owned);
  if (auto* object = dynamic_cast<engine::Object*>(manager)) {
    slot.isObject = true;
    // Lets Alive() notice when the engine destroys the object; plain objects have no such watch
    // and count as alive until removed.
    slot.object = engine::Ref<engine::Object>(object);
  }
  slot.typeId = engine::TypeIdOf(typeid(*manager));
  // The address of the whole concrete object, which can differ from the IBaseManager pointer under
  // multiple inheritance. FindExact hands it out as void*.
  slot.complete = dynamic_cast<void*>(manager);
  // Misses are cached too, so without this a class looked up before its registration would stay
  // unfound.
  _lookups.clear();
  const Slot& added = _managers.emplace(type, std::move(slot)).first->second;
  // Ids index the vector directly: id 7 in a vector of 3 grows it to 8, with null in the gaps.
  if (_byTypeId.size() <= added.typeId) _byTypeId.resize(added.typeId + 1, nullptr);
  _byTypeId[added.typeId] = &added;
  _registered.push_back(type);
  _sortedManagers.push_back(type);
  pellum::ServiceGeneration::Advance();
}

// The cache remembers only where the slot is. Liveness is tested on each call, because an object
// can die without any change to the map.
const ManagerRegistry::Slot* ManagerRegistry::Live(std::type_index type) const {
  const char* key = type.name();
  auto cached = _lookups.find(key);
  if (cached == _lookups.end()) {
    const auto it = _managers.find(type);
    cached = _lookups.emplace(key, it == _managers.end() ? nullptr : &it->second).first;
  }
  const Slot* slot = cached->second;
  return slot != nullptr && slot->Alive() ? slot : nullptr;
}

IBaseManager* ManagerRegistry::Get(std::type_index type) const {
  const Slot* slot = Live(type);
  return slot ? slot->manager : nullptr;
}

// The result is true even when nothing is found; a null `manager` is what says so.
bool ManagerRegistry::FindExact(uint32_t typeId, void*& manager) const {
  const Slot* slot = typeId < _byTypeId.size() ? _byTypeId[typeId] : nullptr;
  manager = slot != nullptr && slot->Alive() ? slot->complete : nullptr;
  return true;
}

bool ManagerRegistry::Has(std::type_index type) const { return Live(type) != nullptr; }

bool ManagerRegistry::Unregister(std::type_index type) {
  const auto found = _managers.find(type);
  if (found == _managers.end()) return false;
  std::shared_ptr<IBaseManager> released = std::move(found->second.owned);
  // Both kinds of pointer to the slot go before the erase that would leave them dangling.
  if (found->second.typeId < _byTypeId.size()) _byTypeId[found->second.typeId] = nullptr;
  _lookups.clear();
  _managers.erase(found);
  std::erase(_sortedManagers, type);
  std::erase(_registered, type);
  pellum::ServiceGeneration::Advance();
  return true;  // an owned manager is released here, after the tables are consistent
}

std::vector<IBaseManager*> ManagerRegistry::Collect(const std::vector<std::type_index>& order) const {
  std::vector<IBaseManager*> out;
  out.reserve(order.size());
  for (const auto& type : order) {
    if (const Slot* slot = Live(type)) out.push_back(slot->manager);
  }
  return out;
}

std::vector<IBaseManager*> ManagerRegistry::GetRegistered() const { return Collect(_registered); }

std::vector<IBaseManager*> ManagerRegistry::GetSortedManagers() const { return Collect(_sortedManagers); }

size_t ManagerRegistry::Count() const {
  return static_cast<size_t>(
      std::count_if(_registered.begin(), _registered.end(), [this](const auto& type) { return Live(type) != nullptr; }));
}

void ManagerRegistry::SortByPriority() {
  // Destroyed scene components leave; the rest are ordered by priority, ties in their order.
  std::vector<std::type_index> dead;
  // Collected first, because Unregister erases from _registered and would break this loop. The
  // dead must leave before the sort, which calls InitializePriority on every manager.
  for (const auto& type : _registered) {
    if (!Live(type)) dead.push_back(type);
  }
  for (const auto& type : dead) Unregister(type);
  std::stable_sort(_sortedManagers.begin(), _sortedManagers.end(), [this](const auto& a, const auto& b) {
    return _managers.at(a).manager->InitializePriority() < _managers.at(b).manager->InitializePriority();
  });
}

// Moves the owned managers out in reverse registration order, so a destructor that queries the
// registry finds it empty. A second call, as from the destructor, finds nothing left to release.
void ManagerRegistry::Clear() {
  std::vector<std::shared_ptr<IBaseManager>> released;
  for (auto it = _registered.rbegin(); it != _registered.rend(); ++it) {
    auto& slot = _managers.at(*it);
    if (slot.owned) released.push_back(std::move(slot.owned));
  }
  _lookups.clear();
  _byTypeId.clear();
  _managers.clear();
  _registered.clear();
  _sortedManagers.clear();
  pellum::ServiceGeneration::Advance();
  // Owned managers are released once the tables are empty, newest first.
  for (auto& manager : released) manager.reset();
}

}  // namespace game
