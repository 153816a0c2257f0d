#pragma once
// The minion shown in a screen: the minion's screen template (registered per minion id in
// `_prefabRegistry`; the shipped ones film the minion's battle object with a
// MinionPreviewRenderer) placed under `PreviewParent` and swapped when another minion is chosen.
// One instance per minion id is kept and reused; showing hides the previous one, ClearPreview
// hides the current one, ClearAllPreviews (also on destruction) destroys them all. An id below 1
// hides the current instance; an id without a template shows nothing. Main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MinionUIPrefabRegistrySO;

class MinionPreview : public engine::Component {
 public:
  std::shared_ptr<const MinionUIPrefabRegistrySO> _prefabRegistry;
  engine::Ref<engine::Transform> _previewRoot;  // parent of the instances (this object when unset)

  engine::Transform* PreviewParent() const;

  void ShowPreview(int32_t minionId);
  void ClearPreview() { HideCurrentPreview(); }
  void ClearAllPreviews();

  int32_t CurrentMinionId() const { return _currentMinionId; }
  engine::GameObject* CurrentPreview() const { return _currentPreview.Get(); }
  // The instance kept for the id (none before it was first shown).
  engine::GameObject* CachedInstance(int32_t minionId) const;
  size_t CachedCount() const { return _previewCache.size(); }

 protected:
  void OnDestroy() override { ClearAllPreviews(); }

 private:
  void HideCurrentPreview();

  engine::Ref<engine::GameObject> _currentPreview;
  int32_t _currentMinionId = -1;
  std::map<int32_t, engine::Ref<engine::GameObject>> _previewCache;
};

}  // namespace game
