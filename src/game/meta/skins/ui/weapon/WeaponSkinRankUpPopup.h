#pragma once
// The rank-up panel of the weapon skin tab, a child object of the tab (not a screen of the UI
// manager). It compares the selected weapon skin's current rank with the next one (stars and the
// hero damage bonus), shows the two rank-up costs and ranks the skin up through SkinManager,
// paying with the first cost when it is affordable, else with the second.
//
// Elements: "PopupPanel", "RankUpButton", "CloseButton", "CloseButton2".

#include "engine/object/Ref.h"
#include "game/meta/skins/ui/SkinTabRankUpPopup.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class WeaponSkinRankUpPopup : public SkinTabRankUpPopup {
 public:
  WeaponSkinRankUpPopup() : SkinTabRankUpPopup(ESkinType::Weapon) {}

  engine::Ref<engine::Text> currentDamageText;
  engine::Ref<engine::Text> nextDamageText;

 protected:
  void UpdateUI() override;
};

}  // namespace game
