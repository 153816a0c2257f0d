/*
 * Fills a strip of box widgets and a health bar from a stored copy of one stage's info.
 * UpdateStageInfo replaces the copy and redraws; clicks go from a widget through OnBoxClicked to
 * the manager, and state changes come in as broker messages through OnTreasureBoxStateChanged.
 * Widget i shows box i of the copy, so a box type is turned into a widget by its position there.
 * SetTreasureBoxManager has to be called before clicks or refreshes can reach the manager.
 */
#include "game/ui/lobby/treasure_boxes/StageTreasureBoxSystemComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxDisplayComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void StageTreasureBoxSystemComponent::Awake() {
  for (auto& widget : _treasureBoxComponents) {
    if (TreasureBoxDisplayComponent* box = widget.Get()) box->OnTreasureBoxClicked.Add(this, &StageTreasureBoxSystemComponent::OnBoxClicked);
  }
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<TreasureBoxStateChangedEventData>(this, &StageTreasureBoxSystemComponent::OnTreasureBoxStateChanged);
    _subscribed = true;
  }
  if (engine::Slider* slider = _progressSlider.Get()) {
    // CalculateProgress gives a fraction, so the slider has to run from 0 to 1; a 72 percent
    // record is the value 0.72.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetValueWithoutNotify(0.0f);
  }
}

void StageTreasureBoxSystemComponent::OnDestroy() {
  for (auto& widget : _treasureBoxComponents) {
    if (TreasureBoxDisplayComponent* box = widget.Get()) box->OnTreasureBoxClicked.RemoveAll(this);
  }
  // The flag is set only if Awake found a broker. The broker is resolved again because it may no
  // longer be registered at teardown, and then the unsubscribe is skipped.
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<TreasureBoxStateChangedEventData>(this);
    _subscribed = false;
  }
  if (_progressSequence) _progressSequence->Kill();
  _progressSequence.reset();
}

void StageTreasureBoxSystemComponent::SetTreasureBoxManager(TreasureBoxManager* manager) {
  _treasureBoxManager.Reset(manager);
}

void StageTreasureBoxSystemComponent::UpdateStageInfo(const StageTreasureBoxInfo& info) {
  _currentStageInfo = info;
  LayoutBoxes();
  UpdateProgress();
}

void StageTreasureBoxSystemComponent::LayoutBoxes() {
  if (!_currentStageInfo) return;
  const auto& boxes = _currentStageInfo->TreasureBoxes;
  // The loop runs over the widgets, not the boxes: with two boxes, widgets 0 and 1 are filled and
  // widget 2 is hidden. A hidden widget is switched on again as soon as a later stage has a box at
  // its position.
  for (size_t i = 0; i < _treasureBoxComponents.size(); ++i) {
    TreasureBoxDisplayComponent* widget = _treasureBoxComponents[i].Get();
    if (widget == nullptr) continue;
    if (i >= boxes.size()) {
      widget->gameObject()->SetActive(false);
      continue;
    }
    widget->gameObject()->SetActive(true);
    widget->SetupTreasureBox(_currentStageInfo->StageID, boxes[i]);
  }
}

// An empty result means there is nothing to read, while 0 means a record with no health left.
// CalculateProgress and UpdateProgress show both as 0.
std::optional<float> StageTreasureBoxSystemComponent::ClearHealthPercentage() const {
  if (!_currentStageInfo || _currentStageInfo->TreasureBoxes.empty()) return std::nullopt;
  const auto* player = FindManagerQuietly<PlayerDataManager>();
  if (player == nullptr) return std::nullopt;
  const std::optional<StageClearRecord> record = player->GetStageClearRecord(_currentStageInfo->StageID);
  if (!record) return std::nullopt;
  // A record with no number in it reads as no health kept.
  if (std::isnan(record->baseHealthPercentage)) return 0.0f;
  // std::clamp hands NaN back unchanged because its comparisons are false, so the check above must
  // come first; UpdateProgress casts this value to an integer, which is undefined for NaN. A
  // stored 130 becomes 100.
  return std::clamp(record->baseHealthPercentage, 0.0f, 100.0f);
}

float StageTreasureBoxSystemComponent::CalculateProgress() const {
  const std::optional<float> percentage = ClearHealthPercentage();
  return percentage ? *percentage / 100.0f : 0.0f;
}

