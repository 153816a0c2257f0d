#pragma once
// The garanbee board's target prize (the events' target display) with its two effects: the
// effect shown once the target was won, and the highlight while the board's stepping passes
// over the display. Each switch does nothing when its element is absent.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/events/kit/ui/TargetDisplayComponent.h"

namespace game {

class GaranbeeTargetDisplayComponent : public TargetDisplayComponent {
 public:
  engine::Ref<engine::GameObject> _targetEffect;
  engine::Ref<engine::GameObject> _rouletteHighlightEffect;

  void PlayTargetEffect() { Switch(_targetEffect, true); }
  void StopTargetEffect() { Switch(_targetEffect, false); }
  void PlayRouletteHighlight() { Switch(_rouletteHighlightEffect, true); }
  void StopRouletteHighlight() { Switch(_rouletteHighlightEffect, false); }
  bool IsTargetEffectOn() const { return _targetEffect && _targetEffect->activeSelf(); }
  bool IsRouletteHighlightOn() const { return _rouletteHighlightEffect && _rouletteHighlightEffect->activeSelf(); }

 private:
  static void Switch(const engine::Ref<engine::GameObject>& element, bool on) {
    if (element) element->SetActive(on);
  }
};

}  // namespace game
