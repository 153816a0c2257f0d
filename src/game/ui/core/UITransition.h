#pragma once
// A full-screen colour fade overlay.

#include <functional>

#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Image;
}

namespace game {

enum class UITransitionType : int32_t { None = 0, FadeIn = 1, FadeOut = 2 };

class UITransition : public UIBase {
 public:
  engine::Ref<engine::Image> fadeImage;
  engine::Color fadeInColor{0, 0, 0, 0};
  engine::Color fadeOutColor{0, 0, 0, 1};

  // Fades the image from one colour to the other over delay seconds, then runs complete and,
  // unless keepAlive is set, deactivates the image's object. None runs complete at once.
  void Play(UITransitionType transitionType, std::function<void()> complete = {}, float delay = 0.0f,
            bool keepAlive = false);

 private:
  void Fade(engine::Color from, engine::Color to, std::function<void()> complete, float delay, bool keepAlive);
  engine::TweenPtr _tween;
};

}  // namespace game
