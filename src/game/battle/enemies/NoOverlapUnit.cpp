#include "game/battle/enemies/NoOverlapUnit.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "game/battle/bosses/NoOverlapManager.h"
#include "game/battle/enemies/NoOverlapRenderer.h"

namespace game {

engine::Vector2 NoOverlapUnit::WorldCenter() const { return transform()->position(); }

void NoOverlapUnit::SetIndex(int32_t index) {
  if (index == _lastAppliedIndex) return;
  _lastAppliedIndex = index;
  for (const engine::Ref<NoOverlapRenderer>& renderer : _renderers) {
    if (NoOverlapRenderer* live = renderer.Get()) live->ApplyIndex(index);
  }
}

void NoOverlapUnit::RegisterRenderer(NoOverlapRenderer* renderer) {
  for (const auto& known : _renderers) {
    if (known.Get() == renderer) return;
  }
  _renderers.emplace_back(renderer);
}

void NoOverlapUnit::UnregisterRenderer(NoOverlapRenderer* renderer) {
  std::erase_if(_renderers, [renderer](const auto& known) { return !known || known.Get() == renderer; });
}

void NoOverlapUnit::OnEnable() {
  _lastAppliedIndex = INT_MIN;
  NoOverlapManager::Register(this);
}
void NoOverlapUnit::OnDisable() { NoOverlapManager::Unregister(this); }
void NoOverlapUnit::OnDestroy() { NoOverlapManager::Unregister(this); }

}  // namespace game
