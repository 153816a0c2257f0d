#pragma once
// What a hero's own attack cycle (a burst, a charge and throw, a wind in flight, a deployed wave)
// does to the base attack loop, one rule per hero:
//  - Base: the base cooldown rule alone.
//  - DropWhileBusy: the loop still starts attacks (restarting the cooldown), but an attack that
//    arrives while a cycle runs is dropped (the Marauder).
//  - RefuseWhileBusy: no attack starts while a cycle runs (Thor, the Ninja, the Carrier).
//  - HoldUntilCycleEnds: no attack starts while a cycle runs, and the cooldown counts from the
//    moment the cycle is ended; a cycle that outlasts the cap counts as ended (AirMan 120 s).
//  - OwnCycle: the base loop starts nothing; the hero runs its cycle itself (the Templer).
// Times are game seconds. Main thread only.

#include <cstdint>
#include <optional>

namespace game {

enum class ECooldownGateRule : int32_t { Base, DropWhileBusy, RefuseWhileBusy, HoldUntilCycleEnds, OwnCycle };

class CooldownGate {
 public:
  explicit CooldownGate(ECooldownGateRule rule = ECooldownGateRule::Base, float holdCapSeconds = 0.0f)
      : _rule(rule), _holdCap(holdCapSeconds) {}

  ECooldownGateRule Rule() const { return _rule; }
  bool IsBusy() const { return _busy; }

  // Whether the base loop may start an attack now; `ready` is the base cooldown rule's answer.
  bool MayStart(bool ready, float now) const {
    switch (_rule) {
      case ECooldownGateRule::Base:
      case ECooldownGateRule::DropWhileBusy: return ready;
      case ECooldownGateRule::RefuseWhileBusy: return ready && !_busy;
      case ECooldownGateRule::HoldUntilCycleEnds: return ready && (!_busy || CapPassed(now));
      case ECooldownGateRule::OwnCycle: return false;
    }
    return false;
  }
  // Whether an attack the loop started may run (false: it is dropped).
  bool MayRun() const { return _rule != ECooldownGateRule::DropWhileBusy || !_busy; }

  void Begin(float now) {
    _busy = true;
    _cycleStart = now;
  }
  // Ends the cycle. Under HoldUntilCycleEnds the time the cooldown counts from (now, also when
  // the cycle outlasted the cap); none under the other rules.
  std::optional<float> End(float now) {
    const bool wasBusy = _busy;
    _busy = false;
    if (_rule != ECooldownGateRule::HoldUntilCycleEnds || !wasBusy) return std::nullopt;
    return now;
  }
  bool CapPassed(float now) const { return _busy && _holdCap > 0.0f && now - _cycleStart >= _holdCap; }

 private:
  ECooldownGateRule _rule;
  float _holdCap;
  bool _busy = false;
  float _cycleStart = 0.0f;
};

}  // namespace game
