/*
 * Update advances a 0 to 1 sweep position, and CurrentBand turns it into the band that DrawnOn
 * hands out for drawing.
 */
#include "engine/ui/UIShiny.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"

namespace engine {

void UIShiny::SetEffectEnabled(bool on) {
  if (on && !_effectEnabled) _location = 0.0f;
  _effectEnabled = on;
}

void UIShiny::Update() {
  if (!_effectEnabled || duration <= 0.0f) return;
  // fmod carries the overshoot into the next sweep.
  _location = std::fmod(_location + Time::unscaledDeltaTime() / duration, 1.0f);
}

UIShiny::Band UIShiny::CurrentBand() const {
  const float w = std::max(width, 0.0f);
  // The centre starts and ends half a width outside: at width 0.25 it runs from -0.125 to 1.125,
  // so the band is just out of view at both ends.
  const float centre = -w / 2.0f + _location * (1.0f + w);
  return Band{centre - w / 2.0f, centre, centre + w / 2.0f, std::clamp(brightness, 0.0f, 1.0f)};
}

float UIShiny::Band::IntensityAt(float x) const {
  const float half = (right - left) / 2.0f;
  if (half <= 0.0f) return 0.0f;
  return brightness * std::max(0.0f, 1.0f - std::abs(x - centre) / half);
}

std::optional<UIShiny::Band> UIShiny::DrawnOn(const GameObject* go) {
  const UIShiny* shine = go != nullptr ? go->GetComponent<UIShiny>() : nullptr;
  if (shine == nullptr || !shine->enabled() || !shine->IsEffectEnabled()) return std::nullopt;
  return shine->CurrentBand();
}

}  // namespace engine
