/*
 * Drives one stage from the title prompt to the end of its battle as a coroutine that polls once a
 * frame. Battle messages set flags in a local watcher, and the wait loops read those flags, so the
 * watcher has to be subscribed before the battle scene loads. Chosen heroes travel through a
 * static one-shot hook of the stage service, which hands its outcome back through a shared
 * optional. Managers are looked up again after waits instead of being trusted across them. The
 * save and lobby waits are separate coroutines for the caller to run after the result.
 */
#include "game/core/automation/PlayStageRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/util/Format.h"
#include "engine/util/Enum.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/stage/BaseStagePlayService.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/BattleMessages.h"
#include "game/scenes/SceneManager.h"
#include "game/server/ServerManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/TitleFlow.h"
#include "game/ui/core/ManagerLookup.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// The steady clock never jumps when the system time is changed, so a wait limit is neither cut
// short nor stretched. Its zero point is arbitrary: only differences between two readings mean
// anything.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Null when the lookup finds nothing, as `found` starts null and the return value is not needed;
// callers have to test the pointer.
template <class T>
T* FindInScene() {
  T* found = nullptr;
  ServiceAccessor::TryGet<T>(found);
  return found;
}

// The title waits for its tap: start-up is done.
bool TitlePromptShown() {
  for (TitleFlow* title : engine::Object::FindObjectsOfType<TitleFlow>()) {
    if (title->IsTouchEnabled() && !title->IsTouchProcessed()) return true;
  }
  return false;
}

// What the battle's messages tell the run; subscribed for the run's length.
struct BattleWatch {
  bool started = false;
  bool ended = false;
  bool cleared = false;
  pellum::IMessageBrokerService* broker = nullptr;

  // `this` is both the subscription key and what the handlers capture, so the watcher must stay at
  // one address while subscribed. With a null broker the flags stay false, and the run ends at the
  // battle-start limit.
  void Subscribe(pellum::IMessageBrokerService* b) {
    broker = b;
    if (broker == nullptr) return;
    broker->Subscribe<StageStartedMessage>(this, [this](const StageStartedMessage&) { started = true; });
    broker->Subscribe<StageCompletedMessage>(this, [this](const StageCompletedMessage&) {
      // The first ending after a start decides. A game over that follows a completion leaves the
      // stage cleared, a completion that follows a game over leaves it failed, and an ending that
      // arrives before the start is ignored.
      if (!started || ended) return;
      ended = true;
      cleared = true;
    });
    broker->Subscribe<GameOverEventData>(this, [this](const GameOverEventData&) {
      if (!started || ended) return;
      ended = true;
    });
  }
  ~BattleWatch() {
    // The kept pointer is used only while the installer still resolves to that same broker; after
    // a teardown or a replacement it may point to a destroyed object.
    if (broker == nullptr || pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() != broker) return;
    broker->Unsubscribe<StageStartedMessage>(this);
    broker->Unsubscribe<StageCompletedMessage>(this);
    broker->Unsubscribe<GameOverEventData>(this);
  }
};

// The stage's hook: runs once (it clears itself), placing the heroes and keeping the outcome.
engine::Task<> PlaceChosenHeroesOnceAsync(std::vector<EUnitType> heroes, std::shared_ptr<std::optional<std::string>> placement) {
  // The parameters are taken by value, so they live in this coroutine's frame and outlast the
  // hook's own captures, which go when it is cleared here.
  BaseStagePlayService::BeforeFirstWaveHook() = nullptr;
  std::string outcome = co_await PlayStageRunner::PlaceHeroesAsync(std::move(heroes));
  *placement = std::move(outcome);
}

}  // namespace

// Prints the argument as it was given, not the stage id: argument 5 plays stage 2005 but reports
// "stage 5: cleared waves 3/10 kills 42 time 61.0".
std::string PlayStageRunner::Result::Line() const {
  const std::string head = "stage " + std::to_string(argument) + ": ";
  switch (outcome) {
    case Outcome::Cleared:
    case Outcome::Failed:
      return head + (outcome == Outcome::Cleared ? "cleared" : "failed") +
             engine::Format(" waves {0}/{1} kills {2} time {3:F1}", wavesCompleted, waveCount, kills, battleSeconds);
    case Outcome::CannotStart: return head + "cannot start: " + reason;
    case Outcome::Unfinished: break;
  }
  return head + "unfinished: the run ended before the battle did";
}

