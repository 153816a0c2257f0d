/*
 * Fills one skin icon and opens the matching detail popup when it is tapped. The four public
 * Initialize methods take the same path: icon, rarity frame, stars, then the stored record, kind
 * and rank, and last the button. OnButtonClicked works only from that stored state, with the kind
 * choosing which record is read. An icon can be initialized again with another kind; the older
 * record stays stored but is no longer consulted.
 */
#include "game/social/rankings/RankingOwnedSkinIconUI.h"

#include <algorithm>
#include <cctype>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/skins/ui/hero/HeroSkinDetailPopup.h"
#include "game/meta/skins/ui/unit/UnitSkinDetailPopup.h"
#include "game/meta/skins/ui/weapon/WeaponSkinDetailPopup.h"
#include "game/meta/vordan/ui/VordanSkinDetailPopup.h"
#include "game/ui/core/UIManager.h"
#include "engine/core/Log.h"

namespace game {

ESkinRarity RankingOwnedSkinIconUI::ParseRarityFromUnitSkinId(const std::string& unitSkinId) {
  // Works on a lowercase copy. The cast to unsigned char matters because tolower is undefined for
  // negative char values.
  std::string lower = unitSkinId;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Tested first, so an id containing both words is Mythic. An id with neither word, even an empty
  // one, falls through to Legendary.
  if (lower.find("mythic") != std::string::npos) return ESkinRarity::Mythic;
  if (lower.find("transcend") != std::string::npos) return ESkinRarity::Transcend;
  return ESkinRarity::Legendary;
}

void RankingOwnedSkinIconUI::SetFrame(ESkinRarity rarity) {
  if (engine::Image* frame = _skinRarityBGImage.Get()) {
    // When no sprite loads, the frame keeps the one it had.
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePathForIconList(rarity)))
      frame->SetSprite(sprite);
  }
}

void RankingOwnedSkinIconUI::InitializeHeroOrWeapon(const std::shared_ptr<SkinDataSO>& skin, int32_t rank, Kind kind) {
  // A null skin changes nothing: the previous look, stored record and button handler all stay.
  if (!skin) return;
  if (engine::Image* icon = _skinIconImage.Get()) {
    if (const auto& sprite = skin->SkinIcon()) icon->SetSprite(sprite);
  }
  SetFrame(skin->SkinRarity());
  UpdateRankStars(rank);
  _heroWeaponSkinData = skin;
  // Hero and weapon skins share one record pointer, so only the kind tells a later tap which popup
  // to open.
  _kind = kind;
  _rank = rank;
  SetupButton();
}

void RankingOwnedSkinIconUI::InitializeHeroSkin(const std::shared_ptr<SkinDataSO>& skin, int32_t rank) {
  InitializeHeroOrWeapon(skin, rank, Kind::Hero);
}

void RankingOwnedSkinIconUI::InitializeWeaponSkin(const std::shared_ptr<SkinDataSO>& skin, int32_t rank) {
  InitializeHeroOrWeapon(skin, rank, Kind::Weapon);
}

void RankingOwnedSkinIconUI::InitializeUnitSkin(const std::shared_ptr<const UnitSkinDataSO>& skin, int32_t rank) {
  if (!skin) return;
  if (engine::Image* icon = _skinIconImage.Get()) {
    if (auto sprite = ResourceUtility::GetUnitSkinIcon(skin->unitSkinId)) icon->SetSprite(sprite);
  }
  SetFrame(ParseRarityFromUnitSkinId(skin->unitSkinId));
  UpdateRankStars(rank);
  _unitSkinData = skin;
  _kind = Kind::Unit;
  // Stored as given, while the stars are clamped: rank 7 shows five stars but the popup receives
  // 7.
  _rank = rank;
  SetupButton();
}

void RankingOwnedSkinIconUI::InitializeVordanSkin(const std::shared_ptr<const VordanSkinDataSO>& skin, int32_t rank) {
  if (!skin) return;
  if (engine::Image* icon = _skinIconImage.Get()) {
    if (auto sprite = ResourceUtility::GetVordanSkinIcon(skin->skinId)) icon->SetSprite(sprite);
  }
  SetFrame(skin->rarity);
  UpdateRankStars(rank);
  _vordanSkinData = skin;
  _kind = Kind::Vordan;
  _rank = rank;
  SetupButton();
}

void RankingOwnedSkinIconUI::UpdateRankStars(int32_t rank) {
  // Set before the container is checked, so FilledStars is right even when no stars can be drawn.
  // Rank 7 gives 5 and rank -1 gives 0.
  _filledStars = std::clamp(rank, 0, STAR_COUNT);
  engine::GameObject* stars = _rankStarsContainer.Get();
  if (stars == nullptr) return;
  // The container may have fewer children than STAR_COUNT; with three children and rank 4, three
  // stars are painted filled. Children past the fifth are left alone.
  const int32_t count = std::min(STAR_COUNT, stars->transform()->childCount());
  for (int32_t i = 0; i < count; ++i) {
    auto* star = stars->transform()->GetChild(i)->GetComponent<engine::Image>();
    if (star == nullptr) continue;
    // With rank 2, children 0 and 1 are filled and the rest empty. Without the matching sprite the
    // star is tinted gold or grey instead.
    const auto& sprite = i < _filledStars ? _starFilledSprite : _starEmptySprite;
    if (sprite) star->SetSprite(sprite);
    else star->SetColor(i < _filledStars ? engine::Color{1.0f, 0.85f, 0.2f, 1.0f} : engine::Color{0.3f, 0.3f, 0.3f, 1.0f});
  }
}

void RankingOwnedSkinIconUI::SetupButton() {
  if (engine::Button* button = _button.Get()) {
    // Removing this object's handler first keeps a second Initialize from opening the popup twice
    // on one tap.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnButtonClicked(); });
  }
}

void RankingOwnedSkinIconUI::OnButtonClicked() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The detail popup finds the skin by its currency and shows the owner's rank.
  switch (_kind) {
    case Kind::Hero:
      if (_heroWeaponSkinData) ui->Show<HeroSkinDetailPopup>(UIParams{_heroWeaponSkinData->RankUpCurrencyType(), _rank});
      break;
    case Kind::Weapon:
      if (_heroWeaponSkinData) ui->Show<WeaponSkinDetailPopup>(UIParams{_heroWeaponSkinData->RankUpCurrencyType(), _rank});
      break;
    case Kind::Unit:
      if (_unitSkinData) ui->Show<UnitSkinDetailPopup>(UIParams{_unitSkinData->costType1, _rank});
      break;
    case Kind::Vordan:
      if (_vordanSkinData) ui->Show<VordanSkinDetailPopup>(UIParams{_vordanSkinData->costType1, _rank});
      break;
    // The kind before the first successful Initialize; this method is public, so it can be called
    // that early.
    case Kind::None:
      break;
  }
}

}  // namespace game
