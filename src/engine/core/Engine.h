#pragma once
// The engine runtime: owns the clock, the scheduler, every object and scene, the templates,
// the application state and the per-phase hooks, and runs the frame loop. There is one
// current runtime at a time (game code talks to it through statics, like a phone engine);
// tests create a fresh one per test (tests/support/EngineFixture.h).
//
// One frame, in this order:
//  1. platform events (backend, then queued pause/focus to components), PlatformEvents hooks;
//     then time advances (unscaled delta from the clock, scaled = unscaled x time scale)
//  2. Start of components that have not started
//  3. task continuations: next-frame yields, due delays, WaitUntil polls, work posted from
//     other threads; pending scene loads; Tasks hooks
//  4. Physics hooks
//  5. Update of every active component in creation order; then Update hooks (tweens)
//  6. LateUpdate; then LateUpdate hooks
//  7. end-of-frame yields, EndOfFrame hooks, deferred destroys, render (backend), Render hooks
//
// Teardown (destructor): every object is destroyed (OnDisable/OnDestroy run, destroy tokens
// cancel), then coroutines still suspended are destroyed without resuming, then the
// registries are emptied.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"
#include "engine/time/Clock.h"

namespace engine {

class SceneLoader;
class GameObject;
class GameObjectTemplate;
class Component;
class Object;

enum class FramePhase : uint8_t {
  PlatformEvents,  // step 1, before time advances (input, backend events)
  Tasks,           // step 3, after the scheduler's continuations (polled I/O, asset loads)
  Physics,         // step 4
  Update,          // step 5, after every component's Update (tweens)
  LateUpdate,      // step 6, after every component's LateUpdate
  EndOfFrame,      // step 7, after end-of-frame yields, before deferred destroys
  Render,          // step 7, after deferred destroys and the backend's render
};
inline constexpr int kFramePhaseCount = 7;

using FrameHookId = uint64_t;

namespace detail {
// One place in a frame walk: the component, the hook its type runs there (looked up once, when
// the component is registered, so a walk makes no virtual lookup) and whether it runs now
// (started, active and enabled, taking frame calls; kept in step by the component). The walk
// reads this row only, never the memory of a component it skips.
struct FrameCall {
  Component* component = nullptr;  // nullptr where destroyed
  void (*hook)(Component*) = nullptr;
  bool runs = false;
};

// Object bookkeeping of one runtime.
struct ObjectWorld {
  int32_t nextInstanceId = 1;
  std::unordered_map<int32_t, std::shared_ptr<GameObject>> gameObjects;
  std::vector<Component*> components;  // creation order; nullptr where destroyed
  // The frame loop's walks: components whose type overrides Update / LateUpdate, in creation
  // order (nullptr where destroyed; compacted with `components`).
  std::vector<FrameCall> updaters;
  std::vector<FrameCall> lateUpdaters;
  size_t deadComponents = 0;
  // Component hooks running now (nested ones count each), and the objects released meanwhile:
  // freed when the outermost hook returns (see detail::ObjectDeleter).
  int32_t hookDepth = 0;
  std::vector<Object*> zombies;
  std::vector<std::weak_ptr<Object>> pendingStart;
  std::vector<std::weak_ptr<Object>> pendingDestroy;
  struct TimedDestroy { double due; std::weak_ptr<Object> object; };
  std::vector<TimedDestroy> timedDestroys;
  std::unordered_map<std::string, std::shared_ptr<const GameObjectTemplate>> templates;
};
}  // namespace detail

class Engine {
 public:
  // A runtime with the given clock (RealClock when null) and backend (headless when null).
  explicit Engine(std::unique_ptr<Clock> clock = nullptr, std::unique_ptr<PlatformBackend> backend = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();
  // The current runtime; throws std::logic_error when there is none.
  static Engine& Require();

  Clock& GetClock() { return *_clock; }
  const Clock& GetClock() const { return *_clock; }
  // The clock as a ManualClock, or nullptr.
  ManualClock* GetManualClock() { return dynamic_cast<ManualClock*>(_clock.get()); }
  detail::Scheduler& GetScheduler() { return *_scheduler; }
  SceneLoader& GetSceneLoader() { return *_scenes; }
  PlatformBackend& GetBackend() { return *_backend; }
  detail::ApplicationState& GetApplicationState() { return _app; }
  detail::ObjectWorld& World() { return _world; }

  // One frame (see the order above).
  void RunFrame();
  // n frames of dt seconds each on a ManualClock (throws std::logic_error on another clock).
  void RunFrames(int32_t frames, float dt = 1.0f / 60.0f);
  // Frames until a quit is requested or maxFrames have run (< 0: no limit); returns the exit
  // code. A positive target frame rate paces a real clock with sleeps.
  int32_t Run(int32_t maxFrames = -1);

  // Per-phase callbacks for modules outside the kernel. Lower order runs first; equal orders
  // run in registration order. A hook may add or remove hooks; an added hook first runs in
  // the next frame. An exception escaping a hook is logged.
  FrameHookId AddFrameHook(FramePhase phase, std::function<void()> hook, int32_t order = 0);
  bool RemoveFrameHook(FrameHookId id);

  // Where failures of forgotten tasks go (default: logged as an exception).
  void SetUnobservedFailureHandler(std::function<void(std::exception_ptr)> handler);
  void ReportUnobservedFailure(std::exception_ptr error);

  bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
  bool IsTearingDown() const { return _tearingDown; }
  // Shared queue for code on other threads: Post runs on the main loop in step 3.
  std::shared_ptr<detail::MainThreadQueue> MainThreadQueue() const { return _scheduler->Queue(); }

  // Coroutine frames currently alive (suspended) in this runtime.
  size_t LiveCoroutineCount() const;
  // Components created and not destroyed.
  size_t LiveComponentCount() const;
  size_t LiveGameObjectCount() const { return _world.gameObjects.size(); }

  // Runs work on a worker thread owned by this runtime (joined at teardown).
  void StartBackgroundWork(std::function<void()> work);
  // Blocks until every worker has finished (their results arrive in the next step 3).
  void JoinBackgroundWork() { JoinWorkers(false); }
  // Workers still running their work (a finished worker's result is already posted).
  size_t RunningBackgroundWorkCount() const;

  // Frame registry (Task.h).
  void RegisterFrame(detail::FrameNode& node);
  void UnregisterFrame(detail::FrameNode& node);

 private:
  struct Hook {
    FrameHookId id;
    int32_t order;
    std::function<void()> fn;
    bool removed = false;
  };
  void RunHooks(FramePhase phase);
  void RunStarts();
  void RunUpdates(bool late);
  void RunDeferredDestroys();
  void CompactComponents();
  void DestroyAllFrames();

  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::vector<Worker> _workers;
  void JoinWorkers(bool onlyFinished);

  std::thread::id _mainThread;
  std::unique_ptr<Clock> _clock;
  std::unique_ptr<PlatformBackend> _backend;
  std::unique_ptr<detail::Scheduler> _scheduler;
  detail::ApplicationState _app;
  detail::ObjectWorld _world;
  std::unique_ptr<SceneLoader> _scenes;
  std::vector<std::shared_ptr<Hook>> _hooks[kFramePhaseCount];
  FrameHookId _nextHook = 1;
  std::function<void(std::exception_ptr)> _unobserved;
  detail::FrameNode* _framesHead = nullptr;
  detail::FrameNode* _framesTail = nullptr;
  size_t _frameCount = 0;
  bool _tearingDown = false;
  bool _inFrame = false;
};

// Logs an exception caught at a frame-loop boundary (hooks, components).
void LogException(std::string_view where, std::exception_ptr error);

}  // namespace engine
