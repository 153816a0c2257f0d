/*
 * Keeps an invisible canvas group in the way of touches while the blocker is open, and turns its
 * raycast blocking off on closing and on again at the next opening.
 */
#include "game/progress/tutorial/TutorialBlockerUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void TutorialBlockerUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::TutorialSubUI;
  uiOptions.isActiveOnLoad = true;
  uiOptions.isDestroyOnHide = false;
  // Uses the assigned group first, then one already on the object, and adds one only as a last
  // resort.
  if (!_canvasGroup) _canvasGroup.Reset(gameObject()->GetComponent<engine::CanvasGroup>());
  if (!_canvasGroup) _canvasGroup.Reset(gameObject()->AddComponent<engine::CanvasGroup>());
  engine::CanvasGroup* group = _canvasGroup.Get();
  group->SetAlpha(0.0f);
  // Alpha 0 only hides the blocker; this flag is what makes it catch touches.
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
}

void TutorialBlockerUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetBlocksRaycasts(true);
}

void TutorialBlockerUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetBlocksRaycasts(false);
}

}  // namespace game
