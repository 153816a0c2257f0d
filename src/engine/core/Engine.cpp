#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Background.h"
#include "engine/tasks/IntrusiveLinks.h"
#include "engine/time/SceneTime.h"

namespace engine {

namespace {
using FrameLinks = detail::IntrusiveLinks<detail::FrameNode, &detail::FrameNode::prev, &detail::FrameNode::next>;
std::atomic<Engine*> g_current{nullptr};
}

void LogException(std::string_view where, std::exception_ptr error) {
  std::string what = "unknown exception";
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Write(LogLevel::Exception, "[Engine] Exception in " + std::string(where) + ": " + what);
}

Engine::Engine(std::unique_ptr<Clock> clock, std::unique_ptr<PlatformBackend> backend)
    : _mainThread(std::this_thread::get_id()),
      _clock(clock ? std::move(clock) : std::make_unique<RealClock>()),
      _backend(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()),
      _scheduler(std::make_unique<detail::Scheduler>(*_clock)) {
  Engine* expected = nullptr;
  if (!g_current.compare_exchange_strong(expected, this))
    throw std::logic_error("an engine runtime already exists; destroy it before creating another");
  SceneTime::Clear();
  _scenes = std::make_unique<SceneLoader>();
}

Engine::~Engine() {
  // Objects first: their hooks run and their destroy tokens cancel, so waits end normally.
  try {
    _scenes->DestroyAll();
    for (int i = 0; i < 4 && !_world.gameObjects.empty(); ++i) {
      std::vector<std::shared_ptr<GameObject>> rest;
      for (auto& [id, go] : _world.gameObjects) rest.push_back(go);
      for (auto& go : rest) Object::DestroyImmediate(go.get());
    }
  } catch (...) {
    LogException("runtime teardown", std::current_exception());
  }
  // Workers may still post results; let them finish while the queue exists (the posts are
  // then dropped with the queue).
  JoinWorkers(false);
  _tearingDown = true;
  DestroyAllFrames();
  _world.gameObjects.clear();
  detail::ReleaseZombies(_world);
  _world.templates.clear();
  _world.pendingStart.clear();
  _world.pendingDestroy.clear();
  _world.timedDestroys.clear();
  for (auto& h : _hooks) h.clear();
  _scenes.reset();
  _scheduler.reset();
  g_current.store(nullptr);
}

Engine* Engine::Current() { return g_current.load(std::memory_order_acquire); }

Engine& Engine::Require() {
  Engine* e = Current();
  if (!e) throw std::logic_error("no engine runtime: create an engine::Engine first");
  return *e;
}

void Engine::RegisterFrame(detail::FrameNode& node) {
  node.registry = this;
  FrameLinks::PushBack(_framesHead, _framesTail, node);
  ++_frameCount;
}

void Engine::UnregisterFrame(detail::FrameNode& node) {
  if (node.registry != this) return;
  FrameLinks::Unlink(_framesHead, _framesTail, node);
  node.registry = nullptr;
  --_frameCount;
}

size_t Engine::LiveCoroutineCount() const { return _frameCount; }

size_t Engine::LiveComponentCount() const {
  return _world.components.size() - _world.deadComponents;
}

void Engine::DestroyAllFrames() {
  // Newest first; destroying a frame unregisters it (and unlinks its waits).
  while (_framesTail) {
    std::coroutine_handle<> h = _framesTail->handle;
    UnregisterFrame(*_framesTail);
    h.destroy();
  }
}

namespace {
bool& SettleBackgroundWork() {
  static bool settle = false;
  return settle;
}
}  // namespace

void SetSettleBackgroundWork(bool settle) { SettleBackgroundWork() = settle; }

void Engine::StartBackgroundWork(std::function<void()> work) {
  JoinWorkers(true);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::thread t([work = std::move(work), finished]() mutable {
    work();
    finished->store(true);
  });
  _workers.push_back({std::move(t), finished});
  if (SettleBackgroundWork()) JoinWorkers(false);
}

size_t Engine::RunningBackgroundWorkCount() const {
  return static_cast<size_t>(std::count_if(_workers.begin(), _workers.end(),
                                           [](const Worker& w) { return !w.finished->load(); }));
}

void Engine::JoinWorkers(bool onlyFinished) {
  for (auto it = _workers.begin(); it != _workers.end();) {
    if (!onlyFinished || it->finished->load()) {
      if (it->thread.joinable()) it->thread.join();
      it = _workers.erase(it);
    } else {
      ++it;
    }
  }
}

void Engine::SetUnobservedFailureHandler(std::function<void(std::exception_ptr)> handler) {
  _unobserved = std::move(handler);
}

void Engine::ReportUnobservedFailure(std::exception_ptr error) {
  if (_unobserved) {
    try {
      _unobserved(error);
    } catch (...) {
      LogException("unobserved failure handler", std::current_exception());
    }
    return;
  }
  LogException("a forgotten task", error);
}

FrameHookId Engine::AddFrameHook(FramePhase phase, std::function<void()> hook, int32_t order) {
  auto& list = _hooks[static_cast<int>(phase)];
  FrameHookId id = _nextHook++;
  auto it = std::upper_bound(list.begin(), list.end(), order,
                             [](int32_t o, const std::shared_ptr<Hook>& h) { return o < h->order; });
  list.insert(it, std::make_shared<Hook>(Hook{id, order, std::move(hook)}));
  return id;
}

bool Engine::RemoveFrameHook(FrameHookId id) {
  for (auto& list : _hooks) {
    for (auto& h : list) {
      if (h->id == id && !h->removed) {
        h->removed = true;
        return true;
      }
    }
  }
  return false;
}

void Engine::RunHooks(FramePhase phase) {
  auto& list = _hooks[static_cast<int>(phase)];
  // Hooks added while running sit in the list but carry ids above this bound.
  FrameHookId bound = _nextHook;
  for (size_t i = 0; i < list.size(); ++i) {
    std::shared_ptr<Hook> h = list[i];  // the list may change during the call
    if (h->removed || h->id >= bound) continue;
    try {
      h->fn();
    } catch (...) {
      LogException("frame hook", std::current_exception());
    }
  }
  if (std::any_of(list.begin(), list.end(), [](const auto& h) { return h->removed; }))
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& h) { return h->removed; }), list.end());
}

