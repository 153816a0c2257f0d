/*
 * Draws one skin's tile and keeps it current. Initialize stores the row, index and callback, asks
 * the derived class for its source and binds the red dot. It has to run before UpdateState, which
 * reads the rank from that source. UpdateState swaps in a new row and redraws frames, overlays,
 * stars and tint; the icon's sprite is set in Initialize alone.
 */
#include "game/meta/skins/ui/SkinIconUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

void SkinIconUI::Initialize(SkinSourceRow skinData, int32_t skinIndex, std::function<void(int32_t)> onClick) {
  _skinData = std::move(skinData);
  _skinIndex = skinIndex;
  _onClickCallback = std::move(onClick);
  _source = Source();
  if (engine::Button* button = _iconButton.Get()) {
    // Initialize may run again on the same tile; dropping this object's earlier listener first
    // keeps one tap from calling back twice.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      if (_onClickCallback) _onClickCallback(_skinIndex);
    });
  }
  if (!_skinData) return;
  if (engine::Image* icon = _skinIconImage.Get(); icon != nullptr && _source != nullptr) icon->SetSprite(_source->IconSprite(_skinData.textId));
  _redDotComponent = RedDotComponent::BindFirstOrNew(gameObject(), RedDotNode(_skinData));
  RefreshFrames();
}

void SkinIconUI::OnDestroy() {
  // The listener captures this object, so it must not outlive it on the button.
  if (engine::Button* button = _iconButton.Get()) button->onClick.RemoveAll(this);
}

void SkinIconUI::RefreshFrames() {
  if (!_skinData) return;
  if (engine::Image* frame = _skinRarityBGImage.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePathForIconList(FrameRarity(_skinData))))
      frame->SetSprite(sprite);
  DrawExtraFrame(_skinData);
}

void SkinIconUI::UpdateState(SkinSourceRow skinData, bool isSelected, bool isUnlocked, bool isEquipped) {
  _skinData = std::move(skinData);
  RefreshFrames();
  if (engine::GameObject* selected = _selectedOverlay.Get()) selected->SetActive(isSelected);
  if (engine::GameObject* locked = _unlockedOverlay.Get()) locked->SetActive(!isUnlocked);
  if (engine::GameObject* equipped = _equippedOverlay.Get()) equipped->SetActive(isEquipped);
  const engine::Color tint = isUnlocked ? _unlockedColor : _lockedColor;
  if (engine::Image* icon = _skinIconImage.Get()) icon->SetColor(tint);
  // A locked skin, an empty row or a null source gives rank 0, which leaves all stars empty; an
  // unlocked rank of 3 fills the first three.
  const int32_t rank = isUnlocked && _skinData && _source != nullptr ? _source->UnlockedRank(_skinData.textId) : 0;
  SkinScreenShared::DrawStars(_rankStarsContainer.Get(), rank, _starFilledSprite, _starEmptySprite);
  if (engine::Transform* stars = _rankStarsContainer.Get())
    for (int32_t i = 0; i < 5 && i < stars->childCount(); ++i)
      if (auto* star = stars->GetChild(i)->gameObject()->GetComponent<engine::Image>()) star->SetColor(tint);
}

}  // namespace game
