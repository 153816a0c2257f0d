/*
 * Reads a shipped table's text through the resource manager and looks up cumulative XP in a table
 * its caller built; missing data gives an empty result or 0.
 */
#include "game/meta/passes/ui/BattlePassKindTables.h"

#include "engine/assets/Asset.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"

namespace game::pass_tables {

std::optional<std::string> ReadShippedTable(const char* path) {
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  std::shared_ptr<const engine::TextAsset> asset =
      resources != nullptr ? resources->LoadResource<engine::TextAsset>(path) : nullptr;
  if (!asset) return std::nullopt;
  return std::string(asset->textWithoutBom());
}

int32_t LookupCumulativeXP(const XPTable& table, int32_t maxLevel, int32_t level, int32_t lowestCounted) {
  if (level <= lowestCounted) return 0;
  if (const auto it = table.find(level); it != table.end()) return it->second;
  // With maxLevel 30, level 35 reads the entry of 30, while a level 12 absent from the table falls
  // through to 0, not to the entry of 11.
  if (level > maxLevel) {
    const auto top = table.find(maxLevel);
    return top != table.end() ? top->second : 0;
  }
  return 0;
}

}  // namespace game::pass_tables
