#include <gtest/gtest.h>

#include <stdexcept>

#include "game/services/audio/AudioTestFixture.h"
#include "support/CountingAllocator.h"  // this executable's one counting allocator
#include "engine/util/Random.h"
#include "game/core/messages/AudioMessages.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"

#include <functional>
#include <memory>

namespace {

using game::AudioUtils;
using test_audio::AudioManagerTest;

engine::AudioSource* PlayingClip(game::AudioManager& audio, const char* name) {
  for (const auto& s : audio.sfxPool()) {
    if (s && s->isPlaying() && s->clip() && s->clip()->name() == name) return s.Get();
  }
  return nullptr;
}

TEST_F(AudioManagerTest, AClickStopsTheLastClickAndPlaysAtAPitchNearOne) {
  Start();
  engine::Random::Shared().InitState(7);
  AudioUtils::PlayButtonClick(1.0f);
  RunUntil([this] { return PlayingClip(*audio(), "ButtonClick") != nullptr; });
  engine::AudioSource* first = PlayingClip(*audio(), "ButtonClick");
  ASSERT_NE(first, nullptr);
  const float firstPitch = first->pitch();
  RunFor(0.03f);
  AudioUtils::PlayButtonClick(1.0f);
  int playing = 0;
  for (const auto& s : audio()->sfxPool()) playing += (s->isPlaying() && s->clip()->name() == "ButtonClick") ? 1 : 0;
  EXPECT_EQ(playing, 1);
  engine::AudioSource* second = PlayingClip(*audio(), "ButtonClick");
  for (float pitch : {firstPitch, second->pitch()}) {
    EXPECT_GE(pitch, 0.95f);
    EXPECT_LE(pitch, 1.05f);
  }
  EXPECT_NE(firstPitch, second->pitch());

  // The same seed gives the same pitch.
  engine::Random::Shared().InitState(7);
  AudioUtils::PlayButtonClick(1.0f);
  EXPECT_FLOAT_EQ(PlayingClip(*audio(), "ButtonClick")->pitch(), firstPitch);
}

TEST_F(AudioManagerTest, AClickRequestAllocatesNothing) {
  Start();
  AudioUtils::PlayButtonClick(1.0f);  // the first loads the clip and makes its records
  RunFrames(3);
  AudioUtils::PlayButtonClick(1.0f);
  RunFrames(3);
  {
    support::AllocationCount probe;
    // A volatile pointer keeps the compiler from eliding the new-delete pair.
    int* volatile kept = new int(1);
    delete kept;
    ASSERT_EQ(probe.Stop(), 1);  // the counter counts
  }
  support::AllocationCount count;
  AudioUtils::PlayButtonClick(1.0f);
  EXPECT_EQ(count.Stop(), 0);
  EXPECT_NE(PlayingClip(*audio(), "ButtonClick"), nullptr);
}

TEST_F(AudioManagerTest, RequestsAreClampedAndLostBeforeTheSubscription) {
  auto clip = AddClip("Audio/SFX/hit", 5.0f);
  Start(false);
  ASSERT_TRUE(RunUntil([] { return AudioUtils::IsAudioManagerReady(); }));
  AudioUtils::RequestPlaySFX("hit", 1.0f, 1.0f);  // nobody has subscribed yet
  RunFrames(2);
  ASSERT_TRUE(RunUntil([this] { return audio()->sfxPool().size() == 15; }));
  RunFrames(3);
  EXPECT_EQ(PlayingClip(*audio(), "hit"), nullptr);

  struct Case {
    float volume, pitch, wantVolume, wantPitch;
  };
  for (const Case c : {Case{1.5f, 5.0f, 1.0f, 3.0f}, Case{0.5f, 0.0f, 0.5f, 0.1f}}) {
    audio()->StopAllSFX();
    AudioUtils::RequestPlaySFX("hit", c.volume, c.pitch);
    RunFrames(2);
    engine::AudioSource* source = PlayingClip(*audio(), "hit");
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume(), c.wantVolume);
    EXPECT_FLOAT_EQ(source->pitch(), c.wantPitch);
  }
  AudioUtils::RequestPlaySFXUnscaled("hit", 1.0f, 1.0f);
  RunFrames(2);
  EXPECT_NE(PlayingClip(*audio(), "hit"), nullptr);
}

