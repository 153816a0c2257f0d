#pragma once
// One skin of another player's collection in the ranking detail popup: the skin's icon over its
// rarity frame and five rank stars (a rank of 5 or more fills all). Hero and weapon skins come
// from SkinDataSO, unit skins from UnitSkinDataSO (their rarity read from the id text), Vordan
// skins from VordanSkinDataSO. A tap asks for the skin's detail popup.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/skins/SkinTableRecords.h"
#include "game/meta/skins/ESkinRarity.h"
#include "game/meta/skins/SkinDataSO.h"

namespace game {

class RankingOwnedSkinIconUI : public engine::Component {
 public:
  static constexpr int32_t STAR_COUNT = 5;
  enum class Kind { None, Hero, Weapon, Unit, Vordan };

  engine::Ref<engine::Image> _skinIconImage;
  engine::Ref<engine::Image> _skinRarityBGImage;
  engine::Ref<engine::GameObject> _rankStarsContainer;
  engine::Ref<engine::Button> _button;
  std::shared_ptr<const engine::Sprite> _starFilledSprite;
  std::shared_ptr<const engine::Sprite> _starEmptySprite;

  void InitializeHeroSkin(const std::shared_ptr<SkinDataSO>& skin, int32_t rank);
  void InitializeWeaponSkin(const std::shared_ptr<SkinDataSO>& skin, int32_t rank);
  void InitializeUnitSkin(const std::shared_ptr<const UnitSkinDataSO>& skin, int32_t rank);
  void InitializeVordanSkin(const std::shared_ptr<const VordanSkinDataSO>& skin, int32_t rank);

  // "mythic" in the id (any case) gives Mythic, else "transcend" Transcend, else Legendary.
  static ESkinRarity ParseRarityFromUnitSkinId(const std::string& unitSkinId);

  Kind SkinKind() const { return _kind; }
  int32_t Rank() const { return _rank; }
  // The stars shown filled.
  int32_t FilledStars() const { return _filledStars; }
  void OnButtonClicked();

 private:
  void InitializeHeroOrWeapon(const std::shared_ptr<SkinDataSO>& skin, int32_t rank, Kind kind);
  void SetFrame(ESkinRarity rarity);
  void UpdateRankStars(int32_t rank);
  void SetupButton();

  std::shared_ptr<SkinDataSO> _heroWeaponSkinData;
  std::shared_ptr<const UnitSkinDataSO> _unitSkinData;
  std::shared_ptr<const VordanSkinDataSO> _vordanSkinData;
  Kind _kind = Kind::None;
  int32_t _rank = 0;
  int32_t _filledStars = 0;
};

}  // namespace game
