#pragma once
// The trails a pooled shot carries (the trail renderers among its children, inactive ones
// included): collected once, then cleared whenever the shot starts or ends a flight and set to
// emit only while it flies, so a shot taken from its pool again never draws a streak from where
// its last flight ended.

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/LineRenderer.h"

namespace game::HeroTrails {

using TrailList = std::vector<engine::Ref<engine::TrailRenderer>>;

inline void Collect(engine::GameObject& object, TrailList& trails) {
  if (!trails.empty()) return;
  for (engine::TrailRenderer* trail : object.GetComponentsInChildren<engine::TrailRenderer>(true)) trails.emplace_back(trail);
}

// Clears every trail and sets whether it emits.
inline void Reset(const TrailList& trails, bool emitting) {
  for (const engine::Ref<engine::TrailRenderer>& ref : trails) {
    engine::TrailRenderer* trail = ref.Get();
    if (trail == nullptr) continue;
    trail->Clear();
    trail->emitting = emitting;
  }
}

inline bool AnyEmitting(const TrailList& trails) {
  return std::any_of(trails.begin(), trails.end(), [](const engine::Ref<engine::TrailRenderer>& trail) {
    return trail && trail->emitting;
  });
}

}  // namespace game::HeroTrails
