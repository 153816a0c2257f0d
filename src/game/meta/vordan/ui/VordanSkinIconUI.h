#pragma once
// One Vordan skin in the skin tab's icon row (see SkinIconUI): the rarity frame is the row's own
// rarity, there is no rank frame, and the red dot is
// "Lobby.Headquarter.VordanUpgrade.Skin.<skin id>".

#include "game/meta/skins/ui/SkinIconUI.h"
#include "game/meta/vordan/ui/VordanSkinSource.h"

namespace game {

class VordanSkinIconUI : public SkinIconUI {
 public:
  static constexpr const char* RED_DOT_NODE_PREFIX = "Lobby.Headquarter.VordanUpgrade.Skin.";

  VordanSkinRow SkinData() const { return VordanSkinSource::RowOf(Row()); }

 protected:
  ISkinSource* Source() override { return _skins.IfFound(); }
  std::string RedDotNode(const SkinSourceRow& row) const override { return RED_DOT_NODE_PREFIX + row.textId; }
  ESkinRarity FrameRarity(const SkinSourceRow& row) const override { return VordanSkinSource::RowOf(row)->rarity; }

 private:
  VordanSkinSource _skins;
};

}  // namespace game
