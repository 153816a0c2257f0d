/*
 * Tests clip headers, audio sources, mixer groups and the listener pause, with no real sound
 * output. Sources are advanced by running engine frames, and their time and playing state are read
 * back. Where the effect on the output matters, a recording backend is handed to the audio system,
 * and its log and volumes show what was asked of it. Volumes pass from the source through its
 * mixer group and that group's parent before they reach the backend.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "AudioTestClips.h"

namespace engine {
namespace {

using namespace testaudio;

// Records what the audio system asks of a backend.
class RecordingBackend final : public AudioBackend {
 public:
  std::string_view Name() const override { return "recording"; }
  // Logs the offset through to_string, so a start line ends in six decimals. The mixer test
  // therefore compares just the beginning of the line.
  void Start(VoiceId v, const AudioClip&, float offset, bool loop, float volume, float) override {
    log.push_back("start " + std::to_string(v) + " at " + std::to_string(offset) + (loop ? " loop" : ""));
    volumes[v] = volume;
  }
  void SetVolume(VoiceId v, float volume) override { volumes[v] = volume; }
  void SetPaused(VoiceId v, bool p) override { log.push_back((p ? "pause " : "resume ") + std::to_string(v)); }
  void Stop(VoiceId v) override {
    log.push_back("stop " + std::to_string(v));
    volumes.erase(v);
  }
  // Starts, pauses, resumes and stops in call order. Volume changes aren't logged, so they don't
  // shift the positions the tests look at.
  std::vector<std::string> log;
  // The last volume given to each voice that hasn't been stopped; an empty map means no voice is
  // left.
  std::map<VoiceId, float> volumes;
};

class AudioTest : public support::EngineTest {
 protected:
  AudioSource* MakeSource() {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // Turned off so that a source sounds only after the test itself asks for it.
    source->SetPlayOnAwake(false);
    return source;
  }
};

TEST_F(AudioTest, ClipsReadTheirLengthFromWavAndOggHeaders) {
  std::string error;
  // 4000 frames at 8000 per second make half a second; the Ogg below has 88200 at 44100, so two
  // seconds.
  auto wav = AudioClip::FromFileBytes(Wav(4000, 8000), error);
  ASSERT_TRUE(wav) << error;
  EXPECT_FLOAT_EQ(wav->length(), 0.5f);
  EXPECT_EQ(wav->channels(), 1);
  EXPECT_EQ(wav->format(), AudioClip::Format::Wav);
  auto ogg = AudioClip::FromFileBytes(OggVorbisHeader(2, 44100, 88200), error);
  ASSERT_TRUE(ogg) << error;
  EXPECT_FLOAT_EQ(ogg->length(), 2.0f);
  EXPECT_EQ(ogg->channels(), 2);
  // The first text is a WAV header with nothing behind it, and its length 12 keeps the zero bytes.
  // The others are a cut-off Ogg and a format that isn't read.
  for (const auto& bad : {std::string("RIFF\0\0\0\0WAVE", 12), std::string("OggS"), std::string("ID3...")}) {
    // The string is reused, so a message left from the previous round would hide a missing one.
    error.clear();
    EXPECT_FALSE(AudioClip::FromFileBytes(bad, error));
    EXPECT_FALSE(error.empty());
  }
  // Through the asset database by path, the extension tried in order.
  support::TempDir dir;
  dir.Write("Audio/SFX/hit.wav", Wav(800, 8000));
  dir.Write("Audio/BGM/theme.ogg", OggVorbisHeader(1, 22050, 22050));
  dir.Write("Audio/SFX/broken.wav", "RIFF....WAVEjunk");
  AssetDatabase db(dir.Path());
  ASSERT_TRUE(db.Load<AudioClip>("Audio/SFX/hit"));
  EXPECT_FLOAT_EQ(db.Load<AudioClip>("Audio/SFX/hit")->length(), 0.1f);
  EXPECT_FLOAT_EQ(db.Load<AudioClip>("Audio/BGM/theme")->length(), 1.0f);
  EXPECT_FALSE(db.Load<AudioClip>("Audio/SFX/broken"));
  EXPECT_TRUE(HasLog(LogLevel::Error, "audio clip not read"));
}

TEST_F(AudioTest, SourcesPlayByTheUnscaledClock) {
  auto* source = MakeSource();
  source->SetClip(AudioClip::Create(44100, 1, 44100));  // one second
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // With the time scale at zero, scaled time stands still, so progress below can come only from
  // the unscaled clock.
  clock().SetTimeScale(0.0f);  // sound runs on unscaled time
  RunFor(0.5f);
  EXPECT_NEAR(source->time(), 0.5f, 0.02f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  RunFor(1.0f);
  EXPECT_NEAR(source->time(), 0.5f, 0.02f);
  source->UnPause();
  // Half a second was left, so 0.6 s runs past the end: the source stops and its position returns
  // to zero.
  RunFor(0.6f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);

  // Looping wraps; pitch 2 plays twice as fast.
  source->SetLoop(true);
  source->SetPitch(2.0f);
  source->Play();
  // 0.75 s at pitch 2 covers 1.5 s of a one second clip, which wraps to 0.5.
  RunFor(0.75f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 0.04f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, OneShotsPlayBesideTheClipAndEndByThemselves) {
  auto* source = MakeSource();
  source->SetClip(AudioClip::Create(44100 * 2, 1, 44100));
  source->PlayOneShot(AudioClip::Create(4410, 1, 44100), 0.5f);  // 0.1 s
  EXPECT_TRUE(source->isPlaying());
  // isPlaying counts the one-shot, but time belongs to the source's own clip, which hasn't
  // started.
  EXPECT_EQ(source->time(), 0.0f);
  RunFor(0.2f);
  EXPECT_FALSE(source->isPlaying());
  // A disabled source plays nothing and disabling stops it.
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, MixerGroupsScaleByDecibelsAndMinus80IsSilent) {
  support::TempDir dir;
  AssetDatabase shipped(VORDAN_ASSETS_DIR);
  auto mixer = shipped.Load<AudioMixer>("Audio/Mixers/MainAudioMixer");
  ASSERT_TRUE(mixer);
  // An empty search matches all groups of the shipped mixer.
  EXPECT_EQ(mixer->FindMatchingGroups("").size(), 5u);
  auto sfx = mixer->FindMatchingGroups("SFX");
  ASSERT_EQ(sfx.size(), 1u);
  EXPECT_EQ(sfx[0]->path(), "Master/SFX");
  // "FX" is the tail of "SFX", so this shows that a match can't begin in the middle of a name.
  EXPECT_TRUE(mixer->FindMatchingGroups("FX").empty());

  auto backend = std::make_unique<RecordingBackend>();
  // The audio system takes ownership below, so this raw pointer is good only while that backend
  // stays installed.
  RecordingBackend* rec = backend.get();
  AudioSystem::Current().SetBackend(std::move(backend));
  auto* source = MakeSource();
  source->SetClip(AudioClip::Create(44100 * 10, 1, 44100));
  source->SetOutputAudioMixerGroup(sfx[0]);
  source->SetVolume(0.8f);
  source->Play();
  ASSERT_EQ(rec->volumes.size(), 1u);
  EXPECT_FLOAT_EQ(rec->volumes.begin()->second, 0.8f);

  // 20 log10(0.5) dB on the group, -6.0206 dB on the master: a quarter.
  EXPECT_TRUE(mixer->SetFloat("SFXVolume", -6.0206f));
  EXPECT_TRUE(mixer->SetFloat("MasterVolume", -6.0206f));
  // A mixer change reaches voices already playing on the next frame: 0.8 x 0.5 x 0.5 = 0.2.
  RunFrame();
  EXPECT_NEAR(rec->volumes.begin()->second, 0.2f, 1e-3f);
  float db = 0.0f;
  EXPECT_TRUE(mixer->GetFloat("SFXVolume", db));
  EXPECT_NEAR(db, -6.0206f, 1e-4f);
  EXPECT_TRUE(mixer->SetFloat("MasterVolume", -80.0f));
  RunFrame();
  // By the formula -80 dB is a factor of 0.0001, not zero. The exact comparison shows that this
  // level is treated as full silence.
  EXPECT_EQ(rec->volumes.begin()->second, 0.0f);
  EXPECT_TRUE(mixer->ClearFloat("MasterVolume"));
  source->SetMute(true);
  EXPECT_EQ(rec->volumes.begin()->second, 0.0f);
  source->SetMute(false);
  // Unmuting sends the volume at once, without a frame. The master is back at full level and the
  // effects group is still halved: 0.8 x 0.5 = 0.4.
  EXPECT_NEAR(rec->volumes.begin()->second, 0.4f, 1e-3f);
  EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", 0.0f));
  EXPECT_FALSE(mixer->GetFloat("NoSuchVolume", db));

  // The backend hears pauses and the stop at destruction.
  source->Pause();
  Object::DestroyImmediate(source->gameObject());
  ASSERT_GE(rec->log.size(), 3u);
  EXPECT_EQ(rec->log.front().rfind("start", 0), 0u);
  EXPECT_EQ(rec->log[1].rfind("pause", 0), 0u);
  EXPECT_EQ(rec->log.back().rfind("stop", 0), 0u);
  EXPECT_TRUE(rec->volumes.empty());

  // Malformed mixers are refused with a reason.
  for (const char* text : {R"({"groups": []})", R"({"groups": [{"name": "A"}, {"name": "B"}]})",
                           R"({"groups": [{"name": "A"}, {"name": "B", "parent": "C"}]})",
                           R"({"groups": [{"name": "A"}], "parameters": {"x": "loud"}})"}) {
    // The four texts have no groups, two groups without a parent, a parent that isn't listed, and
    // a parameter set to "loud". The error string is new in each round, so a reason must be given
    // every time.
    std::string error;
    EXPECT_FALSE(AudioMixer::FromJson(nlohmann::ordered_json::parse(text), error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST_F(AudioTest, TheListenerPauseHoldsEverySourceButTheExemptOnes) {
  auto backend = std::make_unique<RecordingBackend>();
  RecordingBackend* rec = backend.get();
  AudioSystem::Current().SetBackend(std::move(backend));
  AudioSource* held = MakeSource();
  AudioSource* exempt = MakeSource();
  exempt->SetIgnoreListenerPause(true);
  for (AudioSource* s : {held, exempt}) {
    s->SetClip(AudioClip::Create(44100 * 10, 1, 44100));
    s->Play();
  }
  RunFor(0.5f);
  AudioSystem::Current().SetListenerPaused(true);
  // Voices are numbered in the order they start, so held is 1 and exempt is 2. This being the last
  // entry shows that the exempt voice wasn't paused after it.
  EXPECT_EQ(rec->log.back(), "pause 1");
  RunFor(1.0f);
  EXPECT_NEAR(held->time(), 0.5f, 0.02f);
  // The exempt source ran on through the pause, 0.5 + 1.0, while the held one stayed at 0.5.
  EXPECT_NEAR(exempt->time(), 1.5f, 0.02f);
  EXPECT_TRUE(held->isPlaying());  // the pause is the listener's, not the source's

  // A sound started during the pause starts held; a source paused on its own stays paused.
  AudioSource* late = MakeSource();
  late->SetClip(AudioClip::Create(44100, 1, 44100));
  late->Play();
  // The late voice is started and then paused at once, so the backend has it ready to resume from
  // its beginning.
  EXPECT_EQ(rec->log.back(), "pause 3");
  // Paused at 1.5 by its own call, so lifting the listener pause must leave it there; the other
  // two go on by 0.25.
  exempt->Pause();
  AudioSystem::Current().SetListenerPaused(false);
  RunFor(0.25f);
  EXPECT_NEAR(held->time(), 0.75f, 0.02f);
  EXPECT_NEAR(late->time(), 0.25f, 0.02f);
  EXPECT_NEAR(exempt->time(), 1.5f, 0.02f);
  EXPECT_TRUE(exempt->isPaused());
  // Gives up the recorder, so rec must not be used after this.
  AudioSystem::Current().SetBackend(nullptr);
}

TEST_F(AudioTest, TheOutputChangeReachesItsListenersWithTheDeviceFlag) {
  std::vector<bool> seen;
  // The handler writes to seen by reference; seen is declared first and so outlives the
  // subscription.
  auto subscription = AudioSystem::Current().OutputConfigurationChanged.Subscribe([&](bool device) { seen.push_back(device); });
  AudioSystem::Current().ReportOutputChanged(true);
  AudioSystem::Current().ReportOutputChanged(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
