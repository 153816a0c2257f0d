#pragma once
// The stops of an event tab's progress track, as the tabs keep them: the stops made from the
// template (in table order) and the fixed last stop of the layout. What every tab does with them
// alike: let them go, refresh their states, and pick the stop the track scrolls to (the first
// claimable one, else the first not reached; made stops before the last one). `Item` is a stop
// component with OnRewardClicked, UpdateRewardState and CurrentState (a RewardState of
// Unavailable, Available and Claimed).

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

template <class Item>
struct EventProgressTrack {
  // Unsubscribes `owner` from every stop and destroys the made ones.
  static void Clear(std::vector<engine::Ref<Item>>& made, const engine::Ref<Item>& last, const void* owner) {
    for (const auto& item : made) {
      if (!item) continue;
      item->OnRewardClicked.RemoveAll(owner);
      engine::Object::Destroy(item->gameObject());
    }
    made.clear();
    if (last) last->OnRewardClicked.RemoveAll(owner);
  }
  static void RefreshAll(const std::vector<engine::Ref<Item>>& made, const engine::Ref<Item>& last) {
    for (const auto& item : made)
      if (item) item->UpdateRewardState();
    if (last) last->UpdateRewardState();
  }
  static Item* ScrollTarget(const std::vector<engine::Ref<Item>>& made, const engine::Ref<Item>& last) {
    using State = typename Item::RewardState;
    for (const State wanted : {State::Available, State::Unavailable}) {
      for (const auto& item : made)
        if (item && item->CurrentState() == wanted) return item.Get();
      if (last && last->CurrentState() == wanted) return last.Get();
    }
    return nullptr;
  }
};

}  // namespace game
