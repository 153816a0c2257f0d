/*
 * Draws one skin icon and forwards its clicks. Initialize wires the button and the parts fixed per
 * skin, and UpdateState redraws what changes with selection, ownership and equipping. Initialize
 * comes first, because UpdateState uses the manager it looks up to read the rank.
 */
#include "game/meta/vordan/ui/VordanSkinIconUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

void VordanSkinIconUI::Initialize(Row skinData, int32_t skinIndex, std::function<void(int32_t)> onClick) {
  _skinData = std::move(skinData);
  _skinIndex = skinIndex;
  _onClickCallback = std::move(onClick);
  _vordanSkinManager = FindManagerQuietly<VordanSkinManager>();
  if (engine::Button* button = _iconButton.Get()) {
    // Removing the old handler first keeps a second Initialize from making one click report twice.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      // The index is read at click time, so a later Initialize changes what is reported.
      if (_onClickCallback) _onClickCallback(_skinIndex);
    });
  }
  // Without a row the click still works, but the pictures and the red dot stay as they were.
  if (!_skinData) return;
  if (engine::Image* icon = _skinIconImage.Get()) icon->SetSprite(ResourceUtility::GetVordanSkinIcon(_skinData->skinId));
  if (engine::Image* frame = _skinRarityBGImage.Get())
    frame->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePathForIconList(_skinData->rarity)));
  _redDotComponent = RedDotComponent::BindFirstOrNew(gameObject(), RED_DOT_NODE_PREFIX + _skinData->skinId);
}

void VordanSkinIconUI::OnDestroy() {
  if (engine::Button* button = _iconButton.Get()) button->onClick.RemoveAll(this);
}

void VordanSkinIconUI::UpdateState(Row skinData, bool isSelected, bool isUnlocked, bool isEquipped) {
  _skinData = std::move(skinData);
  if (engine::GameObject* selected = _selectedOverlay.Get()) selected->SetActive(isSelected);
  if (engine::GameObject* equipped = _equippedOverlay.Get()) equipped->SetActive(isEquipped);
  // This overlay is switched on for a locked skin, the opposite of what its name suggests.
  if (engine::GameObject* locked = _unlockedOverlay.Get()) locked->SetActive(!isUnlocked);
  if (engine::Image* icon = _skinIconImage.Get()) icon->SetColor(isUnlocked ? _unlockedColor : _lockedColor);
  // A locked skin, an empty row or an absent manager all give rank 0 for the stars.
  const int32_t rank =
      isUnlocked && _skinData && _vordanSkinManager != nullptr ? _vordanSkinManager->GetCurrentUnlockedRank(_skinData->skinId) : 0;
  SkinScreenShared::DrawStars(_rankStarsContainer.Get(), rank, _starFilledSprite, _starEmptySprite);
}

}  // namespace game
