#pragma once
// The frame-stepped routines of one minion skill, hosted on the minion's own component: a routine
// runs while its host lives and until it is stopped (its pending wait then ends with
// OperationCanceled, so nothing after it runs). Each routine has a handle; a finished routine
// forgets its own. LiveCount counts the routines of every skill that have not ended yet, so a
// caller can check that Cleanup left none behind. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace game {

class MinionSkillRoutines {
 public:
  using Body = std::function<engine::Task<>(engine::CancellationToken)>;

  MinionSkillRoutines();
  ~MinionSkillRoutines();
  MinionSkillRoutines(const MinionSkillRoutines&) = delete;
  MinionSkillRoutines& operator=(const MinionSkillRoutines&) = delete;

  void SetHost(engine::Component* host) { _host = engine::Ref<engine::Component>(host); }
  engine::Component* Host() const { return _host.Get(); }
  // Starts the routine on the host (it runs inside this call up to its first wait); 0 and nothing
  // started without a host.
  int32_t Start(const Body& body);
  bool IsRunning(int32_t handle) const;
  void Stop(int32_t handle);
  void StopAll();
  int32_t RunningCount() const;

  static int32_t LiveCount();
  // Seconds of game time as the milliseconds of a scaled delay (never negative).
  static int32_t DelayMs(float seconds);

 private:
  struct Running {
    std::map<int32_t, engine::CancellationTokenSource> sources;
    int32_t nextHandle = 1;
  };
  static engine::Task<> Track(std::weak_ptr<Running> running, int32_t handle, engine::Task<> inner);

  engine::Ref<engine::Component> _host;
  std::shared_ptr<Running> _running;
};

}  // namespace game