int32_t PlayStageRunner::Result::ExitCode() const {
  return outcome == Outcome::Cleared || outcome == Outcome::Failed ? 0 : CANNOT_START_EXIT_CODE;
}

bool PlayStageRunner::ParseHeroes(std::string_view text, std::vector<EUnitType>& heroes, std::string& error) {
  heroes.clear();
  size_t start = 0;
  // `<=` lets an empty last name be examined, so an empty text and a trailing comma are both
  // refused. For "A,B" the start goes 0, 2, 4 and the loop ends, since 4 is past the size 3. After
  // a refusal `heroes` still holds the names read before the bad one.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view name = text.substr(start, comma - start);
    std::optional<EUnitType> type = engine::EnumTryParse<EUnitType>(name);
    if (type && engine::EnumToString(*type) != name) type.reset();  // names only, not numbers
    if (!type || *type == EUnitType::Marine || *type == EUnitType::Vordan || *type == EUnitType::None) {
      // Appended piece by piece (GCC 12 at -O3: a false -Wrestrict on a literal plus a temporary, GCC bug 105329).
      error.assign(1, '"').append(name).append("\" is not a hero other than the Marine and the Vordan");
      return false;
    }
    heroes.push_back(*type);
    start = comma + 1;
  }
  return true;
}

// Slots, hero classes and cards are all checked before the first hero is placed, so a bad list
// changes nothing in the battle. Only a failure in the placing loop can leave earlier heroes
// standing.
engine::Task<std::string> PlayStageRunner::PlaceHeroesAsync(std::vector<EUnitType> heroes) {
  UnitSpawnManager* slots = FindInScene<UnitSpawnManager>();
  CardManager* cards = FindInScene<CardManager>();
  if (slots == nullptr || cards == nullptr) co_return std::string("the unit spawner or the card manager is missing");
  if (static_cast<int32_t>(heroes.size()) > slots->GetAvailableSlotCount()) {
    co_return engine::Format("{0} heroes asked for and {1} free slots", static_cast<int32_t>(heroes.size()),
                             slots->GetAvailableSlotCount());
  }
  std::vector<CardManager::CardPtr> spawnCards;
  for (EUnitType hero : heroes) {
    const std::string name(engine::EnumToString(hero));
    if (!UnitSpawnManager::HasHeroClass(hero)) co_return name + " has no hero class in this build";
    CardManager::CardPtr found;
    for (const CardManager::CardPtr& card : cards->AllCardData()) {
      if (card != nullptr && card->cardType == ECardType::Spawn && card->targetUnit == hero) {
        found = card;
        break;
      }
    }
    if (found == nullptr) co_return name + " has no spawn card";
    spawnCards.push_back(found);
  }
  for (size_t i = 0; i < heroes.size(); ++i) {
    co_await cards->HandleSpawnCardAsync(spawnCards[i]);
    // Looked up afresh because the spawner may have gone during the wait. The card's handling
    // reports nothing used here, so success is judged by whether the unit now stands.
    slots = FindInScene<UnitSpawnManager>();
    if (slots == nullptr || slots->GetSpawnedUnit(heroes[i]) == nullptr) {
      co_return std::string(engine::EnumToString(heroes[i])) + " could not be placed";
    }
  }
  co_return std::string();
}

std::vector<std::string> PlayStageRunner::HeroLines() {
  std::vector<std::string> lines;
  UnitSpawnManager* slots = FindInScene<UnitSpawnManager>();
  if (slots == nullptr) return lines;
  GameStatisticsManager* statistics = FindInScene<GameStatisticsManager>();
  // Without statistics an empty map stands in, so each standing hero still gets its line, with 0
  // hits and 0 damage.
  const auto damage = statistics != nullptr ? statistics->UnitDamageStatsMap()
                                            : std::map<EUnitType, std::shared_ptr<UnitDamageStats>>{};
  const auto heroes = slots->UnitSlots();
  for (size_t i = 0; i < heroes.size(); ++i) {
    // Empty slots print nothing but keep their index: heroes in the first and third slots are
    // reported as slot 0 and slot 2.
    if (heroes[i] == nullptr) continue;
    const EUnitType type = heroes[i]->UnitType();
    auto entry = damage.find(type);
    const int32_t hits = entry != damage.end() && entry->second ? entry->second->AttackCount : 0;
    const double total = entry != damage.end() && entry->second ? entry->second->TotalDamage : 0.0;
    lines.push_back(engine::Format("hero {0} slot {1}: hits {2} damage {3}", std::string(engine::EnumToString(type)),
                                   static_cast<int32_t>(i), hits, static_cast<int64_t>(std::llround(total))));
  }
  return lines;
}

