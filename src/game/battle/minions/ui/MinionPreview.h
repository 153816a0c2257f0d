#pragma once
// The minion model shown in a screen: one instance per minion id, built once from the minion's
// battle template under `_root` and reused; showing a minion hides the others, clearing hides all.
// The instances are display copies: their battle controllers are switched off.

#include <cstdint>
#include <map>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MinionPreview : public engine::Component {
 public:
  engine::Ref<engine::Transform> _root;  // parent of the instances (this object when unset)

  void ShowPreview(int32_t minionId);
  void ClearPreview();
  int32_t ShownMinionId() const { return _shownId; }
  // The instance kept for the id (none before it was first shown).
  engine::GameObject* InstanceOf(int32_t minionId) const;
  size_t InstanceCount() const { return _instances.size(); }

 private:
  engine::GameObject* GetOrCreate(int32_t minionId);
  std::map<int32_t, engine::Ref<engine::GameObject>> _instances;
  int32_t _shownId = 0;
};

}  // namespace game
