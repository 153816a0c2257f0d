/*
 * Wraps one tween, built by a factory on first use, in play controls. The controls go through Run,
 * which fetches the tween and builds a new one if the old was killed; Stop and OnDestroy kill it
 * without building.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/tween/Tweens.h"

namespace engine {

TweenPtr TweenAnimation::tween() {
  if (_tween && !_tween->IsActive()) _tween.reset();
  if (!_tween && _factory) {
    _tween = _factory(*this);
    if (_tween) {
      // Kept alive after completion so it can be replayed.
      _tween->SetAutoKill(false);
      if (!_tween->Target()) _tween->SetTarget(this);
      Tweens::Link(*_tween, gameObject());
      // Applies to the first build alone: a tween rebuilt after Stop starts out playing, whatever
      // autoPlay says.
      if (!_built && !autoPlay) _tween->Pause();
    }
    _built = true;
  }
  return _tween;
}

void TweenAnimation::Start() { tween(); }

void TweenAnimation::OnDestroy() {
  if (_tween) _tween->Kill();
  _tween.reset();
}

void TweenAnimation::Run(void (Tween::*operation)()) {
  if (auto t = tween()) ((*t).*operation)();
}

void TweenAnimation::Restart() { Run(&Tween::Restart); }
void TweenAnimation::Play() { Run(&Tween::Play); }
void TweenAnimation::PlayForward() { Run(&Tween::PlayForward); }
void TweenAnimation::PlayBackward() { Run(&Tween::PlayBackwards); }
void TweenAnimation::Rewind() { Run(&Tween::Rewind); }
void TweenAnimation::Pause() { Run(&Tween::Pause); }
void TweenAnimation::TogglePause() { Run(&Tween::TogglePause); }
void TweenAnimation::Complete() { Run(&Tween::Complete); }
void TweenAnimation::Stop() {
  if (_tween) _tween->Kill();
  _tween.reset();
}

}  // namespace engine