engine::Task<PlayStageRunner::Result> PlayStageRunner::RunAsync(int32_t argument, bool /*autoplay*/,
                                                               WallClock wallClock, std::vector<EUnitType> heroes,
                                                               int32_t titleFrames) {
  if (!wallClock) wallClock = SteadySeconds;
  Result result;
  result.argument = argument;
  const int32_t stageID = StageIDFromArgument(argument);
  // Hands back a copy of the result with what was filled in so far, so a failure after the stage
  // data has loaded still carries its wave count.
  auto cannotStart = [&result](std::string reason) {
    result.outcome = Outcome::CannotStart;
    result.reason = std::move(reason);
    return result;
  };

  // The prompt is tested before the limit on each pass, so a title that is ready is accepted even
  // on a late frame. With a first reading of 10.0 the wait gives up once the clock passes 130.0.
  const double startUp = wallClock();
  while (!TitlePromptShown()) {
    if (wallClock() - startUp > START_UP_LIMIT_SECONDS) {
      co_return cannotStart(engine::Format("start-up did not reach the title within {0} s", START_UP_LIMIT_SECONDS));
    }
    co_await engine::NextFrame();
  }
  for (int32_t held = 0; held < titleFrames; ++held) co_await engine::NextFrame();
  StageManager* stages = FindInScene<StageManager>();
  SceneManager* scenes = FindInScene<SceneManager>();
  if (stages == nullptr || scenes == nullptr) co_return cannotStart("the stage or scene manager is missing");
  // Kept as a Ref because it is needed again after the scene load and the whole battle, where it
  // is tested before use.
  engine::Ref<StageManager> stageManager(stages);
  std::shared_ptr<StageDataSO> stage = co_await stages->LoadStageDataAsync(stageID);
  if (!stage) co_return cannotStart("stage " + std::to_string(stageID) + " is not in the stage table");
  result.waveCount = static_cast<int32_t>(stage->waveIDs.size());

  // Subscribed before the scene loads, so a start message sent during loading is not missed. Being
  // a local of the coroutine, it unsubscribes on every way out below.
  BattleWatch watch;
  watch.Subscribe(pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>());
  scenes = FindInScene<SceneManager>();
  if (scenes == nullptr) co_return cannotStart("the scene manager is missing");
  scenes->SelectedStageID = stageID;
  scenes->CurrentGameMode = GameModeType::Standard;
  // The chosen heroes join once the starting heroes stand, before the first wave.
  auto placement = std::make_shared<std::optional<std::string>>();
  if (!heroes.empty()) {
    BaseStagePlayService::BeforeFirstWaveHook() = [heroes, placement] { return PlaceChosenHeroesOnceAsync(heroes, placement); };
  }
  co_await scenes->LoadGameSceneAsync();
  // Read after the load has returned, so loading time does not count against the battle-start
  // limit.
  const double battleStart = wallClock();
  while (!watch.started) {
    if (wallClock() - battleStart > BATTLE_START_LIMIT_SECONDS) {
      co_return cannotStart(engine::Format("the battle of stage {0} did not start within {1} s", stageID,
                                           BATTLE_START_LIMIT_SECONDS));
    }
    co_await engine::NextFrame();
  }
  // An empty optional means the hook has not finished, an empty string that all heroes stand. The
  // wait also stops when the battle ends, since the hook might then never run and the loop would
  // not finish.
  if (!heroes.empty()) {
    while (!placement->has_value() && !watch.ended) co_await engine::NextFrame();
    BaseStagePlayService::BeforeFirstWaveHook() = nullptr;
    if (placement->has_value() && !(*placement)->empty()) co_return cannotStart(**placement);
  }
  // The battle's game time, summed frame by frame: the same frames give the same sum however long
  // start-up took (a running clock's reading rounds differently further from zero).
  double battleSeconds = 0.0;
  while (!watch.ended) {
    co_await engine::NextFrame();
    // Added after the wait, so the frame in which the battle ended is counted too. The sum is kept
    // in double and narrowed to float only once, at the end.
    battleSeconds += engine::Time::deltaTime();
  }
  if (!heroes.empty()) result.heroLines = HeroLines();
  result.battleSeconds = static_cast<float>(battleSeconds);

  result.outcome = watch.cleared ? Outcome::Cleared : Outcome::Failed;
  // The statistics are the first choice; the stage manager can stand in for the waves only, and
  // kills then stay 0.
  if (GameStatisticsManager* statistics = FindInScene<GameStatisticsManager>()) {
    result.wavesCompleted = statistics->CompletedWaves();
    result.kills = statistics->EnemiesKilled();
  } else if (stageManager) {
    result.wavesCompleted = stageManager->CurrentWaveIndex;
  }
  co_return result;
}

