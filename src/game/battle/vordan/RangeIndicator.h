#pragma once
// The circle that shows a hero's attack range around the Vordan (a pooled scene object; its
// sprite is a circle of diameter 1). ShowRange puts it on the Vordan, scales it to twice the range
// and fades it in over 0.2 s (out-quad); nothing happens while no Vordan stands. HideRange fades
// it out over 0.15 s (in-quad) and then deactivates it. Taken from its pool it is inactive, with
// its colour, the sorting layer "UI" and the order 100; given back it has its colour and the unit
// scale again. Main thread only.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "pellum/services/IObjectPool.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class BaseSystemManager;

class RangeIndicator : public engine::Component, public pellum::IPoolEntitySpawn, public pellum::IPoolEntityDespawn {
 public:
  static constexpr float FADE_IN_DURATION = 0.2f;
  static constexpr float FADE_OUT_DURATION = 0.15f;
  static constexpr const char* SORTING_LAYER = "UI";
  static constexpr int32_t SORTING_ORDER = 100;

  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Color _rangeColor{1.0f, 0.0f, 0.0f, 0.3f};

  void ShowRange(float range);
  void HideRange();

  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  void OnDestroy() override;

 private:
  void KillFade();
  engine::TweenPtr FadeTo(float alpha, float duration);

  engine::TweenPtr _fadeTween;
  engine::Ref<BaseSystemManager> _baseSystemManager;
};

}  // namespace game
