#pragma once
// A standard button that plays the click sound ("ButtonClick", unscaled) on every click until
// it is destroyed.

#include "engine/ui/Selectable.h"

namespace game {

class BaseButton : public engine::Button {
 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayClickSound();
  bool _isDestroyed = false;
  engine::EventHandle _soundListener = 0;
};

}  // namespace game
