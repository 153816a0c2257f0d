#include "engine/render/Texture2D.h"

#include <map>

namespace engine {

namespace {
struct Entry {
  std::weak_ptr<const Sprite> sprite;
  std::vector<std::vector<Vector2>> shapes;
};
std::map<const Sprite*, Entry>& Shapes() {
  static std::map<const Sprite*, Entry> shapes;
  return shapes;
}
}  // namespace

void SpritePhysicsShapes::Set(const std::shared_ptr<const Sprite>& sprite, std::vector<std::vector<Vector2>> shapes) {
  if (sprite) Shapes()[sprite.get()] = Entry{sprite, std::move(shapes)};
}

const std::vector<std::vector<Vector2>>* SpritePhysicsShapes::Get(const Sprite* sprite) {
  auto it = Shapes().find(sprite);
  if (it == Shapes().end()) return nullptr;
  // An entry whose sprite is gone belongs to no sprite now (another may live at its address).
  if (it->second.sprite.expired()) {
    Shapes().erase(it);
    return nullptr;
  }
  return &it->second.shapes;
}

void SpritePhysicsShapes::Clear(const Sprite* sprite) { Shapes().erase(sprite); }

}  // namespace engine
