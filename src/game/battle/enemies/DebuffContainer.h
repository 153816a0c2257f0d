#pragma once
// The per-kind visual objects of an enemy's debuffs, under the enemy (one object per kind,
// Ignite to Confuse; any may be missing). Build makes the standard set every enemy template
// carries: one object per kind named after it, switched off, each with its own glow; the Bind
// object holds the rings its debuff times ("Ring_01" the hold, "Ring_02" the break).

#include <array>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/damage/EDebuffType.h"

namespace game {

class DebuffContainer : public engine::Component {
 public:
  static constexpr int32_t KIND_COUNT = 11;
  static constexpr const char* OBJECT_NAME = "DebuffContainer";

  // A "DebuffContainer" child of the owner at its centre, with every kind's visual set.
  static DebuffContainer* Build(engine::GameObject& owner);

  // The kind's object; nothing for None or a value outside Ignite..Confuse.
  engine::GameObject* Get(EDebuffType kind) const {
    const int32_t index = static_cast<int32_t>(kind) - 1;
    if (index < 0 || index >= KIND_COUNT) return nullptr;
    return _visuals[static_cast<size_t>(index)].Get();
  }
  void Set(EDebuffType kind, engine::GameObject* visual) {
    const int32_t index = static_cast<int32_t>(kind) - 1;
    if (index >= 0 && index < KIND_COUNT) _visuals[static_cast<size_t>(index)] = engine::Ref<engine::GameObject>(visual);
  }
  void SetActive(EDebuffType kind, bool active) const {
    if (engine::GameObject* visual = Get(kind)) visual->SetActive(active);
  }
  void HideAll() const {
    for (const auto& visual : _visuals) {
      if (engine::GameObject* object = visual.Get()) object->SetActive(false);
    }
  }

 private:
  std::array<engine::Ref<engine::GameObject>, KIND_COUNT> _visuals{};
};

}  // namespace game
