// AudioManager: the music track on the looping music source — starts with a hard cut or a fade
// through silence, stops, ducking during the game's pause and recovery after an output change.
// Every start and stop takes a new request number; a fade or stop that has been overtaken by a
// newer request leaves the newer music alone.

#include <algorithm>

#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "game/services/audio/AudioManager.h"

namespace game {

// Returns the part after the last slash: "Music/Boss" gives "Boss", and an identifier without a
// slash comes back whole. AudioUtils::SaveAndPlayBGM depends on this bare form, both to compare it
// with a new file name and to pass it later to PlayBGM, which leads to the folder being added
// again.
std::optional<std::string> AudioManager::CurrentBGMFileName() const {
  if (!_currentMusicPath || _currentMusicPath->empty()) return std::nullopt;
  const auto slash = _currentMusicPath->rfind('/');
  return slash == std::string::npos ? *_currentMusicPath : _currentMusicPath->substr(slash + 1);
}

engine::Task<> AudioManager::PlayBGMAsync(std::string fileName, bool fade, float volume) {
  // The negative duration makes PlayMusicAsync use _defaultFadeDuration.
  co_await PlayMusicAsync(BGM_FOLDER + fileName, fade, -1.0f, volume);
}

engine::Task<> AudioManager::PlayMusicAsync(std::string musicPath, bool fade, float fadeDuration, float volume) {
  if (musicPath.empty()) {
    RLog::LogError("빈 음악 경로가 전달되었습니다");
    co_return;
  }
  // Resolved before the request can be parked, so a pending request already holds its real
  // duration.
  if (fadeDuration < 0.0f) fadeDuration = _defaultFadeDuration;
  if (!_musicSource) {
    // Reported ready before the music source exists: the latest request waits for it.
    _pendingMusic = PendingMusic{std::move(musicPath), fade, fadeDuration, volume};
    co_return;
  }
  // A request for the recorded path while music plays leaves the source untouched, so a different
  // volume or fade passed with it has no effect.
  if (_currentMusicPath && *_currentMusicPath == musicPath && MusicPlaying()) co_return;
  ClipPtr clip = co_await LoadAudioClipAsync(musicPath);
  // The manager may have been destroyed while the clip was loading, so this is checked again after
  // the await.
  if (!clip || IsDestroyed()) co_return;
  co_await PlayMusicInternalAsync(std::move(clip), std::move(musicPath), fade, fadeDuration, volume);
}

// Plays a clip the caller already holds, with the clip's name standing in for the path in the
// record. There is no check for the same track here, so passing the playing clip starts it again.
engine::Task<> AudioManager::PlayMusicAsync(ClipPtr clip, bool fade, float fadeDuration) {
  if (!clip) {
    RLog::LogError("null AudioClip이 전달되었습니다");
    co_return;
  }
  if (fadeDuration < 0.0f) fadeDuration = _defaultFadeDuration;
  // The name is read before the clip is moved into the call below, because the order in which
  // arguments are evaluated is not fixed.
  std::string identifier = clip->name();
  co_await PlayMusicInternalAsync(std::move(clip), std::move(identifier), fade, fadeDuration, 1.0f);
}

void AudioManager::PlayPendingMusic() {
  if (!_pendingMusic) return;
  // The slot is emptied before the start: if the source is still missing, PlayMusicAsync parks the
  // request again, and a later reset would wipe it.
  PendingMusic pending = std::move(*_pendingMusic);
  _pendingMusic.reset();
  PlayMusicAsync(std::move(pending.path), pending.fade, pending.fadeDuration, pending.volume).Forget();
}

engine::Task<> AudioManager::PlayMusicInternalAsync(ClipPtr clip, std::string identifier, bool fade,
                                                    float fadeDuration, float volume) {
  if (!_musicSource) co_return;
  // With request 5 in its fade-out, a new start makes the counter 6; when 5 resumes it finds the
  // mismatch and returns without changing the clip.
  const uint64_t request = ++_musicRequest;
  // A fade-in still running from the previous track would otherwise keep writing its own volume
  // over the one set below.
  if (_musicFadeTween) _musicFadeTween->Kill();
  _musicFadeTween.reset();
  // The request's volume scales the base: a base of 0.8 and a volume of 0.5 give a target of 0.4.
  const float target = MusicBaseVolume() * volume;
  // With nothing playing there is nothing to fade out, so the track starts at once at full target
  // volume even when a fade was asked for.
  if (!fade || !MusicPlaying()) {
    _musicSource->Stop();
    _musicSource->SetClip(clip);
    _musicSource->SetVolume(target);
    _musicSource->Play();
    RecordTrack(clip, identifier);
    co_return;
  }
  co_await FadeMusicAndPlayAsync(std::move(clip), std::move(identifier), fadeDuration, target, request);
}

// Splits the duration evenly: 2 seconds means 1 second down and 1 second up. The record changes
// only at the silent point, so until then CurrentBGMFileName still names the old track.
engine::Task<> AudioManager::FadeMusicAndPlayAsync(ClipPtr newClip, std::string identifier, float duration,
                                                   float targetVolume, uint64_t request) {
  co_await WaitForTweenAsync(FadeMusicVolume(0.0f, duration * 0.5f));
  // A newer start or stop came during the fade-out: it decides what plays.
  if (IsDestroyed() || !_musicSource || request != _musicRequest) co_return;
  _musicSource->Stop();
  _musicSource->SetClip(newClip);
  // Set before Play so that the new clip begins silent and the fade-in climbs from zero.
  _musicSource->SetVolume(0.0f);
  _musicSource->Play();
  RecordTrack(newClip, identifier);
  // Kept in the member so that a later start or fading stop can kill it.
  _musicFadeTween = FadeMusicVolume(targetVolume, duration * 0.5f);
  co_await WaitForTweenAsync(_musicFadeTween);
}

engine::Task<> AudioManager::StopMusicAsync(bool fade, float fadeDuration) {
  if (!MusicPlaying()) co_return;
  if (fadeDuration < 0.0f) fadeDuration = _defaultFadeDuration;
  const uint64_t request = ++_musicRequest;
  if (!fade) {
    _musicSource->Stop();
  } else {
    co_await FadeOutMusicAsync(fadeDuration);
    // Overtaken by a newer start: the stop ends only the music it was asked to end.
    if (IsDestroyed() || request != _musicRequest) co_return;
    if (_musicSource) {
      _musicSource->Stop();
      // The fade left the source at zero; the base volume is put back for whatever uses the source
      // next.
      _musicSource->SetVolume(MusicBaseVolume());
    }
  }
  _currentMusicPath.reset();
  _currentMusicClip.reset();
  _currentMusicTime = 0.0f;
  // A restore still waiting out its delay reads this flag and then leaves the stopped music off.
  _wasPlayingMusic = false;
}

engine::Task<> AudioManager::FadeOutMusicAsync(float duration) {
  if (_musicFadeTween) _musicFadeTween->Kill();
  _musicFadeTween = FadeMusicVolume(0.0f, duration);
  co_await WaitForTweenAsync(_musicFadeTween);
}

// Checks the tween once per frame until it completes or is no longer active. A null tween, which
// FadeMusicVolume returns when there is no source, counts as finished.
engine::Task<> AudioManager::WaitForTweenAsync(engine::TweenPtr tween) {
  if (!tween) co_return;
  while (tween->IsActive() && !tween->IsComplete()) co_await engine::NextFrame();
}

engine::TweenPtr AudioManager::FadeMusicVolume(float target, float duration) {
  engine::AudioSource* source = _musicSource.Get();
  if (source == nullptr) return nullptr;
  // Both lambdas hold this reference and test it at each call, since the source may go away while
  // the tween is still running.
  SourceRef ref(source);
  auto tween = engine::Tweens::To<float>(
      [ref] { return ref ? ref->volume() : 0.0f; },
      [ref](const float& v) {
        if (ref) ref->SetVolume(v);
      },
      target, duration);
  // Music fades run on unscaled time: the pause ducking starts after the game clock has stopped.
  tween->SetUpdate(engine::TweenTime::Unscaled);
  tween->SetTarget(source);
  engine::Tweens::Link(*tween, source);
  return tween;
}

// Keeps the clip beside its identifier so that RestoreMusicStateAsync can restart the track
// without loading it again.
void AudioManager::RecordTrack(const ClipPtr& clip, const std::string& identifier) {
  _currentMusicClip = clip;
  _currentMusicPath = identifier;
  _currentMusicTime = 0.0f;
  _wasPlayingMusic = true;
}

void AudioManager::HandleGamePause(const GamePauseMessage&) {
  // A base volume of 0.8 is ducked to 0.24 over half a second.
  if (MusicPlaying()) FadeMusicVolume(0.3f * MusicBaseVolume(), 0.5f);
}

void AudioManager::HandleGameResume(const GameResumeMessage&) {
  if (MusicPlaying()) FadeMusicVolume(MusicBaseVolume(), 0.5f);
}

void AudioManager::OnOutputConfigurationChanged(bool deviceWasChanged) {
  if (!deviceWasChanged) return;
  // The position has to be saved before the restore begins, because the restore resumes from it.
  SaveMusicState();
  RestoreMusicStateAsync().Forget();
}

void AudioManager::SaveMusicState() {
  if (!_musicSource) return;
  _wasPlayingMusic = _musicSource->isPlaying();
  if (_wasPlayingMusic && _musicSource->clip()) _currentMusicTime = _musicSource->time();
}

engine::Task<> AudioManager::RestoreMusicStateAsync() {
  try {
    // Unscaled, so the wait also ends while the game clock is stopped.
    co_await engine::Delay(200, engine::DelayType::Unscaled);
    if (IsDestroyed() || !_musicSource) co_return;
    // Read after the delay, so a stop or a new track during the wait is taken into account.
    if (_wasPlayingMusic && _currentMusicPath && !_currentMusicPath->empty()) {
      if (_currentMusicClip) {
        _musicSource->SetClip(_currentMusicClip);
        _musicSource->Play();
        _musicSource->SetTime(std::min(_currentMusicTime, _currentMusicClip->length()));
      } else {
        co_await PlayMusicAsync(*_currentMusicPath, false, 0.0f, 1.0f);
      }
    }
  } catch (...) {
    RLog::LogError("BGM 복원 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game
