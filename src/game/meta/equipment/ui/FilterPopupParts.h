#pragma once
// Pieces the equipment and chip filter popups build their button groups from. A group is an "all"
// button (labelled "ui_all") over one button per value; a value's button adds its value to, or
// takes it from, the popup's working set as it is toggled. Every spawned object is kept so the
// popup can destroy the whole build at once.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/widgets/filters/FilterButtons.h"

namespace engine {
class Sprite;
}

namespace game {

// One spawned copy of the template under `parent`, kept in `spawned`; its component `C` (null
// when the template has none, or nothing when nothing was made).
template <class C>
C* SpawnFilterButton(const std::shared_ptr<const engine::GameObjectTemplate>& prefab, engine::Transform* parent,
                     std::vector<engine::Ref<engine::GameObject>>& spawned) {
  engine::GameObject* go = engine::Object::Instantiate(*prefab, parent);
  if (go == nullptr) return nullptr;
  spawned.emplace_back(go);
  return go->GetComponent<C>();
}

// Destroys every spawned object at once.
inline void DestroySpawnedFilterButtons(std::vector<engine::Ref<engine::GameObject>>& spawned) {
  for (const auto& ref : spawned)
    if (engine::GameObject* go = ref.Get()) engine::Object::DestroyImmediate(go);
  spawned.clear();
}

// Where a group is built and from which templates; nothing is built without all four.
struct FilterGroupPlace {
  engine::Transform* parent = nullptr;
  engine::Transform* allParent = nullptr;
  const std::shared_ptr<const engine::GameObjectTemplate>* buttonPrefab = nullptr;
  const std::shared_ptr<const engine::GameObjectTemplate>* allPrefab = nullptr;
};

// Builds a group over `values` (each button with its icon and label), toggling `selected`; the
// buttons go to `buttons` and the "all" button to `all`.
template <class Button, class AllButton, class Value, class Values>
void BuildFilterGroup(const FilterGroupPlace& place, const Values& values,
                      const std::function<std::shared_ptr<const engine::Sprite>(Value)>& iconOf,
                      const std::function<std::string(Value)>& labelOf, std::set<Value>& selected,
                      std::vector<engine::Ref<engine::GameObject>>& spawned, std::vector<engine::Ref<Button>>& buttons,
                      engine::Ref<AllButton>& all) {
  if (place.parent == nullptr || place.allParent == nullptr || !*place.buttonPrefab || !*place.allPrefab) return;
  auto* allButton = SpawnFilterButton<AllButton>(*place.allPrefab, place.allParent, spawned);
  all.Reset(allButton);
  FilterButtonList<Value> group;
  for (Value value : values) {
    auto* button = SpawnFilterButton<Button>(*place.buttonPrefab, place.parent, spawned);
    if (button == nullptr) continue;
    button->Initialize(value, iconOf(value), labelOf(value),
                       [&selected](Value v, bool on) {
                         if (on) selected.insert(v);
                         else selected.erase(v);
                       },
                       allButton);
    buttons.emplace_back(button);
    group.emplace_back(button);
  }
  if (allButton != nullptr) allButton->Initialize(LocalizationManager::GetLocalizedText("ui_all"), group);
}

}  // namespace game