engine::Task<std::string> PlayStageRunner::WaitForLobbyAsync(WallClock wallClock) {
  if (!wallClock) wallClock = SteadySeconds;
  const double since = wallClock();
  while (true) {
    SceneManager* scenes = FindInScene<SceneManager>();
    if (scenes == nullptr) co_return std::string("the scene manager is missing");
    // Both conditions are needed: the scene name alone could match while a load is still in
    // progress.
    if (!scenes->IsLoading && scenes->CurrentSceneName == SceneManager::LOBBY_SCENE) break;
    if (wallClock() - since > LOBBY_LIMIT_SECONDS)
      co_return engine::Format("the lobby did not load within {0} s", LOBBY_LIMIT_SECONDS);
    co_await engine::NextFrame();
  }
  // The saves get a limit of their own, counted from here, so the two waits together can take
  // about 60 + 180 = 240 seconds.
  engine::Task<std::string> saves = WaitForSavesAsync(wallClock);
  co_return co_await saves;
}

engine::Task<std::string> PlayStageRunner::WaitForSavesAsync(WallClock wallClock) {
  if (!wallClock) wallClock = SteadySeconds;
  // The run's records reach the server before it ends (their tries, a time-out popup the autoplay
  // answers included): what is still unsent when a run quits is only its last one-shot batch. A
  // server call still being tried counts as unsettled too: its answer may queue a record (a season
  // reset saves its state once the server has it), and the pause between its tries is no quiet.
  const double saving = wallClock();
  float quiet = 0.0f;
  while (quiet < SAVES_QUIET_SECONDS) {
    SaveDataManager* saves = FindRootManager<SaveDataManager>();
    // Without a save store there is no queue to watch, so the wait ends with the empty, successful
    // answer.
    if (saves == nullptr) break;
    const bool busy = saves->HasUnsentRecords() || ServerManager::PendingRequestCount() > 0;
    // Quiet time has to be unbroken: after 1.5 s of calm one busy frame puts it back to 0, and the
    // full 2 s are needed again. It counts unscaled frame time, while the limit below counts
    // wall-clock time.
    quiet = busy ? 0.0f : quiet + engine::Time::unscaledDeltaTime();
    if (wallClock() - saving > SAVES_LIMIT_SECONDS) {
      std::vector<std::string> keys;
      for (const auto& queued : saves->QueuedRecords()) keys.push_back(SaveDataManager::GetSaveKey(queued.first));
      // The queue can be empty here when only a server call was pending or the quiet time was not
      // yet full; then no line is printed, but the wait still fails.
      if (!keys.empty()) std::fprintf(stderr, "%s\n", UnsentSavesLine(keys).c_str());
      co_return engine::Format("the saves did not reach the server within {0} s", SAVES_LIMIT_SECONDS);
    }
    co_await engine::NextFrame();
  }
  co_return std::string();
}

// Keys "a" and "b" give "vordan: 2 saves did not reach the game server: a, b"; the separator is
// skipped while the joined text is empty.
std::string PlayStageRunner::UnsentSavesLine(const std::vector<std::string>& saveKeys) {
  std::string keys;
  for (const std::string& key : saveKeys) keys += (keys.empty() ? "" : ", ") + key;
  return "vordan: " + std::to_string(saveKeys.size()) + " saves did not reach the game server: " + keys;
}

}  // namespace game
