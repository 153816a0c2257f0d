/*
 * Switches one board cell between two states chosen by the reward index: -1 wires both buttons and
 * shows the cover, while other values hide them and fill in the icon and count. InitSlot comes
 * first, because it supplies the screen that cover taps are reported to and records the cover's
 * resting width. Flipping, enabling and disabling all work from that recorded width. The managers
 * are looked up when needed, and a lookup that found nothing is tried again by the next method
 * that needs it.
 */
#include "game/events/zergling/ui/ZerglingGameSlot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/tween/Tweens.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/events/zergling/EventZerglingManager.h"
#include "game/events/zergling/ui/EventZerglingUI.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

void SetCellPartShown(engine::Component* component, bool shown) {
  if (component != nullptr) component->gameObject()->SetActive(shown);
}

// Zero within the engine's float tolerance.
bool IsFlatScale(float x) {
  const float ax = std::fabs(x);
  // The relative term is smaller than a nonzero ax itself, so only zero and the very tiniest
  // denormals pass: 0 is below about 1.1e-44, but 0.001 is not below 1e-9.
  return ax < std::max(0.000001f * ax, std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

void ZerglingGameSlot::LookUpReferences() {
  if (_eventZerglingManager == nullptr) _eventZerglingManager = FindManagerQuietly<EventZerglingManager>();
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
}

void ZerglingGameSlot::InitSlot(EventZerglingUI* screen) {
  _eventZerglingUI = screen;
  LookUpReferences();
  if (_costText && _eventZerglingManager != nullptr)
    _costText->SetText(std::to_string(_eventZerglingManager->SelectOnePrice()));
  // A cover that is flat at this moment would record 0 as its resting width; the restore call that
  // follows replaces it with _coverDefaultScaleX.
  if (_coverImage) _defaultScaleX = _coverImage->transform()->localScale().x;
  RestoreCoverScaleIfNeeded();
}

void ZerglingGameSlot::UpdateSlot(int32_t index, int32_t rewardIndex) {
  _index = index;
  _rewardIndex = rewardIndex;
  if (rewardIndex == -1) {
    SetButtonActive();
  } else {
    SetItemIcon(rewardIndex);
    SetItemCount(rewardIndex);
  }
}

void ZerglingGameSlot::SetButtonActive() {
  if (_coverButton) {
    // This can run repeatedly for the same cell, so the old handlers are cleared first; otherwise
    // one tap would be handled several times.
    _coverButton->onClick.Clear();
    _coverButton->onClick.Add(this, [this] { OnClickNormalButton(); });
    _coverButton->gameObject()->SetActive(true);
  }
  if (_coverImage) _coverImage->gameObject()->SetActive(true);
  if (_selectButton) {
    _selectButton->onClick.Clear();
    _selectButton->onClick.Add(this, [this] { OnZerglingSelected(); });
    // The pick button is wired but stays hidden until SetCoverSelect shows it.
    _selectButton->gameObject()->SetActive(false);
  }
  SetCellPartShown(_itemIcon.Get(), false);
}

void ZerglingGameSlot::SetItemInfo(int32_t rewardIndex) {
  SetItemIcon(rewardIndex);
  SetItemCount(rewardIndex);
}

void ZerglingGameSlot::SetItemIcon(int32_t rewardIndex) {
  SetCellPartShown(_selectButton.Get(), false);
  SetCellPartShown(_coverButton.Get(), false);
  // The buttons are already hidden by now, so a cell without an icon still uncovers.
  if (!_itemIcon) return;
  LookUpReferences();
  if (_eventZerglingManager != nullptr) {
    const std::string path = _eventZerglingManager->GetZerglingEventNormalRweardIcon(rewardIndex);
    auto* resources = FindManagerQuietly<ResourceManager>();
    // Without a path or a resource manager the icon keeps its previous sprite, yet it is still
    // shown below.
    if (!path.empty() && resources != nullptr) _itemIcon->SetSprite(resources->LoadResource<engine::Sprite>(path));
  }
  _itemIcon->gameObject()->SetActive(true);
}

void ZerglingGameSlot::SetItemCount(int32_t rewardIndex) {
  LookUpReferences();
  if (_itemCountText && _eventZerglingManager != nullptr)
    _itemCountText->SetText(std::to_string(_eventZerglingManager->GetZerglingEventNormalRweardCount(rewardIndex)));
}

void ZerglingGameSlot::SetCoverSelect(bool selected) {
  // An uncovered cell ignores selection, so the pick button never appears over a found reward.
  if (_rewardIndex != -1) return;
  SetCellPartShown(_selectButton.Get(), selected);
}

bool ZerglingGameSlot::IsSelected() const { return _selectButton && _selectButton->gameObject()->activeSelf(); }

void ZerglingGameSlot::SetCoverScaleX(float x) {
  if (!_coverImage) return;
  engine::Transform* cover = _coverImage->transform();
  cover->SetLocalScale({x, cover->localScale().y});
}

void ZerglingGameSlot::FlipCoverImage(int32_t flipCount, float seconds) {
  SetCellPartShown(_selectButton.Get(), false);
  AudioUtils::RequestPlaySFX(NORMAL_SELECT_SFX);
  // Two sequences must not drive the same scale, so a flip still running is killed before the next
  // is built.
  if (_flipSequence) _flipSequence->Kill();
  _flipSequence = nullptr;
  if (!_coverImage || flipCount < 1) return;
  engine::Transform* cover = _coverImage->transform();
  // Each flip is a close and an open of equal length: 3 flips in 0.6 seconds give 0.6 / 6 = 0.1
  // seconds per half. The flipCount check above also keeps this from dividing by zero.
  const float half = seconds / (2.0f * static_cast<float>(flipCount));
  const float y = cover->localScale().y;
  _flipSequence = engine::Tweens::Sequence();
  for (int32_t i = 0; i < flipCount; ++i) {
    _flipSequence->Append(engine::Tweens::Scale(cover, engine::Vector2{0.0f, y}, half));
    // Every flip opens to the recorded width, not the current one, so a sequence started from a
    // half-closed cover still ends fully open.
    _flipSequence->Append(engine::Tweens::Scale(cover, engine::Vector2{_defaultScaleX, y}, half));
  }
}

void ZerglingGameSlot::SetCoverOut() {
  SetCellPartShown(_coverButton.Get(), false);
  SetCellPartShown(_selectButton.Get(), false);
}

void ZerglingGameSlot::SetSelectionEffectActive(bool active) {
  if (!_selectionEffect) return;
  if (active) AudioUtils::RequestPlaySFX(NORMAL_SELECT_SFX);
  _selectionEffect->SetActive(active);
}

void ZerglingGameSlot::SetFinalSelectionEffectActive(bool active) {
  if (!_finalSelectionEffect) return;
  if (active) AudioUtils::RequestPlaySFX(FINAL_SELECT_SFX);
  _finalSelectionEffect->SetActive(active);
}

void ZerglingGameSlot::OnClickNormalButton() {
  LookUpReferences();
  // Taps are dropped silently, without a sound, while the manager takes no picks.
  if (_eventZerglingManager == nullptr || !_eventZerglingManager->IsSelectable()) return;
  AudioUtils::RequestPlaySFX(NORMAL_SELECT_SFX);
  if (EventZerglingUI* screen = _eventZerglingUI.Get()) screen->OnCoverSelect.Invoke(_index);
}

void ZerglingGameSlot::OnZerglingSelected() {
  LookUpReferences();
  AudioUtils::PlayButtonClick(1.0f);
  if (_eventZerglingManager == nullptr) return;
  if (_eventZerglingManager->CanAffordSelectOne()) {
    _eventZerglingManager->SelectZergling(_index);
  } else if (_uiManager != nullptr) {
    _uiManager->Show<GemShopPopup>();
  }
}

// Keeps _defaultScaleX usable as the width flips return to. A visible width, say 0.9, is adopted
// as it is; a flat one is replaced by _coverDefaultScaleX, or by 1 if that is flat too.
void ZerglingGameSlot::RestoreCoverScaleIfNeeded() {
  if (!_coverImage) return;
  const float x = _coverImage->transform()->localScale().x;
  if (IsFlatScale(x)) {
    if (IsFlatScale(_coverDefaultScaleX)) _coverDefaultScaleX = 1.0f;
    SetCoverScaleX(_coverDefaultScaleX);
    _defaultScaleX = _coverDefaultScaleX;
  } else {
    _defaultScaleX = x;
  }
}

void ZerglingGameSlot::OnEnable() { RestoreCoverScaleIfNeeded(); }

void ZerglingGameSlot::OnDisable() {
  // The flip is killed before the width is reset, so it cannot write a partial width afterwards.
  if (_flipSequence) _flipSequence->Kill();
  _flipSequence = nullptr;
  SetCoverScaleX(_defaultScaleX);
}

void ZerglingGameSlot::OnDestroy() {
  if (_flipSequence) _flipSequence->Kill();
  _flipSequence = nullptr;
  // The click handlers capture this cell, so they must be gone before it is, in case a button
  // outlives it.
  for (const auto* button : {&_coverButton, &_selectButton})
    if (*button) (*button)->onClick.RemoveAll(this);
}

}  // namespace game
