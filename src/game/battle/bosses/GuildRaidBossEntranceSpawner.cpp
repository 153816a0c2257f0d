/*
 * Looks up a boss's entrance template, clears everything that hangs under this object,
 * instantiates the template there and returns its animator.
 */
#include "game/battle/bosses/GuildRaidBossEntranceSpawner.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "game/core/util/RLog.h"

namespace game {

engine::Animator* GuildRaidBossEntranceSpawner::SpawnEntrance(int32_t bossId) {
  if (!_registry) {
    RLog::LogError("[GuildRaidBossEntranceSpawner] 레지스트리가 인스펙터에 할당되지 않았습니다.");
    return nullptr;
  }
  const std::string* entrance = _registry->GetEntrancePrefab(bossId);
  // Leaving here, before the loop, keeps an entrance placed earlier standing.
  if (entrance == nullptr || entrance->empty()) return nullptr;
  engine::Transform* self = transform();
  // Counts down, so the indexes still to visit hold even if a child leaves the list at once.
  for (int32_t i = self->childCount() - 1; i >= 0; --i) {
    if (engine::Transform* child = self->GetChild(i)) engine::Object::Destroy(child->gameObject());
  }
  engine::GameObject* instance = engine::Object::Instantiate(*entrance, self);
  _spawned = engine::Ref<engine::GameObject>(instance);
  return instance != nullptr ? instance->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

}  // namespace game
