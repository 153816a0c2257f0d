/*
 * Asks the UI manager in each LateUpdate whether a screen stands over the owning one and switches
 * the collected groups only when the answer changes.
 */
#include "game/ui/core/HideUnderOpenScreen.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIManager.h"

namespace game {

void HideUnderOpenScreen::AddTarget(engine::GameObject& target) {
  HiddenUnderScreenGroup* group = target.GetComponent<HiddenUnderScreenGroup>();
  if (group == nullptr) group = target.AddComponent<HiddenUnderScreenGroup>();
  _groups.emplace_back(group);
}

void HideUnderOpenScreen::LateUpdate() {
  if (!_screen) _screen.Reset(GetComponentInParent<UIBase>(true));
  UIManager* ui = FindRootManager<UIManager>();
  // Without a manager or an owning screen the parts stay in sight.
  SetHidden(ui != nullptr && _screen && ui->HasScreenOver(_screen.Get()));
}

// LateUpdate does not run while disabled, so parts left hidden here would stay hidden.
void HideUnderOpenScreen::OnDisable() { SetHidden(false); }

void HideUnderOpenScreen::SetHidden(bool hidden) {
  if (hidden == _hidden) return;
  _hidden = hidden;
  for (const auto& ref : _groups) {
    if (HiddenUnderScreenGroup* group = ref.Get()) {
      group->SetAlpha(hidden ? 0.0f : 1.0f);
      group->SetInteractable(!hidden);
      group->SetBlocksRaycasts(!hidden);
    }
  }
}

}  // namespace game
