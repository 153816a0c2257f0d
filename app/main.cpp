// The game executable: picks a backend, starts the root scene and runs the frame loop.
//
//   vordan --headless [--frames N]   no window; frames of 1/60 s each on a stepped clock, N of
//                                    them or until the game quits; while a server request is
//                                    in flight frames run but game time stands still. Nobody
//                                    taps a headless game, so it needs --frames, --drive or
//                                    --autoplay; without them it says what to run instead in one
//                                    line and exits 2 before starting anything
//   vordan [--frames N]              a window (needs the SDL backend and a display), smaller
//                                    where the display's usable area is; exits 3 when there is
//                                    neither
//   --server URL                     the game server (VORDAN_SERVER_URL): https, or the loopback
//                                    peer's http://127.0.0.1:PORT
//   --data-dir DIR                   the persistent folder (VORDAN_DATA_DIR)
//   --screenshot FILE                after the run, the last frame as PNG (headless: drawn by
//                                    SDL's software renderer offscreen, and when the run ended
//                                    before the screen showed anything, the first frame that
//                                    does); a build without SDL refuses it with exit 3
//   --seed N                         seeds the shared random source, so a run can be replayed
//   --drive FILE                     runs a script of UI steps (one JSON object a line); prints
//                                    its read_text notes, then "drive: ok (N steps)" and exits
//                                    0, or "drive: failed at step K: <reason>" and exits 4
//   --check-ui                       with --drive: every screenshot step runs the UI check on the
//                                    screen it photographs (a line a finding); the run ends with
//                                    "ui check: S screens, F findings", and any finding fails the
//                                    drive
//   --play-stage N                   after start-up enters stage N's battle (N below 1000: stage
//                                    2000 + N); when it ends prints
//                                    "stage N: cleared|failed waves A/B kills K time T" and exits
//                                    0; a stage that cannot start prints why and exits 1
//   --heroes A,B                     with --play-stage: places these heroes (EUnitType names other
//                                    than Marine and Vordan) through their spawn cards before the
//                                    first wave, and after the stage line prints one
//                                    "hero <Type> slot <i>: hits H damage D" line per slot hero
//   --hold-title F                   with --play-stage: holds the title's prompt F frames before
//                                    entering the stage (a seeded battle plays the same for any F)
//   --autoplay                       decides for the player where the game waits for one: once a
//                                    waiting screen has waited a second (unscaled), taps one of
//                                    its choices, chosen with its own source seeded by --seed; with
//                                    --play-stage the run goes on through the result screen and
//                                    exits 0 once the lobby has loaded; a game server that cannot
//                                    be reached at all ends the run after a request's tries with
//                                    "vordan: cannot reach the game server at URL ..." on
//                                    standard error and exit code 6
//   --deep-link URL                  the link that opened the game (its launch link), handled by
//                                    the deep-link manager at start-up
//   --skip-tutorial                  (VORDAN_SKIP_TUTORIAL=1) no tutorial this run: a new account
//                                    starts past it (its record finished), so the title goes to
//                                    the lobby; a record part-way through is kept for a later run
//
// Any run whose shutdown could not bring its last saves to the server names them on standard error
// ("vordan: N saves did not reach the game server: key, ...") and exits 7 unless it failed before.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <string_view>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/FrameCapture.h"
#include "engine/platform/LoaderPages.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Background.h"
#include "engine/time/Clock.h"
#include "engine/util/Random.h"
#include "game/battle/stage/BattleSeed.h"
#include "game/core/automation/AutoPlayer.h"
#include "game/core/automation/DriveRunner.h"
#include "game/core/automation/PlayStageRunner.h"
#include "game/save/SaveDataManager.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/VendorServices.h"
#include "game/core/managers/Managers.h"
#include "game/core/managers/UiServiceBootstrap.h"
#include "game/core/util/Tarnwick.h"
#include "game/services/analytics/CrashlyticsExceptionHandler.h"
#include "game/battle/minions/MinionSkillRegistry.h"
#include "game/battle/stage/MinionIconProvider.h"
#include "game/scenes/GameScenes.h"
#include "engine/render/RenderSystem.h"
#include "game/server/ServerManager.h"
#ifdef VORDAN_HAS_SDL
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlCapture.h"
#endif

