#pragma once
// The rank-up popup of one Vordan skin (see SkinRankUpPopupUI): each side shows the maximum-health
// bonus ("vordan_maxhp_format") and the skill text; the frame shows the row's own rarity; both cost
// slots (1 each) are always shown.
//
// Elements as SkinRankUpPopupUI's, and "CurrentEffectValueText", "NextEffectValueText".

#include "game/meta/skins/ui/SkinRankUpPopupUI.h"
#include "game/meta/vordan/ui/VordanSkinSource.h"

namespace game {

class VordanSkinRankUpPopupUI : public SkinRankUpPopupUI {
 public:
  engine::Ref<engine::Image> _skinRarityBackground;
  engine::Ref<engine::Text> _currentEffectValueText;
  engine::Ref<engine::Text> _currentSkillValueText;
  engine::Ref<engine::Text> _nextEffectValueText;
  engine::Ref<engine::Text> _nextSkillValueText;

  VordanSkinRow CurrentSkinData() const { return VordanSkinSource::RowOf(CurrentRow()); }

 protected:
  ISkinSource* Source() override { return _skins.IfFound(); }
  SkinSourceRow RowFromParam(const std::any& param) const override;
  void DrawFrame(const SkinSourceRow& row) override;
  void DrawEffects(const SkinSourceRow& current, const SkinSourceRow& next) override;
  bool ShowsBothCosts() const override { return true; }

 private:
  VordanSkinSource _skins;
};

}  // namespace game