TEST_F(AudioManagerTest, ASavedTrackIsKeptAcrossReopeningAndRestoredOnce) {
  StartWithTracks();
  AddClip("Audio/BGM/lobby_bgm", 60.0f);
  AddClip("Audio/BGM/EventBGM", 60.0f);
  AudioUtils::PlayBGM("lobby_bgm", false).Forget();
  RunFrames(2);
  AudioUtils::SaveAndPlayBGM("EventBGM", true, 0.7f);
  RunFor(1.2f);
  EXPECT_EQ(AudioUtils::SavedBGMFileName(), "lobby_bgm");
  EXPECT_NEAR(music().volume(), 0.56f, 1e-3f);
  AudioUtils::SaveAndPlayBGM("EventBGM", true, 0.7f);
  EXPECT_EQ(AudioUtils::SavedBGMFileName(), "lobby_bgm");
  AudioUtils::RestoreSavedBGM(true);
  EXPECT_EQ(AudioUtils::SavedBGMFileName(), std::nullopt);
  RunFor(1.2f);
  EXPECT_EQ(music().clip()->name(), "lobby_bgm");
  EXPECT_NEAR(music().volume(), 0.8f, 1e-3f);
  AudioUtils::RestoreSavedBGM(true);  // nothing saved any more
  RunFor(0.2f);
  EXPECT_EQ(music().clip()->name(), "lobby_bgm");
}

TEST_F(AudioManagerTest, SetVolumeSavesUnderTheGroupsKeyOnlyWithAManager) {
  AudioUtils::SetVolume("Music", 0.5f, true);  // no manager yet: nothing is saved
  EXPECT_FALSE(engine::Prefs::Default().HasKey("BGMVolume"));
  Start();
  AudioUtils::SetVolume("Music", 0.5f, true);
  AudioUtils::SetVolume("Ambient", 0.3f, true);
  EXPECT_FLOAT_EQ(engine::Prefs::Default().GetFloat("BGMVolume", -1.0f), 0.5f);
  EXPECT_FLOAT_EQ(engine::Prefs::Default().GetFloat("AmbientVolume", -1.0f), 0.3f);
  EXPECT_FLOAT_EQ(audio()->musicGroup()->baseVolume, 0.5f);
}

}  // namespace

namespace {

// A broker bound anew after the one the requests went to is gone: the next request reaches the
// new one (the one kept from before would be freed memory).
// The broker is looked up once and kept; only a change of the installer's bindings has it looked
// up again, so a request never reaches a broker that is gone. With none bound the request fails as
// the installer's lookup does.
TEST(AudioUtilsBrokerTest, ARequestReachesTheBrokerBoundNowAndFailsWithNone) {
  pellum::IMessageBrokerService* outer = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  AudioUtils::ResetForTests();
  {
    auto first = std::make_unique<pellum::MessageBrokerService>();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(first.get());
    AudioUtils::RequestPlaySFX("ButtonClick", 1.0f, 1.0f);
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  }
  pellum::MessageBrokerService second;
  pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&second);
  int heard = 0;
  second.Subscribe<game::PlaySFXMessage>(&heard, std::function<void(const game::PlaySFXMessage&)>(
                                                     [&heard](const game::PlaySFXMessage&) { ++heard; }));
  AudioUtils::RequestPlaySFX("ButtonClick", 1.0f, 1.0f);
  AudioUtils::RequestPlaySFXUnscaled("ButtonClick", 1.0f, 1.0f);
  EXPECT_EQ(heard, 1);
  second.UnsubscribeAll(&heard);
  pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  EXPECT_THROW(AudioUtils::RequestPlaySFX("ButtonClick", 1.0f, 1.0f), std::invalid_argument);
  if (outer != nullptr) pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(outer);
  AudioUtils::ResetForTests();
}

}  // namespace
