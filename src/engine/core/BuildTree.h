#pragma once
// The folders this build was configured from: the checkout's root and the build tree (the folder
// each compile runs in, so a source file's name that the compiler saw as relative is relative to
// it). Only BuildTree.cpp names them, so no other compile's text depends on where the checkout
// lies. engine::Log::PlaceText names a source file from the root on with ProjectFileName, so a
// stack trace reads the same wherever the checkout lives.

#include <string>
#include <string_view>

namespace engine {

const char* SourceRootDir();
const char* BuildTreeDir();

// A source file's name as the compiler saw it (absolute, or relative to `buildDir`) from
// `sourceDir` on ("src/game/…", "tests/…"); a file outside `sourceDir` keeps the name it was given.
std::string ProjectFileName(std::string_view file, std::string_view sourceDir, std::string_view buildDir);
// The same for this build's own checkout and build tree.
std::string ProjectFileName(std::string_view file);

}  // namespace engine
