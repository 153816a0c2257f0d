#pragma once
// The base of the heroes' pooled weapons (shells, missiles, mines, drones): one use runs
//   spawn -> reset -> configure -> launch -> tick each frame -> end -> back to the pool.
// Taking the weapon from its pool resets every option and per-shot state (ResetWeapon, which each
// weapon must fill), so nothing of an earlier use leaks into the next; the owner configures the
// weapon after taking it. EndUse ends the use once and gives the weapon back; from then on, in
// the same frame too, the weapon does no further work (TickWeapon is not called).
//
// Each use has its number (UseNumber). A delayed step started by a use keeps the number and its
// own copies of the values it needs, and asks IsCurrentUse(number) before it touches the weapon:
// a step of an earlier use can then never end or change a later use of the same object.

#include <cstdint>

#include "game/core/pools/PooledObject.h"

namespace game {

template <class T>
class HeroWeapon : public PooledObject<T> {
 public:
  bool IsInUse() const { return _inUse; }
  int32_t UseNumber() const { return _useNumber; }
  bool IsCurrentUse(int32_t useNumber) const { return _inUse && _useNumber == useNumber; }

  // Ends the current use (OnEndUse, then back to the pool, or destroyed without one); a second
  // call, or one for an earlier use, does nothing.
  void EndUse() {
    if (!_inUse) return;
    _inUse = false;
    OnEndUse();
    this->ReleasePool();
  }
  void EndUse(int32_t useNumber) {
    if (IsCurrentUse(useNumber)) EndUse();
  }

  void OnSpawn() override {
    ++_useNumber;
    _inUse = true;
    ResetWeapon();
  }
  void OnDespawn() override {
    _inUse = false;
    ReleaseBodies();
  }
  void OnDestroy() override {
    ReleaseBodies();
    PooledObject<T>::OnDestroy();
  }

 protected:
  // Every option and per-shot state back to its default.
  virtual void ResetWeapon() = 0;
  // The step of each frame while the weapon is in use.
  virtual void TickWeapon() {}
  // The end of a use, before the weapon goes back.
  virtual void OnEndUse() {}
  // Frees the physics bodies the weapon owns: on leaving the pool's hands and on destruction.
  virtual void ReleaseBodies() {}

  void Update() override {
    if (_inUse) TickWeapon();
  }

 private:
  bool _inUse = false;
  int32_t _useNumber = 0;
};

}  // namespace game
