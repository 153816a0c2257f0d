#pragma once
// The stops of an event tab's progress track, as the tabs keep them: the stops made from the
// template (in table order) and the fixed last stop of the layout. What every tab does with them
// alike: let them go, refresh their states, and pick the stop the track scrolls to (the first
// claimable one, else the first not reached; made stops before the last one). `Item` is a stop
// component with OnRewardClicked, UpdateRewardState and CurrentState (a RewardState of
// Unavailable, Available and Claimed), made with Setup(manager, row).

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"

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
  // Makes a stop from `prefab` under `container` for every row but the last (none without a
  // container), named "<name>_<row index>", and gives the last row to the fixed last stop; each is
  // set up with `manager` and its row and raises `clicked`, bound for `owner`. Nothing without rows.
  template <class Manager, class Row, class Clicked>
  static void Build(std::vector<engine::Ref<Item>>& made, const engine::Ref<Item>& last, const engine::GameObjectTemplate& prefab,
                    engine::Transform* container, const std::vector<Row>& rows, Manager* manager, const std::string& name,
                    const void* owner, const Clicked& clicked) {
    if (rows.empty()) return;
    for (size_t i = 0; container != nullptr && i + 1 < rows.size(); ++i) {
      engine::GameObject* created = engine::Object::Instantiate(prefab, container);
      auto* item = created != nullptr ? created->template GetComponent<Item>() : nullptr;
      if (item == nullptr) continue;
      created->SetName(name + "_" + std::to_string(rows[i].index));
      item->Setup(manager, rows[i]);
      item->OnRewardClicked.Add(owner, clicked);
      made.emplace_back(item);
    }
    if (last) {
      last->Setup(manager, rows.back());
      last->OnRewardClicked.Add(owner, clicked);
    }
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
