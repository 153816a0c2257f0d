#pragma once
// One race tab of the enemy book: its icon and name, the selected or unselected background and
// the race's badge. A tap hands the race to the screen.

#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/enemies/EEnemyRaceType.h"

namespace engine {
class Sprite;
}

namespace game {

class RedDotComponent;

class EnemyRaceCardUI : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;
  using ClickCallback = std::function<void(EEnemyRaceType)>;

  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _label;
  engine::Ref<engine::Button> _button;
  engine::Ref<RedDotComponent> _redDot;

  void Bind(EEnemyRaceType race, const std::string& localizedName, SpritePtr icon, SpritePtr selectedSprite,
            SpritePtr unselectedSprite, engine::Color unselectedTextColor, const std::string& redDotNodeID,
            ClickCallback onClick);
  void SetSelected(bool selected);
  EEnemyRaceType Race() const { return _race; }

 protected:
  void OnDestroy() override;

 private:
  SpritePtr _selectedSprite;
  SpritePtr _unselectedSprite;
  engine::Color _unselectedTextColor{0.5f, 0.5f, 0.5f, 1.0f};
  ClickCallback _onClick;
  EEnemyRaceType _race = EEnemyRaceType::None;
};

}  // namespace game
