#include "engine/assets/AssetPath.h"

#include <cstdlib>
#include <map>
#include <set>
#include <mutex>
#include <string>
#include <system_error>

#include "BuildPaths.h"
#include "engine/assets/GeneratedAssets.h"

namespace engine {

bool IsSafeAssetPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (unsigned char c : path) {
    if (c == '\\' || c == ':' || c < 0x20 || c == 0x7f) return false;
  }
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

namespace {

// The canonical form of an asset root, worked out once per absolute root that exists (each load
// would otherwise stat and read the links of every folder above it); a relative root (it depends
// on the working folder) and one that does not exist yet are worked out at each ask.
std::optional<std::filesystem::path> CanonicalRoot(const std::filesystem::path& root) {
  static std::mutex lock;
  static std::map<std::string, std::filesystem::path> known;
  const std::string key = root.string();
  {
    const std::lock_guard guard(lock);
    if (auto it = known.find(key); it != known.end()) return it->second;
  }
  std::error_code ec;
  auto canonical = std::filesystem::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  if (root.is_absolute() && std::filesystem::is_directory(canonical, ec)) {
    const std::lock_guard guard(lock);
    known.emplace(key, canonical);
  }
  return canonical;
}

// Folders under an absolute root seen to be plain folders (not links), by full path: a path
// through them can only leave the root at a later segment.
class PlainFolders {
 public:
  bool Has(const std::string& folder) {
    const std::lock_guard guard(_lock);
    return _known.count(folder) != 0;
  }
  void Add(const std::string& folder) {
    const std::lock_guard guard(_lock);
    _known.insert(folder);
  }

 private:
  std::mutex _lock;
  std::set<std::string> _known;
};
PlainFolders& KnownPlainFolders() {
  static PlainFolders folders;
  return folders;
}

// Whether no segment of `path` below the absolute `root` is a link, looking at each segment
// until one does not exist (nothing under a missing one can be a link). False when a segment is
// a link or cannot be looked at: the caller then resolves the path in full.
bool WithoutLinksBelow(const std::filesystem::path& root, std::string_view path) {
  std::filesystem::path at = root;
  size_t start = 0;
  while (start < path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (end > start) {
      at /= std::string(path.substr(start, end - start));
      const bool last = path.find_first_not_of('/', end) == std::string_view::npos;
      const std::string key = at.string();
      if (last || !KnownPlainFolders().Has(key)) {
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(at, ec);
        if (status.type() == std::filesystem::file_type::not_found) return true;
        if (ec || std::filesystem::is_symlink(status)) return false;
        if (!last && std::filesystem::is_directory(status)) KnownPlainFolders().Add(key);
      }
    }
    start = end + 1;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> ResolveAssetPath(const std::filesystem::path& root,
                                                      std::string_view path) {
  if (!IsSafeAssetPath(path)) return std::nullopt;
  std::filesystem::path joined = root;
  size_t start = 0;
  while (start < path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (end > start) joined /= std::string(path.substr(start, end - start));
    start = end + 1;
  }
  const std::optional<std::filesystem::path> canonicalRoot = CanonicalRoot(root);
  if (!canonicalRoot) return std::nullopt;
  // The common case, an absolute root and no link below it, needs one look per segment (folders
  // once per process) instead of a full resolution.
  if (root.is_absolute() && WithoutLinksBelow(root, path)) return joined;
  std::error_code ec;
  const auto resolved = std::filesystem::weakly_canonical(joined, ec);
  if (ec) return std::nullopt;
  // The resolved path must lie inside the root (symbolic links included).
  auto r = canonicalRoot->begin();
  auto p = resolved.begin();
  for (; r != canonicalRoot->end(); ++r, ++p) {
    if (r->empty() && std::next(r) == canonicalRoot->end()) break;  // trailing separator
    if (p == resolved.end() || *r != *p) return std::nullopt;
  }
  return joined;
}

std::filesystem::path DefaultAssetsRoot() {
  if (const char* env = std::getenv("VORDAN_ASSETS_DIR"); env && *env) return env;
  return SourceAssetsDir();
}

const char* SourceAssetsDir() { return VORDAN_DEFAULT_ASSETS_DIR; }

std::optional<std::filesystem::path> DefaultGeneratedAssetsRoot() {
  if (const char* env = std::getenv("VORDAN_GENERATED_ASSETS_DIR")) {
    if (!*env) return std::nullopt;
    return std::filesystem::path(env);
  }
  std::error_code ec;
  const std::filesystem::path built = VORDAN_GENERATED_ASSETS_DIR;
  if (!std::filesystem::is_directory(built, ec)) return std::nullopt;
  return built;
}

namespace {

// Worked out once per absolute root that exists (it is asked at every asset load), at each ask
// for the others.
std::string RootKey(const std::filesystem::path& root) {
  static std::mutex lock;
  static std::map<std::string, std::string> known;
  const std::string asked = root.string();
  {
    const std::lock_guard guard(lock);
    if (auto it = known.find(asked); it != known.end()) return it->second;
  }
  std::error_code ec;
  auto canonical = std::filesystem::weakly_canonical(root, ec);
  std::string key = (ec ? root : canonical).lexically_normal().string();
  if (!ec && root.is_absolute() && std::filesystem::is_directory(canonical, ec)) {
    const std::lock_guard guard(lock);
    known.emplace(asked, key);
  }
  return key;
}

std::map<std::string, std::vector<std::filesystem::path>>& GeneratedRegistry() {
  static std::map<std::string, std::vector<std::filesystem::path>> registry = [] {
    std::map<std::string, std::vector<std::filesystem::path>> m;
    if (auto built = DefaultGeneratedAssetsRoot()) m[RootKey(DefaultAssetsRoot())].push_back(std::move(*built));
    return m;
  }();
  return registry;
}

}  // namespace

void AddGeneratedAssetsRoot(const std::filesystem::path& assetsRoot, std::filesystem::path folder) {
  GeneratedRegistry()[RootKey(assetsRoot)].push_back(std::move(folder));
}

std::vector<std::filesystem::path> GeneratedAssetsRootsOf(const std::filesystem::path& assetsRoot) {
  auto& registry = GeneratedRegistry();
  auto it = registry.find(RootKey(assetsRoot));
  return it == registry.end() ? std::vector<std::filesystem::path>{} : it->second;
}

}  // namespace engine
