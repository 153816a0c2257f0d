#pragma once
// The skin tab of the Vordan upgrade screen (see SkinDetailPanel) for every Vordan skin: beside
// the name the skin skill's icon, and one bonus line, the maximum-health bonus. In the Ark mode no
// skin counts as worn.
//
// Elements as SkinDetailPanel's, and "MaxHpBonusValue"; icons "VordanSkinIcon_<skin id>".

#include <functional>

#include "game/meta/skins/ui/SkinDetailPanel.h"
#include "game/meta/vordan/ui/VordanSkinSource.h"

namespace game {

class VordanSkinDetailPanel : public SkinDetailPanel {
 public:
  static constexpr const char* SKILL_EQUIP_RED_DOT_NODE = "Lobby.Headquarter.VordanSkin.SkillEquip";
  static constexpr const char* ICON_NAME_PREFIX = "VordanSkinIcon_";

  engine::Ref<engine::Text> _maxHpBonusDesc;
  engine::Ref<engine::Text> _maxHpBonusValue;
  engine::Ref<engine::Image> _skillImage;

  void Initialize(std::function<void()> onCloseCallback) { _onCloseCallback = std::move(onCloseCallback); }
  void Open() { OpenSkins(); }
  void Close() override;

  VordanSkinRow CurrentSkinData() const { return VordanSkinSource::RowOf(CurrentRow()); }

 protected:
  ISkinSource* Source() override { return _skins.IfFound(); }
  const char* LogName() const override { return "VordanSkinDetailPanel"; }
  const char* IconNamePrefix() const override { return ICON_NAME_PREFIX; }
  void DrawBonuses(const SkinSourceRow& row) override;
  void DrawSideImage(const SkinSourceRow& row) override;
  std::string SkillEquipDotNode() const override { return SKILL_EQUIP_RED_DOT_NODE; }
  void CheckSkillEquipDot(RedDotManager& dots) const override;
  std::string FirstUnlockKey() const override { return VordanSkinManager::FIRST_UNLOCK_KEY; }
  void ShowRankUpScreen(const SkinSourceRow& row) override;
  void ShowSkillPanelScreen() override;

 private:
  std::function<void()> _onCloseCallback;
  VordanSkinSource _skins;
};

}  // namespace game
