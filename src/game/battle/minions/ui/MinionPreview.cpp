/*
 * Keeps instances keyed by minion id in `_previewCache` and toggles their active state, so a
 * repeated choice reuses its object. ShowPreview hides the current instance, then wakes a cached
 * one or instantiates the template whose path the registry gives.
 */
#include "game/battle/minions/ui/MinionPreview.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "game/data/meta/MinionAssetRecords.h"

namespace game {

engine::Transform* MinionPreview::PreviewParent() const {
  return _previewRoot.Get() != nullptr ? _previewRoot.Get() : transform();
}

engine::GameObject* MinionPreview::CachedInstance(int32_t minionId) const {
  auto it = _previewCache.find(minionId);
  return it != _previewCache.end() ? it->second.Get() : nullptr;
}

void MinionPreview::HideCurrentPreview() {
  if (engine::GameObject* current = _currentPreview.Get()) current->SetActive(false);
  _currentMinionId = -1;
}

void MinionPreview::ShowPreview(int32_t minionId) {
  if (minionId < 1) {
    HideCurrentPreview();
    return;
  }
  if (!_prefabRegistry) return;
  engine::GameObject* current = _currentPreview.Get();
  // The id match alone is not enough: an instance switched off from elsewhere has to be activated
  // again.
  if (minionId == _currentMinionId && current != nullptr && current->activeSelf()) return;
  HideCurrentPreview();
  if (engine::GameObject* cached = CachedInstance(minionId)) {
    cached->SetActive(true);
    _currentPreview = cached;
  } else {
    const std::string* path = _prefabRegistry->GetPrefab(minionId);
    const auto prefab = path != nullptr ? engine::Templates::Find(*path) : nullptr;
    if (!prefab) return;
    engine::GameObject* instance = engine::Object::Instantiate(*prefab, PreviewParent());
    if (instance == nullptr) return;
    _previewCache[minionId] = instance;
    _currentPreview = instance;
  }
  // Set last because HideCurrentPreview resets it to -1; when no template is found the early
  // return leaves -1 behind.
  _currentMinionId = minionId;
}

void MinionPreview::ClearAllPreviews() {
  // A reference whose object is already gone yields null here and is skipped.
  for (auto& [id, ref] : _previewCache)
    if (engine::GameObject* go = ref.Get()) engine::Object::Destroy(go);
  _previewCache.clear();
  _currentPreview = nullptr;
  _currentMinionId = -1;
}

}  // namespace game
