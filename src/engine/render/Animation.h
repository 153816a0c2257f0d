#pragma once
// A simple animation player: one current clip, played from its start on request. It keeps what
// it plays and since when (game time), so a caller can wait for the clip's length; drawing the
// clip's frames is the animator's business (Animator.h).

#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/render/Animator.h"

namespace engine {

class Animation : public Component {
 public:
  const std::shared_ptr<const AnimationClip>& clip() const { return _clip; }
  void SetClip(std::shared_ptr<const AnimationClip> clip) { _clip = std::move(clip); }

  // Plays the current clip from its start; false without a clip.
  bool Play();
  bool isPlaying() const;
  // The name of the clip played last, empty before the first play.
  const std::string& lastPlayedClip() const { return _lastPlayed; }
  int32_t playCount() const { return _plays; }

 private:
  std::shared_ptr<const AnimationClip> _clip;
  std::string _lastPlayed;
  double _startedAt = 0.0;
  int32_t _plays = 0;
};

}  // namespace engine
