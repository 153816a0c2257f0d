#pragma once
// Sprite loads of the item widgets that go straight to the asset database by path (not through
// the resource manager's cache): none for an empty path or a path without a sprite.

#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"

namespace game {

inline std::shared_ptr<const engine::Sprite> LoadSpriteDirect(std::string_view path) {
  if (path.empty()) return nullptr;
  return engine::AssetDatabase::Default().Load<engine::Sprite>(path);
}

}  // namespace game
