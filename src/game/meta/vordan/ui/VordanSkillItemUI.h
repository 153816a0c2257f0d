#pragma once
// One row of the Vordan's skill list (the upgrade tab of VordanUpgradeUI). A locked skill shows
// the Vordan level that unlocks it ("Lv.{0}"), its level-1 effect and a disabled "ui_locked"
// button; an unlocked one its level ("LV. {0}"), its current effect and a "ui_enhance" button
// ("max_level", disabled, at the last level). The button stays usable when the price is not
// covered (the popup shows that); a tap hands the row's skill to the click action. Its badge is
// bound to "Lobby.Headquarter.VordanUpgrade.Science.Skill.<Type>". The row never upgrades itself.

#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/units/HeroTablesSO.h"

namespace game {

class RedDotComponent;
class VordanSkillManager;

class VordanSkillItemUI : public engine::Component {
 public:
  using ClickAction = std::function<void(EVordanSkillType)>;

  engine::Ref<engine::Text> _skillLevelText;
  engine::Ref<engine::Text> _skillDescriptionText;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<engine::Text> _upgradeButtonText;
  engine::Ref<RedDotComponent> _upgradeButtonRedDot;
  engine::Ref<engine::GameObject> _lockedGroup;
  engine::Ref<engine::GameObject> _unlockedGroup;

  // The badge node of a skill, the row's and the upgrade popup's alike.
  static std::string RedDotNodeOf(EVordanSkillType skillType);
  // The skill's description key formatted with one effect value ("" without the row).
  static std::string DescriptionOf(const VordanSkillSystemDataSO* row, float effectValue);

  void Initialize(EVordanSkillType skillType, ClickAction onClick);
  void RefreshUI();
  EVordanSkillType SkillType() const { return _skillType; }

 protected:
  void OnDestroy() override;

 private:
  void SetButton(bool interactable, const std::string& key);

  EVordanSkillType _skillType = EVordanSkillType::VordanTrap;
  ClickAction _onClickCallback;
  VordanSkillManager* _vordanSkillManager = nullptr;
};

}  // namespace game
