/*
 * Draws one skin in an icon row and reports clicks with the index it was given. Initialize binds
 * the click, picture and red dot once per setup; UpdateState then sets the row, overlays, tint and
 * stars whenever the owner's state changes. Both go through RefreshFrames, so the frames follow
 * the current row.
 */
#include "game/meta/skins/ui/UnitSkinIconUI.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/String.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

// Matches without regard to case and tests "mythic" first, so an id holding both words counts as
// Mythic. "Hero_Transcend_1" gives Transcend; an id with neither word, even an empty one, gives
// Legendary.
ESkinRarity UnitSkinIconUI::RarityOfSkinId(std::string_view unitSkinId) {
  const std::string id = engine::str::ToLower(unitSkinId);
  if (id.find("mythic") != std::string::npos) return ESkinRarity::Mythic;
  if (id.find("transcend") != std::string::npos) return ESkinRarity::Transcend;
  return ESkinRarity::Legendary;
}

void UnitSkinIconUI::Initialize(Row skinData, int32_t skinIndex, std::function<void(int32_t)> onClick) {
  _skinData = std::move(skinData);
  _skinIndex = skinIndex;
  _onClickCallback = std::move(onClick);
  _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  if (engine::Button* button = _iconButton.Get()) {
    // Removing the old handler first keeps a repeated Initialize from reporting one click several
    // times.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      if (_onClickCallback) _onClickCallback(_skinIndex);
    });
  }
  if (!_skinData) return;
  if (engine::Image* icon = _skinIconImage.Get()) icon->SetSprite(ResourceUtility::GetUnitSkinIcon(_skinData->unitSkinId));
  _redDotComponent = RedDotComponent::BindFirstOrNew(
      gameObject(), "Lobby.Upgrade.Unit." + engine::EnumToString(_skinData->targetUnit) + ".Skin." + _skinData->unitSkinId);
  RefreshFrames();
}

void UnitSkinIconUI::OnDestroy() {
  if (engine::Button* button = _iconButton.Get()) button->onClick.RemoveAll(this);
}

// A sprite that fails to load leaves the frame it would replace. The rarity frame comes from the
// id text, the rank frame from the rarity of the currency in costType1.
void UnitSkinIconUI::RefreshFrames() {
  if (!_skinData) return;
  if (engine::Image* frame = _skinRarityBGImage.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePathForIconList(RarityOfSkinId(_skinData->unitSkinId))))
      frame->SetSprite(sprite);
  engine::Image* rankFrame = _skinRankBGImage.Get();
  auto* currencies = FindManagerQuietly<CurrencyManager>();
  if (rankFrame == nullptr || currencies == nullptr) return;
  if (auto currency = currencies->GetCurrencyData(_skinData->costType1))
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetSkinRankFramePathForUnitSkin(currency->rarity))) rankFrame->SetSprite(sprite);
}

// Accepts a null row: the frames stay as they are, the rank falls to 0, and overlays and tint
// still follow the flags.
void UnitSkinIconUI::UpdateState(Row skinData, bool isSelected, bool isUnlocked, bool isEquipped) {
  _skinData = std::move(skinData);
  RefreshFrames();
  if (engine::GameObject* selected = _selectedOverlay.Get()) selected->SetActive(isSelected);
  // This overlay marks the locked state, despite its name: it is on while the skin is not
  // unlocked.
  if (engine::GameObject* locked = _unlockedOverlay.Get()) locked->SetActive(!isUnlocked);
  if (engine::GameObject* equipped = _equippedOverlay.Get()) equipped->SetActive(isEquipped);
  const engine::Color tint = isUnlocked ? _unlockedColor : _lockedColor;
  if (engine::Image* icon = _skinIconImage.Get()) icon->SetColor(tint);
  const int32_t rank =
      isUnlocked && _skinData && _unitSkinManager != nullptr ? _unitSkinManager->GetUnlockedSkinRank(_skinData->unitSkinId) : 0;
  SkinScreenShared::DrawStars(_rankStarsContainer.Get(), rank, _starFilledSprite, _starEmptySprite);
  // Tints at most five stars, and fewer if the container has fewer children, so they match the
  // picture's locked or unlocked colour.
  if (engine::Transform* stars = _rankStarsContainer.Get())
    for (int32_t i = 0; i < 5 && i < stars->childCount(); ++i)
      if (auto* star = stars->GetChild(i)->gameObject()->GetComponent<engine::Image>()) star->SetColor(tint);
}

}  // namespace game
