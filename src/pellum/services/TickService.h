#pragma once
// The tick service: one pass per frame over the subscriptions, newest first. An entry is due
// when its clock has advanced by at least its interval since its last call. The clocks are read
// in double precision and an interval of whole frames is due on its frame whatever the rounding of
// the clock's running sum, so the elapsed times handed to the callbacks, and the frames they run
// on, do not depend on how long the game ran before.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "pellum/services/ITickService.h"

namespace pellum {

// One subscription.
struct TickData {
  int32_t Id = 0;
  TickAction Action;
  float DeltaTime = 0.0f;
  bool TimeOverflowToNextTick = false;
  bool RealTime = false;
  double LastTickTime = 0.0;
  const void* Subscriber = nullptr;

  bool operator==(const TickData& other) const { return Id == other.Id; }
};

// The two clocks an entry can follow, read in seconds.
struct TickClock {
  std::function<double()> gameTime;  // scaled game time since start (stands still at time scale 0)
  std::function<double()> realTime;  // real time since start-up
};

class TickService;

// Runs the tick service's pass from the frame loop (step 5), on an object of its own that
// survives scene loads.
class TickServiceDriver final : public engine::Component {
 public:
  void SetService(TickService* service) { _service = service; }

 protected:
  void Update() override;

 private:
  TickService* _service = nullptr;
};

class TickService : public ITickService {
 public:
  // On the engine's clocks (game time, real time since start-up), driven by a TickServiceDriver
  // object that this creates in the current runtime.
  TickService();
  // On the given clocks, without a driver: the owner calls Tick once per frame.
  explicit TickService(TickClock clock);
  ~TickService() override;
  TickService(const TickService&) = delete;
  TickService& operator=(const TickService&) = delete;

  using ITickService::SubscribeOnUpdate;
  using ITickService::UnsubscribeOnUpdate;
  void SubscribeOnUpdate(TickAction action, float deltaTime = 0.0f, bool timeOverflowToNextTick = false,
                         bool realTime = false) override;
  void UnsubscribeOnUpdate(const TickAction& action) override;
  // Destroys the driver object and empties the list.
  void Dispose() override;

  // The per-frame pass; the frame loop calls it once per frame. Does nothing once disposed.
  // A failing callback ends the pass and its error reaches the caller.
  void Tick();

  size_t Count() const { return _onUpdateList.size(); }
  bool IsDisposed() const { return _disposed; }

 private:
  double Now(bool realTime) const;
  // Index of the live entry with this id, or -1.
  int IndexOf(int32_t id) const;

  TickClock _clock;
  std::vector<TickData> _onUpdateList;  // in subscription order, so ids ascend
  int32_t _tickDataIdRef = 0;
  std::vector<int32_t> _passIds;  // ids present when the running pass began (reused storage)
  bool _inPass = false;
  bool _disposed = false;
  engine::Ref<TickServiceDriver> _driver;
};

}  // namespace pellum
