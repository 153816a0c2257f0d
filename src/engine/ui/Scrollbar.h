#pragma once
// A scroll bar: a handle of relative size `size` that sits at `value` (0..1) along the bar and
// follows presses and drags. A scroll view links to it through its value-changed listeners.

#include "engine/ui/AxisSelectable.h"

namespace engine {

class Scrollbar : public AxisSelectable {
 public:
  Event<float> onValueChanged;

  float value() const { return _value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return _size; }
  void SetSize(float s);
  // 0 = continuous; otherwise the value snaps to this many steps.
  int32_t numberOfSteps() const { return _steps; }
  void SetNumberOfSteps(int32_t steps);

  RectTransform* handleRect() const;
  void SetHandleRect(RectTransform* rt);

 private:
  void Set(float v, bool notify);
  void UpdateVisuals() override;
  void UpdateFromPointer(Vector2 screen) override;

  float _value = 0.0f;
  float _size = 0.2f;
  int32_t _steps = 0;
  Ref<RectTransform> _handle;
};

}  // namespace engine
