#pragma once
// Loads shipped assets by path ("UI/…", "Sprites/…", "ScriptableObjects/<table>[/<id>]",
// "JsonFiles/<table>") through the engine's asset database and keeps what it loaded, keyed by
// the path exactly as given, so a repeated request is a map lookup. One entry per path whatever
// the kind: asking for another kind loads again and replaces the entry. Nothing is evicted
// except by ClearCache (at Cleanup). Main thread only.
//
// A path that would leave the assets root (".." segments, absolute paths, …) is refused by the
// asset layer and loads nothing — paths built from table or server ids rely on that.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/TypeName.h"
#include "engine/object/Template.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/resources/IResourceService.h"

namespace game {

// How one kind of resource is loaded: engine assets through the asset database, screen and
// object templates through the template registry.
template <class T>
struct ResourceKind {
  static std::shared_ptr<const void> Load(engine::AssetDatabase& db, std::string_view path) {
    return db.Load<T>(path);
  }
  static engine::Task<std::shared_ptr<T>> LoadAsync(engine::AssetDatabase& db, std::string path) {
    return db.LoadAsync<T>(std::move(path));
  }
  static std::vector<std::shared_ptr<T>> LoadAll(engine::AssetDatabase& db, std::string_view folder) {
    return db.LoadAll<T>(folder);
  }
  static std::string NameOf(const T& asset) { return asset.name(); }
};

template <>
struct ResourceKind<engine::GameObjectTemplate> {
  static std::shared_ptr<const void> Load(engine::AssetDatabase& db, std::string_view path) {
    return db.LoadTemplate(path);
  }
  static engine::Task<std::shared_ptr<const engine::GameObjectTemplate>> LoadAsync(engine::AssetDatabase& db,
                                                                                   std::string path) {
    return db.LoadTemplateAsync(std::move(path));
  }
  static std::vector<std::shared_ptr<const engine::GameObjectTemplate>> LoadAll(engine::AssetDatabase& db,
                                                                               std::string_view folder) {
    return db.LoadAllTemplates(folder);
  }
  static std::string NameOf(const engine::GameObjectTemplate& asset) { return asset.name(); }
};

class ResourceManager : public BaseManager, public IResourceService {
 public:
  // The asset database to load from (null: engine::AssetDatabase::Default()).
  void UseAssetDatabase(engine::AssetDatabase* database) { _database = database; }

  template <class T>
  std::shared_ptr<const T> LoadResource(std::string_view path) {
    if (auto cached = GetCachedResource<T>(path)) return cached;
    auto loaded = ResourceKind<T>::Load(Database(), path);
    if (loaded) Store<T>(std::string(path), loaded);
    return std::static_pointer_cast<const T>(loaded);
  }

  // Completes when the asset database's asynchronous load does (on the main loop) with the asset,
  // or nothing. Concurrent requests
  // for the same uncached path each load; the later completion stays in the cache.
  template <class T>
  engine::Task<std::shared_ptr<const T>> LoadResourceAsync(std::string path) {
    if (auto cached = GetCachedResource<T>(path)) co_return cached;
    std::shared_ptr<const T> loaded = co_await ResourceKind<T>::LoadAsync(Database(), path);
    if (loaded) Store<T>(path, loaded);
    co_return loaded;
  }

  template <class T>
  engine::Task<std::vector<std::shared_ptr<const T>>> LoadMultipleResourcesAsync(std::vector<std::string> paths) {
    std::vector<engine::Task<std::shared_ptr<const T>>> loads;
    loads.reserve(paths.size());
    for (auto& path : paths) loads.push_back(LoadResourceAsync<T>(path));
    if (loads.empty()) co_return std::vector<std::shared_ptr<const T>>{};
    co_return co_await engine::WhenAll(std::move(loads));
  }

  // Every asset of kind T in the folder; each is cached under folder + "/" + its name.
  template <class T>
  std::vector<std::shared_ptr<const T>> LoadAllResourcesInFolder(std::string_view folder) {
    std::vector<std::shared_ptr<const T>> out;
    for (auto& asset : ResourceKind<T>::LoadAll(Database(), folder)) {
      if (!asset) continue;
      Store<T>(std::string(folder) + "/" + ResourceKind<T>::NameOf(*asset), asset);
      out.push_back(std::move(asset));
    }
    return out;
  }

  // As LoadAllResourcesInFolder, but a repeated call for the same kind and folder answers from
  // the cache while every asset it found is still cached; a fresh load completes one frame later.
  template <class T>
  engine::Task<std::vector<std::shared_ptr<const T>>> LoadAllAsync(std::string folder) {
    const std::string folderKey = FolderKey<T>(folder);
    if (auto it = _loadedFolders.find(folderKey); it != _loadedFolders.end()) {
      std::vector<std::shared_ptr<const T>> cached;
      for (const auto& name : it->second) {
        if (auto asset = GetCachedResource<T>(folder + "/" + name)) cached.push_back(std::move(asset));
      }
      if (!cached.empty() && cached.size() == it->second.size()) co_return cached;
      _loadedFolders.erase(folderKey);
    }
    auto loaded = ResourceKind<T>::LoadAll(Database(), folder);
    if (loaded.empty()) co_return std::vector<std::shared_ptr<const T>>{};
    std::vector<std::string> names;
    std::vector<std::shared_ptr<const T>> out;
    for (auto& asset : loaded) {
      if (!asset) continue;
      const std::string name = ResourceKind<T>::NameOf(*asset);
      Store<T>(folder + "/" + name, asset);
      names.push_back(name);
      out.push_back(std::move(asset));
    }
    _loadedFolders[folderKey] = std::move(names);
    co_await engine::NextFrame();
    co_return out;
  }

  // The cached asset when it is of kind T; never loads.
  template <class T>
  std::shared_ptr<const T> GetCachedResource(std::string_view path) const {
    auto it = _resourceCache.find(path);
    if (it == _resourceCache.end() || it->second.kind != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<const T>(it->second.resource);
  }

  void ClearCache();
  void Cleanup() override;

  size_t CachedCount() const { return _resourceCache.size(); }
  size_t LoadedFolderCount() const { return _loadedFolders.size(); }

 private:
  struct CachedResource {
    std::shared_ptr<const void> resource;
    std::type_index kind = typeid(void);
  };

  template <class T>
  static std::string FolderKey(std::string_view folder) {
    return engine::ShortTypeName(typeid(T)) + "|" + std::string(folder);
  }

  template <class T>
  void Store(std::string path, std::shared_ptr<const void> resource) {
    _resourceCache[std::move(path)] = CachedResource{std::move(resource), typeid(T)};
  }

  engine::AssetDatabase& Database() { return _database ? *_database : engine::AssetDatabase::Default(); }

  std::map<std::string, CachedResource, std::less<>> _resourceCache;
  std::map<std::string, std::vector<std::string>> _loadedFolders;
  engine::AssetDatabase* _database = nullptr;
};

}  // namespace game
