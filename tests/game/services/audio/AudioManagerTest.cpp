/*
 * Plays clips through the audio manager on simulated frames and checks volumes, the pool of effect
 * sources, limits per clip, timed loops and the response to time scale and listener pause. The
 * first group covers setup: saved volumes reach the mixer as decibels, the pool fills over several
 * frames, and clips are cached. The second group starts effects and looks at which source each one
 * gets. Sources are reused, so many checks compare source pointers and then confirm that state
 * from the previous sound, such as a pending stop or a pause mark, no longer affects the new one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/services/audio/AudioTestFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/time/Clock.h"
#include "pellum/services/Installer.h"

namespace {

using game::AudioManager;
using game::AudioUtils;

using test_audio::AudioManagerTest;

// ---- core ----

TEST_F(AudioManagerTest, SavedVolumesDefaultToTheTableAndSetGroupVolumeWritesDecibels) {
  Start();
  // A volume v is written as 20 * log10(v) decibels: 1 gives 0, the music default 0.8 gives -1.938
  // and the UI default 0.9 gives -0.915.
  EXPECT_NEAR(Param("MasterVolume"), 0.0f, 1e-3f);
  EXPECT_NEAR(Param("MusicVolume"), -1.938f, 1e-2f);
  EXPECT_NEAR(Param("SFXVolume"), 0.0f, 1e-3f);
  EXPECT_NEAR(Param("UIVolume"), -0.915f, 1e-2f);
  EXPECT_NEAR(Param("VoiceVolume"), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(audio()->musicGroup()->baseVolume, 0.8f);
  EXPECT_FLOAT_EQ(audio()->uiGroup()->baseVolume, 0.9f);

  struct Case {
    const char* group;
    float volume;
    const char* parameter;
    float decibels;
    float sfxBase;
    float musicBase;
  };
  // The rows run in order on one manager, so the base volumes carry over: the second row still
  // expects the effects base of 0.0001 left by the first. Volume 0 is raised to 0.0001, because
  // the logarithm of 0 has no finite value, and 20 * log10(0.0001) is -80. Volume 2 is cut to 1,
  // which is 0 dB.
  const Case cases[] = {
      {"SFX", 0.0f, "SFXVolume", -80.0f, 0.0001f, 0.8f},
      {"Music", 2.0f, "MusicVolume", 0.0f, 0.0001f, 1.0f},
      {"SFX", 0.5f, "SFXVolume", -6.0206f, 0.5f, 1.0f},
      {"Ambient", 0.5f, "", 0.0f, 0.5f, 1.0f},  // no such parameter here; no base volume changes
  };
  for (const auto& c : cases) {
    audio()->SetGroupVolume(c.group, c.volume);
    if (*c.parameter) {
      EXPECT_NEAR(Param(c.parameter), c.decibels, 1e-3f) << c.group << " " << c.volume;
    }
    EXPECT_FLOAT_EQ(audio()->sfxGroup()->baseVolume, c.sfxBase) << c.group;
    EXPECT_FLOAT_EQ(audio()->musicGroup()->baseVolume, c.musicBase) << c.group;
  }
  // A group name without a mapping comes back unchanged.
  EXPECT_EQ(AudioManager::ConvertGroupNameToMixerParameter("Ambient"), "Ambient");

  // A new effect at request volume 1 plays at the base 0.5 through a group lowered by 6 dB.
  auto clip = AddClip("Audio/SFX/hit", 2.0f);
  engine::AudioSource* source = audio()->PlaySFXImmediate(clip, 1.0f, 1.0f);
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_NEAR(source->EffectiveVolume(), 0.25f, 1e-3f);
}

TEST_F(AudioManagerTest, ThePoolStartsWithEightAndGrowsToFifteenOverTwoFrames) {
  // Returns before the pool is complete, so the growth can be watched. The wait below checks for a
  // null manager first, then stops at the first frame with eight sources, which makes the
  // following single frames countable: 8, then 11, then 15.
  Start(false);
  ASSERT_TRUE(RunUntil([this] { return audio() != nullptr && audio()->sfxPool().size() >= 8; }));
  EXPECT_EQ(audio()->sfxPool().size(), 8u);
  RunFrames(1);
  EXPECT_EQ(audio()->sfxPool().size(), 11u);
  RunFrames(1);
  ASSERT_EQ(audio()->sfxPool().size(), 15u);
  // The index in the name starts at 0 and is padded to two digits, so entry 9 is "09".
  EXPECT_EQ(audio()->sfxPool()[9]->gameObject()->name(), "SFX Source 09");
  EXPECT_EQ(audio()->musicSource()->gameObject()->name(), "Music Source");
  EXPECT_TRUE(audio()->musicSource()->loop());
}

TEST_F(AudioManagerTest, WithoutAMixerTheSourcesPlayStraightToTheOutput) {
  // Starts the managers from the first table row alone. The audio manager is then created by hand,
  // because the mixer path has to be changed before InitializeAsync runs.
  game::Managers::SetManagerDefinitions(std::span(ROWS, 1));
  engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
  ASSERT_TRUE(RunUntil([] {
    auto start = game::Managers::Instance()->StartTask();
    return start.IsValid() && start.IsCompleted();
  }));
  auto* manager = game::Managers::Instance()->CreateManager<AudioManager>(165, false);
  manager->SetAudioMixerPath("NoSuchMixer");
  manager->InitializeAsync().Forget();
  // The initialization task was let go with Forget, so its progress is read from the size of the
  // pool.
  ASSERT_TRUE(RunUntil([&] { return manager->sfxPool().size() == 15; }));
  RunFrames(2);

  EXPECT_EQ(manager->audioMixer(), nullptr);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "AudioManager 초기화 실패"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "AudioMixer가 없습니다. 기본 볼륨 적용: Master"));
  EXPECT_FLOAT_EQ(manager->musicGroup()->baseVolume, 0.8f);  // the saved-volume defaults still apply
  auto clip = AddClip("Audio/SFX/hit", 2.0f);
  engine::AudioSource* source = manager->PlaySFXImmediate(clip, 1.0f, 1.0f);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->outputAudioMixerGroup(), nullptr);
  // With no mixer group on the source there is nothing to lower it further, so the full request
  // volume comes through.
  EXPECT_FLOAT_EQ(source->EffectiveVolume(), 1.0f);
}

TEST_F(AudioManagerTest, AClipIsLoadedOnceWithCaching) {
  Start();
  AddClip("Audio/SFX/hit", 1.0f);
  auto first = audio()->LoadAudioClipAsync("Audio/SFX/hit");
  RunUntil([&] { return first.IsCompleted(); });
  auto second = audio()->LoadAudioClipAsync("Audio/SFX/hit");
  EXPECT_TRUE(second.IsCompleted());  // from the manager's cache, no wait
  EXPECT_EQ(first.GetResult(), second.GetResult());
  auto missing = audio()->LoadAudioClipAsync("Audio/SFX/none");
  RunUntil([&] { return missing.IsCompleted(); });
  // An unknown path completes the task with null instead of leaving it pending, so callers have to
  // check the result.
  EXPECT_EQ(missing.GetResult(), nullptr);
}

// ---- effects ----

TEST_F(AudioManagerTest, FourOfOneClipPlayAFifthWithinATenthIsDroppedALaterOneReplacesTheOldest) {
  Start();
  auto clip = AddClip("Audio/SFX/hit", 5.0f);
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 4; ++i) {
    sources.push_back(audio()->PlaySFXImmediate(clip, 1.0f, 1.0f));
    ASSERT_NE(sources.back(), nullptr);
    // One frame between starts gives the four instances different ages, so that "the oldest" is
    // clearly sources[0].
    RunFrames(1);
  }
  RunFor(0.05f);
  // Only 0.05 seconds and one frame have passed since the fourth start, so the call is dropped and
  // returns null. The count stays at 4, as a dropped start isn't added.
  EXPECT_EQ(audio()->PlaySFXImmediate(clip, 1.0f, 1.0f), nullptr);
  // Playback is tracked under the bare clip name, "hit", not under the path it was loaded from.
  EXPECT_EQ(audio()->PlaybackInfo("hit")->currentCount, 4);

  RunFor(0.2f);
  engine::AudioSource* fifth = audio()->PlaySFXImmediate(clip, 1.0f, 1.0f);
  ASSERT_NE(fifth, nullptr);
  // The oldest instance was stopped, and its source (the first free one) took the new start.
  EXPECT_EQ(fifth, sources[0]);
  EXPECT_FLOAT_EQ(fifth->time(), 0.0f);
  EXPECT_TRUE(sources[1]->isPlaying());
  EXPECT_TRUE(sources[2]->isPlaying());
  EXPECT_TRUE(sources[3]->isPlaying());
  // One instance was stopped and one started, so the count is 4 again and not 5.
  EXPECT_EQ(audio()->PlaybackInfo("hit")->currentCount, 4);
}

TEST_F(AudioManagerTest, SixteenLongClipsOnFifteenSourcesTakeTheOneWithTheLeastTimeLeft) {
  Start();
  // Each clip has its own name, which keeps the limit of four per clip out of play and leaves the
  // pool size as the only limit.
  for (int i = 0; i < 15; ++i) {
    // Lengths fall with the index, so the last source has the least time left.
    ASSERT_NE(audio()->PlaySFXImmediate(AddClip("Audio/SFX/long" + std::to_string(i), 40.0f - i), 1, 1), nullptr);
  }
  RunFrames(1);
  engine::AudioSource* sixteenth = audio()->PlaySFXImmediate(AddClip("Audio/SFX/long15", 50.0f), 1.0f, 1.0f);
  // The clips started together with lengths from 40 down to 26 seconds. Source 14 holds the
  // 26-second one, so it is the one given up for the new clip.
  EXPECT_EQ(sixteenth, &pool(14));
  EXPECT_EQ(pool(14).clip()->name(), "long15");
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(pool(i).isPlaying()) << i;
}

TEST_F(AudioManagerTest, AScaledLoopPausesAtTimeScaleZeroAndEndsTwoSecondsOfGameTimeAfterItsStart) {
  Start();
  AddClip("Audio/SFX/engine", 0.5f);
  // The clip lasts 0.5 seconds and the request is for 2, so the sound has to loop and be stopped
  // by the timer.
  auto task = audio()->PlaySFXLoopAsync("Audio/SFX/engine", 2.0f, 1.0f, 1.0f);
  ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
  engine::AudioSource* loop = task.GetResult();
  ASSERT_NE(loop, nullptr);
  const float started = engine::Time::time();
  clock().SetTimeScale(0.0f);
  RunFrames(2);
  EXPECT_TRUE(loop->isPaused());
  // Five seconds pass here with the time scale at 0, so game time stands still and none of it
  // counts towards the loop's two seconds.
  RunFor(5.0f);
  EXPECT_TRUE(loop->isPaused());
  clock().SetTimeScale(1.0f);
  RunFrames(2);
  EXPECT_TRUE(loop->isPlaying());
  ASSERT_TRUE(RunUntil([&] { return !loop->isPlaying(); }, 400));
  EXPECT_NEAR(engine::Time::time() - started, 2.0f, 0.1f);
  // The loop flag must be cleared at the end, or the next sound on this source would repeat.
  EXPECT_FALSE(loop->loop());

  // A duration of zero or less starts nothing: the task is complete at once and its result is
  // null.
  for (float duration : {0.0f, -1.0f}) {
    auto none = audio()->PlaySFXLoopAsync("Audio/SFX/engine", duration, 1.0f, 1.0f);
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_EQ(none.GetResult(), nullptr);
  }
}

// A timed stop ends its own loop only: paused or not, and never a newer sound on its source.
TEST_F(AudioManagerTest, ATimedStopEndsItsOwnLoopOnly) {
  Start();
  AddClip("Audio/SFX/engine", 0.5f);
  auto long_clip = AddClip("Audio/SFX/long", 10.0f);

  auto paused = audio()->PlaySFXLoopUnscaledAsync("Audio/SFX/engine", 1.0f, 1.0f, 1.0f);
  ASSERT_TRUE(RunUntil([&] { return paused.IsCompleted(); }));
  paused.GetResult()->Pause();
  // The stop is due after 1.0 second and 1.2 pass, so it meets a paused source. It must end that
  // sound fully, otherwise UnPause below would bring back a loop with no timer left to stop it.
  RunFor(1.2f);
  EXPECT_FALSE(paused.GetResult()->isPaused());
  EXPECT_FALSE(paused.GetResult()->isPlaying());
  paused.GetResult()->UnPause();
  EXPECT_FALSE(paused.GetResult()->isPlaying());  // nothing left to resume

  auto early = audio()->PlaySFXLoopUnscaledAsync("Audio/SFX/engine", 1.0f, 1.0f, 1.0f);
  ASSERT_TRUE(RunUntil([&] { return early.IsCompleted(); }));
  engine::AudioSource* source = early.GetResult();
  RunFor(0.3f);
  source->Stop();  // the caller ends the loop early; the source takes a newer sound
  // Getting the same source back is what makes this case count: the first loop's stop is still
  // pending for it.
  EXPECT_EQ(audio()->PlaySFXUnscaledImmediate(long_clip, 1.0f, 1.0f), source);
  // About 1.3 seconds have now passed since the loop began, beyond its due time of 1.0. The
  // 10-second clip can't have ended by itself, so silence here would mean that the old timer had
  // stopped it.
  RunFor(1.0f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip(), long_clip);
}

// The monitor takes a time scale as changed only once it has moved more than 0.01 from the one it
// took last: game speeds never pause, 1 -> 0 pauses and 0 -> 1 resumes, while 1 -> 0.005 -> 0
// pauses nothing (the last step is too small) and the following 0 -> 1 resumes nothing either.
TEST_F(AudioManagerTest, OnlyAMoveOfMoreThanAHundredthToOrFromTimeScaleZeroPausesOrResumes) {
  Start();
  auto clip = AddClip("Audio/SFX/long", 30.0f);
  engine::AudioSource* source = audio()->PlaySFXImmediate(clip, 1.0f, 1.0f);
  // All steps act on one source in sequence, so a row depends on the scale last taken before it.
  // After 0.005 is taken, the step to 0 moves by 0.005 and is ignored. After 0 is taken, the step
  // to 0.005 is ignored too, so the last row still counts as leaving 0 and resumes the sound.
  const struct {
    float scale;
    bool playing;
  } steps[] = {
      {1.5f, true}, {2.0f, true}, {1.0f, true},    // game speeds
      {0.0f, false}, {1.0f, true},                  // straight to 0 and back
      {0.005f, true}, {0.0f, true}, {1.0f, true},   // through a tiny scale: nothing pauses
      {0.0f, false}, {0.005f, false}, {1.0f, true}, // 0 -> 0.005 is too small to count; then 1 resumes
  };
  for (const auto& step : steps) {
    clock().SetTimeScale(step.scale);
    // Gives the monitor frames in which to notice the new scale before the source is checked.
    RunFrames(2);
    EXPECT_EQ(source->isPlaying(), step.playing) << step.scale;
    EXPECT_EQ(source->isPaused(), !step.playing) << step.scale;
  }
}

TEST_F(AudioManagerTest, AReusedSourcesMarksFollowItsNewSound) {
  Start();
  auto clip = AddClip("Audio/SFX/long", 30.0f);
  // Holds a reference to the manager's own list, so each call of listed() sees its current
  // entries.
  auto& list = audio()->timeScaleAffectedSources();
  auto listed = [&](engine::AudioSource* s) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == s; });
  };

  engine::AudioSource* scaled = audio()->PlaySFXImmediate(clip, 1.0f, 1.0f);
  EXPECT_TRUE(listed(scaled));
  scaled->Stop();
  engine::AudioSource* unscaled = audio()->PlaySFXUnscaledImmediate(clip, 1.0f, 1.0f);
  // The checks after this have meaning only if the stopped source was reused, so a different
  // source ends the test.
  ASSERT_EQ(unscaled, scaled);
  // A leftover entry would let the time-scale pause stop a sound that was started as unscaled.
  EXPECT_FALSE(listed(unscaled));
  EXPECT_TRUE(unscaled->ignoreListenerPause());
  clock().SetTimeScale(0.0f);
  RunFrames(3);
  EXPECT_TRUE(unscaled->isPlaying());  // an unscaled sound plays on while the clock stands
  clock().SetTimeScale(1.0f);
  RunFrames(2);

  unscaled->Stop();
  engine::AudioSource* again = audio()->PlaySFXImmediate(clip, 1.0f, 1.0f);
  ASSERT_EQ(again, scaled);
  EXPECT_FALSE(again->ignoreListenerPause());
  // The scaled sound is still playing, so this one gets a different source, and the two can be
  // compared under the same listener pause.
  engine::AudioSource* exempt = audio()->PlaySFXUnscaledImmediate(clip, 1.0f, 1.0f);
  engine::AudioSystem::Current().SetListenerPaused(true);
  const float before = again->time();
  const float exemptBefore = exempt->time();
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(again->time(), before);  // the whole output is paused for it
  EXPECT_GT(exempt->time(), exemptBefore + 0.4f);
  engine::AudioSystem::Current().SetListenerPaused(false);
  RunFor(0.5f);
  EXPECT_GT(again->time(), before + 0.4f);
}

TEST_F(AudioManagerTest, StopByNameDropsAnExtensionButNeverMatchesAFolder) {
  Start();
  auto click = AddClip("Audio/SFX/ButtonClick", 3.0f);
  engine::AudioSource* source = audio()->PlaySFXImmediate(click, 1.0f, 1.0f);
  audio()->StopSFXByName("Audio/SFX/ButtonClick");
  // The clip's name is the last part of its path, "ButtonClick". A request with the folder in
  // front matches nothing, and the sound plays on.
  EXPECT_TRUE(source->isPlaying());
  audio()->StopSFXByName("ButtonClick.wav");
  EXPECT_FALSE(source->isPlaying());

  AddClip("Audio/SFX/gacha_loop", 0.5f);
  // The bare name is enough to find the clip under Audio/SFX. The 30-second duration is far from
  // over when StopSFX is called, so the silence afterwards comes from that call.
  auto loop = AudioUtils::PlaySFXLoop("gacha_loop", 30.0f);
  ASSERT_TRUE(RunUntil([&] { return loop.IsCompleted(); }));
  ASSERT_NE(loop.GetResult(), nullptr);
  AudioUtils::StopSFX("gacha_loop");
  EXPECT_FALSE(loop.GetResult()->isPlaying());
}

}  // namespace
