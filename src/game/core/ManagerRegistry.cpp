/*
 * Stores managers under their concrete type, at most one per type. Add fills three tables
 * together, and Unregister and Clear empty them together: a map for lookup, a registration-order
 * list that also carries ownership, and a list that SortByPriority reorders. A change to one table
 * has to be matched in the others.
 */
#include "game/core/ManagerRegistry.h"

#include <algorithm>

#include "game/core/RLog.h"

namespace game {

ManagerRegistry::~ManagerRegistry() { Clear(); }

void ManagerRegistry::Register(IBaseManager* manager) { Add(manager, nullptr); }

void ManagerRegistry::Register(std::unique_ptr<IBaseManager> manager) {
  // Read before the move, which leaves `manager` null.
  IBaseManager* raw = manager.get();
  Add(raw, std::move(manager));
}

bool ManagerRegistry::Add(IBaseManager* manager, std::unique_ptr<IBaseManager> owned) {
  if (manager == nullptr) {
    RLog::LogError("[ManagerRegistry] null 매니저를 등록하려고 시도했습니다");
    return false;
  }
  // The dereference yields the object's dynamic type, so a lookup by one of its base classes does
  // not find it.
  const std::type_index type = typeid(*manager);
  if (_managers.contains(type)) return false;  // the first registration stays; `owned` is freed
  _managers.emplace(type, manager);
  _registered.push_back(Entry{type, manager, std::move(owned)});
  _sortedManagers.push_back(manager);
  return true;
}

IBaseManager* ManagerRegistry::Get(std::type_index type) const {
  const auto it = _managers.find(type);
  return it == _managers.end() ? nullptr : it->second;
}

bool ManagerRegistry::Has(std::type_index type) const { return _managers.contains(type); }

bool ManagerRegistry::Unregister(std::type_index type) {
  const auto found = _managers.find(type);
  if (found == _managers.end()) return false;
  IBaseManager* removed = found->second;
  _managers.erase(found);
  std::erase(_sortedManagers, removed);
  std::unique_ptr<IBaseManager> released;
  for (auto it = _registered.begin(); it != _registered.end(); ++it) {
    if (it->type == type) {
      released = std::move(it->owned);
      _registered.erase(it);
      break;
    }
  }
  return true;  // `released` (an owned manager) is freed here, after the tables are consistent
}

std::vector<IBaseManager*> ManagerRegistry::GetRegistered() const {
  std::vector<IBaseManager*> out;
  out.reserve(_registered.size());
  for (const auto& entry : _registered) out.push_back(entry.manager);
  return out;
}

std::vector<IBaseManager*> ManagerRegistry::GetSortedManagers() const { return _sortedManagers; }

// Lower values come first and equal ones keep their relative order: priorities 20, 10, 10 become
// 10, 10, 20 with the two tens as registered. A manager added later stays at the end until this
// runs again.
void ManagerRegistry::SortByPriority() {
  std::stable_sort(_sortedManagers.begin(), _sortedManagers.end(), [](IBaseManager* a, IBaseManager* b) {
    return a->InitializePriority() < b->InitializePriority();
  });
}

void ManagerRegistry::Clear() {
  _managers.clear();
  _sortedManagers.clear();
  std::vector<Entry> released = std::move(_registered);
  _registered.clear();
  // Owned managers are freed last, newest first, once the tables are empty.
  while (!released.empty()) released.pop_back();
}

}  // namespace game
