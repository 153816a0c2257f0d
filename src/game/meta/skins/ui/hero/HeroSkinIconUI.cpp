/*
 * Draws one hero skin icon in two steps. DrawIdentity sets what belongs to the skin itself, its
 * picture, frames and red dot, while UpdateState sets what changes with play, the overlays, tint
 * and stars. The longer Initialize makes a clickable list entry and leaves the state to a later
 * UpdateState, whereas the short one makes a plain display and sets both.
 */
#include "game/meta/skins/ui/hero/HeroSkinIconUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/SkinManager.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

void HeroSkinIconUI::Initialize(SkinRow skinData, int32_t skinIndex, std::function<void(int32_t)> onClick) {
  _skinIndex = skinIndex;
  _onClickCallback = std::move(onClick);
  _skinData = std::move(skinData);
  // An icon can be initialized again, and _bound keeps the listener single. OnClick reads the
  // stored callback and index, so new values take effect without binding again.
  if (engine::Button* button = _iconButton.Get(); button != nullptr && !_bound) {
    button->onClick.Add(this, [this] { OnClick(); });
    _bound = true;
  }
  DrawIdentity(true);
}

void HeroSkinIconUI::Initialize(SkinRow skinData) {
  _skinData = std::move(skinData);
  DrawIdentity(false);
  // Passes fixed flags: not selected, unlocked, not equipped. The row is taken by value, so
  // handing over _skinData itself is fine: a copy is moved back into it.
  UpdateState(_skinData, false, true, false);
}

void HeroSkinIconUI::OnDestroy() {
  if (engine::Button* button = _iconButton.Get()) button->onClick.RemoveAll(this);
}

void HeroSkinIconUI::DrawIdentity(bool withRankFrame) {
  if (!_skinData) return;
  if (engine::Image* icon = _skinIconImage.Get())
    if (const auto& sprite = _skinData->SkinIcon()) icon->SetSprite(sprite);
  if (withRankFrame)
    if (engine::Image* rank = _skinRankBGImage.Get())
      rank->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetSkinRankFramePath(_skinData->skinRarity)));
  if (engine::Image* rarity = _skinRarityBGImage.Get())
    rarity->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePathForIconList(_skinData->skinRarity)));
  // The red dot path ends in the skin id, so id 12 gives "Skin_12". UpdateState does not bind it
  // again.
  RedDotComponent::BindFirstOrNew(gameObject(), engine::Format("Lobby.Character.HeroUpgrade.HeroSkin.Skin_{0}", _skinData->skinID));
}

void HeroSkinIconUI::UpdateState(SkinRow skinData, bool isSelected, bool isUnlocked, bool isEquipped) {
  _skinData = std::move(skinData);
  if (engine::GameObject* selected = _selectedOverlay.Get()) selected->SetActive(isSelected);
  // Despite its name, this overlay is shown while the skin is locked.
  if (engine::GameObject* locked = _unlockedOverlay.Get()) locked->SetActive(!isUnlocked);
  if (engine::GameObject* equipped = _equippedOverlay.Get()) equipped->SetActive(isEquipped);
  if (engine::Image* icon = _skinIconImage.Get()) icon->SetColor(isUnlocked ? _unlockedColor : _lockedColor);
  UpdateRankStars(isUnlocked);
}

void HeroSkinIconUI::UpdateRankStars(bool isUnlocked) {
  engine::Transform* stars = _rankStarsContainer.Get();
  if (stars == nullptr || !_skinData) return;
  auto* skins = FindManagerQuietly<SkinManager>();
  const int32_t rank = isUnlocked && skins != nullptr ? skins->GetSkinRank(_skinData->skinID) : 0;
  // Draws at most five stars, or fewer if the container has fewer children. Rank 3 fills children
  // 0 to 2 and leaves 3 and 4 empty; a locked skin has rank 0 and so only empty stars.
  for (int32_t i = 0; i < 5 && i < stars->childCount(); ++i)
    if (auto* star = stars->GetChild(i)->gameObject()->GetComponent<engine::Image>()) {
      star->SetSprite(i < rank ? _starFilledSprite : _starEmptySprite);
      star->SetColor(isUnlocked ? _unlockedColor : _lockedColor);
    }
}

void HeroSkinIconUI::OnClick() {
  if (_onClickCallback) _onClickCallback(_skinIndex);
}

}  // namespace game
