/*
 * Shows the state of one treasure box on a button and passes taps on to listeners.
 * SetupTreasureBox must supply a box first; until then Refresh and OnClicked return without doing
 * anything. Both SetupTreasureBox and UpdateState change the stored copy and then redraw from it.
 */
#include "game/ui/lobby/treasure_boxes/TreasureBoxDisplayComponent.h"

#include "game/ui/widgets/WidgetSetters.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace game {

using widgets::Show;
using widgets::ShowOwner;

void TreasureBoxDisplayComponent::Awake() {
  if (engine::Button* button = _treasureBoxButton.Get()) button->onClick.Add(this, [this] { OnClicked(); });
}

void TreasureBoxDisplayComponent::OnDestroy() {
  if (engine::Button* button = _treasureBoxButton.Get()) button->onClick.RemoveAll(this);
  OnTreasureBoxClicked.Clear();
}

void TreasureBoxDisplayComponent::SetupTreasureBox(int32_t stageID, const TreasureBoxData& data) {
  _stageID = stageID;
  _treasureBoxData = data;
  Refresh();
}

void TreasureBoxDisplayComponent::UpdateState(ETreasureBoxState state) {
  if (_treasureBoxData) _treasureBoxData->State = state;
  Refresh();
}

void TreasureBoxDisplayComponent::Refresh() {
  if (!_treasureBoxData) return;
  const ETreasureBoxState state = _treasureBoxData->State;
  Show(_lockOverlay, state != ETreasureBoxState::Claimed);
  Show(_claimedOverlay, state == ETreasureBoxState::Claimed);
  // The two glows differ after the claim: _availableGlow goes off again, while _availableGlow2
  // stays on.
  Show(_availableGlow, state == ETreasureBoxState::Available);
  Show(_availableGlow2, state != ETreasureBoxState::Locked);
  if (engine::Button* button = _treasureBoxButton.Get()) button->SetInteractable(true);
}

engine::RectTransform* TreasureBoxDisplayComponent::GetTreasureBoxButtonTransform() const {
  engine::Button* button = _treasureBoxButton.Get();
  return button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
}

void TreasureBoxDisplayComponent::OnClicked() {
  if (!_treasureBoxData) return;
  // The tap is reported before the animation, so a button without an icon still works.
  OnTreasureBoxClicked.Invoke(_stageID, _treasureBoxData->BoxType);
  engine::Image* icon = _treasureBoxIcon.Get();
  if (icon == nullptr) return;
  engine::Transform* target = icon->transform();
  engine::Ref<engine::Image> alive(icon);
  // A quick second tap stops the running pulse first, so two pulses do not fight over the scale.
  // The last step goes to an absolute 1.0, so the icon returns to normal size even if it was
  // interrupted while enlarged.
  engine::Tweens::Manager().Kill(target);
  auto pulse = engine::Tweens::Sequence();
  pulse->Append(engine::Tweens::Scale(target, CLICK_SCALE, CLICK_STEP_SECONDS));
  pulse->Append(engine::Tweens::Scale(target, 1.0f, CLICK_STEP_SECONDS));
  // The sequence is tied to the icon's transform so that the Kill above can find it on the next
  // tap.
  pulse->SetTarget(target);
  pulse->SetLink([alive] { return static_cast<bool>(alive); });
}

}  // namespace game
