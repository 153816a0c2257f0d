/*
 * Shows one weapon skin in the list and reports taps on it. Initialize sets the parts that belong
 * to the skin itself, namely icon, frame and red dot, while UpdateState redraws what changes with
 * ownership and selection. Both store the row, but only Initialize sets the index and the callback
 * that a tap uses.
 */
#include "game/meta/skins/ui/weapon/WeaponSkinIconUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/skins/SkinManager.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

void WeaponSkinIconUI::Initialize(SkinRow skinData, int32_t skinIndex, std::function<void(int32_t)> onClick) {
  _skinData = std::move(skinData);
  _skinIndex = skinIndex;
  _onClickCallback = std::move(onClick);
  // The listener is added once even if the icon is initialized again for another skin. It reads
  // the index and callback at the time of the tap, so replacing those members is enough.
  if (engine::Button* tap = button.Get(); tap != nullptr && !_bound) {
    tap->onClick.Add(this, [this] { OnClick(); });
    _bound = true;
  }
  if (!_skinData) return;
  if (engine::Image* icon = iconImage.Get())
    if (const auto& sprite = _skinData->SkinIcon()) icon->SetSprite(sprite);
  if (engine::Image* frame = backgroundImage.Get())
    frame->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePath(_skinData->skinRarity)));
  RedDotComponent::BindFirstOrNew(gameObject(), engine::Format("Lobby.Character.HeroUpgrade.WeaponSkin.Skin_{0}", _skinData->skinID));
}

void WeaponSkinIconUI::OnDestroy() {
  // The listener captures this, so it must not outlive the icon.
  if (engine::Button* tap = button.Get()) tap->onClick.RemoveAll(this);
}

void WeaponSkinIconUI::UpdateState(SkinRow skinData, bool isSelected, bool isUnlocked, bool isEquipped) {
  _skinData = std::move(skinData);
  if (engine::GameObject* selected = selectedOverlay.Get()) selected->SetActive(isSelected);
  // Despite its name, this overlay is on while the skin is locked.
  if (engine::GameObject* locked = unlockedOverlay.Get()) locked->SetActive(!isUnlocked);
  if (engine::GameObject* equipped = equippedOverlay.Get()) equipped->SetActive(isEquipped);
  engine::Transform* stars = rankStarsContainer.Get();
  if (stars == nullptr || !_skinData) return;
  auto* skins = FindManagerQuietly<SkinManager>();
  // A locked skin counts as rank 0, which leaves its stars empty.
  const int32_t rank = isUnlocked && skins != nullptr ? skins->GetSkinRank(_skinData->skinID) : 0;
  // Rank 3 fills children 0 to 2 and empties 3 and 4. A container with fewer children ends the
  // loop early, and a child without an image is skipped.
  for (int32_t i = 0; i < 5 && i < stars->childCount(); ++i)
    if (auto* star = stars->GetChild(i)->gameObject()->GetComponent<engine::Image>()) {
      star->SetSprite(i < rank ? starFilledSprite : starEmptySprite);
      star->SetColor(isUnlocked ? unlockedColor : lockedColor);
    }
}

void WeaponSkinIconUI::OnClick() {
  if (_onClickCallback) _onClickCallback(_skinIndex);
}

}  // namespace game
