/*
 * Adds the click sound in Awake and removes it in OnDestroy, so a subclass that overrides either
 * must call the base version.
 */
#include "game/ui/widgets/buttons/BaseButton.h"

#include "game/services/audio/AudioUtils.h"

namespace game {

void BaseButton::Awake() {
  Button::Awake();
  _soundListener = onClick.Add([this] { PlayClickSound(); });
}

void BaseButton::PlayClickSound() {
  if (_isDestroyed) return;
  AudioUtils::RequestPlaySFXUnscaled(AudioUtils::BUTTON_CLICK, 1.0f, 1.0f);
}

void BaseButton::OnDestroy() {
  _isDestroyed = true;
  // A handle of 0 means no listener is held.
  if (_soundListener != 0) onClick.Remove(_soundListener);
  _soundListener = 0;
}

}  // namespace game