void StageTreasureBoxSystemComponent::UpdateProgress() {
  // The line says the whole percent the bar stands for (72.9 reads 72), at once.
  if (engine::Text* text = _progressText.Get())
    text->SetText(LocalizationManager::GetLocalizedTextFormat("ui_high_hp", static_cast<int32_t>(ClearHealthPercentage().value_or(0.0f))));
  engine::Slider* slider = _progressSlider.Get();
  if (slider == nullptr) return;
  const float target = CalculateProgress();
  // The earlier tween is stopped before a new one starts, otherwise both would write the slider.
  // The link below holds a Ref instead of the raw pointer, so it can tell when the slider is gone.
  if (_progressSequence) _progressSequence->Kill();
  engine::Ref<engine::Slider> alive(slider);
  _progressSequence = engine::Tweens::Value(slider, target, _progressAnimationDuration);
  _progressSequence->SetEase(engine::Ease::OutQuad).SetLink([alive] { return static_cast<bool>(alive); });
}

size_t StageTreasureBoxSystemComponent::PositionOf(ETreasureBoxType type) const {
  if (!_currentStageInfo) return BOX_COUNT;
  const auto& boxes = _currentStageInfo->TreasureBoxes;
  for (size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i].BoxType == type) return i;
  return BOX_COUNT;
}

void StageTreasureBoxSystemComponent::OnBoxClicked(int32_t stageID, ETreasureBoxType type) {
  TreasureBoxManager* manager = _treasureBoxManager.Get();
  if (manager == nullptr) return;
  // The Ref stays empty if the type has no widget in the strip; the manager still gets the click.
  engine::Ref<engine::Transform> clicked;
  const size_t position = PositionOf(type);
  if (position < _treasureBoxComponents.size()) {
    if (TreasureBoxDisplayComponent* widget = _treasureBoxComponents[position].Get()) clicked.Reset(widget->transform());
  }
  manager->OnTreasureBoxClicked(stageID, type, clicked);
}

void StageTreasureBoxSystemComponent::UpdateTreasureBoxState(int32_t stageID, ETreasureBoxType type,
                                                             ETreasureBoxState state) {
  if (!_currentStageInfo || _currentStageInfo->StageID != stageID) return;
  const size_t position = PositionOf(type);
  // The state lives in two places, this copy and the widget's own, and both are changed so that a
  // later LayoutBoxes does not bring the old state back.
  if (position < _currentStageInfo->TreasureBoxes.size()) _currentStageInfo->TreasureBoxes[position].State = state;
  if (position < _treasureBoxComponents.size()) {
    TreasureBoxDisplayComponent* widget = _treasureBoxComponents[position].Get();
    if (widget != nullptr && widget->BoxData()) widget->UpdateState(state);
  }
  UpdateProgress();
}

void StageTreasureBoxSystemComponent::OnTreasureBoxStateChanged(const TreasureBoxStateChangedEventData& message) {
  if (!_currentStageInfo || _currentStageInfo->StageID != message.StageID) return;
  // The message is applied locally first, so the strip shows the new state even when no manager is
  // set or it returns no info. If fresh info arrives, it replaces the whole copy and restarts the
  // bar.
  UpdateTreasureBoxState(message.StageID, message.BoxType, message.NewState);
  TreasureBoxManager* manager = _treasureBoxManager.Get();
  if (manager == nullptr) return;
  if (std::optional<StageTreasureBoxInfo> fresh = manager->GetStageTreasureBoxInfo(message.StageID)) UpdateStageInfo(*fresh);
}

void StageTreasureBoxSystemComponent::ResetSystem() {
  _currentStageInfo.reset();
  for (auto& widget : _treasureBoxComponents)
    if (TreasureBoxDisplayComponent* box = widget.Get()) box->gameObject()->SetActive(false);
  // The tween has to stop before the slider is set to 0, or its next step would move the bar
  // again.
  if (_progressSequence) _progressSequence->Kill();
  if (engine::Slider* slider = _progressSlider.Get()) slider->SetValueWithoutNotify(0.0f);
  if (engine::Text* text = _progressText.Get()) text->SetText("");
}

engine::RectTransform* StageTreasureBoxSystemComponent::GetFirstTreasureButtonTransform() const {
  TreasureBoxDisplayComponent* first = _treasureBoxComponents[0].Get();
  return first != nullptr ? first->GetTreasureBoxButtonTransform() : nullptr;
}

}  // namespace game
