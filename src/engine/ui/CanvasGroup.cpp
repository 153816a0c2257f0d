/*
 * Folds the enabled canvas groups from an object up through its ancestors into one alpha or one
 * flag. No result is cached, so a query sees the hierarchy and settings as they are at that
 * moment.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Visits the nearest group first. A disabled group is skipped whole, so its ignoreParentGroups
// does not stop the walk. A null object visits nothing, which leaves the callers' neutral 1 or
// true.
template <class F>
void ForEachGroup(const GameObject* go, F&& visit) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      visit(*g);
      if (g->ignoreParentGroups()) return;
    }
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::SetInteractable(bool value) {
  // An unchanged value skips the subtree search below.
  if (_interactable == value) return;
  _interactable = value;
  GameObject* go = gameObject();
  if (go == nullptr) return;
  for (Selectable* selectable : go->GetComponentsInChildren<Selectable>(false)) selectable->RefreshState();
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1.0f;
  // Nested groups of 0.5 and 0.5 give 0.25.
  ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha(); });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable(); });
  return ok;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts(); });
  return ok;
}

}  // namespace engine
