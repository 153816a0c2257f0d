#pragma once
// Loads assets by path from the assets root, with a cache: a second load of the same path and
// kind returns the same object without touching the disk. Paths are relative, "/"-separated
// and without extension ("JsonFiles/SkinBattlePass", "ScriptableObjects/KeywordData/fire");
// each kind tries its own extensions. A missing asset, an undecodable file or an unknown kind
// is an empty result, never a throw (a decode failure or unknown kind is logged). A path that
// could leave the root (AssetPath.h) is refused and logged.
//
// Kinds: TextAsset and Sprite are built in; data-asset record types register a decoder with
// RegisterDataAsset<T> (or RegisterJsonDataAsset<T, Record> for a type of the JSON record
// scheme); any other kind may register a loader with RegisterLoader<T>. Templates come from the
// runtime's template registry by the same paths ("UI/ToastUI", "Prefabs/...").
//
// The asynchronous forms complete at once on a cache hit; otherwise they load in step 3 of the
// next frame, on the main loop. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/object/Template.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/util/Json.h"

namespace engine {

// What a loader gets: the file's bytes and where they came from.
struct AssetSource {
  std::string path;  // the asset path (no extension)
  std::string name;  // last segment
  std::filesystem::path file;
  std::string bytes;
};

struct AssetLoader {
  std::vector<std::string> extensions;  // tried in order, e.g. {".json"}
  // Builds the asset, or returns null (the loader logs why).
  std::function<std::shared_ptr<Asset>(const AssetSource&)> decode;
};

class AssetDatabase {
 public:
  explicit AssetDatabase(std::filesystem::path root);
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // The database over DefaultAssetsRoot() that the game uses.
  static AssetDatabase& Default();

  const std::filesystem::path& root() const { return _root; }

  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
  }
  // Every asset of the kind directly in the folder, in name order.
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : LoadAllAny(typeid(T), folder)) out.push_back(std::static_pointer_cast<T>(a));
    return out;
  }
  // The cached asset of the kind, or null; never loads.
  template <class T>
  std::shared_ptr<T> GetCached(std::string_view path) const {
    return std::static_pointer_cast<T>(CachedAny(typeid(T), path));
  }

  // Asynchronous forms (the path is copied; the database must outlive the wait).
  template <class T>
  Task<std::shared_ptr<T>> LoadAsync(std::string path) {
    if (auto cached = GetCached<T>(path)) co_return cached;
    co_await NextFrame();
    co_return Load<T>(path);
  }
  template <class T>
  Task<std::vector<std::shared_ptr<T>>> LoadAllAsync(std::string folder) {
    co_await NextFrame();
    co_return LoadAll<T>(folder);
  }
  // Every path's asset (null where there is none), in path order.
  template <class T>
  Task<std::vector<std::shared_ptr<T>>> LoadManyAsync(std::vector<std::string> paths) {
    std::vector<Task<std::shared_ptr<T>>> loads;
    loads.reserve(paths.size());
    for (auto& p : paths) loads.push_back(LoadAsync<T>(p));
    std::vector<std::shared_ptr<T>> out;
    out.reserve(loads.size());
    for (auto& t : loads) out.push_back(co_await t);
    co_return out;
  }

  // The template registered at the path, or null (a refused path is logged).
  std::shared_ptr<const GameObjectTemplate> LoadTemplate(std::string_view path) const;
  Task<std::shared_ptr<const GameObjectTemplate>> LoadTemplateAsync(std::string path) {
    co_await NextFrame();
    co_return LoadTemplate(path);
  }
  // Every template registered directly in the folder ("Prefabs/Enemies" holds
  // "Prefabs/Enemies/Grunt", not "Prefabs/Enemies/Elite/Grunt"), by name, as LoadAll lists the
  // files of a folder; empty for a refused folder (logged).
  std::vector<std::shared_ptr<const GameObjectTemplate>> LoadAllTemplates(std::string_view folder) const;

  // Puts an asset made in memory into the cache under a path (tests, generated assets).
  template <class T>
  void Add(std::string_view path, std::shared_ptr<T> asset) {
    AddAny(typeid(T), path, std::static_pointer_cast<Asset>(std::move(asset)));
  }

  void ClearCache();
  size_t CacheSize() const { return _cache.size(); }
  // Files decoded so far (a cache hit decodes nothing).
  int64_t DecodeCount() const { return _decodes; }

  // Loader registry, shared by every database.
  template <class T>
  static void RegisterLoader(AssetLoader loader) {
    RegisterLoaderFor(typeid(T), std::move(loader));
  }
  // A data-asset record type (derived from DataAsset) read from ".json" by `decode`, which
  // fills the record from the parsed document and returns false when it cannot.
  template <class T>
  static void RegisterDataAsset(std::function<bool(const nlohmann::ordered_json&, T&)> decode) {
    static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from engine::DataAsset");
    RegisterLoaderFor(typeid(T), JsonLoader([decode = std::move(decode)](const nlohmann::ordered_json& json) {
                        auto record = std::make_shared<T>();
                        if (!decode(json, *record)) return std::shared_ptr<Asset>();
                        return std::shared_ptr<Asset>(record);
                      }));
  }
  // A data-asset type T that derives from a record type R of the JSON record scheme
  // (engine/util/Json.h): members by name, exact first, then ignoring case.
  template <class T, class R>
  static void RegisterJsonDataAsset() {
    RegisterDataAsset<T>([](const nlohmann::ordered_json& json, T& out) {
      json::JsonError error;
      auto record = json::FromJson<R>(json, &error);
      if (!record) {
        Log::Error("[AssetDatabase] data record not read: " + error.ToString());
        return false;
      }
      static_cast<R&>(out) = std::move(*record);
      return true;
    });
  }
  static bool HasLoader(std::type_index kind);

  std::shared_ptr<Asset> LoadAny(std::type_index kind, std::string_view path);
  std::vector<std::shared_ptr<Asset>> LoadAllAny(std::type_index kind, std::string_view folder);
  std::shared_ptr<Asset> CachedAny(std::type_index kind, std::string_view path) const;
  void AddAny(std::type_index kind, std::string_view path, std::shared_ptr<Asset> asset);

 private:
  static void RegisterLoaderFor(std::type_index kind, AssetLoader loader);
  static AssetLoader JsonLoader(std::function<std::shared_ptr<Asset>(const nlohmann::ordered_json&)> build);
  std::shared_ptr<Asset> Decode(const AssetLoader& loader, const std::string& path,
                                const std::filesystem::path& file);

  std::filesystem::path _root;
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> _cache;
  int64_t _decodes = 0;
};

}  // namespace engine
