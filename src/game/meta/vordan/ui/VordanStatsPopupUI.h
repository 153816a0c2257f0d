#pragma once
// The breakdown of the Vordan's maximum health and damage reduction by source, shown from the
// Vordan upgrade screen: the base (the BaseData row of id 1, 3000 without it), the upgrades and
// the skills (0 while `Feature_VordanUpgrade` is locked; the skills' share of the health comes
// from their bonus percent), the VordanDefense chips, and the totals. Each value is written as
// an integer rounded half to even. The values are gathered once per opening.

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/vordan/BaseController.h"
#include "game/ui/core/UIBase.h"

namespace game {

class VordanStatsPopupUI : public UIBase {
 public:
  static constexpr float DEFAULT_BASE_HEALTH = 3000.0f;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Text> _baseHealthText;
  engine::Ref<engine::Text> _baseDamageReductionText;
  engine::Ref<engine::Text> _upgradeHealthText;
  engine::Ref<engine::Text> _upgradeDamageReductionText;
  engine::Ref<engine::Text> _skillHealthText;
  engine::Ref<engine::Text> _skillDamageReductionText;
  engine::Ref<engine::Text> _chipHealthText;
  engine::Ref<engine::Text> _chipDamageReductionText;
  engine::Ref<engine::Text> _totalHealthText;
  engine::Ref<engine::Text> _totalDamageReductionText;

  void Opened(const UIParams& param) override;
  // The values of the current managers and tables.
  static VordanStatsData GatherStats();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace game
