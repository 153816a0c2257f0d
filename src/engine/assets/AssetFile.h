#pragma once
// What the asset loaders and the localisation tables need of a file's text: the one whole-file read
// (ReadWholeFile, declared with the data directory's file functions) and the byte-order-mark strip.

#include <string_view>

#include "engine/platform/DataDirectory.h"

namespace engine {

// The text without a leading UTF-8 byte-order mark.
std::string_view WithoutBom(std::string_view text);

}  // namespace engine
