#pragma once
// One floor row of the race tower lobby: the floor text ("{n}F"), the elite label on floors 5, 10,
// 15 …, and by state the controls: Current has challenge, stage information and the auto-mode
// toggle (with the challenge badge while the race is open today), Cleared the sweep button (with
// the sweep badge while open), Locked the lock image, ZeroFloor (floor 0) none.

#include <cstdint>
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"

namespace game {

class RedDotComponent;

enum class EFloorState : int32_t { Locked = 0, Current = 1, Cleared = 2, ZeroFloor = 3 };

class RaceTowerFloorCell : public engine::Component {
 public:
  using FloorAction = std::function<void(int32_t)>;

  engine::Ref<engine::Image> _floorImage;
  std::shared_ptr<const engine::Sprite> _clearedImage;
  std::shared_ptr<const engine::Sprite> _zeroFloorImage;
  engine::Ref<engine::Text> _stageText;
  // "Entrance" under the ground floor's "0F"; hidden on every other floor.
  engine::Ref<engine::Text> _zeroFloorCaption;
  engine::Ref<engine::Button> _challengeButton;
  engine::Ref<engine::Button> _sweepButton;
  engine::Ref<engine::Button> _clearListButton;
  engine::Ref<engine::GameObject> _autoModeRoot;
  engine::Ref<engine::Toggle> _autoModeToggle;
  engine::Ref<engine::Button> _autoModeLabelButton;
  engine::Ref<engine::GameObject> _eliteLabel;
  engine::Ref<engine::GameObject> _lockImage;

  void Awake() override;
  void OnDestroy() override;
  void Setup(int32_t stageNumber, EFloorState state, FloorAction onChallenge, FloorAction onSweep,
             FloorAction onStageInfo, EUnitRaceType raceType, bool isRaceOpen);
  void SetFloorImage(EFloorState state, int32_t stageNumber);
  void RefreshAutoModeToggle();
  void Cleanup();
  void OnClickChallenge();
  void OnClickSweep();
  void OnClickClearList();
  void OnAutoModeToggleChanged(bool isOn);
  void OnClickAutoModeLabel();
  int32_t StageNumber() const { return _stageNumber; }
  EFloorState State() const { return _state; }

 private:
  // The button's badge (added when missing), on `node` while the race is open, else dark and off
  // the red-dot manager.
  RedDotComponent* BindBadge(engine::Button* button, const std::string& node, bool active);
  static void DropBadge(RedDotComponent* dot);

  int32_t _stageNumber = -1;
  EFloorState _state = EFloorState::Locked;
  FloorAction _onChallenge;
  FloorAction _onSweep;
  FloorAction _onStageInfo;
  engine::Ref<RedDotComponent> _sweepRedDot;
  engine::Ref<RedDotComponent> _challengeRedDot;
  std::shared_ptr<const engine::Sprite> _laidOutSprite;
  bool _bound = false;
};

}  // namespace game
