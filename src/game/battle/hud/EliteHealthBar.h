#pragma once
// The small health bar that follows one living elite on the battle screen. The battle HUD keeps
// a pool of these: Initialize starts following an elite, UpdateHealthBar refreshes it from the
// elite's later health records, Hide returns it to idle. The bar shows the elite's health in ten
// layers ("x10" down to "x1", HealthPhaseColors), follows the elite's screen point every frame
// (kept fully on screen) and disappears while the elite's visuals are hidden.

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/util/Event.h"
#include "game/battle/hud/HealthPhaseColors.h"

namespace game {

class BaseEnemyController;
struct EliteHealthUpdateEventData;

class EliteHealthBar : public engine::Component {
 public:
  // ---- layout ----
  engine::Ref<engine::GameObject> _healthBarPanel;
  engine::Ref<engine::Slider> _healthSlider;
  engine::Ref<engine::Image> _healthBackgroundImage;
  engine::Ref<engine::Image> _healthFillImage;
  engine::Ref<engine::Text> _healthPhaseText;
  engine::Vector2 _eliteUIOffset{0.0f, 80.0f};
  HealthPhaseColors::Palette _eliteHealthColors = HealthPhaseColors::DEFAULT_PALETTE;
  engine::Color _eliteFinalBackgroundColor = HealthPhaseColors::DEFAULT_FINAL_BACKGROUND;

  void Initialize(BaseEnemyController* elite, const EliteHealthUpdateEventData& data);
  void UpdateHealthBar(const EliteHealthUpdateEventData& data);
  void Hide();
  bool IsActive() const;
  BaseEnemyController* TrackedElite() const;
  // The elite's visuals were hidden (true) or shown again.
  void OnTrackedVisualsChanged(bool hidden);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Apply(int32_t phase, float progress);
  void SetPanelActive(bool active);

  engine::Ref<BaseEnemyController> _trackedElite;
  engine::Ref<engine::RectTransform> _panelRect;
  engine::Ref<engine::Camera> _mainCamera;
  engine::EventSubscription _visualsSubscription;
};

// The centre that keeps a panel of `size` fully inside the screen.
engine::Vector2 ClampPanelToScreen(engine::Vector2 centre, engine::Vector2 size);

}  // namespace game
