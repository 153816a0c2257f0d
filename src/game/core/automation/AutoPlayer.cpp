/*
 * Polls for screens that await a choice and taps one on the player's behalf; it also holds the
 * list through which those screens are found. Each IAwaitsPlayer joins the list on construction
 * and leaves it on destruction. WaitingScreens filters it every frame, and RunAsync adds up
 * waiting time per screen until one is due.
 */
#include "game/core/automation/AutoPlayer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/core/automation/DriveRunner.h"
#include "game/core/automation/IAwaitsPlayer.h"
#include "game/battle/stage/BattleSeed.h"
#include "engine/core/Log.h"
#include "game/ui/core/UIBase.h"

namespace game {

AutoPlayer::AutoPlayer(int32_t seed) : _random(seed) { BattleSeed::Follow(&_random); }

// BattleSeed was given the address of _random, so it has to be withdrawn before the member dies.
AutoPlayer::~AutoPlayer() { BattleSeed::Unfollow(&_random); }

namespace {

std::vector<IAwaitsPlayer*>& AwaitingScreenList() {
  static std::vector<IAwaitsPlayer*> list;
  return list;
}

int32_t& RunningAutoPlayers() {
  static int32_t running = 0;
  return running;
}

// The active screens that wait for the player now, oldest first.
std::vector<UIBase*> WaitingScreens() {
  std::vector<UIBase*> waiting;
  for (IAwaitsPlayer* awaits : IAwaitsPlayer::Existing()) {
    UIBase* screen = awaits->AwaitingScreen();
    if (!engine::IsAlive(screen) || screen->IsDestroyPending() || !screen->gameObject()->activeInHierarchy()) continue;
    if (awaits->IsAwaitingPlayer() && !awaits->PlayerChoices().empty()) waiting.push_back(screen);
  }
  // Creation order, the order in which the object world lists them.
  std::sort(waiting.begin(), waiting.end(),
            [](const UIBase* a, const UIBase* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return waiting;
}

}  // namespace

IAwaitsPlayer::IAwaitsPlayer() { AwaitingScreenList().push_back(this); }
// Delegates to the default constructor so that the copy gets its own list entry and does not take
// over the source's cached screen pointer.
IAwaitsPlayer::IAwaitsPlayer(const IAwaitsPlayer&) : IAwaitsPlayer() {}
IAwaitsPlayer::~IAwaitsPlayer() { std::erase(AwaitingScreenList(), this); }
const std::vector<IAwaitsPlayer*>& IAwaitsPlayer::Existing() { return AwaitingScreenList(); }

UIBase* IAwaitsPlayer::AwaitingScreen() const {
  // Asked only of a whole object (never while it is being made or torn down), so the answer holds.
  if (!_awaitingScreenKnown) {
    // A cast across the class hierarchy, null when the object is no UIBase. The separate flag lets
    // that null be cached as well.
    _awaitingScreen = dynamic_cast<UIBase*>(const_cast<IAwaitsPlayer*>(this));
    _awaitingScreenKnown = true;
  }
  return _awaitingScreen;
}

bool AutoPlayer::IsRunning() { return RunningAutoPlayers() > 0; }

engine::Task<> AutoPlayer::RunAsync(engine::CancellationToken token) {
  // Lives in the coroutine frame, so the count drops again on cancellation, on an exception or
  // when the frame is destroyed.
  struct Running {
    Running() { ++RunningAutoPlayers(); }
    ~Running() { --RunningAutoPlayers(); }
  } running;
  // Unscaled seconds each waiting screen (by instance id) has waited.
  std::map<int32_t, float> waited;
  while (!token.IsCancellationRequested()) {
    co_await engine::NextFrame();
    const float step = engine::Time::unscaledDeltaTime();
    // Rebuilt every frame, so a screen that stops waiting loses its time: after 0.6 s and one
    // frame of absence it starts again from zero.
    std::map<int32_t, float> still;
    UIBase* due = nullptr;
    for (UIBase* screen : WaitingScreens()) {
      const int32_t id = screen->GetInstanceID();
      const float total = (waited.contains(id) ? waited[id] : 0.0f) + step;
      still[id] = total;
      // Only the oldest due screen is tapped; the others keep their totals for a later frame.
      if (!due && total >= WAIT_SECONDS) due = screen;
    }
    waited = std::move(still);
    if (!due) continue;
    waited.erase(due->GetInstanceID());
    const std::vector<engine::GameObject*> choices = dynamic_cast<IAwaitsPlayer*>(due)->PlayerChoices();
    engine::GameObject* choice = choices[static_cast<size_t>(_random.Range(0, static_cast<int32_t>(choices.size())))];
    ++_taps;
    engine::Log::Info("[AutoPlayer] tap " + choice->name());
    co_await DriveRunner::TapAsync(choice);
  }
}

}  // namespace game
