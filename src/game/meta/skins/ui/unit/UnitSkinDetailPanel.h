#pragma once
// The skin tab of the unit detail popup (see SkinDetailPanel) for the skins of one unit type:
// beside the name the unit's portrait, the two damage bonuses (critical damage and the race
// bonus), the unit-stat button that opens the overview of the unit-skin effects (shown once any
// unit skin is owned) and the limit-break group, which stays hidden.
//
// Elements as SkinDetailPanel's, and "UnitStatButton"; icons "UnitSkinIcon_<skin id>".

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/skins/ui/SkinDetailPanel.h"
#include "game/meta/skins/ui/unit/UnitSkinSource.h"

namespace game {

class IUnitDetailParent;

class UnitSkinDetailPanel : public SkinDetailPanel {
 public:
  static constexpr const char* ICON_NAME_PREFIX = "UnitSkinIcon_";

  engine::Ref<engine::Text> _criticalDamageBonusDesc;
  engine::Ref<engine::Text> _criticalDamageBonusValue;
  engine::Ref<engine::Text> _raceTypeDamageBonusDesc;
  engine::Ref<engine::Text> _raceTypeDamageBonusValue;
  engine::Ref<engine::Button> _limitBreakButton;
  engine::Ref<engine::Button> _unitStatButton;
  engine::Ref<engine::GameObject> _limitBreakButtonBox;
  engine::Ref<engine::Image> _heroSkillImage;
  // The host popup (it owns this panel, so it outlives it).
  IUnitDetailParent* parent = nullptr;

  void Initialize(IUnitDetailParent* host) { parent = host; }
  void Open(EUnitType unitType);
  void Close() override;
  void ShowEffectOverview();

  EUnitType TargetUnitType() const { return _skins.UnitType(); }
  UnitSkinRow CurrentSkinData() const { return UnitSkinSource::RowOf(CurrentRow()); }

 protected:
  void Awake() override;
  void OnDestroy() override;

  ISkinSource* Source() override { return _skins.IfFound(); }
  const char* LogName() const override { return "UnitSkinDetailPanel"; }
  const char* IconNamePrefix() const override { return ICON_NAME_PREFIX; }
  void LogMissingSource() override;
  void DrawBonuses(const SkinSourceRow& row) override;
  void DrawSideImage(const SkinSourceRow& row) override;
  void UpdateExtraButtons(const SkinSourceRow& row, bool unlocked) override;
  void OnSkinsChanged() override;
  std::string SkillEquipDotNode() const override;
  void CheckSkillEquipDot(RedDotManager& dots) const override;
  std::string FirstUnlockKey() const override;
  void ShowRankUpScreen(const SkinSourceRow& row) override;
  void ShowSkillPanelScreen() override;

 private:
  UnitSkinSource _skins;
};

}  // namespace game
