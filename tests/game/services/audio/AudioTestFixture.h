#pragma once
// A root object with the resource and audio managers, started on the manual clock, with the
// device files in a folder of the test's own and clips made in memory under the audio folders.

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Prefs.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/AudioUtils.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace test_audio {

class AudioFixture : public support::EngineTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"AudioManager", 165, "System", true, true},
  };

  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefs::ResetDefault();
    game::AudioUtils::ResetForTests();
  }
  void TearDown() override {
    game::Managers::SetManagerDefinitions({});
    EngineTest::TearDown();
    engine::AssetDatabase::Default().ClearCache();
    game::AudioUtils::ResetForTests();
    engine::Prefs::ResetDefault();
  }

  // A silent clip of the given length under a path ("Audio/SFX/hit").
  static std::shared_ptr<engine::AudioClip> AddClip(const std::string& path, float seconds) {
    auto clip = engine::AudioClip::Create(static_cast<int64_t>(seconds * 1000), 1, 1000);
    engine::AssetDatabase::Default().Add(path, clip);
    return clip;
  }

  // Creates the root; `untilRunning` waits for the whole pool and the subscriptions.
  void Start(bool untilRunning = true) {
    game::Managers::SetManagerDefinitions(ROWS);
    engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    if (!untilRunning) return;
    ASSERT_TRUE(RunUntil([this] { return audio() != nullptr && audio()->sfxPool().size() == 15; }));
    RunFrames(3);
  }

  game::AudioManager* audio() { return game::AudioUtils::GetAudioManager(); }
  engine::AudioSource& pool(size_t i) { return *audio()->sfxPool().at(i); }
  engine::AudioSource& music() { return *audio()->musicSource(); }

  support::TempDir dataDir;
  support::ScopedEnv dataEnv{"VORDAN_DATA_DIR", dataDir.Path().c_str()};
};

// The one suite of the audio manager's tests (core, effects, music, facade).
class AudioManagerTest : public AudioFixture {
 protected:
  float Param(const char* name) {
    float value = 0.0f;
    EXPECT_TRUE(audio()->audioMixer()->GetFloat(name, value)) << name;
    return value;
  }
  // Two one-minute tracks "a" and "b", then start-up.
  void StartWithTracks() {
    AddClip("Audio/BGM/a", 60.0f);
    AddClip("Audio/BGM/b", 60.0f);
    Start();
  }
  void Play(const char* name, bool fade, float volume = 1.0f) {
    audio()->PlayBGMAsync(name, fade, volume).Forget();
    RunFrames(2);
  }
};

}  // namespace test_audio
