/*
 * Finds the picture and the prefab template of a minion and keeps both by minion id in one shared
 * instance. An icon is sought first at its own path, then through the template, whose lookup fills
 * the second cache on the way. Only successes are cached.
 */
#include "game/battle/stage/MinionIconProvider.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/render/Renderer.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/data/meta/MinionAssetRecords.h"

namespace game {

namespace {

// A unique_ptr inside the static lets ResetStatics destroy the instance and the next Instance call
// build a fresh one. References obtained before the reset are then dangling.
std::unique_ptr<MinionIconProvider>& Slot() {
  static std::unique_ptr<MinionIconProvider> instance;
  return instance;
}

// The template's own icon, else the picture of its first sprite renderer (read off a copy that
// is dropped at once).
std::shared_ptr<engine::Sprite> IconOfTemplate(const engine::GameObjectTemplate& prefab) {
  engine::GameObject* copy = engine::Object::Instantiate(prefab);
  if (copy == nullptr) return nullptr;
  std::shared_ptr<engine::Sprite> icon;
  if (auto* controller = copy->GetComponent<BaseMinionController>()) icon = controller->Icon();
  if (!icon) {
    if (auto* renderer = copy->GetComponentInChildren<engine::SpriteRenderer>(true)) icon = renderer->sprite();
  }
  // The shared pointer in `icon` keeps the sprite after the copy is gone.
  engine::Object::DestroyImmediate(copy);
  return icon;
}

}  // namespace

MinionIconProvider& MinionIconProvider::Instance() {
  if (!Slot()) Slot() = std::make_unique<MinionIconProvider>();
  return *Slot();
}

void MinionIconProvider::ResetStatics() { Slot().reset(); }

std::shared_ptr<engine::Sprite> MinionIconProvider::GetIcon(int32_t minionId, const MinionDataSO* data) {
  if (data == nullptr) return nullptr;
  // The id alone is the key: other data passed later under the same id still gets the first icon.
  if (auto it = _iconCache.find(minionId); it != _iconCache.end()) return it->second;
  std::shared_ptr<engine::Sprite> icon;
  if (!data->iconPath.empty()) {
    ++_loads;
    icon = engine::AssetDatabase::Default().Load<engine::Sprite>(data->iconPath);
  }
  if (!icon && !data->prefabPath.empty()) {
    if (auto prefab = GetPrefab(minionId, data)) icon = IconOfTemplate(*prefab);
  }
  // A miss is not stored, so the next call tries again. If the icon path fails and the template is
  // rejected, each call adds 2 to `_loads`.
  if (icon) _iconCache[minionId] = icon;
  return icon;
}

std::shared_ptr<const engine::GameObjectTemplate> MinionIconProvider::GetPrefab(int32_t minionId,
                                                                                const MinionDataSO* data) {
  if (data == nullptr || data->prefabPath.empty()) return nullptr;
  if (auto it = _prefabCache.find(minionId); it != _prefabCache.end()) return it->second;
  ++_loads;
  std::shared_ptr<const engine::GameObjectTemplate> prefab = engine::AssetDatabase::Default().LoadTemplate(data->prefabPath);
  // Only a minion template counts.
  if (prefab) {
    // The controller is looked up on a temporary copy, which is destroyed before the verdict is
    // used, so no stray minion stays behind.
    engine::GameObject* copy = engine::Object::Instantiate(*prefab);
    const bool isMinion = copy != nullptr && copy->GetComponent<BaseMinionController>() != nullptr;
    if (copy != nullptr) engine::Object::DestroyImmediate(copy);
    if (!isMinion) prefab = nullptr;
  }
  // A rejected template is not remembered either; asking again repeats the load and the trial
  // copy.
  if (prefab) _prefabCache[minionId] = prefab;
  return prefab;
}

}  // namespace game
