#pragma once
// One hero icon of the race tower lobby: the sprite "Sprites/UI/Icons/Unit/<hero type name>"
// (opaque white when found) and the hero's localised name under it; a type outside the heroes
// leaves the icon as laid out.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include <functional>

#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

class RaceTowerUnitIconComponent : public engine::Component {
 public:
  engine::Ref<engine::Image> _frameImage;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Image> _iconImage;
  // The hero's name under the picture (optional).
  engine::Ref<engine::Text> _nameText;

  void Initialize(EUnitType unitType) { UpdateUnitIcon(unitType); }
  void UpdateUnitIcon(EUnitType unitType);
  static std::optional<std::string> GetUnitIconPath(EUnitType unitType);
  EUnitType UnitType() const { return _unitType; }

 private:
  EUnitType _unitType = EUnitType::None;
};

// One race's representative hero picture.
struct RaceUnitSprite {
  EUnitRaceType raceType = EUnitRaceType::None;
  std::shared_ptr<const engine::Sprite> sprite;
};

// The slide between two races' towers: the panel leaves to one side over the switch duration
// (on the switch ease, ease-out cubic by default) while the race's hero image drops, the screen
// switches its data, and the panel enters from the other side while the next race's hero rises back.
class RaceTowerTowerSwitchController : public engine::Component {
 public:
  engine::Ref<engine::Image> _unitRepresent;
  std::vector<RaceUnitSprite> _raceUnitSprites;
  engine::Ref<engine::RectTransform> _towerContainer;
  float _switchDuration = 0.35f;
  engine::Ease _switchEase = engine::Ease::OutCubic;  // the panel's leaving and entering
  float _unitDropDistance = 300.0f;

  void Awake() override;
  bool IsAnimating() const { return _isAnimating; }
  void SetUnit(EUnitRaceType raceType);
  engine::Task<> SwitchAsync(bool toRight, std::function<void()> onSetupNext, EUnitRaceType nextRace);
  void ResetPosition();
  void CacheContainerWidth();
  // The sprite of the first entry of the race, or none.
  std::shared_ptr<const engine::Sprite> GetUnitSprite(EUnitRaceType raceType) const;

 private:
  bool _isAnimating = false;
  float _containerWidth = 0.0f;
  float _unitBaseY = 0.0f;
};

}  // namespace game
