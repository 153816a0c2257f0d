/*
 * Starts, tracks and cancels the coroutines of one skill. Start files a cancellation source under
 * a new handle and runs the body through Track, which removes the entry when the body ends or is
 * cancelled. Stop and StopAll remove entries first and cancel afterwards. A separate process-wide
 * counter follows the coroutine frames themselves.
 */
#include "game/battle/minions/MinionSkillRoutines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/Object.h"

namespace game {

namespace {
int32_t& LiveRoutineCounter() {
  static int32_t live = 0;
  return live;
}

// Counts itself in and out. Copying is deleted because a copy would lower the counter without
// having raised it.
struct LiveRoutineMark {
  LiveRoutineMark() { ++LiveRoutineCounter(); }
  ~LiveRoutineMark() { --LiveRoutineCounter(); }
  LiveRoutineMark(const LiveRoutineMark&) = delete;
  LiveRoutineMark& operator=(const LiveRoutineMark&) = delete;
};
}  // namespace

MinionSkillRoutines::MinionSkillRoutines() : _running(std::make_shared<Running>()) {}

MinionSkillRoutines::~MinionSkillRoutines() { StopAll(); }

int32_t MinionSkillRoutines::LiveCount() { return LiveRoutineCounter(); }

engine::Task<> MinionSkillRoutines::Track(std::weak_ptr<Running> running, int32_t handle, engine::Task<> inner) {
  try {
    co_await inner;
  } catch (const engine::OperationCanceled&) {
  }
  // The weak pointer lets a routine end after its owner is gone; the lock then fails and there is
  // nothing to erase.
  if (auto state = running.lock()) state->sources.erase(handle);
}

int32_t MinionSkillRoutines::Start(const Body& body) {
  engine::Component* host = _host.Get();
  if (host == nullptr || !body) return 0;
  const int32_t handle = _running->nextHandle++;
  engine::CancellationTokenSource source =
      engine::CancellationTokenSource::CreateLinked({engine::GetCancellationTokenOnDestroy(host)});
  // Entered before the body starts, because a body that never waits finishes inside this call and
  // Track must find the entry to erase.
  _running->sources.emplace(handle, source);
  // The mark lives as long as the routine's frame: taken before the body starts, dropped when the
  // tracking coroutine ends.
  auto mark = std::make_shared<LiveRoutineMark>();
  // The lambda captures nothing: its parameters live in the coroutine frame, while captures would
  // die with the lambda when Start returns.
  auto tracked = [](std::weak_ptr<Running> running, int32_t id, engine::Task<> inner,
                    std::shared_ptr<LiveRoutineMark> held) -> engine::Task<> {
    co_await Track(std::move(running), id, std::move(inner));
    held.reset();
  };
  tracked(_running, handle, body(source.Token()), std::move(mark)).Forget();
  // A routine that has already finished also gives 0, so a non-zero handle means it is still
  // pending.
  return IsRunning(handle) ? handle : 0;
}

bool MinionSkillRoutines::IsRunning(int32_t handle) const { return _running->sources.count(handle) != 0; }

void MinionSkillRoutines::Stop(int32_t handle) {
  auto it = _running->sources.find(handle);
  if (it == _running->sources.end()) return;
  // Copied out before the erase invalidates the iterator. With the entry gone first, code that
  // runs during Cancel already sees the handle as stopped.
  engine::CancellationTokenSource source = it->second;
  _running->sources.erase(it);
  source.Cancel();
}

void MinionSkillRoutines::StopAll() {
  // Cancelling from a copy keeps the loop valid even if a resumed routine changes the map.
  std::vector<engine::CancellationTokenSource> sources;
  for (auto& [handle, source] : _running->sources) sources.push_back(source);
  _running->sources.clear();
  for (auto& source : sources) source.Cancel();
}

int32_t MinionSkillRoutines::RunningCount() const { return static_cast<int32_t>(_running->sources.size()); }

int32_t MinionSkillRoutines::DelayMs(float seconds) {
  // Rounds to the nearest millisecond: 0.25 gives 250, 0.0006 gives 1 and -2 gives 0.
  return static_cast<int32_t>(std::lround(std::max(0.0f, seconds) * 1000.0f));
}

}  // namespace game