namespace {

constexpr const char* kStartScene = "StartScene";
// Exit code of a window run in a build that has no window backend (run.sh then goes headless).
constexpr int kNoWindowBackend = 3;
// A screenshot that could not be written.
constexpr int kScreenshotFailed = 5;
// A headless run that would wait for the player for ever (as a bad option: nothing started).
constexpr int kHeadlessWaits = 2;
#ifdef VORDAN_HAS_SDL
// The game's screen, a phone's portrait one: the window shows it fitted to the display (smaller
// on a shorter one), and screenshots, in a window or headless, have its size.
constexpr int32_t kWindowWidth = 540;
constexpr int32_t kWindowHeight = 1140;
// The frames a headless screenshot waits at most, past the run's own, for the screen to show
// something other than one colour.
constexpr int32_t kScreenWaitFrames = 600;
#endif

struct Options {
  bool headless = false;
  int32_t frames = -1;
  std::string screenshot;
  std::string server;
  std::string dataDir;
  std::optional<int32_t> seed;
  std::string drive;
  bool checkUi = false;
  int32_t playStage = 0;  // 0: none
  std::vector<game::EUnitType> heroes;  // --heroes
  int32_t holdTitle = -1;  // --hold-title; -1: not given
  bool autoplay = false;
  bool skipTutorial = false;
  std::string deepLink;
  bool help = false;
};

constexpr double kHeadlessFrame = 1.0 / 60.0;

// A whole number of at least `minimum` for `flag`; false with its one line on standard error.
bool ParseAtLeast(std::string_view flag, std::string_view v, int32_t minimum, const char* what, int32_t& out) {
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (ec == std::errc() && p == v.data() + v.size() && out >= minimum) return true;
  std::fprintf(stderr, "vordan: %.*s needs %s, got \"%.*s\"\n", static_cast<int>(flag.size()), flag.data(), what,
               static_cast<int>(v.size()), v.data());
  return false;
}

bool Parse(int argc, char** argv, Options& out) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--frames" && i + 1 < argc) {
      std::string_view v = argv[++i];
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out.frames);
      if (ec != std::errc() || p != v.data() + v.size() || out.frames < 0) {
        std::fprintf(stderr, "vordan: --frames needs a non-negative number, got \"%.*s\"\n", static_cast<int>(v.size()),
                     v.data());
        return false;
      }
    } else if (a == "--screenshot" && i + 1 < argc) {
      out.screenshot = argv[++i];
      if (out.screenshot.empty()) {
        std::fputs("vordan: --screenshot needs a file name\n", stderr);
        return false;
      }
    } else if ((a == "--server" || a == "--data-dir") && i + 1 < argc) {
      std::string value = argv[++i];
      if (value.empty()) {
        std::fprintf(stderr, "vordan: %.*s needs a value\n", static_cast<int>(a.size()), a.data());
        return false;
      }
      (a == "--server" ? out.server : out.dataDir) = std::move(value);
    } else if (a == "--seed" && i + 1 < argc) {
      std::string_view v = argv[++i];
      int32_t seed = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (ec != std::errc() || p != v.data() + v.size()) {
        std::fprintf(stderr, "vordan: --seed needs an integer, got \"%.*s\"\n", static_cast<int>(v.size()), v.data());
        return false;
      }
      out.seed = seed;
    } else if (a == "--drive" && i + 1 < argc) {
      out.drive = argv[++i];
      if (out.drive.empty()) {
        std::fputs("vordan: --drive needs a file name\n", stderr);
        return false;
      }
    } else if (a == "--play-stage" && i + 1 < argc) {
      if (!ParseAtLeast(a, argv[++i], 1, "a stage number of 1 or more", out.playStage)) return false;
    } else if (a == "--hold-title" && i + 1 < argc) {
      if (!ParseAtLeast(a, argv[++i], 0, "a non-negative frame count", out.holdTitle)) return false;
    } else if (a == "--deep-link" && i + 1 < argc) {
      out.deepLink = argv[++i];
      if (out.deepLink.empty()) {
        std::fputs("vordan: --deep-link needs a link\n", stderr);
        return false;
      }
    } else if (a == "--heroes" && i + 1 < argc) {
      std::string error;
      if (!game::PlayStageRunner::ParseHeroes(argv[++i], out.heroes, error)) {
        std::fprintf(stderr, "vordan: --heroes: %s\n", error.c_str());
        return false;
      }
    } else if (a == "--check-ui") {
      out.checkUi = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--skip-tutorial") {
      out.skipTutorial = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else {
      std::fprintf(stderr, "vordan: unknown argument \"%.*s\" (try --help)\n", static_cast<int>(a.size()), a.data());
      return false;
    }
  }
  if (out.checkUi && out.drive.empty()) {
    std::fputs("vordan: --check-ui needs --drive\n", stderr);
    return false;
  }
  if (!out.heroes.empty() && out.playStage == 0) {
    std::fputs("vordan: --heroes needs --play-stage\n", stderr);
    return false;
  }
  if (out.holdTitle >= 0 && out.playStage == 0) {
    std::fputs("vordan: --hold-title needs --play-stage\n", stderr);
    return false;
  }
  return true;
}