void Engine::RunStarts() {
  // By index: Starts may awaken more components (appended; they start next frame). One that is
  // inactive or disabled leaves the queue and joins it again when it is enabled, so a pool of
  // put-away objects costs nothing a frame.
  auto& pending = _world.pendingStart;
  size_t count = pending.size();
  for (size_t i = 0; i < count; ++i) {
    if (auto obj = pending[i].lock()) (void)detail::TryStart(*static_cast<Component*>(obj.get()));
  }
  pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
}

void Engine::RunUpdates(bool late) { detail::RunFrameWalk(_world, late); }

void Engine::RunDeferredDestroys() {
  // As with delays, a destroy due on a frame (0.5 s at 60 frames a second) happens on that frame
  // whatever the rounding of the clock's running sum, so a run replays frame for frame.
  constexpr double DUE_TOLERANCE_SECONDS = 1e-6;
  const double now = _clock->timeAsDouble() + DUE_TOLERANCE_SECONDS;
  auto& timed = _world.timedDestroys;
  for (size_t i = 0; i < timed.size();) {
    if (timed[i].due <= now) {
      auto obj = timed[i].object.lock();
      timed.erase(timed.begin() + static_cast<std::ptrdiff_t>(i));
      if (obj) Object::Destroy(obj.get());
    } else {
      ++i;
    }
  }
  // Destroys requested by OnDestroy hooks during this pass run in it too.
  while (!_world.pendingDestroy.empty()) {
    std::vector<std::weak_ptr<Object>> batch;
    batch.swap(_world.pendingDestroy);
    for (auto& w : batch)
      if (auto obj = w.lock()) Object::DestroyImmediate(obj.get());
  }
}

void Engine::CompactComponents() {
  // A destroyed component leaves a null place in the lists, which every walk skips; the lists
  // close up once an eighth of the places are such, so a frame that destroys a few objects does
  // not pass over every component.
  if (_world.deadComponents == 0 || _world.deadComponents * 8 < _world.components.size()) return;
  detail::CompactWorld(_world);
}

void Engine::RunFrame() {
  if (_inFrame) throw std::logic_error("RunFrame called from inside a frame");
  _inFrame = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{_inFrame};

  // 1. Platform events, then time.
  _backend->PollEvents();
  detail::DeliverApplicationEvents(_app);
  RunHooks(FramePhase::PlatformEvents);
  _clock->BeginFrame();
  // 2. Start.
  RunStarts();
  // 3. Task continuations, posted completions, scene loads.
  _scheduler->RunContinuations();
  _scenes->Step();
  RunHooks(FramePhase::Tasks);
  // 4. Physics.
  RunHooks(FramePhase::Physics);
  // 5. Update, then tweens.
  RunUpdates(false);
  RunHooks(FramePhase::Update);
  // 6. LateUpdate.
  RunUpdates(true);
  RunHooks(FramePhase::LateUpdate);
  // 7. End of frame, deferred destroys, render.
  _scheduler->RunEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  RunDeferredDestroys();
  CompactComponents();
  _backend->Render();
  RunHooks(FramePhase::Render);
}

void Engine::RunFrames(int32_t frames, float dt) {
  ManualClock* manual = GetManualClock();
  if (!manual) throw std::logic_error("RunFrames needs a ManualClock");
  manual->SetDeltaTime(dt);
  for (int32_t i = 0; i < frames; ++i) RunFrame();
}

int32_t Engine::Run(int32_t maxFrames) {
  auto next = std::chrono::steady_clock::now();
  bool real = dynamic_cast<RealClock*>(_clock.get()) != nullptr;
  for (int32_t i = 0; (maxFrames < 0 || i < maxFrames) && !_app.quitRequested; ++i) {
    RunFrame();
    if (real && _app.targetFrameRate > 0) {
      next += std::chrono::nanoseconds(1'000'000'000LL / _app.targetFrameRate);
      auto now = std::chrono::steady_clock::now();
      if (next > now) std::this_thread::sleep_until(next);
      else next = now;
    }
  }
  return _app.exitCode;
}

namespace detail {
void RegisterFrame(FrameNode& node) {
  if (Engine* e = Engine::Current()) e->RegisterFrame(node);
}
void UnregisterFrame(FrameNode& node) {
  if (node.registry) static_cast<Engine*>(node.registry)->UnregisterFrame(node);
}
void StartBackgroundWork(std::function<void()> work) { Engine::Require().StartBackgroundWork(std::move(work)); }
void ReportUnobservedFailure(std::exception_ptr error) {
  if (Engine* e = Engine::Current()) e->ReportUnobservedFailure(std::move(error));
  else LogException("a forgotten task", std::move(error));
}
}  // namespace detail

}  // namespace engine
