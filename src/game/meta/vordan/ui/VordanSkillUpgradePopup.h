#pragma once
// The popup that raises one Vordan skill by a level, shown with the skill's EVordanSkillType as its
// one parameter (without it the popup logs and hides itself). It shows the current and next level
// ("level_format"; "max_level" at the top), the description with its "{0}" replaced by the
// coloured "current >> next" effect span, this skill's share of the skills' health bonus
// ((L + L²) / 2) and the price (held against cost, green when covered, red when not). An upgrade
// runs one at a time (`_isUpgrading`): "skill_upgrade_failed" when the skill manager refuses it;
// on success the next-level text pulses, the popup and an open VordanUpgradeUI redraw, and
// "skill_upgrade_complete" shows. It opens by scaling in and closes by scaling out, on unscaled
// time; hiding stops its tweens. It plays no sounds.

#include <string>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/ui/core/UIBase.h"

namespace game {

class CurrencyManager;
class RedDotComponent;
class VordanSkillManager;

class VordanSkillUpgradePopup : public UIBase {
 public:
  static constexpr float OPEN_SECONDS = 0.3f;
  static constexpr float CLOSE_SECONDS = 0.2f;

  engine::Ref<engine::Text> _currentLevelText;
  engine::Ref<engine::Text> _nextLevelText;
  engine::Ref<engine::Text> _skillDescriptionText;
  engine::Ref<engine::Text> _healthBonusText;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<RedDotComponent> _upgradeButtonRedDot;
  engine::Ref<engine::Button> _costCurrencyIcon;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;
  // The part that scales in and out (the screen itself when not set).
  engine::Ref<engine::Transform> _animationRoot;
  engine::Color _sufficientColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color _insufficientColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color _valueChangeColor{0.0f, 1.0f, 0.0f, 1.0f};

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void RefreshUI();
  // The upgrade button's handler (started, not awaited).
  void OnUpgradeButtonClicked();
  void OnCloseButtonClicked();
  EVordanSkillType CurrentSkillType() const { return _currentSkillType; }
  bool IsUpgrading() const { return _isUpgrading; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Task<> UpgradeAsync();
  engine::Task<> PlaySuccessAnimationAsync();
  engine::Task<> CloseAsync();
  void SetUpgradeButtonState(bool interactable, const std::string& text);
  engine::Transform* AnimationRoot();
  static std::string TableText(std::string_view key);

  VordanSkillManager* _vordanSkillManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  EVordanSkillType _currentSkillType = EVordanSkillType::VordanTrap;
  bool _isUpgrading = false;
  bool _isClosing = false;
};

}  // namespace game
