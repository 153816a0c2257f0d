#pragma once
// What the lobby panels of the spin events (the burger pyramid, the lucky roll and lucky minion
// events) hold alike: the title and the season's remaining time, the menu buttons (shop, quests,
// pass, exchange, tutorial, reward info, claim-all of the progress track) with the badges of the
// shop, the quests and the pass, the progress track (bar, count, scroll view, reward rows from a
// template), the skip-animation toggle, the guaranteed reward's remaining spins, finger and claim
// effect, and the two notice lines of the winners ticker. SpinEventTrackPanel adds what the tabs
// do alike with the stops of their progress track.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/events/hub/EventPanelBase.h"
#include "game/events/kit/EEventType.h"
#include "game/events/kit/EventCountdown.h"
#include "game/events/kit/ui/HorizontalTrackScroll.h"
#include "game/events/kit/ui/WinnersTicker.h"

namespace game {

class RedDotComponent;
class TopCurrencyBoxComponent;

class SpinEventPanelBase : public EventPanelBase {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _remainingTimeText;
  // The event's currency bar, bound from its own layout settings; the panel never drives it.
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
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

  // The winners notice walks the manager's latest list on the two notice lines (stopped without a
  // manager).
  void StartNoticeTextLoop();
  void StopNoticeTextLoop() { _noticeTicker.Stop(); }
  int32_t NoticePasses() const { return _noticeTicker.Passes(); }
  // The notice lines' rest heights as the layout placed them (measured once, before any slide).
  const std::optional<WinnersTicker::RestHeights>& NoticeRestHeights() const { return _noticeTicker.MeasuredHeights(); }
  void StopCountdown() { _countdown.Stop(); }

 protected:
  // Disabling stops the season's countdown and the winners notice.
  void OnDisable() override { StopLoops(); }
  // Takes the two notice lines' layout heights as the heights the notice slides between (once;
  // a later call keeps them).
  void MeasureNoticeLines() { _noticeTicker.MeasureRestHeights(_rewardNoticeText1.Get(), _rewardNoticeText2.Get()); }
  void StopLoops() {
    StopCountdown();
    StopNoticeTextLoop();
  }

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

  // Shows the screen of `typeName` when the UI manager and the screen type exist (nothing for an
  // empty name).
  static void OpenPopup(const char* typeName);
  // A menu button's tap: the click sound, then the screen of `typeName`.
  static void OpenMenuPopup(const char* typeName);
  // The exchange button's tap: the click sound, then the event shop of `kind`.
  static void OpenExchangeShop(EEventType kind);
  // The guaranteed reward's spins left (`remaining`) in the localised `key` (the bare count when
  // the key has no text); hidden once the reward is `won`.
  void ShowGuaranteedSpinsRemaining(bool won, const char* key, int32_t remaining);
  // The winners list of the tab's manager; none without one.
  virtual const std::vector<EventRecordListItem>* NoticeList() const = 0;

  // The remaining time of the season, ticking while the tab shows.
  EventCountdown _countdown;

 private:
  WinnersTicker _noticeTicker{WinnersTicker::Settings{}};
};

// A spin event tab whose progress track is made of `Item` stops (EventProgressTrack): the fixed
// last stop of the layout, the scroll that centres the track on a stop (ProgressScrollSeconds) and
// the scroll to the target stop once the frame's layout is final.
template <class Item>
class SpinEventTrackPanel : public SpinEventPanelBase {
 public:
  static constexpr float ProgressScrollSeconds = 0.3f;

  engine::Ref<Item> _lastProgressRewardItem;

  // Centres the track on the stop it should show now (each tab picks its stop).
  virtual void ScrollToTargetReward() = 0;

 protected:
  // Waits for the end of the frame, when the track's layout is final, then scrolls to the target
  // stop while the panel lives.
  engine::Task<> ScrollToTargetRewardDelayed() {
    engine::Ref<SpinEventTrackPanel> self(this);
    co_await engine::EndOfFrame();
    if (self) ScrollToTargetReward();
  }
  // Centres the track's view on `item`; the scroll stops with the panel.
  void CentreTrackOn(Item& item) {
    engine::Ref<SpinEventTrackPanel> self(this);
    HorizontalTrackScroll::Centre(_progressScrollRect.Get(), item.template GetComponent<engine::RectTransform>(),
                                  ProgressScrollSeconds, _progressScrollTween, [self] { return static_cast<bool>(self); });
  }
  // Destroying stops the track's scroll, lets the tab's subscriptions and stops go
  // (ReleaseOnDestroy) and stops the loops.
  void OnDestroy() override {
    if (_progressScrollTween) _progressScrollTween->Kill();
    ReleaseOnDestroy();
    StopLoops();
  }
  virtual void ReleaseOnDestroy() = 0;

  engine::TweenPtr _progressScrollTween;
};

}  // namespace game
