#pragma once
// A button that tints its texts and extra images per visual state (dim while normal, bright
// while selected), keeping each graphic's own alpha, and flips an on/off state on each click
// while interactable. The tint follows each visual state change and fades over
// colorFadeDuration of unscaled time; fades already running finish their own course.

#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "game/ui/widgets/buttons/BaseButton.h"

namespace game {

class DimButton : public BaseButton {
 public:
  static constexpr engine::Color NormalDimColor{0.4f, 0.4f, 0.4f, 1.0f};
  static constexpr engine::Color HighlightedColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color PressedColor{0.9f, 0.9f, 0.9f, 1.0f};
  static constexpr engine::Color SelectedBright{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color DisabledColor{0.6f, 0.6f, 0.6f, 1.0f};

  bool _isOn = false;
  std::vector<engine::Ref<engine::Image>> dimImages;
  float colorFadeDuration = 0.12f;

  bool IsOn() const { return _isOn; }
  // Bright (selected) or dim for every state but Disabled; _isOn is not changed.
  void SetSelectedVisual(bool selected, bool instant);
  // The tint of a visual state under the forced selected look.
  engine::Color TintFor(engine::Selectable::State state) const;

  void OnPointerClick(engine::PointerEventData& e) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void DoStateTransition(engine::Selectable::State state, bool instant) override;

 private:
  struct Fade {
    engine::Ref<engine::Graphic> graphic;
    engine::Color from;
    engine::Color to;
    float elapsed = 0.0f;
  };
  void ApplyColors(engine::Color tint, bool instant);

  bool _forceSelectedVisual = false;
  std::vector<engine::Ref<engine::Text>> _texts;
  std::vector<engine::Color> _originalTextColors;
  std::vector<engine::Ref<engine::Graphic>> _additionalGraphics;
  std::vector<engine::Color> _originalGraphicsColors;
  std::vector<Fade> _fades;
};

}  // namespace game
