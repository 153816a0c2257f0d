/*
 * Shows the chips a synthesis would use and runs it on accept. Opened reads the groups from the
 * first parameter, fills the container with one cell per source chip and starts the opening
 * animation. The list is only a picture: accepting asks ChipManager again instead of using the
 * groups shown. Both closing and destruction stop the animation, since its completion callback
 * captures the popup.
 */
#include "game/meta/chips/ui/CompositionCheckPopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipClaimPopupUI.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

void CompositionCheckPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  auto bind = [this](const engine::Ref<engine::Button>& ref, void (CompositionCheckPopup::*handler)()) {
    if (engine::Button* b = ref.Get()) {
      // Removing first keeps one listener per button if OnCreate runs again.
      b->onClick.RemoveAll(this);
      b->onClick.Add(this, handler);
    }
  };
  bind(_cancelButton, &CompositionCheckPopup::OnCancelClicked);
  bind(_backgroundButton, &CompositionCheckPopup::OnCancelClicked);
  bind(_acceptButton, &CompositionCheckPopup::OnAcceptClicked);
}

void CompositionCheckPopup::OnDestroy() {
  KillAll();
  for (engine::Button* b : {_cancelButton.Get(), _backgroundButton.Get(), _acceptButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void CompositionCheckPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The pointer form of any_cast gives null instead of throwing when the parameter holds another
  // type. The popup then stays as it is, without new cells or animation.
  const auto* groups = param.empty() ? nullptr : std::any_cast<std::vector<SynthesizeDtos>>(&param[0]);
  if (groups == nullptr) return;
  UpdateUI(*groups);
  PlayShow();
}

void CompositionCheckPopup::Closed(const UIParams& param) {
  KillAll();
  UIBase::Closed(param);
}

void CompositionCheckPopup::UpdateUI(const std::vector<SynthesizeDtos>& groups) {
  engine::Transform* container = _chipContainer.Get();
  if (container != nullptr)
    for (int32_t i = container->childCount() - 1; i >= 0; --i) {
      // Counting down keeps the remaining indexes valid even if a child leaves the container at
      // once. Hiding it first takes it off screen whenever the destruction takes effect.
      engine::GameObject* child = container->GetChild(i)->gameObject();
      child->SetActive(false);
      engine::Object::Destroy(child);
    }
  for (const auto& group : groups)
    for (const Chip& source : group.SourceChips) {
      if (!_chipItemPrefab || container == nullptr) continue;
      auto* cell = engine::Object::Instantiate<ChipInventoryItem>(*_chipItemPrefab, container);
      if (cell == nullptr) continue;
      // Each cell gets its own copy of the chip, so it does not depend on the caller's groups
      // after Opened returns.
      cell->Initialize(std::make_shared<Chip>(source), true);
      cell->gameObject()->SetActive(true);
    }
}

void CompositionCheckPopup::KillSequence(const std::string& name) {
  if (name == SHOW_SEQUENCE) _animation.Kill();
}

void CompositionCheckPopup::RemoveSequence(const std::string& name) {
  // Called from the animation's own completion, where there is nothing left to stop.
  if (name == SHOW_SEQUENCE) _animation.Forget();
}

void CompositionCheckPopup::KillAll() { _animation.Kill(); }

void CompositionCheckPopup::PlayShow() {
  _animation.PlayShow(_canvasGroup.Get(), _contentTransform.Get(), gameObject(), [this] { RemoveSequence(SHOW_SEQUENCE); });
}

void CompositionCheckPopup::OnCancelClicked() {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void CompositionCheckPopup::OnAcceptClicked() {
  auto* chips = FindManagerQuietly<ChipManager>();
  if (chips == nullptr) return;
  // Checked at the moment of accepting, because the inventory may have changed since the popup
  // opened.
  if (chips->GetCompositionAvailableChipsDTO().empty()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_nomerge"), 0.1f, ToastType::Default);
    return;
  }
  // The UI manager is resolved before the synthesis, so chips are not consumed when the claim
  // popup could not be opened.
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The synthesis reports the made chips to the daily quests itself (ChipSynthesis, the number made).
  ChipClaimPopupUI::ChipList made = chips->ExecuteSynthesis();
  ui->Show<ChipClaimPopupUI>({made});
  ui->Hide(this);
}

}  // namespace game
