#pragma once
// The tab of a lucky event in the event window, one panel for the four instances (the two lucky
// rolls, the lucky minion, the lucky capsule): the remaining time, the spin area (a
// LuckySpinPanel kind), the progress by the season's spins with claim all, the guaranteed-reward
// area, the skip toggle, the winners notice, the buttons that open the instance's popups and
// their badges, and the tutorial on the first visit of a season. What differs between the
// instances is a row of LuckyEventPanel::Row, picked by the schedule's event type.
//
// Initialising binds the buttons and subscriptions afresh (a panel the window keeps replaces its
// handlers instead of adding more). Showing prepares the instance's season through its manager
// (the capsule's panel prepares its own) and redraws. The winners notice walks the latest list,
// sliding one line in (1.5 s) and holding it (7.5 s); a walk that finds nothing to show waits
// one hold before the next. The capsule's notice slides between its lines' layout heights, taken
// at the first initialisation. A winner's nick name is escaped for the text's markup.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "game/meta/currency/ECurrencyType.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/events/hub/EventPanelBase.h"
#include "game/events/kit/ui/SpinEventPanelBase.h"
#include "game/events/kit/ui/WinnersTicker.h"
#include "game/events/kit/EventCountdown.h"

namespace game {

class LuckyEventManager;
class LuckyRouletteService;
class LuckyRollProgressRewardItemUI;
class LuckySpinPanel;
class RedDotComponent;
struct LuckySpinResult;

class LuckyEventPanel : public SpinEventTrackPanel<LuckyRollProgressRewardItemUI> {
 public:
  static constexpr float NoticeOffset = WinnersTicker::DefaultOffset;
  static constexpr float NoticeSlideSeconds = WinnersTicker::DefaultSlideSeconds;
  static constexpr int32_t NoticeHoldMs = WinnersTicker::DefaultHoldMs;

  struct Row {
    EEventType kind;
    const char* panelClass;
    int32_t priority;
    const char* packagePopup;
    const char* questPopup;
    const char* passPopup;
    const char* tutorialPopup;
    const char* winnersPopup;
    const char* remainingKey;
    bool playerClaimsGuaranteed;  // the centre button claims (else the spin area pays it)
    bool claimsQuietly;  // a refused claim shows nothing, reward popups read "reward_received", hiding keeps the music
    bool noticeFromLayout;  // the winners notice slides between the lines' layout heights (else 0 and ±offset)
    bool showRebindsServices;  // showing takes the manager's services again and redraws the spin panel
    bool guardsGuaranteedClaim;  // a second press while a guaranteed claim runs is ignored
    bool highlightsClaim;  // the spin area's request lights the claim highlight
    bool capsuleRules;  // every initialisation finds the manager again; the progress needs the roulette too
  };
  static const Row& RowFor(EEventType kind);

  engine::Ref<engine::Button> _guaranteedCenterButton;
  std::vector<engine::Ref<LuckyRollProgressRewardItemUI>> _progressRewardItems;
  engine::Ref<engine::GameObject> _guaranteedRewardRoot;
  engine::Ref<engine::GameObject> _touchToClaimObject;
  engine::Ref<LuckySpinPanel> _spinPanel;

  // The instance this panel type shows before a schedule is given (each kind fixes its own).
  virtual EEventType DefaultKind() const = 0;
  EEventType EventType() const override;
  int32_t Priority() const override { return RowFor(DefaultKind()).priority; }
  std::string PanelClassName() const override { return RowFor(DefaultKind()).panelClass; }

  engine::Task<> InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) override;
  engine::Task<> ShowAsync() override;
  void Hide() override;

  LuckyEventManager* Manager() const { return _manager; }
  bool IsLuckyRoll2() const { return EventType() == EEventType::LuckyRoll2; }
  std::string GetRedDotPrefix() const;

  void RefreshProgress();
  void SetupProgressRewardItems();
  void RefreshProgressRewardItems();
  void ClearProgressRewardItems();
  // The milestone the track centres: the first one to claim, else the first not reached (the
  // fixed last one after the created ones); none when everything is claimed.
  LuckyRollProgressRewardItemUI* ScrollTargetReward() const;
  void ScrollToTargetReward() override;
  void ScrollToItem(LuckyRollProgressRewardItemUI* item);
  engine::Task<> ClaimProgressRewardAsync(int32_t rewardIndex, ECurrencyType type, int32_t amount);
  void RefreshGuaranteedRewardUI();
  void RefreshGuaranteedSpinsRemainingText();
  void HighlightGuaranteedReward();
  void OnSkipToggleChanged(bool value);
  void TryShowTutorialPopup();

  void OnShopButtonClicked();
  void OnQuestButtonClicked();
  void OnPassButtonClicked();
  void OnExchangeShopButtonClicked();
  void OnTutorialButtonClicked();
  void OnRewardInfoButtonClicked();
  void OnClaimAllProgressButtonClicked();
  virtual void OnGuaranteedCenterButtonClicked();
  engine::Task<> ClaimGuaranteedRewardAsync();

  // A text made safe to format into a line with markup: shown exactly as written.
  static std::string EscapeRichText(std::string_view text);

 protected:
  void ReleaseOnDestroy() override;
  // Showing, after the guaranteed area was refreshed: what the area displays besides the reward.
  virtual void OnGuaranteedAreaShown() {}
  // Refreshing the guaranteed area: what it displays of the reward itself.
  virtual void RefreshGuaranteedRewardDisplay() {}
  // Whether the guaranteed reward is known (a skin chosen, a piece on offer) and, when it is
  // not, the key of the toast a claim shows.
  virtual bool HasGuaranteedRewardChoice() const;
  virtual const char* MissingGuaranteedChoiceKey() const;
  // A skin chosen on a skin-box slot of the spin area.
  virtual void OnSlotSkinSelected(int32_t /*slotIndex*/, ECurrencyType /*skin*/) {}
  // The manager of this panel's instance (looked up by kind); the capsule's and minion's are
  // different classes, so each row names its own.
  virtual LuckyEventManager* FindManager() const;
  virtual engine::Task<> PrepareSeasonAsync();
  // Whether the skip setting is handed to the spin area; the minion board reads the saved
  // setting itself and keeps a switch of its own.
  virtual bool PassesSkipToSpinPanel() const { return true; }

 private:
  void BindButtons();
  void SetupRedDots();
  void SetupSkipToggle();
  void SubscribeSpinPanel();
  // Follows the manager's roulette service, which the season preparation may replace: its spin
  // result updates the remaining-spins text as soon as the server answers.
  void RebindServiceReferences();
  void UnbindService();
  void Unsubscribe();
  const std::vector<EventRecordListItem>* NoticeList() const override;
  void OpenPackagePopup() const { OpenPopup(RowFor(EventType()).packagePopup); }
  void OnRouletteSpinCompleted();
  void StartCountdown();
  engine::Task<> ClaimAllAsync();

 protected:
  LuckyEventManager* _manager = nullptr;

 private:
  engine::Ref<LuckySpinPanel> _subscribedSpinPanel;
  engine::EventSubscription _spinCompletedSubscription;
  LuckyEventManager* _subscribedManager = nullptr;
  LuckyRouletteService* _subscribedService = nullptr;
  engine::EventHandle _feedHandle = 0;
  bool _isClaimingGuaranteedReward = false;
};

}  // namespace game
