#pragma once
// The rank-up popup of one unit skin (see SkinRankUpPopupUI): each side shows the critical damage
// ("critical_damage_format") and the race bonus ("unitskin_effect"); the frame shows the rarity of
// the skin's own currency; the material slot shows only when it is set and costs at least 1.
//
// Elements as SkinRankUpPopupUI's, and "CurrentEffectValue1Text", "NextEffectValue1Text".

#include "game/meta/skins/ui/SkinRankUpPopupUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSource.h"

namespace game {

class UnitSkinRankUpPopupUI : public SkinRankUpPopupUI {
 public:
  engine::Ref<engine::Image> skinBGImage;
  engine::Ref<engine::Text> _currentEffectValue1Text;
  engine::Ref<engine::Text> _currentEffectValue2Text;
  engine::Ref<engine::Text> _nextEffectValue1Text;
  engine::Ref<engine::Text> _nextEffectValue2Text;

  UnitSkinRow CurrentSkinData() const { return UnitSkinSource::RowOf(CurrentRow()); }

 protected:
  ISkinSource* Source() override { return _skins.IfFound(); }
  SkinSourceRow RowFromParam(const std::any& param) const override;
  void DrawFrame(const SkinSourceRow& row) override;
  void DrawEffects(const SkinSourceRow& current, const SkinSourceRow& next) override;

 private:
  UnitSkinSource _skins;
};

}  // namespace game
