#pragma once
// A sprite as the UI code passes it around: a shared engine sprite, or none.

#include <memory>

#include "engine/assets/Asset.h"

namespace game {

using UISprite = std::shared_ptr<const engine::Sprite>;

}  // namespace game
