/*
 * Turns a path and an asset type into a shared object. LoadAny checks and normalises the path,
 * asks the cache, then tries each search root with each extension of the type's loader; Decode
 * reads the file it finds, runs the loader and stamps name and path on the result. LoadAllAny
 * lists a folder first and decodes directly where it can, but must choose the same files as
 * LoadAny. The loader table is shared by all databases, while each database has its own cache,
 * keyed by normalised path and type. Templates bypass both and come from the template registry.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/GeneratedAssets.h"
#include "engine/assets/SerializationCallbackReceiver.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

// "a//b/" -> "a/b": the cache key and the base of the file name.
std::string NormalizePath(std::string_view path) {
  std::string out;
  size_t start = 0;
  while (start < path.size()) {
    // Without a further slash, find gives npos and min cuts it to the path's end. For "a//b/" the
    // segments end at 1, 2 and 4; the one at 2 is empty and skipped, and start then reaches 5, the
    // size, which ends the loop.
    const size_t end = std::min(path.find('/', start), path.size());
    if (end > start) {
      if (!out.empty()) out.push_back('/');
      out.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

std::string LastSegment(const std::string& normalized) {
  const size_t slash = normalized.rfind('/');
  return slash == std::string::npos ? normalized : normalized.substr(slash + 1);
}

// The caller must make sure that at + 3 is inside the string. The casts through unsigned char keep
// bytes of 0x80 and above from being sign-extended into the higher bits. Bytes 00 00 01 40 give
// 320.
uint32_t BigEndian32(const std::string& b, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// "<image>.png.json": border, pivot and pixels per unit. A missing sidecar keeps the defaults; a
// malformed one is logged and keeps them too.
void ReadSpriteSidecar(const std::filesystem::path& image, Sprite& sprite) {
  std::filesystem::path sidecar = image;
  // Appends to the file name without a separator, so "hero.png" becomes "hero.png.json"; the /
  // operator would make a subfolder path instead.
  sidecar += ".json";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(sidecar, ec)) return;
  const std::optional<std::string> text = ReadWholeFile(sidecar);
  if (!text) {
    Log::Error("[AssetDatabase] sprite settings not readable: " + sidecar.string());
    return;
  }
  // With exceptions turned off, malformed text yields a discarded value, which fails the is_object
  // test below.
  const auto json = nlohmann::ordered_json::parse(WithoutBom(*text), nullptr, false);
  // An absent key counts as success and leaves the default in out. A value of the wrong length or
  // with a non-number fails before anything is written.
  auto numbers = [&](const char* key, size_t count, float* out) {
    if (!json.contains(key)) return true;
    const auto& v = json[key];
    if (!v.is_array() || v.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
      if (!v[i].is_number()) return false;
    }
    for (size_t i = 0; i < count; ++i) out[i] = v[i].get<float>();
    return true;
  };
  float border[4] = {0, 0, 0, 0};
  float pivot[2] = {0.5f, 0.5f};
  // The whole document is checked before any setter runs, so one bad field leaves the sprite with
  // all its defaults.
  const bool ok = json.is_object() && numbers("border", 4, border) && numbers("pivot", 2, pivot) &&
                  (!json.contains("pixelsPerUnit") || json["pixelsPerUnit"].is_number());
  if (!ok) {
    Log::Error("[AssetDatabase] sprite settings malformed (defaults used): " + sidecar.string());
    return;
  }
  // A negative border width becomes 0; the pivot is passed on without clamping.
  for (float& b : border) b = std::max(0.0f, b);
  sprite.SetBorder({border[0], border[1], border[2], border[3]});
  sprite.SetPivot({pivot[0], pivot[1]});
  if (json.contains("pixelsPerUnit")) sprite.SetPixelsPerUnit(json["pixelsPerUnit"].get<float>());
}

std::shared_ptr<Asset> DecodePngSprite(const AssetSource& src) {
  static int32_t nextId = 1;
  static const std::string signature("\x89PNG\r\n\x1a\n", 8);
  const std::string& b = src.bytes;
  // 24 bytes cover the signature (8), the first chunk's length (4) and type (4), then width and
  // height (4 each). The size test must come first, as the compares and the reads at 16 and 20
  // rely on it.
  if (b.size() < 24 || b.compare(0, 8, signature) != 0 || b.compare(12, 4, "IHDR") != 0) {
    Log::Error("[AssetDatabase] not a PNG image: " + src.file.string());
    return nullptr;
  }
  const uint32_t w = BigEndian32(b, 16);
  const uint32_t h = BigEndian32(b, 20);
  // A side of 65,536 still passes and 65,537 does not, so the casts to int32_t below cannot
  // overflow.
  if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) {
    Log::Error("[AssetDatabase] PNG image with a bad size: " + src.file.string());
    return nullptr;
  }
  // Ids are handed out after the checks, so a refused image uses none. The counter is shared by
  // the process; decoding the same file again, say after ClearCache, gives a new id.
  auto sprite = std::make_shared<Sprite>(nextId++, static_cast<int32_t>(w), static_cast<int32_t>(h));
  sprite->SetFile(src.file.string());
  ReadSpriteSidecar(src.file, *sprite);
  return sprite;
}

// Built on the first call, so a loader can be registered during static initialisation in whatever
// order the source files run. Several types read ".json"; the type in the cache key keeps their
// results for one path apart.
std::unordered_map<std::type_index, AssetLoader>& Loaders() {
  static std::unordered_map<std::type_index, AssetLoader> loaders = [] {
    std::unordered_map<std::type_index, AssetLoader> m;
    m.emplace(typeid(TextAsset), AssetLoader{{".json", ".txt", ".bytes", ".csv"}, [](const AssetSource& src) {
                                               return std::shared_ptr<Asset>(std::make_shared<TextAsset>(src.bytes));
                                             }});
    m.emplace(typeid(Sprite), AssetLoader{{".png"}, DecodePngSprite});
    m.emplace(typeid(Material), AssetLoader{{".json"}, DecodeMaterialAsset});
    m.emplace(typeid(AnimatorController), AssetLoader{{".json"}, DecodeAnimatorControllerAsset});
    m.emplace(typeid(AudioClip), AssetLoader{{".wav", ".ogg"}, [](const AssetSource& src) {
                std::string error;
                auto clip = AudioClip::FromFileBytes(src.bytes, error);
                if (!clip) Log::Error("[AssetDatabase] audio clip not read (" + error + "): " + src.file.string());
                return std::shared_ptr<Asset>(clip);
              }});
    m.emplace(typeid(AudioMixer), AssetLoader{{".json"}, [](const AssetSource& src) {
                const auto json = nlohmann::ordered_json::parse(WithoutBom(src.bytes), nullptr, false);
                std::string error = json.is_discarded() ? "not JSON" : "";
                // FromJson runs only on text that parsed; either kind of failure leaves its reason
                // in error for the log line.
                auto mixer = error.empty() ? AudioMixer::FromJson(json, error) : nullptr;
                if (!mixer) Log::Error("[AssetDatabase] audio mixer not read (" + error + "): " + src.file.string());
                return std::shared_ptr<Asset>(mixer);
              }});
    return m;
  }();
  return loaders;
}

// The pointer goes into the shared table. Registering loaders for other types leaves it valid,
// because unordered_map does not move its elements when it grows.
const AssetLoader* FindLoader(std::type_index kind) {
  auto& loaders = Loaders();
  auto it = loaders.find(kind);
  return it == loaders.end() ? nullptr : &it->second;
}

// Every folder a database over `root` searches: the generated ones first, then the root.
std::vector<std::filesystem::path> SearchRoots(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> roots = GeneratedAssetsRootsOf(root);
  roots.push_back(root);
  return roots;
}

// Sprites and sound clips are what the game shows and plays; a path of theirs that names no file
// is one warning line per path for the life of the process (a table or a template names it).
void ReportMissing(std::type_index kind, const std::string& key) {
  if (kind != std::type_index(typeid(Sprite)) && kind != std::type_index(typeid(AudioClip))) return;
  static std::set<std::string> reported;
  // insert reports true just the first time a path is seen. The set is separate from the asset
  // cache, so ClearCache does not bring the warning back.
  if (reported.insert(key).second) Log::Warning("missing asset: " + key);
}

bool IsRegularFile(const std::filesystem::path& p) {
  // The error_code overload turns a file-system error into false instead of an exception.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::string_view TextAsset::textWithoutBom() const { return WithoutBom(_text); }

AssetDatabase::AssetDatabase(std::filesystem::path root) : _root(std::move(root)) {}

AssetDatabase& AssetDatabase::Default() {
  static AssetDatabase instance(DefaultAssetsRoot());
  return instance;
}

void AssetDatabase::RegisterLoaderFor(std::type_index kind, AssetLoader loader) {
  // Replaces an earlier loader of the type, built-in ones included. Assets already cached stay as
  // they are.
  Loaders()[kind] = std::move(loader);
}

bool AssetDatabase::HasLoader(std::type_index kind) { return FindLoader(kind) != nullptr; }

// Wraps build in a loader that parses the text first. A parse error and a null from build are
// logged separately, and both end as a null asset.
AssetLoader AssetDatabase::JsonLoader(std::function<std::shared_ptr<Asset>(const nlohmann::ordered_json&)> build) {
  return AssetLoader{{".json"}, [build = std::move(build)](const AssetSource& src) -> std::shared_ptr<Asset> {
                       json::JsonError error;
                       auto parsed = json::Parse(WithoutBom(src.bytes), &error);
                       if (!parsed) {
                         Log::Error("[AssetDatabase] malformed data asset " + src.path + ": " + error.ToString());
                         return nullptr;
                       }
                       auto asset = build(*parsed);
                       if (!asset) Log::Error("[AssetDatabase] data asset not decoded: " + src.path);
                       return asset;
                     }};
}

std::shared_ptr<Asset> AssetDatabase::Decode(const AssetLoader& loader, const std::string& path,
                                             const std::filesystem::path& file) {
  auto bytes = ReadWholeFile(file);
  if (!bytes) {
    Log::Error("[AssetDatabase] cannot read " + file.string());
    return nullptr;
  }
  AssetSource src{path, LastSegment(path), file, std::move(*bytes)};
  // Counted before the loader runs, so a failed decode counts too, but a file that could not be
  // read does not.
  ++_decodes;
  std::shared_ptr<Asset> asset;
  try {
    // An empty decode function gives null, and a std::exception from the loader is logged and
    // becomes null, so callers see one kind of failure.
    asset = loader.decode ? loader.decode(src) : nullptr;
  } catch (const std::exception& e) {
    Log::Error("[AssetDatabase] loader failed for " + path + ": " + e.what());
    return nullptr;
  }
  if (asset) {
    // Name and path are set before OnAfterDeserialize, so the receiver can already use them.
    asset->_name = src.name;
    asset->_path = path;
    // The receiver interface is not a base of Asset, so only a run-time cast can find it on the
    // concrete type. If its step throws, the half-prepared asset is dropped.
    if (auto* receiver = dynamic_cast<ISerializationCallbackReceiver*>(asset.get())) {
      try {
        receiver->OnAfterDeserialize();
      } catch (const std::exception& e) {
        Log::Error("[AssetDatabase] after-load step failed for " + path + ": " + e.what());
        return nullptr;
      }
    }
  }
  return asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadAny(std::type_index kind, std::string_view path) {
  if (!IsSafeAssetPath(path)) {
    Log::Warning("[AssetDatabase] refused asset path \"" + std::string(path) + "\"");
    return nullptr;
  }
  // Normalising before the lookup lets "a//b" and "a/b" share one cache entry.
  const std::string key = NormalizePath(path);
  if (key.empty()) return nullptr;
  // A miss is remembered like a hit, as an empty entry, so a path that names no file (a sound
  // clip nobody authored, asked at every play) costs one file-system look until the cache is
  // cleared or an asset is added under the path.
  if (auto it = _cache.find({key, kind}); it != _cache.end()) return it->second;
  // An unknown type returns without a cache entry, so the same path can load once a loader has
  // been registered.
  const AssetLoader* loader = FindLoader(kind);
  if (!loader) {
    Log::Error(std::string("[AssetDatabase] no loader for the asset kind ") + kind.name());
    return nullptr;
  }
  // Roots form the outer loop, so an earlier root wins over a better extension. For a TextAsset,
  // "x.csv" in the first root is taken before "x.json" in the second.
  for (const auto& root : SearchRoots(_root)) {
    for (const auto& ext : loader->extensions) {
      auto file = ResolveAssetPath(root, key + ext);
      // A refusal ends the whole search and is not cached, so it is logged again on the next
      // request.
      if (!file) {
        Log::Warning("[AssetDatabase] refused asset path \"" + key + "\"");
        return nullptr;
      }
      if (!IsRegularFile(*file)) continue;
      auto asset = Decode(*loader, key, *file);
      // A null from a failed decode is stored too: the broken file is not read again until the
      // cache is cleared or an asset is added here, and later roots are not tried.
      _cache[{key, kind}] = asset;
      return asset;
    }
  }
  ReportMissing(kind, key);
  _cache[{key, kind}] = nullptr;
  return nullptr;
}

std::vector<std::shared_ptr<Asset>> AssetDatabase::LoadAllAny(std::type_index kind, std::string_view folder) {
  std::vector<std::shared_ptr<Asset>> out;
  if (!IsSafeAssetPath(folder)) {
    Log::Warning("[AssetDatabase] refused asset folder \"" + std::string(folder) + "\"");
    return out;
  }
  const AssetLoader* loader = FindLoader(kind);
  if (!loader) {
    Log::Error(std::string("[AssetDatabase] no loader for the asset kind ") + kind.name());
    return out;
  }
  const std::string base = NormalizePath(folder);
  if (base.empty()) return out;
  // Asset names (stems) of files with one of the kind's extensions, in any root; LoadAny then
  // picks the first root and the kind's first extension when a name exists several times.
  // The listing already tells which file LoadAny would pick: when that is a plain file (no link,
  // in a folder resolved inside its root) it is decoded at once, sparing the per-file looks.
  struct Found {
    // Larger than any real rank, so the first file seen for a name is recorded whatever its place.
    size_t rank = SIZE_MAX;  // of the first file: root, then extension order
    std::filesystem::path file;
    bool plain = false;    // the first file is a plain file
    bool asset = false;    // a file of the name is a regular file (through links)
  };
  // An ordered map, which is what gives the result its name order.
  std::map<std::string, Found> names;
  const std::vector<std::filesystem::path> roots = SearchRoots(_root);
  bool refusedRoot = false;  // then each load says so, as LoadAny does
  for (size_t r = 0; r < roots.size(); ++r) {
    auto dir = ResolveAssetPath(roots[r], base);
    refusedRoot = refusedRoot || !dir;
    std::error_code ec;
    if (!dir || !std::filesystem::is_directory(*dir, ec)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
      const std::string file = entry.path().filename().string();
      for (size_t e = 0; e < loader->extensions.size(); ++e) {
        const std::string& ext = loader->extensions[e];
        // The strict size test skips a file called just ".json", whose asset name would be empty.
        if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0) {
          const bool regular = entry.is_regular_file(ec);
          Found& found = names[file.substr(0, file.size() - ext.size())];
          found.asset = found.asset || regular;
          // Numbers the files in the order LoadAny tries them. With four extensions, the last one
          // in root 0 has rank 3 and the first one in root 1 has rank 4. Directory order is
          // unspecified, so ranks are compared instead of keeping the first file met.
          const size_t rank = r * loader->extensions.size() + e;
          if (rank < found.rank) {
            found.rank = rank;
            found.file = entry.path();
            found.plain = regular && !entry.is_symlink(ec);
          }
          break;
        }
      }
    }
  }
  for (const auto& [name, found] : names) {
    // Drops names that belong only to something like a folder called "icons.png", which would
    // otherwise be looked up and reported as missing.
    if (!found.asset) continue;
    const std::string path = base + "/" + name;
    if (!IsSafeAssetPath(path)) continue;
    std::shared_ptr<Asset> asset;
    // LoadAny handles what the listing cannot settle: links that must be resolved, roots that
    // refuse the folder, and entries already cached, which must return the same object or the
    // remembered miss.
    if (!found.plain || refusedRoot || _cache.contains({path, kind})) {
      asset = LoadAny(kind, path);
    } else {
      asset = Decode(*loader, path, found.file);
      // Stored even when null, as LoadAny does, so both ways leave the same cache behind.
      _cache[{path, kind}] = asset;
    }
    if (asset) out.push_back(std::move(asset));
  }
  return out;
}

// Null can mean never loaded, remembered as missing, or a refused path; unlike LoadAny, a refusal
// here is not logged.
std::shared_ptr<Asset> AssetDatabase::CachedAny(std::type_index kind, std::string_view path) const {
  if (!IsSafeAssetPath(path)) return nullptr;
  auto it = _cache.find({NormalizePath(path), kind});
  return it == _cache.end() ? nullptr : it->second;
}

void AssetDatabase::AddAny(std::type_index kind, std::string_view path, std::shared_ptr<Asset> asset) {
  if (!asset) return;
  if (!IsSafeAssetPath(path)) {
    Log::Warning("[AssetDatabase] refused asset path \"" + std::string(path) + "\"");
    return;
  }
  const std::string key = NormalizePath(path);
  // The path is overwritten on every add, while a name already set is kept. Adding one object
  // under two paths leaves it reporting the second.
  asset->_path = key;
  if (asset->_name.empty()) asset->_name = LastSegment(key);
  // Replaces whatever the key held, including a remembered miss, so later loads find the new
  // asset.
  _cache[{key, kind}] = std::move(asset);
}

std::shared_ptr<const GameObjectTemplate> AssetDatabase::LoadTemplate(std::string_view path) const {
  if (!IsSafeAssetPath(path)) {
    Log::Warning("[AssetDatabase] refused template path \"" + std::string(path) + "\"");
    return nullptr;
  }
  return Templates::Find(path);
}

std::vector<std::shared_ptr<const GameObjectTemplate>> AssetDatabase::LoadAllTemplates(std::string_view folder) const {
  std::vector<std::shared_ptr<const GameObjectTemplate>> out;
  if (!IsSafeAssetPath(folder)) {
    Log::Warning("[AssetDatabase] refused template folder \"" + std::string(folder) + "\"");
    return out;
  }
  const std::string base = NormalizePath(folder);
  Engine* engine = Engine::Current();
  // The templates live in the current engine's world, so without an engine the list is empty.
  if (base.empty() || engine == nullptr) return out;
  for (const auto& [path, found] : engine->World().templates) {
    const std::string normalized = NormalizePath(path);
    const size_t slash = normalized.rfind('/');
    // The part before the last slash must be exactly the folder. For base "Prefabs/Enemies" (15
    // characters), "Prefabs/Enemies/Grunt" has its last slash at 15 and matches;
    // "Prefabs/Enemies/Elite/Grunt" has it at 21 and does not.
    if (found && slash != std::string::npos && normalized.compare(0, slash, base) == 0 && slash == base.size())
      out.push_back(found);
  }
  // Sorts by the template's own name, not its path; the order among equal names is unspecified.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->name() < b->name(); });
  return out;
}

// Also forgets remembered misses and assets put in with Add. Objects still held elsewhere live on
// through their shared_ptr, but the next load of their path creates a separate object.
void AssetDatabase::ClearCache() { _cache.clear(); }

}  // namespace engine
