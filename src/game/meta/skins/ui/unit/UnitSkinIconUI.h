#pragma once
// One skin of a unit in the unit skin tab's icon row (see SkinIconUI): the rarity frame is read
// from the skin's text id ("mythic", else "transcend", else Legendary, in any letter case), a rank
// frame shows the rarity of the skin's own currency, and the red dot is
// "Lobby.Upgrade.Unit.<unit>.Skin.<skin id>".

#include <string_view>

#include "game/meta/skins/ui/SkinIconUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSource.h"

namespace game {

class UnitSkinIconUI : public SkinIconUI {
 public:
  engine::Ref<engine::Image> _skinRankBGImage;

  // The frame rarity of a unit skin, from its text id alone.
  static ESkinRarity RarityOfSkinId(std::string_view unitSkinId);

  UnitSkinRow SkinData() const { return UnitSkinSource::RowOf(Row()); }

 protected:
  ISkinSource* Source() override { return _skins.IfFound(); }
  std::string RedDotNode(const SkinSourceRow& row) const override;
  ESkinRarity FrameRarity(const SkinSourceRow& row) const override { return RarityOfSkinId(row.textId); }
  void DrawExtraFrame(const SkinSourceRow& row) override;

 private:
  UnitSkinSource _skins;
};

}  // namespace game
