#pragma once
// In the guild-boss scene: places the entrance animation of the raid's boss (its template from the
// registry) under itself before the battle, replacing whatever it placed before, and hands back
// the entrance's animator so the set-up can wait for it to play once.

#include <cstdint>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/data/modes/SideModeTableRecords.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class GuildRaidBossEntranceSpawner : public engine::Component {
 public:
  // Set in the scene.
  std::shared_ptr<const GuildBossUIPrefabRegistrySO> _registry;

  // The animator of the new entrance (inactive children included), or none: without a registry
  // (logged), for a boss without an entrance template, or an entrance without an animator.
  engine::Animator* SpawnEntrance(int32_t bossId);
  engine::GameObject* Spawned() const { return _spawned.Get(); }

 private:
  engine::Ref<engine::GameObject> _spawned;
};

}  // namespace game
