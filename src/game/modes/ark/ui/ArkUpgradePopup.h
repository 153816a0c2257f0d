#pragma once
// The Ark stat upgrade (popup layer), opened in attack mode (parameter true or none) or health
// mode (false): the current total level, attack and Vordan health, the values one level later
// (counted up over 0.35 s from what the texts show), and the two prices — normal in Ark gold,
// special in Ark gems. A purchase pays first and only then raises the stat; too little currency
// opens the currency's detail with the amount held and the amount needed. Every upgrade publishes
// ArkStatUpgradedMessage.

#include <cstdint>
#include <map>

#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class RedDotComponent;
class TopCurrencyBoxComponent;

class ArkUpgradePopup : public UIBase {
 public:
  static constexpr float NUMBER_ANIMATION_DURATION = 0.35f;

  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Text> _beforeLevelText;
  engine::Ref<engine::Text> _beforeAttackText;
  engine::Ref<engine::Text> _beforeHealthText;
  engine::Ref<engine::Text> _afterLevelText;
  engine::Ref<engine::Text> _afterAttackText;
  engine::Ref<engine::Text> _afterHealthText;
  engine::Ref<engine::Button> _normalPurchaseButton;
  engine::Ref<engine::Button> _specialPurchaseButton;
  engine::Ref<RedDotComponent> _normalButtonRedDot;
  engine::Ref<RedDotComponent> _specialButtonRedDot;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnClickNormalPurchaseButton();
  void OnClickSpecialPurchaseButton();
  void UpdateUpgradeInfo();
  bool IsAtkMode() const { return _isAtkMode; }

 protected:
  void OnCreate() override;

 private:
  void Setup();
  void Purchase(bool isPremium);
  void CountTo(const engine::Ref<engine::Text>& text, float target);
  void StopNumberAnimations();

  bool _isAtkMode = true;
  std::map<engine::Text*, engine::TweenPtr> _textTweens;
};

}  // namespace game
