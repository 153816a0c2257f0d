/*
 * Shortens source file names to their part below the source root, comparing path text only,
 * without touching the disk.
 */
#include "engine/core/BuildTree.h"

#include <filesystem>

#include "BuildPaths.h"

namespace engine {

const char* SourceRootDir() { return VORDAN_SOURCE_DIR; }
const char* BuildTreeDir() { return VORDAN_BINARY_DIR; }

std::string ProjectFileName(std::string_view file, std::string_view sourceDir, std::string_view buildDir) {
  if (file.empty() || sourceDir.empty()) return std::string(file);
  std::filesystem::path path(file);
  if (path.is_relative()) {
    if (buildDir.empty()) return std::string(file);
    path = std::filesystem::path(buildDir) / path;
  }
  // Resolves dot segments: "../src/a.cpp" under "/w/proj/build" becomes "/w/proj/src/a.cpp".
  const std::string whole = path.lexically_normal().generic_string();
  std::string root = std::filesystem::path(sourceDir).lexically_normal().generic_string();
  // The closing slash keeps root "/w/proj" from matching "/w/project2/a.cpp".
  if (root.empty() || root.back() != '/') root += '/';
  if (whole.size() > root.size() && whole.compare(0, root.size(), root) == 0) return whole.substr(root.size());
  return std::string(file);
}

std::string ProjectFileName(std::string_view file) { return ProjectFileName(file, SourceRootDir(), BuildTreeDir()); }

}  // namespace engine
