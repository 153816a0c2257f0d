/*
 * Drives one floor row of the lobby. Setup stores the floor, its state and three callbacks, then
 * shows the controls for that state and lights up to one red-dot badge. Taps on challenge, sweep
 * and stage information only pass the floor number to the stored callbacks, while the auto-mode
 * toggle reads and writes its setting through the race tower manager. Setup may run again on the
 * same cell for another floor, so each step sets both the shown and the hidden case.
 */
#include "game/modes/race_tower/ui/RaceTowerFloorCell.h"

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

namespace {

void RaceTowerCellShow(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

engine::GameObject* RaceTowerCellObject(engine::Component* component) {
  return component != nullptr ? component->gameObject() : nullptr;
}

}  // namespace

void RaceTowerFloorCell::Awake() {
  // Both the engine and Setup may call this. The flag stops a second call from adding the
  // listeners twice, and from taking a sprite that SetFloorImage has since put in as the laid-out
  // one.
  if (_bound) return;
  _bound = true;
  if (engine::Image* image = _floorImage.Get()) _laidOutSprite = image->sprite();
  if (engine::Button* b = _challengeButton.Get()) b->onClick.Add(this, [this] { OnClickChallenge(); });
  if (engine::Button* b = _sweepButton.Get()) b->onClick.Add(this, [this] { OnClickSweep(); });
  if (engine::Button* b = _clearListButton.Get()) b->onClick.Add(this, [this] { OnClickClearList(); });
  if (engine::Toggle* t = _autoModeToggle.Get()) t->onValueChanged.Add(this, [this](bool on) { OnAutoModeToggleChanged(on); });
  if (engine::Button* b = _autoModeLabelButton.Get()) b->onClick.Add(this, [this] { OnClickAutoModeLabel(); });
}

void RaceTowerFloorCell::OnDestroy() { Cleanup(); }

void RaceTowerFloorCell::Setup(int32_t stageNumber, EFloorState state, FloorAction onChallenge, FloorAction onSweep,
                               FloorAction onStageInfo, EUnitRaceType raceType, bool isRaceOpen) {
  // Setup may come before the engine's own Awake, and SetFloorImage below needs the laid-out
  // sprite to be captured already.
  Awake();
  _stageNumber = stageNumber;
  _state = state;
  _onChallenge = std::move(onChallenge);
  _onSweep = std::move(onSweep);
  _onStageInfo = std::move(onStageInfo);
  if (engine::Text* text = _stageText.Get()) text->SetText(engine::Format("{0}F", stageNumber));
  RaceTowerCellShow(_zeroFloorCaption.Get() != nullptr ? _zeroFloorCaption.Get()->gameObject() : nullptr, stageNumber == 0);
  SetFloorImage(state, stageNumber);
  // The check above 0 is needed because 0 % 5 is also 0, which would mark the ground floor as
  // elite.
  RaceTowerCellShow(_eliteLabel.Get(), stageNumber > 0 && stageNumber % 5 == 0);
  const bool current = state == EFloorState::Current;
  RaceTowerCellShow(RaceTowerCellObject(_challengeButton.Get()), current);
  RaceTowerCellShow(RaceTowerCellObject(_clearListButton.Get()), current);
  RaceTowerCellShow(_autoModeRoot.Get(), current);
  RaceTowerCellShow(RaceTowerCellObject(_sweepButton.Get()), state == EFloorState::Cleared);
  RaceTowerCellShow(_lockImage.Get(), state == EFloorState::Locked);
  const std::string node = std::string(RaceTowerManager::RedDotKeyChallengePrefix) + engine::EnumToString(raceType);
  // The other button's badge is dropped first. A cell going from Cleared to Current would
  // otherwise keep its sweep badge registered under a button that is now hidden. If the state's
  // button is missing, the last branch drops both.
  if (current && _challengeButton.Get() != nullptr) {
    DropBadge(_sweepRedDot.Get());
    _challengeRedDot = BindBadge(_challengeButton.Get(), node + RaceTowerManager::RedDotKeyChallengeSuffix, isRaceOpen);
  } else if (state == EFloorState::Cleared && _sweepButton.Get() != nullptr) {
    DropBadge(_challengeRedDot.Get());
    _sweepRedDot = BindBadge(_sweepButton.Get(), node + RaceTowerManager::RedDotKeySweepSuffix, isRaceOpen);
  } else {
    DropBadge(_challengeRedDot.Get());
    DropBadge(_sweepRedDot.Get());
  }
  RefreshAutoModeToggle();
}

RedDotComponent* RaceTowerFloorCell::BindBadge(engine::Button* button, const std::string& node, bool active) {
  // The layout's badge, on the button or inside its face.
  RedDotComponent* dot = button->gameObject()->GetComponentInChildren<RedDotComponent>(true);
  if (dot == nullptr) dot = RedDotComponent::FitToHost(*button->gameObject());
  if (!active) {
    // The dark badge is still returned, so the cell keeps a reference to it and can drop it again
    // later.
    DropBadge(dot);
    return dot;
  }
  // A badge still registered under another node must leave the manager before its id changes, then
  // register under the new one. If the node is the same and it is registered, nothing happens.
  if (dot->NodeID() != node) {
    if (dot->IsRegistered()) dot->UnregisterFromManager();
    dot->SetNodeID(node);
  }
  if (!dot->IsRegistered()) dot->RegisterToManager();
  return dot;
}

// Null and unregistered badges are accepted, so callers can drop a badge without knowing whether
// it was ever bound.
void RaceTowerFloorCell::DropBadge(RedDotComponent* dot) {
  if (dot == nullptr) return;
  dot->SetRedDotActive(false);
  if (dot->IsRegistered()) dot->UnregisterFromManager();
}

void RaceTowerFloorCell::SetFloorImage(EFloorState state, int32_t stageNumber) {
  engine::Image* image = _floorImage.Get();
  if (image == nullptr) return;
  // Floor 0 is tested before the state, so its own picture wins even when the floor counts as
  // cleared. A special picture that is not set falls through to the next choice and finally to the
  // laid-out sprite.
  if (stageNumber == 0 && _zeroFloorImage) image->SetSprite(_zeroFloorImage);
  else if (state == EFloorState::Cleared && _clearedImage) image->SetSprite(_clearedImage);
  else image->SetSprite(_laidOutSprite);
}

void RaceTowerFloorCell::RefreshAutoModeToggle() {
  engine::Toggle* toggle = _autoModeToggle.Get();
  const RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  // Set without notifying, because a notification would run OnAutoModeToggleChanged, which writes
  // the setting and calls this method again.
  if (toggle != nullptr && tower != nullptr) toggle->SetIsOnWithoutNotify(tower->GetSavedAutoSelect());
}

void RaceTowerFloorCell::Cleanup() {
  if (engine::Button* b = _challengeButton.Get()) b->onClick.RemoveAll(this);
  if (engine::Button* b = _sweepButton.Get()) b->onClick.RemoveAll(this);
  if (engine::Button* b = _clearListButton.Get()) b->onClick.RemoveAll(this);
  if (engine::Toggle* t = _autoModeToggle.Get()) t->onValueChanged.RemoveAll(this);
  if (engine::Button* b = _autoModeLabelButton.Get()) b->onClick.RemoveAll(this);
  // Clearing the flag lets a later Awake or Setup attach the listeners removed above.
  _bound = false;
  _onStageInfo = nullptr;
  DropBadge(_challengeRedDot.Get());
  DropBadge(_sweepRedDot.Get());
}

void RaceTowerFloorCell::OnClickChallenge() {
  if (_onChallenge) _onChallenge(_stageNumber);
}
void RaceTowerFloorCell::OnClickSweep() {
  if (_onSweep) _onSweep(_stageNumber);
}
void RaceTowerFloorCell::OnClickClearList() {
  if (_onStageInfo) _onStageInfo(_stageNumber);
}

void RaceTowerFloorCell::OnAutoModeToggleChanged(bool isOn) {
  if (RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>()) tower->SetAutoSelectEnabled(isOn);
  // The toggle is set back from the manager's saved value, so it shows what was actually stored
  // rather than what was tapped.
  RefreshAutoModeToggle();
}

void RaceTowerFloorCell::OnClickAutoModeLabel() {
  // This uses the notifying setter, so a tap on the label saves the setting the same way as a tap
  // on the toggle.
  if (engine::Toggle* toggle = _autoModeToggle.Get()) toggle->SetIsOn(!toggle->isOn());
}

}  // namespace game
