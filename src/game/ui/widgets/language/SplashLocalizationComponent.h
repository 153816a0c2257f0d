#pragma once
// Keeps the splash screen at its layout alpha until start-up has settled the language
// (LocalizationManager::IsLocaleFinalized), then fades it in to alpha 1 over _fadeDuration of
// game time, once.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class SplashLocalizationComponent : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> _splashCanvasGroup;
  float _fadeDuration = 0.5f;

  bool IsFading() const { return _isFading; }

 protected:
  void Start() override;

 private:
  engine::Task<> WaitAndFadeInAsync();

  bool _isFading = false;
};

}  // namespace game
