#pragma once
// The roadmap popup in its item-list form: one ContentsContinueItemUI per roadmap entry, in the
// roadmap's order, sliding in one after another when the popup opens. Without the roadmap
// manager the popup opens empty and without its animation. Each opening builds the list anew.

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class ContentsContinueItemUI;

class ContentsContinueUI : public UIBase {
 public:
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::RectTransform> _contentPreviewListParent;
  std::shared_ptr<const engine::GameObjectTemplate> _contentPreviewItemPrefab;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Transform> _popupTransform;

  engine::Task<> OpenedAsync(UIParams param) override;
  engine::Task<> ClosedAsync(UIParams param) override;
  void CloseUI();
  const std::vector<engine::Ref<ContentsContinueItemUI>>& ContentItems() const { return _contentItems; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ClearContentItems();

  std::vector<engine::Ref<ContentsContinueItemUI>> _contentItems;
};

}  // namespace game
