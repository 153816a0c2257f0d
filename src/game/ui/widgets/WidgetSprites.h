#pragma once
// Sprite loads of the item widgets that go straight to the asset database by path (not through
// the resource manager's cache): none for an empty path or a path without a sprite. An item
// whose own picture is missing shows the generic item coin, never a blank tile.

#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"

namespace game {

inline constexpr const char* ITEM_FALLBACK_ICON_PATH = "Sprites/Currency/Unknown_Icon";

inline std::shared_ptr<const engine::Sprite> LoadSpriteDirect(std::string_view path) {
  if (path.empty()) return nullptr;
  return engine::AssetDatabase::Default().Load<engine::Sprite>(path);
}

inline std::shared_ptr<const engine::Sprite> ItemFallbackIcon() { return LoadSpriteDirect(ITEM_FALLBACK_ICON_PATH); }

}  // namespace game
