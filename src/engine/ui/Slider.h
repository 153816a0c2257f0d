#pragma once
// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// slider. Listeners run only when the value changes through SetValue or the pointer; a value
// set before a listener is added reaches nobody.

#include "engine/ui/AxisSelectable.h"

namespace engine {

class Slider : public AxisSelectable {
 public:
  Event<float> onValueChanged;

  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool v);

  float value() const { return _value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  // The fill grows with the value; the handle moves with it (both optional).
  RectTransform* fillRect() const;
  void SetFillRect(RectTransform* rt);
  RectTransform* handleRect() const;
  void SetHandleRect(RectTransform* rt);

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals() override;
  void UpdateFromPointer(Vector2 screen) override;

  float _min = 0.0f;
  float _max = 1.0f;
  float _value = 0.0f;
  bool _wholeNumbers = false;
  Ref<RectTransform> _fill;
  Ref<RectTransform> _handle;
};

}  // namespace engine
