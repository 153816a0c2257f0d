/*
 * Keeps the subscriptions in id order and, on each pass, calls those whose interval has elapsed on
 * the clock they follow. The driver component's Update leads to Tick, which notes the ids present
 * and looks each one up again around its callback, since callbacks may change the list. Service
 * and driver refer to each other, so both the destructor and Dispose clear the driver's pointer.
 */
#include "pellum/services/TickService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"

namespace pellum {

namespace {
// How far short of its interval an entry may be and still be due: a running sum of 1/60 s frames
// misses 0.1 s by a few units of its last digit, on either side.
constexpr double DUE_TOLERANCE_SECONDS = 1e-6;
}  // namespace

void TickServiceDriver::Update() {
  if (_service != nullptr) _service->Tick();
}

TickService::TickService()
    : _clock(TickClock{[] { return engine::Time::timeAsDouble(); }, [] { return engine::Time::realtimeSinceStartupAsDouble(); }}) {
  if (engine::Engine::Current() == nullptr) return;
  engine::GameObject* object = engine::GameObject::Create(engine::TypeNameOf<TickServiceDriver>());
  engine::Object::DontDestroyOnLoad(object);
  TickServiceDriver* driver = object->AddComponent<TickServiceDriver>();
  driver->SetService(this);
  _driver = engine::Ref<TickServiceDriver>(driver);
}

TickService::TickService(TickClock clock) : _clock(std::move(clock)) {}

TickService::~TickService() {
  if (TickServiceDriver* driver = _driver.Get()) driver->SetService(nullptr);
}

double TickService::Now(bool realTime) const {
  const auto& read = realTime ? _clock.realTime : _clock.gameTime;
  return read ? read() : 0.0;
}

void TickService::SubscribeOnUpdate(TickAction action, float deltaTime, bool timeOverflowToNextTick, bool realTime) {
  if (!action) return;
  TickData data;
  // Ids ascend and entries are appended, which keeps the list sorted for the binary search in
  // IndexOf.
  data.Id = ++_tickDataIdRef;
  data.Subscriber = action.Target();
  data.Action = std::move(action);
  data.DeltaTime = deltaTime;
  data.TimeOverflowToNextTick = timeOverflowToNextTick;
  data.RealTime = realTime;
  // Counting from the present reading puts the first call a full interval after subscribing; with
  // interval 0 it comes on the next pass.
  data.LastTickTime = Now(realTime);
  _onUpdateList.push_back(std::move(data));
}

void TickService::UnsubscribeOnUpdate(const TickAction& action) {
  // Takes out the first match only, so an action subscribed twice keeps its later entry.
  const auto it = std::find_if(_onUpdateList.begin(), _onUpdateList.end(), [&](const TickData& data) {
    return data.Action.SameAs(action) && data.Subscriber == action.Target();
  });
  if (it != _onUpdateList.end()) _onUpdateList.erase(it);
}

void TickService::Dispose() {
  _disposed = true;
  _onUpdateList.clear();
  if (TickServiceDriver* driver = _driver.Get()) {
    driver->SetService(nullptr);
    engine::Engine* runtime = engine::Engine::Current();
    if (runtime != nullptr && !runtime->IsTearingDown()) engine::Object::Destroy(driver->gameObject());
  }
  _driver.Reset();
}

int TickService::IndexOf(int32_t id) const {
  const auto it = std::lower_bound(_onUpdateList.begin(), _onUpdateList.end(), id,
                                   [](const TickData& data, int32_t wanted) { return data.Id < wanted; });
  if (it == _onUpdateList.end() || it->Id != id) return -1;
  return static_cast<int>(it - _onUpdateList.begin());
}

void TickService::Tick() {
  if (_disposed || _inPass || _onUpdateList.empty()) return;
  _inPass = true;
  // Lowers the flag even when a callback throws; otherwise every later Tick would return at once.
  struct PassGuard {
    bool& flag;
    ~PassGuard() { flag = false; }
  } guard{_inPass};

  // Entries that a callback adds are not in this list and wait for the next pass.
  _passIds.clear();
  for (const auto& data : _onUpdateList) _passIds.push_back(data.Id);

  for (size_t k = _passIds.size(); k-- > 0;) {
    const int32_t id = _passIds[k];
    int index = IndexOf(id);
    if (index < 0) continue;  // removed before its turn
    const TickData& entry = _onUpdateList[static_cast<size_t>(index)];
    const double now = Now(entry.RealTime);
    const double elapsed = now - entry.LastTickTime;
    const double interval = entry.DeltaTime;
    if (elapsed + DUE_TOLERANCE_SECONDS < interval) continue;
    const bool carry = entry.TimeOverflowToNextTick && interval != 0.0;
    TickAction action = entry.Action;  // the callback may remove its own entry while it runs
    action(static_cast<float>(elapsed));
    // The callback may have grown or shrunk the list, so the old index and the entry reference can
    // no longer be used.
    index = IndexOf(id);
    if (index < 0) continue;
    // With interval 0.1 and elapsed 0.25 the remainder is 0.05, so the next call is due 0.05 s
    // early. Missed intervals are not made up: an entry runs at most once per pass.
    double remainder = carry ? std::fmod(elapsed, interval) : 0.0;
    // An elapsed time of 0.0999999 leaves nearly the whole interval as remainder; carried over, it
    // would make the entry due again almost at once.
    if (interval - remainder <= DUE_TOLERANCE_SECONDS) remainder = 0.0;  // a whole interval, rounded down
    _onUpdateList[static_cast<size_t>(index)].LastTickTime = now - remainder;
  }
}

}  // namespace pellum
