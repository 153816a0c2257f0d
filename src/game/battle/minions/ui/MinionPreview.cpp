#include "game/battle/minions/ui/MinionPreview.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionManager.h"
#include "game/core/managers/QuietManagerLookup.h"

namespace game {

engine::GameObject* MinionPreview::InstanceOf(int32_t minionId) const {
  auto it = _instances.find(minionId);
  return it != _instances.end() ? it->second.Get() : nullptr;
}

engine::GameObject* MinionPreview::GetOrCreate(int32_t minionId) {
  if (engine::GameObject* kept = InstanceOf(minionId)) return kept;
  auto* manager = FindManagerQuietly<MinionManager>();
  const auto prefab = manager != nullptr ? manager->GetMinionPrefab(minionId) : nullptr;
  if (!prefab) return nullptr;
  engine::Transform* parent = _root.Get() != nullptr ? _root.Get() : transform();
  engine::GameObject* instance = engine::Object::Instantiate(*prefab, parent);
  if (instance == nullptr) return nullptr;
  for (BaseMinionController* controller : instance->GetComponentsInChildren<BaseMinionController>(true))
    controller->SetEnabled(false);
  _instances[minionId] = instance;
  return instance;
}

void MinionPreview::ShowPreview(int32_t minionId) {
  engine::GameObject* shown = minionId > 0 ? GetOrCreate(minionId) : nullptr;
  for (auto& [id, ref] : _instances)
    if (engine::GameObject* go = ref.Get()) go->SetActive(go == shown);
  _shownId = shown != nullptr ? minionId : 0;
}

void MinionPreview::ClearPreview() {
  for (auto& [id, ref] : _instances)
    if (engine::GameObject* go = ref.Get()) go->SetActive(false);
  _shownId = 0;
}

}  // namespace game
