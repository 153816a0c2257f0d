/*
 * Drives the audio manager's background music on the manual clock and reads the result off the
 * music source: clip, volume, position, and the track name the manager reports. The tests start
 * from two one-minute tracks, "a" and "b", and a music group whose volume settles at 0.8, so
 * expected volumes are 0.8 times the requested factor. Requests go in directly, through the broker
 * for pause and resume, or through the static facade before the music source exists.
 */
#include <gtest/gtest.h>

#include "game/services/audio/AudioTestFixture.h"
#include "engine/time/Clock.h"
#include "game/core/messages/BattleMessages.h"
#include "pellum/services/Installer.h"

namespace {

using game::AudioUtils;

using test_audio::AudioManagerTest;

// Looked up on every call, so no reference to a broker is kept from one test to the next.
pellum::IMessageBrokerService& Broker() { return *pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>(); }

TEST_F(AudioManagerTest, AChangeOfTrackFadesThroughSilenceAndTheSameTrackDoesNothing) {
  StartWithTracks();
  Play("a", true);  // fade asked, nothing playing: a hard cut at the full target volume
  EXPECT_EQ(music().clip()->name(), "a");
  EXPECT_FLOAT_EQ(music().volume(), 0.8f);
  EXPECT_EQ(audio()->CurrentBGMFileName(), "a");

  // Were the repeated request applied, its factor would show as 0.8 * 0.2 = 0.16; the volume has
  // to stay at 0.8.
  Play("a", true, 0.2f);
  EXPECT_FLOAT_EQ(music().volume(), 0.8f);

  audio()->PlayBGMAsync("b", true, 1.0f).Forget();  // duration -1: the default 1 s
  // The 1 s is split into a fade out and a fade in: at 0.4 s "a" is still sinking, at 0.6 s "b"
  // has taken over and is still low, and at 1.1 s the fade is over.
  RunFor(0.4f);
  EXPECT_EQ(music().clip()->name(), "a");
  EXPECT_LT(music().volume(), 0.8f);
  RunFor(0.2f);
  EXPECT_EQ(music().clip()->name(), "b");
  EXPECT_LT(music().volume(), 0.4f);
  RunFor(0.5f);
  EXPECT_NEAR(music().volume(), 0.8f, 1e-3f);
  EXPECT_EQ(audio()->CurrentBGMFileName(), "b");
}

TEST_F(AudioManagerTest, AStopClearsTheTrackAndAStopOfNothingKeepsIt) {
  StartWithTracks();
  Play("a", false);
  audio()->StopMusicAsync(false, 0.0f).Forget();
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(audio()->CurrentBGMFileName(), std::nullopt);

  Play("b", false);
  music().Stop();  // silent without a stop request
  audio()->StopMusicAsync(true, 1.0f).Forget();
  EXPECT_EQ(audio()->CurrentBGMFileName(), "b");
}

TEST_F(AudioManagerTest, AFadedStopOvertakenByANewerStartLeavesTheNewerMusicPlaying) {
  StartWithTracks();
  Play("a", false);
  audio()->StopMusicAsync(true, 1.0f).Forget();
  RunFor(0.3f);
  Play("b", false);
  // Runs well past the 0.7 s left of the old fade, so a late stop from it would be caught here.
  RunFor(1.5f);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip()->name(), "b");
  EXPECT_EQ(audio()->CurrentBGMFileName(), "b");
  EXPECT_NEAR(music().volume(), 0.8f, 1e-3f);
}

TEST_F(AudioManagerTest, ThePauseDucksToThirtyPercentAndTheResumeComesBackToTheGroupVolume) {
  StartWithTracks();
  Play("a", false, 0.7f);
  EXPECT_NEAR(music().volume(), 0.56f, 1e-4f);
  clock().SetTimeScale(0.0f);  // the pause screen stops the clock before it publishes
  Broker().PublishSafe(game::GamePauseMessage::Instance());
  RunFor(0.6f);
  // The duck is taken from the group volume, 0.8 * 0.3 = 0.24, and not from the track's own 0.56.
  // It gets there with the time scale at 0, so the fade can't depend on scaled time.
  EXPECT_NEAR(music().volume(), 0.24f, 1e-3f);
  Broker().PublishSafe(game::GameResumeMessage::Instance());
  RunFor(0.6f);
  EXPECT_NEAR(music().volume(), 0.8f, 1e-3f);
}

TEST_F(AudioManagerTest, ADeviceChangeBringsTheSameClipBackAtItsPosition) {
  StartWithTracks();
  Play("a", false);
  ASSERT_TRUE(RunUntil([this] { return music().time() >= 42.5f; }, 5000, 0.05f));
  // The wait may overshoot, so the position is set to an exact value before the change.
  music().SetTime(42.5f);
  auto& system = engine::AudioSystem::Current();
  system.ReportOutputChanged(true);
  music().Stop();  // the device change cut the output
  RunFor(0.15f);
  EXPECT_FALSE(music().isPlaying());
  // The restart falls between 0.15 s and 0.25 s after the report, so the clip can have moved on by
  // about 0.1 s, which is the tolerance below.
  RunFor(0.1f);
  ASSERT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip()->name(), "a");
  EXPECT_NEAR(music().time(), 42.5f, 0.1f);

  // A change that is not of the device, or one after the music stopped, brings nothing back.
  audio()->StopMusicAsync(false, 0.0f).Forget();
  system.ReportOutputChanged(false);
  system.ReportOutputChanged(true);
  RunFor(0.5f);
  EXPECT_FALSE(music().isPlaying());
}

// Readiness comes before the music source exists; the latest early request plays once it does.
TEST_F(AudioManagerTest, MusicRequestedBeforeTheSourceExistsPlaysOnceItDoes) {
  AddClip("Audio/BGM/a", 60.0f);
  AddClip("Audio/BGM/b", 60.0f);
  Start(false);
  ASSERT_TRUE(RunUntil([] { return AudioUtils::IsAudioManagerReady(); }));
  // Guards the premise: with a source already there, the early-request path would not be
  // exercised.
  ASSERT_EQ(audio()->musicSource(), nullptr);
  AudioUtils::PlayBGM("a").Forget();
  AudioUtils::PlayBGM("b").Forget();
  ASSERT_TRUE(RunUntil([this] { return audio()->musicSource() != nullptr && music().isPlaying(); }));
  EXPECT_EQ(music().clip()->name(), "b");
}

}  // namespace
