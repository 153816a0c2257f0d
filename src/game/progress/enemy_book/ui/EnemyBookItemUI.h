#pragma once
// One cell of the enemy book's grid: the kind's icon (grey until discovered, with the locked
// overlay), name ("???" until discovered), level, kills over kills per level, the level's gauge,
// the label of its type and its badge. A tap plays the click and hands the card to the screen.

#include <cstdint>
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/progress/enemy_book/EnemyBookManager.h"

namespace engine {
class GameObject;
}

namespace game {

class RedDotComponent;

class EnemyBookItemUI : public engine::Component {
 public:
  using ClickCallback = std::function<void(const EnemyBookCard&)>;

  engine::Ref<engine::Button> _itemButton;
  engine::Ref<engine::Image> _enemyIcon;
  engine::Ref<engine::Text> _enemyNameText;
  engine::Ref<engine::GameObject> _lockedOverlay;
  engine::Ref<engine::Text> _totalKillText;
  engine::Ref<engine::GameObject> _normalLabel;
  engine::Ref<engine::GameObject> _eliteLabel;
  engine::Ref<engine::GameObject> _bossLabel;
  engine::Ref<engine::Image> _expGauge;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<RedDotComponent> _redDot;

  void Bind(const EnemyBookCard& card, ClickCallback onClick);
  int32_t EnemyID() const { return _bound ? _card.EnemyID : 0; }
  bool CanClaim() const { return _bound && _card.CanClaim; }
  const EnemyBookCard& Card() const { return _card; }
  void OnClick();

 protected:
  void OnDestroy() override;

 private:
  void UpdateDisplay();

  EnemyBookCard _card;
  bool _bound = false;
  ClickCallback _onClickCallback;
};

}  // namespace game
