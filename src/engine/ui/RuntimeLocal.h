#pragma once
// One instance of a service per engine runtime, made on first use and destroyed with that
// runtime (it lives in a frame hook of the runtime, so the runtime's teardown frees it).
// Without a runtime a process-wide instance answers, for code and tests that run no loop.
//
// T needs a default constructor and `void Attach(Engine&)`, where it adds its frame hooks
// (hooks may capture `this`: they are destroyed together with the instance).

#include <memory>
#include <utility>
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
    auto& slots = Slots();
    for (auto it = slots.begin(); it != slots.end();) {
      auto live = it->second.lock();
      if (!live) {
        it = slots.erase(it);
        continue;
      }
      if (it->first == engine) return *live;
      ++it;
    }
    auto instance = std::make_shared<T>();
    engine->AddFrameHook(FramePhase::Render, [keep = instance] {}, 1 << 30);
    slots.emplace_back(engine, instance);
    instance->Attach(*engine);
    return *instance;
  }

 private:
  static std::vector<std::pair<Engine*, std::weak_ptr<T>>>& Slots() {
    static std::vector<std::pair<Engine*, std::weak_ptr<T>>> slots;
    return slots;
  }
};

}  // namespace engine
