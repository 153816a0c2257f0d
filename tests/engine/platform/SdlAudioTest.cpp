// Only in builds with the SDL backend (the sanitizer preset has none).
#ifdef VORDAN_HAS_SDL
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"
#include "../audio/AudioTestClips.h"

namespace engine {
namespace {

class SdlAudioTest : public support::EngineTest {};

// SDL's "dummy" driver takes the mixed sound and drops it: the device opens anywhere.
TEST_F(SdlAudioTest, VoicesPlayOnMixerChannelsWithTheirGainOnTheManualClock) {
  support::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::string error;
  auto created = SdlAudioBackend::Create(error);
  ASSERT_TRUE(created) << error;
  SdlAudioBackend* backend = created.get();
  AudioSystem::Current().SetBackend(std::move(created));

  std::string clipError;
  // Thirty seconds: the device mixes on wall time, and a slow machine must not see it end the
  // channel before the manual clock does.
  constexpr float CLIP_SECONDS = 30.0f;
  auto clip = AudioClip::FromFileBytes(testaudio::Wav(8000u * static_cast<uint32_t>(CLIP_SECONDS), 8000), clipError);
  ASSERT_TRUE(clip) << clipError;
  std::string mixerError;
  auto mixer = AudioMixer::FromJson(nlohmann::ordered_json::parse(
                                        R"({"groups": [{"name": "Master", "volume": "MasterVolume"},
                                                       {"name": "SFX", "parent": "Master", "volume": "SFXVolume"}]})"),
                                    mixerError);
  ASSERT_TRUE(mixer) << mixerError;

  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("SFX").front());
  source->SetVolume(0.5f);
  source->Play();
  // The clip is a registered voice on a channel; nothing played from it before.
  int channel = -1;
  for (VoiceId v = 1; v < 64 && channel < 0; ++v) channel = backend->ChannelOf(v);
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(Mix_Playing(channel));
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

  mixer->SetFloat("SFXVolume", -80.0f);
  RunFrame();
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  mixer->SetFloat("SFXVolume", 0.0f);
  RunFrame();
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

  source->Pause();
  EXPECT_TRUE(Mix_Paused(channel));
  source->UnPause();
  EXPECT_FALSE(Mix_Paused(channel));

  // The clock ends the voice, and the channel with it.
  RunFor(CLIP_SECONDS + 0.1f, 0.1f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(Mix_Playing(channel));

  source->SetLoop(true);
  source->Play();
  RunFor(1.5f);
  EXPECT_TRUE(source->isPlaying());
  Object::DestroyImmediate(source->gameObject());
  EXPECT_EQ(Mix_Playing(-1), 0);
  AudioSystem::Current().SetBackend(nullptr);
}

// ALSA's device: where there is no sound card (as on a build machine) the probe fails with its
// reason and ALSA's own error lines stay off stderr; with a card the device opens.
TEST_F(SdlAudioTest, ProbingTheAlsaDevicePrintsNothing) {
  support::ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  testing::internal::CaptureStderr();
  std::string error;
  auto created = SdlAudioBackend::Create(error);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "");
  EXPECT_TRUE(created != nullptr || !error.empty());
}

}  // namespace
}  // namespace engine
#endif
