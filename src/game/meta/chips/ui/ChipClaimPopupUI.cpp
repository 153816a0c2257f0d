/*
 * Shows a list of received chips as tappable cells that pop in one after another. Opened unpacks
 * the untyped parameters, ShowCompositionChipss stores the data and rebuilds the cells, and
 * PlayShowAnimation then builds one sequence over the container and those cells, so the cells must
 * exist first. The cells and the running sequence belong to the popup and are released both on
 * close and on destruction. A background tap runs the optional close callback before hiding.
 */
#include "game/meta/chips/ui/ChipClaimPopupUI.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipDetailPopup.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

void ChipClaimPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, &ChipClaimPopupUI::OnBackgroundClicked);
  // Container and background start invisible, so nothing flashes up before the entrance runs.
  if (engine::RectTransform* container = _popupContainer.Get()) container->SetLocalScale({0.0f, 0.0f});
  if (engine::CanvasGroup* group = _backgroundCanvasGroup.Get()) group->SetAlpha(0.0f);
}

void ChipClaimPopupUI::OnDestroy() {
  if (_showSequence) _showSequence->Kill();
  DestroyCells();
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.RemoveAll(this);
}

void ChipClaimPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Each any_cast needs the exact stored type: a plain lambda in the fourth place is not a
  // std::function<void()> and is ignored. Without a matching chip list the content stays as it
  // was, but the entrance still plays.
  if (!param.empty())
    if (const auto* chips = std::any_cast<ChipList>(&param[0])) {
      std::string title;
      // Defaults apply only to absent entries: [chips, key] uses that key with the default
      // description, whereas a second entry of another type leaves the title empty.
      if (param.size() == 1) {
        title = DEFAULT_TITLE_KEY;
      } else if (const auto* key = std::any_cast<std::string>(&param[1])) {
        title = *key;
      }
      std::string description;
      if (param.size() <= 2) {
        description = DEFAULT_DESCRIPTION;
      } else if (const auto* text = std::any_cast<std::string>(&param[2])) {
        description = *text;
      }
      std::function<void()> onClose;
      if (param.size() > 3)
        if (const auto* callback = std::any_cast<std::function<void()>>(&param[3])) onClose = *callback;
      ShowCompositionChipss(*chips, title, description, std::move(onClose));
    }
  PlayShowAnimation();
}

void ChipClaimPopupUI::Closed(const UIParams& param) {
  // The sequence scales the cell transforms, so it is stopped before the cells are destroyed.
  if (_showSequence) _showSequence->Kill();
  _showSequence = nullptr;
  DestroyCells();
  UIBase::Closed(param);
}

void ChipClaimPopupUI::ShowCompositionChipss(ChipList chips, const std::string& titleKey, const std::string& description,
                                             std::function<void()> onClose) {
  _chips = std::move(chips);
  _onClose = std::move(onClose);
  // Only the title is a localization key; the description is shown as passed in.
  if (engine::Text* t = _titleText.Get()) t->SetText(titleKey.empty() ? std::string() : LocalizationManager::GetLocalizedText(titleKey));
  if (engine::Text* t = _descriptionText.Get()) t->SetText(description);
  RebuildCells();
}

void ChipClaimPopupUI::DestroyCells() {
  for (const auto& ref : _cells)
    if (ChipInventoryItem* cell = ref.Get()) {
      cell->OnChipClicked.RemoveAll(this);
      engine::Object::Destroy(cell->gameObject());
    }
  _cells.clear();
}

void ChipClaimPopupUI::RebuildCells() {
  engine::RectTransform* content = _scrollContent.Get();
  if (content == nullptr || !_chipItemPrefab) return;
  DestroyCells();
  for (const auto& chip : _chips) {
    // Skipped chips get no cell, so an index into _cells need not match one into _chips.
    if (!chip || chip->quantity <= 0) continue;
    auto* cell = engine::Object::Instantiate<ChipInventoryItem>(*_chipItemPrefab, content);
    if (cell == nullptr) continue;
    cell->Initialize(chip, true);
    cell->OnChipClicked.Add(this, &ChipClaimPopupUI::OnChipClicked);
    _cells.emplace_back(cell);
  }
}

void ChipClaimPopupUI::PlayShowAnimation() {
  if (_showSequence) _showSequence->Kill();
  auto sequence = engine::Tweens::Sequence();
  sequence->SetUpdate(true);
  if (engine::RectTransform* container = _popupContainer.Get()) container->gameObject()->SetActive(true);
  AudioUtils::RequestPlaySFX("RewardPopup", 1.0f, 1.0f);
  if (engine::CanvasGroup* group = _backgroundCanvasGroup.Get())
    sequence->Insert(0.0f, engine::Tweens::Fade(group, BACKGROUND_FADE_ALPHA, _animationDuration));
  if (engine::RectTransform* container = _popupContainer.Get()) {
    container->SetLocalScale({0.0f, 0.0f});
    auto grow = engine::Tweens::Scale(container, 1.0f, _animationDuration);
    grow->SetEase(engine::Ease::OutBack);
    sequence->Insert(0.0f, grow);
  }
  for (size_t i = 0; i < _cells.size(); ++i) {
    ChipInventoryItem* cell = _cells[i].Get();
    if (cell == nullptr) continue;
    cell->transform()->SetLocalScale({0.0f, 0.0f});
    auto pop = engine::Tweens::Scale(cell->transform(), 1.0f, ITEM_ANIMATION_DURATION);
    pop->SetEase(engine::Ease::OutBounce);
    // Cells start once the container has finished growing, each a delay after the one before: with
    // the default times, the third cell (i = 2) starts at 0.1 * 2 + 0.3 = 0.5 seconds and ends at
    // 0.8.
    sequence->Insert(_itemAnimationDelay * static_cast<float>(i) + _animationDuration, pop);
  }
  engine::Tweens::Link(*sequence, gameObject());
  _showSequence = sequence;
  sequence->Play();
}

void ChipClaimPopupUI::OnBackgroundClicked() {
  if (_onClose) {
    // The call goes through a copy because the callback may itself replace _onClose, which would
    // otherwise destroy the function while it runs.
    auto callback = _onClose;
    callback();
  }
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
  AudioUtils::PlayButtonClick();
}

void ChipClaimPopupUI::OnChipClicked(ChipInventoryItem* cell) {
  if (cell == nullptr || !cell->GetChip()) return;
  // The shown chip is a copy handed out by the synthesis; the detail acts on the entry it joined.
  std::shared_ptr<Chip> chip = cell->GetChip();
  // If the lookup finds no owned entry, the cell's own chip is passed on.
  if (auto* chips = FindManagerQuietly<ChipManager>())
    if (auto owned = chips->FindOwnedChip(chip.get())) chip = owned;
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<ChipDetailPopup>({chip});
}

}  // namespace game
