/*
 * Shows a single chip read-only and animates its panel on opening and closing. ShowForCell passes
 * the chip through the UI manager to Opened, which fills the info display and scales the panel up.
 * A background tap reverses the scale and hides the popup only when that tween completes. Both
 * directions share _panelTween, so the old tween is killed before a new one starts.
 */
#include "game/meta/chips/ui/ChipDescriptionPopup.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/chips/ui/ChipInfoDisplay.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/ui/core/UIManager.h"

namespace game {

void ChipDescriptionPopup::ShowForCell(ChipInventoryItem* cell) {
  if (cell == nullptr || !cell->GetChip()) return;
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<ChipDescriptionPopup>({cell->GetChip()});
}

void ChipDescriptionPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, &ChipDescriptionPopup::OnBackgroundClicked);
}

void ChipDescriptionPopup::OnDestroy() {
  KillPanelTween();
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.RemoveAll(this);
}

void ChipDescriptionPopup::KillPanelTween() {
  if (_panelTween) _panelTween->Kill();
  _panelTween = nullptr;
}

void ChipDescriptionPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The empty action list is what keeps the info display free of buttons here.
  if (const auto* chip = param.empty() ? nullptr : std::any_cast<std::shared_ptr<Chip>>(&param[0]); chip != nullptr && *chip)
    if (ChipInfoDisplay* info = _chipInfoDisplayComponent.Get()) info->SetChip(*chip, {});
  engine::Transform* panel = _popupPanel.Get();
  if (panel == nullptr) return;
  KillPanelTween();
  panel->SetLocalScale({0.0f, 0.0f});
  _panelTween = engine::Tweens::Scale(panel, 1.0f, _openAnimationDuration);
  _panelTween->SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void ChipDescriptionPopup::Closed(const UIParams& param) {
  KillPanelTween();
  UIBase::Closed(param);
}

void ChipDescriptionPopup::OnBackgroundClicked() {
  engine::Transform* panel = _popupPanel.Get();
  // The tween can outlive the popup, so the callback holds a Ref and does nothing once the popup
  // is gone.
  auto hide = [self = engine::Ref<ChipDescriptionPopup>(this)] {
    if (ChipDescriptionPopup* popup = self.Get())
      if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(popup);
  };
  // With no panel to animate there is no completion to wait for, so the popup hides at once.
  if (panel == nullptr) {
    hide();
    return;
  }
  KillPanelTween();
  _panelTween = engine::Tweens::Scale(panel, 0.0f, _closeAnimationDuration);
  _panelTween->SetEase(engine::Ease::InBack).SetUpdate(true);
  _panelTween->OnComplete(hide);
}

}  // namespace game
