#pragma once
// What the lobby panels of the spin events (the burger pyramid, the lucky roll and lucky minion
// events) hold alike: the title and the season's remaining time, the menu buttons (shop, quests,
// pass, exchange, tutorial, reward info, claim-all of the progress track) with the badges of the
// shop, the quests and the pass, the progress track (bar, count, scroll view, reward rows from a
// template), the skip-animation toggle, the guaranteed reward's remaining spins, finger and claim
// effect, and the two notice lines of the winners ticker.

#include <functional>
#include <memory>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/events/hub/EventPanelBase.h"

namespace game {

class RedDotComponent;

class SpinEventPanelBase : public EventPanelBase {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _remainingTimeText;
  engine::Ref<engine::Button> _shopButton;
  engine::Ref<engine::Button> _questButton;
  engine::Ref<engine::Button> _passButton;
  engine::Ref<engine::Button> _exchangeButton;
  engine::Ref<engine::Button> _tutorialButton;
  engine::Ref<engine::Button> _rewardInfoButton;
  engine::Ref<engine::Button> _claimAllProgressButton;
  engine::Ref<RedDotComponent> _shopRedDot;
  engine::Ref<RedDotComponent> _questRedDot;
  engine::Ref<RedDotComponent> _passRedDot;
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::ScrollRect> _progressScrollRect;
  engine::Ref<engine::Transform> _progressRewardContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _progressRewardItemPrefab;
  engine::Ref<engine::Toggle> _skipAnimationToggle;
  engine::Ref<engine::Text> _guaranteedSpinsRemainingText;
  engine::Ref<engine::GameObject> _fingerIndicator;
  engine::Ref<engine::GameObject> _guaranteedClaimVFX;
  engine::Ref<engine::Text> _rewardNoticeText1;
  engine::Ref<engine::Text> _rewardNoticeText2;

 protected:
  // What the menu buttons do, in the order of the fields above.
  struct MenuHandlers {
    std::function<void()> shop, quest, pass, exchange, tutorial, rewardInfo, claimAll;
  };

  // Binds each menu button present (its earlier handlers cleared) to its handler.
  void BindMenuButtons(const MenuHandlers& handlers) {
    const auto bind = [this](const engine::Ref<engine::Button>& button, const std::function<void()>& handler) {
      if (!button) return;
      button->onClick.Clear();
      button->onClick.Add(this, handler);
    };
    bind(_shopButton, handlers.shop);
    bind(_questButton, handlers.quest);
    bind(_passButton, handlers.pass);
    bind(_exchangeButton, handlers.exchange);
    bind(_tutorialButton, handlers.tutorial);
    bind(_rewardInfoButton, handlers.rewardInfo);
    bind(_claimAllProgressButton, handlers.claimAll);
  }
};

}  // namespace game
