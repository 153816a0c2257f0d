#pragma once
// One chip in the chip info panel, without actions, opened with [Chip] by the reward, claim and
// result screens on a chip tap. The panel scales in and out on unscaled time (it also runs while
// the game is paused); the background is the only way out.

#include <memory>

#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "game/meta/chips/Chip.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class ChipInfoDisplay;
class ChipInventoryItem;

class ChipDescriptionPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Transform> _popupPanel;
  engine::Ref<ChipInfoDisplay> _chipInfoDisplayComponent;
  float _openAnimationDuration = 0.3f;
  float _closeAnimationDuration = 0.2f;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnBackgroundClicked();
  // Opens the popup on the chip of a tapped cell (nothing without one).
  static void ShowForCell(ChipInventoryItem* cell);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void KillPanelTween();

  engine::TweenPtr _panelTween;
};

}  // namespace game
