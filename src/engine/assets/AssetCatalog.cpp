/*
 * Keeps the catalogue's process-wide state behind static functions: key-to-path addresses, a count
 * of unreleased loads and the ids of instances it made. InstantiateAsync resolves a key, waits for
 * the template and records the new instance's id; ReleaseInstance looks that id up again to tell
 * its own objects from others.
 */
#include "engine/assets/AssetCatalog.h"

#include <map>
#include <unordered_set>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"

namespace engine {

namespace {

struct CatalogState {
  // The transparent comparator lets PathOf search with a string_view without building a string.
  std::map<std::string, std::string, std::less<>> addresses;
  int32_t liveLoads = 0;
  std::unordered_set<int32_t> instances;
};

CatalogState& State() {
  static CatalogState state;
  return state;
}

}  // namespace

void AssetCatalog::SetAddress(std::string key, std::string path) { State().addresses[std::move(key)] = std::move(path); }

void AssetCatalog::ClearAddresses() { State().addresses.clear(); }

std::string AssetCatalog::PathOf(std::string_view key) {
  auto& addresses = State().addresses;
  auto it = addresses.find(key);
  return it != addresses.end() ? it->second : std::string(key);
}

void AssetCatalog::AddLoad() { ++State().liveLoads; }
void AssetCatalog::RemoveLoad() {
  if (State().liveLoads > 0) --State().liveLoads;
}
int32_t AssetCatalog::LiveLoadCount() { return State().liveLoads; }

engine::Task<Ref<GameObject>> AssetCatalog::InstantiateAsync(std::string key, Transform* parent) {
  // The parent may be destroyed during the co_await, so it is held by Ref. hadParent tells a lost
  // parent, which cancels the instantiation, from none given.
  Ref<Transform> parentRef(parent);
  const bool hadParent = parent != nullptr;
  auto original = co_await AssetDatabase::Default().LoadTemplateAsync(PathOf(key));
  if (!original || (hadParent && !parentRef)) co_return Ref<GameObject>();
  GameObject* instance = Object::Instantiate(*original, parentRef.Get());
  if (instance != nullptr) State().instances.insert(instance->GetInstanceID());
  co_return Ref<GameObject>(instance);
}

bool AssetCatalog::ReleaseInstance(GameObject* instance) {
  if (!IsAlive(instance)) return false;
  // The id is read and erased before Destroy, while the object is still alive.
  const bool ours = State().instances.erase(instance->GetInstanceID()) > 0;
  Object::Destroy(instance);
  return ours;
}

int32_t AssetCatalog::LiveInstanceCount() { return static_cast<int32_t>(State().instances.size()); }

}  // namespace engine
