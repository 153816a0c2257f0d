#pragma once
// Where the race tower reads a table: the balance table of that name when the balance data
// manager has one, else the shipped text asset at the fallback path; an empty text when neither
// exists. Main thread only.

#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/BalanceDataManager.h"

namespace game::race_tower_tables {

inline std::string BalanceText(std::string_view tableName) {
  if (BalanceDataManager* balance = FindManagerQuietly<BalanceDataManager>()) {
    if (auto text = balance->LoadBalanceData(tableName)) return *text;
  }
  return {};
}

inline std::string ShippedText(const std::string& path) {
  if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) {
    if (auto asset = resources->LoadResource<engine::TextAsset>(path)) return std::string(asset->textWithoutBom());
  }
  return {};
}

inline std::string ReadTableText(std::string_view tableName, const std::string& fallbackPath) {
  std::string text = BalanceText(tableName);
  if (text.empty()) text = ShippedText(fallbackPath);
  return text;
}

}  // namespace game::race_tower_tables