// A headless run that nothing drives waits for ever where the game waits for a tap: at the
// title, or with --play-stage alone at the battle's first card pick. Empty when the run ends by
// itself (--frames) or is driven (--drive, --autoplay); else the one line that says what to run.
std::string HeadlessWaitLine(const Options& options) {
  if (!options.headless || options.frames >= 0 || !options.drive.empty() || options.autoplay) return {};
  const int32_t stage = options.playStage > 0 ? options.playStage : 1;
  const std::string waiting =
      options.playStage > 0 ? "stage " + std::to_string(stage) + "'s card picks" : "the title";
  return "vordan: there is no window here, so " + waiting +
         " would wait for a tap for ever; run ./run.sh --headless --autoplay --play-stage " + std::to_string(stage) +
         " (plays the stage by itself), or run the game where a display exists";
}

void RegisterScenes(engine::SceneLoader& scenes) {
  // The start scene carries its camera and the root object, which creates and starts every
  // manager and survives the later scene loads.
  scenes.RegisterScene(kStartScene, [](engine::Scene&) {
    game::GameScenes::CreateMainCamera();
    engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
  });
  game::GameScenes::RegisterAll(scenes);
}

// Headless time: 1/60 s a frame, none while a server request is in flight, so time limits
// behave as on a phone.
void HoldTimeDuringRequests(engine::Engine& runtime) {
  engine::ManualClock* clock = runtime.GetManualClock();
  if (clock == nullptr) return;
  // Each poll waits for the transfers in flight to end, and background work (a save being read
  // or converted) is waited for as it starts, so a reply or a result always arrives in the same
  // frame: however long the machine takes, the same frames run, the frame-counted steps (pool
  // warm-ups, frame waits) included.
  engine::net::HttpClient::SetSettleTransfersEachPoll(true);
  engine::SetSettleBackgroundWork(true);
  runtime.AddFrameHook(engine::FramePhase::PlatformEvents, [clock] {
    const bool requests = engine::net::HttpClient::Current().InFlight() > 0;
    clock->SetDeltaTime(requests ? 0.0 : kHeadlessFrame);
  });
}

// The drive script's run: prints its line on standard output and ends the game with its code.
struct DriveRun {
  game::DriveRunner::Result result;
  int32_t currentStep = 0;
  bool finished = false;
};

engine::Task<> RunDriveAsync(std::vector<engine::json::Json> steps, bool checkUi, DriveRun* run) {
  run->result = co_await game::DriveRunner::RunAsync(std::move(steps), {}, &run->currentStep, checkUi);
  run->finished = true;
  for (const std::string& reading : run->result.readings) std::printf("%s\n", reading.c_str());
  if (const std::string checked = run->result.UiCheckLine(); !checked.empty()) std::printf("%s\n", checked.c_str());
  if (const std::string english = run->result.EnglishLine(); !english.empty()) std::printf("%s\n", english.c_str());
  std::printf("%s\n", run->result.Line().c_str());
  std::fflush(stdout);
  engine::Application::Quit(run->result.ExitCode());
}

bool LoadDriveScript(const std::string& file, std::vector<engine::json::Json>& steps,
                     game::DriveRunner::Result& failure) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    failure.failedStep = 1;
    failure.reason = "cannot read the script " + file;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return game::DriveRunner::Parse(text.str(), steps, failure);
}

// The stage run's line goes to standard output and its code ends the game.
struct PlayStageRun {
  game::PlayStageRunner::Result result;
  bool finished = false;
};

engine::Task<> RunPlayStageAsync(int32_t stage, bool autoplay, std::vector<game::EUnitType> heroes, int32_t holdTitle,
                                 PlayStageRun* run) {
  run->result = co_await game::PlayStageRunner::RunAsync(stage, autoplay, {}, std::move(heroes), holdTitle);
  run->finished = true;
  std::printf("%s\n", run->result.Line().c_str());
  for (const std::string& line : run->result.heroLines) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  int32_t code = run->result.ExitCode();
  // With the autoplay the run goes on through the result screen to the lobby; without it, it waits
  // for its saves.
  if (autoplay && code == 0) {
    const std::string failure = co_await game::PlayStageRunner::WaitForLobbyAsync();
    if (!failure.empty()) {
      std::printf("stage %d: lobby not reached: %s\n", stage, failure.c_str());
      std::fflush(stdout);
      code = game::PlayStageRunner::CANNOT_START_EXIT_CODE;
    }
  } else if (code == 0) {
    const std::string failure = co_await game::PlayStageRunner::WaitForSavesAsync();
    if (!failure.empty()) {
      std::printf("stage %d: saves not sent: %s\n", stage, failure.c_str());
      std::fflush(stdout);
      code = game::PlayStageRunner::UNSENT_SAVES_EXIT_CODE;
    }
  }
  engine::Application::Quit(code);
}

