#pragma once
// A unit icon button that reports its unit type when clicked (after a short click animation),
// with a selected look and hover animations, all on unscaled time. The screen decides the
// selection (SetSelected); the widget never changes it by itself.

#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

class ConditionUnitButton : public engine::Component {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::GameObject> _selectedIndicator;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Transform> _scaleTarget;

  void Initialize(EUnitType unitType, std::function<void(EUnitType)> onButtonClicked);
  void SetSelected(bool isSelected);
  void OnHoverEnter();
  void OnHoverExit();

  EUnitType UnitType() const { return _unitType; }
  bool IsSelected() const { return _isSelected; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ApplySelectedLook();
  void LoadUnitIcon();
  void OnClick();
  void ScaleTo(float scale, float duration);

  EUnitType _unitType{};
  bool _isSelected = false;
  std::function<void(EUnitType)> _onButtonClicked;
};

}  // namespace game
