#pragma once
// One instance of a service per engine runtime, made on first use and destroyed with that
// runtime (it lives in a frame hook of the runtime, so the runtime's teardown frees it).
// Without a runtime a process-wide instance answers, for code and tests that run no loop.
//
// T needs a default constructor and `void Attach(Engine&)`, where it adds its frame hooks
// (hooks may capture `this`: they are destroyed together with the instance).

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

template <class T>
class RuntimeLocal {
 public:
  static T& Get() {
    Engine* engine = Engine::Current();
    if (!engine) {
      static std::shared_ptr<T> fallback = std::make_shared<T>();
      return *fallback;
    }
    // Asked for many times a frame (every canvas size reads the screen through it), so a live
    // slot is told by its count alone and answered through its plain pointer: no shared owner
    // is taken and dropped for each answer.
    auto& slots = Slots();
    for (auto it = slots.begin(); it != slots.end();) {
      if (it->instance.expired()) {
        it = slots.erase(it);
        continue;
      }
      if (it->engine == engine) return *it->raw;
      ++it;
    }
    auto instance = std::make_shared<T>();
    engine->AddFrameHook(FramePhase::Render, [keep = instance] {}, 1 << 30);
    slots.push_back({engine, instance, instance.get()});
    instance->Attach(*engine);
    return *instance;
  }

 private:
  struct Slot {
    Engine* engine;
    std::weak_ptr<T> instance;
    T* raw;  // the instance's, valid while it has not expired
  };
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
  }
};

}  // namespace engine
