#pragma once
// The roadmap popup in its timeline form: the entries grouped by their level, one
// ContentsContinueLevelSectionUI per level in ascending order, each with its cards. Built anew on
// every opening (claims made elsewhere and level changes show at the next opening); without the
// roadmap manager the popup opens empty and without its animation. The open and close
// animations are those of the item-list form.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/stage/StageTablesSO.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class ContentsContinueLevelSectionUI;

class ContentsContinueTimelineUI : public UIBase {
 public:
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::RectTransform> _contentPreviewListParent;
  std::shared_ptr<const engine::GameObjectTemplate> _contentPreviewLevelSectionPrefab;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Transform> _popupTransform;

  engine::Task<> OpenedAsync(UIParams param) override;
  engine::Task<> ClosedAsync(UIParams param) override;
  void CloseUI();
  const std::vector<engine::Ref<ContentsContinueLevelSectionUI>>& LevelSections() const { return _levelSections; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ClearLevelSections();
  engine::Task<> CreateLevelSections(const std::vector<ContentsContinueDataData>& entries);
  engine::Task<> CreateLevelSection(int32_t level, const std::vector<ContentsContinueDataData>& entries,
                                    bool isUnlocked, bool nextSectionUnlocked, bool isFirst, bool isLast);

  std::vector<engine::Ref<ContentsContinueLevelSectionUI>> _levelSections;
};

}  // namespace game
