#pragma once
// Asset paths: relative to the assets root, "/" as separator, usually without extension
// ("UI/ToastUI", "ScriptableObjects/KeywordData"). A path that could leave the root is refused:
// an absolute path, a ".." or "." segment, a backslash, a drive or stream colon, a control
// character. Empty segments (a trailing or doubled "/") are allowed and ignored when the path is
// resolved. Resolution also refuses a path that a symbolic link leads out of the root.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

bool IsSafeAssetPath(std::string_view path);

// root / path when the path is safe and the result stays under root; nothing otherwise.
std::optional<std::filesystem::path> ResolveAssetPath(const std::filesystem::path& root,
                                                      std::string_view path);

// The assets root the engine uses by default: $VORDAN_ASSETS_DIR when set, else the assets/
// folder of the source tree the engine was built from.
std::filesystem::path DefaultAssetsRoot();

// The assets/ folder of the source tree the engine was built from (the environment aside).
const char* SourceAssetsDir();

}  // namespace engine
