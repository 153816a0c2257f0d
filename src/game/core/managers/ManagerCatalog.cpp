/*
 * Keeps the table that leads from a manager's name to its class and the function that builds it.
 * Static initialisers fill it through Add, the factory looks entries up by name, and
 * FindRowManager goes from name to class to the registered instance. Lookups are linear scans that
 * return pointers into the table.
 */
#include "game/core/managers/ManagerCatalog.h"

#include <deque>

#include "game/core/util/RLog.h"

namespace game {

namespace {

// Built on first use, so registrations from static initialisers of any file are safe.
std::deque<ManagerCatalog::Entry>& Entries() {
  static std::deque<ManagerCatalog::Entry> entries;
  return entries;
}

}  // namespace

bool ManagerCatalog::Add(Entry entry) {
  if (const Entry* existing = Find(entry.name)) {
    // The same class again under its name counts as success, and the first entry stays.
    if (existing->type == entry.type) return true;
    RLog::LogError("[ManagerCatalog] " + entry.name + " 이름이 이미 다른 클래스에 등록되어 있습니다");
    return false;
  }
  // A deque keeps its elements in place on push_back, so pointers from Find outlive later
  // additions; Remove may invalidate them.
  Entries().push_back(std::move(entry));
  return true;
}

std::optional<ManagerCatalog::Entry> ManagerCatalog::Replace(Entry entry) {
  for (auto& existing : Entries()) {
    if (existing.name == entry.name) {
      Entry previous = std::move(existing);
      existing = std::move(entry);
      // Passing this entry back to Replace restores the row; after nullopt, Remove does.
      return previous;
    }
  }
  Entries().push_back(std::move(entry));
  return std::nullopt;
}

void ManagerCatalog::Remove(std::string_view name) {
  std::erase_if(Entries(), [&](const Entry& entry) { return entry.name == name; });
}

const ManagerCatalog::Entry* ManagerCatalog::Find(std::string_view name) {
  for (const auto& entry : Entries()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const ManagerCatalog::Entry* ManagerCatalog::Find(std::type_index type) {
  for (const auto& entry : Entries()) {
    if (entry.type == type) return &entry;
  }
  return nullptr;
}

IBaseManager* FindRowManager(const IManagerRegistry& registry, std::string_view managerType) {
  const ManagerCatalog::Entry* entry = ManagerCatalog::Find(managerType);
  return entry == nullptr ? nullptr : registry.Get(entry->type);
}

}  // namespace game
