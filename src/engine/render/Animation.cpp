/*
 * Stamps the game time when a clip starts and works out from that stamp whether the clip still
 * runs.
 */
#include "engine/render/Animation.h"

#include "engine/time/Clock.h"

namespace engine {

bool Animation::Play() {
  if (!_clip) return false;
  _lastPlayed = _clip->name;
  _startedAt = Time::time();
  ++_plays;
  return true;
}

bool Animation::isPlaying() const {
  if (!_clip || _plays == 0) return false;
  return _clip->loop || Time::time() - _startedAt < _clip->length;
}

}  // namespace engine