// Destroys the root object while the runtime is still whole: its managers are cleaned up in
// reverse priority order and every service binding is removed.
void ShutDown() {
  if (game::Managers* root = game::Managers::Instance()) engine::Object::DestroyImmediate(root->gameObject());
}

}  // namespace

int main(int argc, char** argv) {
  engine::ReleaseLoaderPages();
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  if (options.help) {
    std::puts(
        "usage: vordan [--headless] [--frames N] [--server URL] [--data-dir DIR] [--seed N] [--drive FILE] "
        "[--check-ui] [--play-stage N [--heroes A,B] [--hold-title F]] [--autoplay] [--skip-tutorial] [--deep-link URL] [--screenshot FILE]");
    return 0;
  }
  if (const std::string line = HeadlessWaitLine(options); !line.empty()) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return kHeadlessWaits;
  }
  std::vector<engine::json::Json> driveSteps;
  if (!options.drive.empty()) {
    game::DriveRunner::Result failure;
    if (!LoadDriveScript(options.drive, driveSteps, failure)) {
      std::printf("%s\n", failure.Line().c_str());
      return game::DriveRunner::FAILED_EXIT_CODE;
    }
  }
#ifndef VORDAN_HAS_SDL
  if (!options.screenshot.empty()) {
    std::fputs("vordan: --screenshot needs the SDL backend, which this build does not have\n", stderr);
    return kNoWindowBackend;
  }
#endif
  // The flags stand in for their environment variables, which the server services and the data
  // folder read.
  if (!options.server.empty()) setenv("VORDAN_SERVER_URL", options.server.c_str(), 1);
  if (!options.dataDir.empty()) setenv("VORDAN_DATA_DIR", options.dataDir.c_str(), 1);
  if (options.skipTutorial) setenv("VORDAN_SKIP_TUTORIAL", "1", 1);
  if (options.seed) engine::Random::Shared().InitState(*options.seed);
  if (!options.deepLink.empty()) engine::DeepLinkServices::Recorder().launchUrl = options.deepLink;
  std::unique_ptr<engine::PlatformBackend> backend;
#ifdef VORDAN_HAS_SDL
  // Headless runs capture offscreen (--screenshot, a drive script's screenshot step); the
  // surface is made on the first capture, and the capturer stays while this lives.
  std::shared_ptr<engine::SdlOffscreenCapture> offscreen;
  if (options.headless) offscreen = engine::SdlOffscreenCapture::Install();
#endif
  if (!options.headless) {
#ifdef VORDAN_HAS_SDL
    std::string error;
    auto window = engine::SdlBackend::Create("Vordan", kWindowWidth, kWindowHeight, error);
    if (!window) {
      std::fprintf(stderr, "vordan: cannot open a window (%s); run with --headless\n", error.c_str());
      return kNoWindowBackend;
    }
    window->InstallCapturer();
    backend = std::move(window);
#else
    std::fputs("vordan: no window backend in this build (built without SDL2); run with --headless\n", stderr);
    return kNoWindowBackend;
#endif
  }

  // Headless runs step a clock by 1/60 s (no sleeping), with or without a frame count; window
  // runs use real time, paced to the target frame rate.
  std::unique_ptr<engine::Clock> clock;
  if (options.headless) clock = std::make_unique<engine::ManualClock>(kHeadlessFrame);
  else clock = std::make_unique<engine::RealClock>();
  engine::Engine runtime(std::move(clock), std::move(backend));
  engine::Application::SetTargetFrameRate(60);
  // Headless, a frame is drawn only for a screenshot: animators show their frames when one is.
  if (options.headless) engine::RenderSystem::Default().SetFramesOnDemand(true);
#ifdef VORDAN_HAS_SDL
  // A window run makes sound; headless runs play by the clock in silence.
  if (!options.headless) {
    std::string audioError;
    if (auto audio = engine::SdlAudioBackend::Create(audioError)) {
      engine::AudioSystem::Current().SetBackend(std::move(audio));
    } else {
      engine::Log::Warning("[vordan] no sound device: sound is off (" + audioError + ")");
    }
  }
