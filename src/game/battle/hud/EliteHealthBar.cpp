/*
 * Draws one elite's health and moves the panel along with it. Health records reach the widgets
 * through Apply, from Initialize or UpdateHealthBar, while the position is read from the tracked
 * elite in LateUpdate. Initialize, the elite's visuals event and Hide all switch the panel through
 * SetPanelActive.
 */
#include "game/battle/hud/EliteHealthBar.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Format.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/messages/VordanHealthMessages.h"

namespace game {

// On a screen 1080 wide, a panel 200 wide keeps its centre between 100 and 980: 30 becomes 100 and
// 1050 becomes 980. The panel must be no larger than the screen, or the two limits cross.
engine::Vector2 ClampPanelToScreen(engine::Vector2 centre, engine::Vector2 size) {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const float halfW = size.x / 2.0f;
  const float halfH = size.y / 2.0f;
  if (centre.x < halfW) centre.x = halfW;
  else if (centre.x > width - halfW) centre.x = width - halfW;
  if (centre.y < halfH) centre.y = halfH;
  else if (centre.y > height - halfH) centre.y = height - halfH;
  return centre;
}

void EliteHealthBar::Awake() {
  _mainCamera.Reset(engine::Camera::main());
  if (engine::GameObject* panel = _healthBarPanel.Get())
    _panelRect.Reset(panel->GetComponent<engine::RectTransform>());
}

void EliteHealthBar::Initialize(BaseEnemyController* elite, const EliteHealthUpdateEventData& data) {
  // The old subscription goes first, so a reused bar no longer reacts to its former elite.
  _visualsSubscription.Reset();
  _trackedElite.Reset(elite);
  if (elite != nullptr)
    _visualsSubscription = elite->OnVisualsHiddenChanged.Subscribe([this](bool hidden) { OnTrackedVisualsChanged(hidden); });
  // The event reports only later changes, so the present state is read here. With a null elite the
  // panel is shown, but LateUpdate does not move it.
  SetPanelActive(elite == nullptr || !elite->AreVisualsHidden());
  if (engine::Slider* slider = _healthSlider.Get()) {
    // The range is set before Apply writes the progress into the slider.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
  }
  Apply(data.HealthPhase, data.PhaseProgress);
}

void EliteHealthBar::UpdateHealthBar(const EliteHealthUpdateEventData& data) {
  if (!data.IsEliteActive) {
    Hide();
    return;
  }
  Apply(data.HealthPhase, data.PhaseProgress);
}

void EliteHealthBar::Apply(int32_t phase, float progress) {
  if (engine::Text* text = _healthPhaseText.Get()) text->SetText(engine::Format("x{0}", phase));
  if (engine::Slider* slider = _healthSlider.Get()) slider->SetValue(progress);
  if (engine::Image* fill = _healthFillImage.Get()) fill->SetColor(HealthPhaseColors::Fill(_eliteHealthColors, phase));
  if (engine::Image* background = _healthBackgroundImage.Get())
    background->SetColor(HealthPhaseColors::Background(_eliteHealthColors, _eliteFinalBackgroundColor, phase));
}

void EliteHealthBar::Hide() {
  SetPanelActive(false);
  // Without this, the former elite's visuals coming back would reopen an idle panel.
  _visualsSubscription.Reset();
  _trackedElite.Reset();
}

bool EliteHealthBar::IsActive() const {
  const engine::GameObject* panel = _healthBarPanel.Get();
  return panel != nullptr && panel->activeInHierarchy();
}

BaseEnemyController* EliteHealthBar::TrackedElite() const { return _trackedElite.Get(); }

void EliteHealthBar::OnTrackedVisualsChanged(bool hidden) { SetPanelActive(!hidden); }

void EliteHealthBar::SetPanelActive(bool active) {
  if (engine::GameObject* panel = _healthBarPanel.Get()) panel->SetActive(active);
}

void EliteHealthBar::LateUpdate() {
  BaseEnemyController* elite = _trackedElite.Get();
  engine::RectTransform* rect = _panelRect.Get();
  engine::Camera* camera = _mainCamera.Get();
  if (elite == nullptr || rect == nullptr || camera == nullptr || !IsActive()) return;
  // The offset is added after projection, so the default 80 is in screen units and does not change
  // with the camera's zoom.
  const engine::Vector2 screen = camera->WorldToScreenPoint(elite->Position()) + _eliteUIOffset;
  rect->SetPosition(ClampPanelToScreen(screen, rect->size()));
}

}  // namespace game
