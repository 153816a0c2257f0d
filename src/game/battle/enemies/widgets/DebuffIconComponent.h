#pragma once
// The icon of one debuff type ("Sprites/UI/Debuff/{name}", left as it was when there is none);
// a tap shows the debuff's name and description in the given enemy tooltip, above the icon. The
// record comes from "ScriptableObjects/DataSheet/DebuffData/{n}"; a tap before it loaded, or
// after it failed to load, does nothing. The punch-king information popup shows a boss's
// immunities with it. Main thread only.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/damage/EDebuffType.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class DebuffDataSO;
class EnemyTooltip;

class DebuffIconComponent : public engine::Component {
 public:
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Button> _button;

  engine::Task<> Setup(EDebuffType debuffType, engine::Ref<EnemyTooltip> tooltip);
  EDebuffType DebuffType() const { return _debuffType; }
  const std::shared_ptr<const DebuffDataSO>& DebuffData() const { return _debuffData; }
  void OnClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<> LoadDebuffDataAsync();
  void UpdateIcon();

  EDebuffType _debuffType = EDebuffType::None;
  std::shared_ptr<const DebuffDataSO> _debuffData;
  engine::Ref<EnemyTooltip> _tooltip;
};

}  // namespace game
