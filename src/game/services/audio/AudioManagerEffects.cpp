// AudioManager: sound effects on the pooled sources, throttling per clip, timed loops, stops and
// the time-scale monitor.

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/services/audio/AudioManager.h"

namespace game {

namespace {
constexpr const char* NO_SOURCE = "사용 가능한 오디오 소스가 없습니다";
bool Exists(const AudioManager::SourceRef& source) { return static_cast<bool>(source); }
}  // namespace

// ---- playback record ----

void AudioManager::SFXPlaybackInfo::AddSource(engine::AudioSource* source) {
  // The count mirrors the list size, so every change to activeSources has to be followed by an
  // update of currentCount; the throttle reads the count, not the list.
  activeSources.emplace_back(source);
  currentCount = static_cast<int32_t>(activeSources.size());
}

void AudioManager::SFXPlaybackInfo::CleanupFinishedSources() {
  std::erase_if(activeSources, [](const SourceRef& s) { return !s || !s->isPlaying(); });
  currentCount = static_cast<int32_t>(activeSources.size());
}

// Unscaled time keeps the throttle window and the tracker's expiry running while the time scale is
// 0.
void AudioManager::SFXPlaybackInfo::UpdatePlayTime() { lastPlayTime = engine::Time::unscaledTime(); }

const AudioManager::SFXPlaybackInfo* AudioManager::PlaybackInfo(std::string_view clipName) const {
  // The pointer leads into the map. Adding other clips leaves it valid, but it dangles once
  // CleanupSFXTracker or Cleanup removes the entry, so it should not be held across frames.
  auto it = _sfxPlaybackTracker.find(clipName);
  return it == _sfxPlaybackTracker.end() ? nullptr : &it->second;
}

// ---- by file name and by path ----

engine::Task<engine::AudioSource*> AudioManager::PlayGameSFXAsync(std::string fileName, float volume) {
  co_return co_await PlaySFXAsync(SFX_FOLDER + fileName, volume, 1.0f);
}

engine::Task<engine::AudioSource*> AudioManager::PlayGameSFXUnscaledAsync(std::string fileName, float volume,
                                                                          float pitch) {
  co_return co_await PlaySFXUnscaledAsync(SFX_FOLDER + fileName, volume, pitch);
}

engine::Task<engine::AudioSource*> AudioManager::PlayUIClickAsync(std::string fileName, float volume) {
  co_return co_await PlayUISoundAsync(UI_FOLDER + fileName, volume);
}

engine::Task<engine::AudioSource*> AudioManager::PlayGameVoiceAsync(std::string fileName, float volume) {
  co_return co_await PlayVoiceAsync(VOICE_FOLDER + fileName, volume);
}

engine::Task<engine::AudioSource*> AudioManager::PlaySFXAsync(std::string sfxPath, float volume, float pitch) {
  // The path-based one-shots share this pattern: refuse an empty path, wait for the clip, then
  // check again. The second check matters because the manager can be destroyed during the load,
  // and the pool must not be used after that. A cached clip takes the same route.
  if (sfxPath.empty()) co_return nullptr;
  ClipPtr clip = co_await LoadAudioClipAsync(std::move(sfxPath));
  if (!clip || IsDestroyed()) co_return nullptr;
  co_return PlaySFXImmediate(clip, volume, pitch);
}

engine::Task<engine::AudioSource*> AudioManager::PlaySFXUnscaledAsync(std::string sfxPath, float volume,
                                                                      float pitch) {
  if (sfxPath.empty()) co_return nullptr;
  ClipPtr clip = co_await LoadAudioClipAsync(std::move(sfxPath));
  if (!clip || IsDestroyed()) co_return nullptr;
  co_return PlaySFXUnscaledImmediate(clip, volume, pitch);
}

engine::Task<engine::AudioSource*> AudioManager::PlayUISoundAsync(std::string uiSoundPath, float volume) {
  if (uiSoundPath.empty()) co_return nullptr;
  ClipPtr clip = co_await LoadAudioClipAsync(std::move(uiSoundPath));
  if (!clip || IsDestroyed()) co_return nullptr;
  co_return PlayUIImmediate(clip, volume);
}

engine::Task<engine::AudioSource*> AudioManager::PlayVoiceAsync(std::string voicePath, float volume) {
  if (voicePath.empty()) co_return nullptr;
  ClipPtr clip = co_await LoadAudioClipAsync(std::move(voicePath));
  if (!clip || IsDestroyed()) co_return nullptr;
  co_return PlayVoiceImmediate(clip, volume);
}

engine::Task<engine::AudioSource*> AudioManager::PlaySFXLoopAsync(std::string sfxPath, float duration, float volume,
                                                                  float pitch) {
  // Written as a negated comparison so that NaN is refused along with zero and negative durations.
  // It is tested before loading, so a useless request costs no load.
  if (sfxPath.empty() || !(duration > 0.0f)) co_return nullptr;
  ClipPtr clip = co_await LoadAudioClipAsync(std::move(sfxPath));
  if (!clip || IsDestroyed()) co_return nullptr;
  // The last argument selects the clock for the stop timer and puts the source on the time-scale
  // list; the unscaled variant passes false.
  co_return co_await PlaySFXLoopInternalAsync(clip, duration, volume, pitch, true);
}

engine::Task<engine::AudioSource*> AudioManager::PlaySFXLoopUnscaledAsync(std::string sfxPath, float duration,
                                                                          float volume, float pitch) {
  if (sfxPath.empty() || !(duration > 0.0f)) co_return nullptr;
  ClipPtr clip = co_await LoadAudioClipAsync(std::move(sfxPath));
  if (!clip || IsDestroyed()) co_return nullptr;
  co_return co_await PlaySFXLoopInternalAsync(clip, duration, volume, pitch, false);
}

// ---- immediate playback ----

engine::AudioSource* AudioManager::PlaySFX(const ClipPtr& clip, float volume, float pitch) {
  return clip ? PlaySFXImmediate(clip, volume, pitch) : nullptr;
}

engine::AudioSource* AudioManager::PlaySFXUnscaled(const ClipPtr& clip, float volume, float pitch) {
  return clip ? PlaySFXUnscaledImmediate(clip, volume, pitch) : nullptr;
}

uint64_t& AudioManager::GenerationOf(const engine::AudioSource* source) {
  // A linear search is enough for a pool this small. The returned reference points into a vector
  // that grows while the pool is being expanded, so use it at once and never keep it across a
  // co_await.
  for (size_t i = 0; i < _sfxPool.size(); ++i) {
    if (_sfxPool[i].Get() == source) return _sourceGenerations[i];
  }
  static uint64_t unpooled = 0;
  return unpooled;
}

uint64_t AudioManager::PrepareSource(engine::AudioSource& source, const ClipPtr& clip, float volume, float pitch,
                                     const std::optional<SoundGroup>& group, bool loop, SoundKind kind) {
  source.SetClip(clip);
  // The group's base volume scales the requested one: a UI sound asked for at 0.5 with a base of
  // 0.9 plays at 0.45. The product is fixed when the sound starts.
  source.SetVolume((group ? group->baseVolume : 1.0f) * volume);
  source.SetPitch(pitch);
  // Set for every sound, because the same source may have played for another group before: pool
  // sources start out on the SFX group but also carry UI and voice sounds.
  source.SetOutputAudioMixerGroup(group ? group->mixerGroup : nullptr);
  source.SetLoop(loop);
  // The source's marks follow the sound it plays now, not the ones it played before.
  source.SetIgnoreListenerPause(kind == SoundKind::Unscaled);
  auto listed = std::find_if(_timeScaleAffectedSources.begin(), _timeScaleAffectedSources.end(),
                             [&](const SourceRef& s) { return s.Get() == &source; });
  if (kind == SoundKind::Scaled) {
    // Added only when absent, so a source that plays scaled effects repeatedly is listed once.
    if (listed == _timeScaleAffectedSources.end()) _timeScaleAffectedSources.emplace_back(&source);
  } else if (listed != _timeScaleAffectedSources.end()) {
    _timeScaleAffectedSources.erase(listed);
  }
  // Invalidates timers left over from earlier sounds on this source. If a loop was given
  // generation 5 and a new sound makes it 6, the loop's timer finds 6 and does nothing.
  return ++GenerationOf(&source);
}

engine::AudioSource* AudioManager::PlayOneShotOn(const ClipPtr& clip, float volume, float pitch,
                                                const std::optional<SoundGroup>& group, SoundKind kind) {
  if (!clip) return nullptr;
  const bool effect = kind != SoundKind::Other;  // effects are throttled, tracked and logged
  // The throttle comes before the source is chosen, because GetAvailableAudioSource may stop a
  // playing sound; a refused request must not cut off another one. When the throttle stops an old
  // copy to make room, its source is free for the search that follows.
  if (effect && IsSFXThrottled(clip->name())) return nullptr;
  engine::AudioSource* source = GetAvailableAudioSource();
  if (source == nullptr) {
    if (effect) RLog::LogError(NO_SOURCE);
    return nullptr;
  }
  PrepareSource(*source, clip, volume, pitch, group, false, kind);
  source->Play();
  // Recorded after Play, since the tracker discards sources that are not playing. UI and voice
  // sounds skip this and so never count towards a clip's limit.
  if (effect) TrackSFXPlayback(clip->name(), source);
  return source;
}

engine::AudioSource* AudioManager::PlaySFXImmediate(const ClipPtr& clip, float volume, float pitch) {
  return PlayOneShotOn(clip, volume, pitch, _sfxGroup, SoundKind::Scaled);
}

engine::AudioSource* AudioManager::PlaySFXUnscaledImmediate(const ClipPtr& clip, float volume, float pitch) {
  return PlayOneShotOn(clip, volume, pitch, _sfxGroup, SoundKind::Unscaled);
}

engine::AudioSource* AudioManager::PlayUIImmediate(const ClipPtr& clip, float volume) {
  return PlayOneShotOn(clip, volume, 1.0f, _uiGroup, SoundKind::Other);
}

engine::AudioSource* AudioManager::PlayVoiceImmediate(const ClipPtr& clip, float volume) {
  return PlayOneShotOn(clip, volume, 1.0f, _voiceGroup, SoundKind::Other);
}

engine::Task<engine::AudioSource*> AudioManager::PlaySFXLoopInternalAsync(ClipPtr clip, float duration, float volume,
                                                                          float pitch, bool useTimeScale) {
  // Loops neither consult the throttle nor enter the playback tracker. The task completes as soon
  // as the loop is playing, not when its duration is over; a detached timer ends it.
  if (!clip) co_return nullptr;
  engine::AudioSource* source = GetAvailableAudioSource();
  if (source == nullptr) {
    RLog::LogError(NO_SOURCE);
    co_return nullptr;
  }
  // The generation is taken here and handed to the timer, so the timer can tell this loop from
  // whatever plays on the source later.
  const uint64_t generation = PrepareSource(*source, clip, volume, pitch, _sfxGroup, true,
                                            useTimeScale ? SoundKind::Scaled : SoundKind::Other);
  source->Play();
  StopSFXAfterDurationAsync(SourceRef(source), generation, duration, useTimeScale).Forget();
  co_return source;
}

engine::Task<> AudioManager::StopSFXAfterDurationAsync(SourceRef source, uint64_t generation, float duration,
                                                       bool useTimeScale) {
  try {
    // Seconds become whole milliseconds, with fractions cut off: 1.5 gives 1500, and anything
    // under 0.001 gives 0.
    const auto ms = static_cast<int32_t>(duration * 1000.0f);
    // Uses the same clock as the sound: a scaled loop is paused while the time scale is 0, and its
    // timer stands still with it.
    co_await engine::Delay(ms, useTimeScale ? engine::DelayType::Scaled : engine::DelayType::Unscaled);
    if (IsDestroyed() || !source) co_return;
    // Only the loop this timer was started for: a newer sound on the source is left alone, and a
    // loop paused by the monitor is ended all the same.
    if (GenerationOf(source.Get()) != generation) co_return;
    // The loop may already have been ended by StopAllSFX or StopSFXByName, neither of which
    // changes the generation.
    if (!source->isPlaying() && !source->isPaused()) co_return;
    source->Stop();
    source->SetLoop(false);
    // Takes the ended loop off the list at once; PrepareSource lists the source again if its next
    // sound is scaled.
    std::erase_if(_timeScaleAffectedSources, [&](const SourceRef& s) { return s.Get() == source.Get(); });
  } catch (...) {
    RLog::LogError("SFX 루프 정지 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---- pool and throttling ----

engine::AudioSource* AudioManager::GetAvailableAudioSource() {
  if (_sfxPool.empty()) return nullptr;
  // The first existing source that is not playing wins, so low indices are reused most. Its clip,
  // pitch and other settings are left from the previous sound, and the caller has to run
  // PrepareSource on it.
  for (const auto& source : _sfxPool) {
    if (source && !source->isPlaying()) return source.Get();
  }
  engine::AudioSource* best = nullptr;
  float bestLeft = 0.0f;
  for (const auto& source : _sfxPool) {
    if (!source || !source->clip()) continue;
    // With no free source, the one with the least left to play is sacrificed. A 3 s clip at 2.5 s
    // has 0.5 s left and is taken before a 1 s clip at 0.2 s, which has 0.8 s left.
    const float left = source->clip()->length() - source->time();
    if (best == nullptr || left < bestLeft) {
      best = source.Get();
      bestLeft = left;
    }
  }
  // Reached when no source has a clip to measure; any existing one will do. If all of them have
  // been destroyed, the result is nullptr.
  if (best == nullptr) {
    for (const auto& source : _sfxPool) {
      if (source) {
        best = source.Get();
        break;
      }
    }
  }
  if (best != nullptr) best->Stop();
  return best;
}

bool AudioManager::IsSFXThrottled(std::string_view clipName) {
  // Clips without a name are never throttled, and TrackSFXPlayback does not record them either, as
  // they would all share one entry.
  if (clipName.empty()) return false;
  auto it = _sfxPlaybackTracker.find(clipName);
  if (it == _sfxPlaybackTracker.end()) return false;
  SFXPlaybackInfo& entry = it->second;
  // Finished sounds must leave the count first, or a clip that has long gone quiet would still
  // seem to be at its limit.
  entry.CleanupFinishedSources();
  if (entry.currentCount < _maxSameSFXCount) return false;
  // Applies only at the limit. With 4 copies playing, a fifth request 0.05 s after the last start
  // is refused; at 0.2 s an old copy is stopped and the request goes ahead. Below 4 copies the
  // interval does not matter.
  if (engine::Time::unscaledTime() - entry.lastPlayTime < _sfxThrottleTime) return true;
  StopOldestSFX(entry);
  return false;
}

void AudioManager::StopOldestSFX(SFXPlaybackInfo& playbackInfo) {
  engine::AudioSource* pick = nullptr;
  float best = 0.0f;
  for (const auto& source : playbackInfo.activeSources) {
    if (!source || !source->isPlaying()) continue;
    // Age is judged by playback position, not by order in the list: of copies at 0.3, 1.2 and 0.7
    // s, the one at 1.2 s is stopped.
    if (source->time() > best) {
      best = source->time();
      pick = source.Get();
    }
  }
  if (pick == nullptr) return;
  pick->Stop();
  // Removed here so the count is right immediately: it drops from 4 to 3, and tracking the new
  // sound brings it back to 4.
  std::erase_if(playbackInfo.activeSources, [&](const SourceRef& s) { return s.Get() == pick; });
  playbackInfo.currentCount = static_cast<int32_t>(playbackInfo.activeSources.size());
}

void AudioManager::TrackSFXPlayback(std::string_view clipName, engine::AudioSource* source) {
  if (clipName.empty() || source == nullptr) return;
  auto it = _sfxPlaybackTracker.find(clipName);
  // Looks up by view first, so a key string is built only for a clip's first recorded play.
  if (it == _sfxPlaybackTracker.end()) it = _sfxPlaybackTracker.emplace(std::string(clipName), SFXPlaybackInfo{}).first;
  it->second.UpdatePlayTime();
  it->second.AddSource(source);
}

void AudioManager::CleanupSFXTracker() {
  const float now = engine::Time::unscaledTime();
  for (auto it = _sfxPlaybackTracker.begin(); it != _sfxPlaybackTracker.end();) {
    it->second.CleanupFinishedSources();
    // Keeps the map from growing with every clip ever played. The 5 s wait is far longer than the
    // throttle interval of 0.1 s, so dropping an entry loses nothing the throttle would use.
    if (it->second.currentCount == 0 && now - it->second.lastPlayTime > 5.0f) {
      it = _sfxPlaybackTracker.erase(it);
    } else {
      ++it;
    }
  }
}

engine::Task<> AudioManager::StartSFXCleanupRoutine() {
  while (!IsDestroyed()) {
    bool failed = false;
    try {
      co_await engine::Delay(2000, engine::DelayType::Unscaled);
      // Checked after the wait because both states can change during it; this is how the detached
      // loop ends after shutdown.
      if (IsDestroyed() || !IsInitialized()) co_return;
      CleanupSFXTracker();
    } catch (...) {
      RLog::LogError("SFX 정리 루틴 오류: " + RLog::MessageOf(std::current_exception()));
      failed = true;
    }
    // The wait stands outside the handler because C++ does not allow co_await inside a catch
    // block. After an error the next clean-up comes about 7 s later: these 5 s plus the usual 2 s.
    if (failed) co_await engine::Delay(5000, engine::DelayType::Unscaled);
  }
}

// ---- time-scale monitor ----

engine::Task<> AudioManager::StartTimeScaleMonitor() {
  // A change counts once the time scale has moved more than 0.01 from the value last taken:
  // reaching 0 then pauses, leaving 0 resumes, any other change is only remembered.
  float lastTimeScale = engine::Time::timeScale();
  while (!IsDestroyed()) {
    bool failed = false;
    try {
      co_await engine::NextFrame();
      if (IsDestroyed() || !IsInitialized()) co_return;
      const float timeScale = engine::Time::timeScale();
      // The comparison is with the value last taken, not with the previous frame, so slow drift
      // adds up: from 0.5, a step to 0.505 is ignored, but reaching 0.511 counts.
      if (std::fabs(timeScale - lastTimeScale) > TIME_SCALE_CHANGE_THRESHOLD) {
        if (timeScale == 0.0f) {
          PauseTimeScaleAffectedSounds();
        } else if (lastTimeScale == 0.0f) {
          ResumeTimeScaleAffectedSounds();
        }
        lastTimeScale = timeScale;
      }
      CleanupTimeScaleAffectedSources();
    } catch (...) {
      RLog::LogError("TimeScale 모니터링 중 오류: " + RLog::MessageOf(std::current_exception()));
      failed = true;
    }
    if (failed) co_await engine::Delay(1000, engine::DelayType::Unscaled);
  }
}

void AudioManager::PauseTimeScaleAffectedSounds() {
  for (const auto& source : _timeScaleAffectedSources) {
    // Sources that have already stopped are passed over, so they do not become paused and get
    // picked up by the resume.
    if (source && source->isPlaying()) source->Pause();
  }
}

void AudioManager::ResumeTimeScaleAffectedSounds() {
  for (const auto& source : _timeScaleAffectedSources) {
    // The isPaused test separates sounds held by a pause from those that ended or were stopped,
    // which must stay silent.
    if (source && !source->isPlaying() && source->clip() && source->isPaused()) source->UnPause();
  }
}

void AudioManager::CleanupTimeScaleAffectedSources() {
  std::erase_if(_timeScaleAffectedSources, [](const SourceRef& s) {
    // A finished source that still holds its clip stays listed. That is harmless, since pause and
    // resume test its state and PrepareSource removes it when it takes on another kind of sound.
    return !Exists(s) || (!s->isPlaying() && !s->isPaused() && !s->clip());
  });
}

// ---- stops ----

void AudioManager::StopSFXByName(std::string_view clipOrFileName) {
  if (clipOrFileName.empty()) return;
  if (const auto dot = clipOrFileName.rfind('.'); dot != std::string_view::npos) {
    // Cuts at the last dot only: "click.wav" becomes "click" and "boss.hit.ogg" becomes
    // "boss.hit".
    clipOrFileName = clipOrFileName.substr(0, dot);
  }
  for (const auto& source : _sfxPool) {
    if (source && source->clip() && source->clip()->name() == clipOrFileName && source->isPlaying()) source->Stop();
  }
}

void AudioManager::StopAllSFX() {
  // UI and voice sounds stop too, as they share the pool; music has its own source. Tracker
  // entries are left to the next clean-up, and pending loop timers find their source stopped and
  // do nothing.
  for (const auto& source : _sfxPool) {
    if (source && source->isPlaying()) source->Stop();
  }
}

}  // namespace game
