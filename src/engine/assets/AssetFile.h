#pragma once
// Whole-file reads shared by the asset loaders and the localisation tables.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The bytes of the file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// The text without a leading UTF-8 byte-order mark.
std::string_view WithoutBom(std::string_view text);

}  // namespace engine