#endif
  // On the stepped clock a server reply takes no game time, and the frames go on meanwhile.
  HoldTimeDuringRequests(runtime);
  game::ServerManager::Init();
  // Error lines and uncaught exceptions become crash reports from the first scene on.
  game::CrashlyticsExceptionHandler::Initialize();
  std::set_terminate([] {
    if (auto* handler = game::CrashlyticsExceptionHandler::Instance()) {
      if (auto exception = std::current_exception()) handler->HandleUnhandledException(exception, true);
    }
    std::abort();
  });
  // The minions' process-wide tables start empty before the first scene.
  game::MinionSkillRegistry::ResetStatics();
  game::MinionIconProvider::ResetStatics();
  RegisterScenes(runtime.GetSceneLoader());
  // A seeded run plays every battle from its seed, whatever the title and the lobby drew before.
  if (options.seed) game::BattleSeed::Install(runtime.GetSceneLoader(), *options.seed);
  game::UiServiceBootstrap::Install();
  game::Tarnwick::Initialize();
  if (!runtime.GetSceneLoader().LoadScene(kStartScene)) return 1;
  DriveRun drive;
  if (!options.drive.empty()) RunDriveAsync(std::move(driveSteps), options.checkUi, &drive).Forget();
  PlayStageRun playStage;
  playStage.result.argument = options.playStage;
  if (options.playStage > 0) {
    RunPlayStageAsync(options.playStage, options.autoplay, options.heroes, std::max(options.holdTitle, 0), &playStage)
        .Forget();
  }
  game::AutoPlayer autoPlayer(options.seed.value_or(0));
  if (options.autoplay) autoPlayer.RunAsync().Forget();
  int32_t code = runtime.Run(options.frames);
  if (const std::string server = game::ServerManager::AbandonedServer(); !server.empty()) {
    std::fprintf(stderr,
                 "vordan: cannot reach the game server at %s; start it, or name another with --server URL "
                 "(VORDAN_SERVER_URL)\n",
                 server.c_str());
    code = game::ServerManager::SERVER_UNREACHABLE_EXIT_CODE;
  }
  if (options.playStage > 0 && !playStage.finished) {
    std::printf("%s\n", playStage.result.Line().c_str());
    std::fflush(stdout);
    if (code == 0) code = playStage.result.ExitCode();
  }
  if (!options.drive.empty() && !drive.finished) {
    drive.result.ok = false;
    drive.result.failedStep = drive.currentStep;
    drive.result.reason = "the run ended before the script did";
    std::printf("%s\n", drive.result.Line().c_str());
    std::fflush(stdout);
    if (code == 0) code = game::DriveRunner::FAILED_EXIT_CODE;
  }
#ifdef VORDAN_HAS_SDL
  // The title takes a number of frames to show (its scene loads first): a headless run that its
  // frame count ended before the screen showed anything goes on to the first frame that does.
  if (offscreen && !options.screenshot.empty()) {
    std::string drawError;
    for (int32_t extra = 0; extra < kScreenWaitFrames && !engine::Application::IsQuitRequested() &&
                            offscreen->Draw(drawError) && offscreen->ShowsOneColour();
         ++extra) {
      runtime.RunFrame();
    }
  }
#endif
  if (!options.screenshot.empty()) {
    std::string error;
    if (engine::FrameCapture::Capture(options.screenshot, &error)) {
      engine::Log::Info("[vordan] screenshot written to " + options.screenshot);
    } else {
      std::fprintf(stderr, "vordan: screenshot not written (%s)\n", error.c_str());
      if (code == 0) code = kScreenshotFailed;
    }
  }
  ShutDown();
  // The local store's last changes (the managers' cleanup included) go to disk as the game quits.
  engine::Prefs::SaveDefaultIfChanged();
  game::BattleSeed::Uninstall();
  // What the shutdown's last batch could not bring to the server is named, and the run fails by it
  // whatever else it did: those records are not on the server.
  if (const std::vector<std::string> unsent = game::SaveDataManager::UnsentAtLastCleanup(); !unsent.empty()) {
    std::fprintf(stderr, "%s\n", game::PlayStageRunner::UnsentSavesLine(unsent).c_str());
    if (code == 0) code = game::PlayStageRunner::UNSENT_SAVES_EXIT_CODE;
  }
  // The analytics copies still held for the devserver go out now (at most 2 s).
  engine::DevAnalyticsRelay::Shared().FlushAtQuit(std::chrono::milliseconds(2000));
  engine::Log::Info("[vordan] " + std::to_string(runtime.GetClock().frameCount()) + " frames, exit code " +
                    std::to_string(code));
  return code;
}
