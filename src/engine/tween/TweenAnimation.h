#pragma once
// A tween configured on an element (by its template): built when the element starts, kept (not
// auto-killed) so it can be played again, and driven by the usual operations. It is linked to
// the element's life and killed with it.

#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenAnimation : public Component {
 public:
  // Makes the tween (for instance Tweens::Fade(group, 1, 0.3f)); called once, at Start or at
  // the first operation before it.
  using Factory = std::function<TweenPtr(TweenAnimation&)>;

  bool autoPlay = true;
  std::string id;  // lets callers pick one animation among several on an element

  void SetTween(Factory factory) { _factory = std::move(factory); }
  // The built tween (built now when it is not yet), or null without a factory.
  TweenPtr tween();

  void Restart();
  void Play();
  void PlayForward();
  void PlayBackward();
  void Rewind();
  void Pause();
  void TogglePause();
  void Complete();
  // Kills the tween; the next operation builds it again.
  void Stop();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Run(void (Tween::*operation)());
  Factory _factory;
  TweenPtr _tween;
  bool _built = false;
};

}  // namespace engine
