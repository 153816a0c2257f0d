#pragma once
// Generated assets: art the build rasterised and sounds it rendered (tools/art, tools/sound),
// kept out of the shipped assets folder. A folder registered for an assets root is searched
// before that root by every AssetDatabase over it, in the order registered, so a build output
// stands in front of a file that ships in the root. The build's own folder is registered for the
// default assets root the first time a registration is asked for.
//
// Sprites and sound clips that no folder holds are logged by the database as one warning line,
// "missing asset: <path>", the first time each path is asked for in the process.
//
// Main thread only, like the database.

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// $VORDAN_GENERATED_ASSETS_DIR when set (empty: none), else the assets/ folder of the build tree
// the engine was built in, when it exists.
std::optional<std::filesystem::path> DefaultGeneratedAssetsRoot();

// Adds a folder searched before `assetsRoot` (after the folders added before it).
void AddGeneratedAssetsRoot(const std::filesystem::path& assetsRoot, std::filesystem::path folder);
// The folders searched before `assetsRoot`, in order.
std::vector<std::filesystem::path> GeneratedAssetsRootsOf(const std::filesystem::path& assetsRoot);

}  // namespace engine
