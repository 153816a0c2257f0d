#pragma once
// One hero icon of the race tower lobby: the sprite "Sprites/UI/Icons/Unit/<hero type name>"
// (opaque white when found); a type outside the heroes leaves the icon as laid out.

#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include <functional>

#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

class RaceTowerUnitIconComponent : public engine::Component {
 public:
  engine::Ref<engine::Image> _frameImage;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Image> _iconImage;

  void Initialize(EUnitType unitType) { UpdateUnitIcon(unitType); }
  void UpdateUnitIcon(EUnitType unitType);
  static std::optional<std::string> GetUnitIconPath(EUnitType unitType);
  EUnitType UnitType() const { return _unitType; }

 private:
  EUnitType _unitType = EUnitType::None;
};

// The slide between two races' towers: the panel leaves to one side over the switch duration
// (ease-out cubic), the screen switches its data, and the panel enters from the other side while
// the race's hero image drops and rises back.
class RaceTowerTowerSwitchController : public engine::Component {
 public:
  engine::Ref<engine::Image> _unitRepresent;
  engine::Ref<engine::RectTransform> _towerContainer;
  float _switchDuration = 0.35f;
  float _unitDropDistance = 300.0f;

  void Awake() override;
  bool IsAnimating() const { return _isAnimating; }
  void SetUnit(EUnitRaceType raceType);
  engine::Task<> SwitchAsync(bool toRight, std::function<void()> onSetupNext, EUnitRaceType nextRace);
  void ResetPosition();
  void CacheContainerWidth();

 private:
  bool _isAnimating = false;
  float _containerWidth = 0.0f;
  float _unitBaseY = 0.0f;
};

}  // namespace game
