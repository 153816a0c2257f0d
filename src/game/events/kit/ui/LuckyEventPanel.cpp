/*
 * Drives one event tab from its schedule and the manager found for its kind. Initialising wires
 * buttons, badges and spin-area events; showing awaits the season preparation, then redraws from
 * the manager's state. Claims go to the manager or its roulette service, then open a reward popup
 * and redraw the progress. The differences between kinds come mostly from the row table, looked up
 * by event type whenever a choice is needed. Coroutines that go on using the panel after an await
 * first check IsDestroyed(), since the tab can go away while they are suspended.
 */
#include "game/events/kit/ui/LuckyEventPanel.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/kit/ui/EventProgressTrack.h"
#include "game/events/kit/ui/HorizontalTrackScroll.h"
#include "game/events/kit/ui/LuckyRollProgressRewardItemUI.h"
#include "game/events/kit/ui/LuckySpinPanel.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/events/curtaincall/ui/CurtainCallUiHelpers.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

// clang-format off
const LuckyEventPanel::Row LUCKY_PANEL_ROWS[] = {
    {EEventType::LuckyRoll, "LuckyRollEventPanel", 70, ScreenNames::LUCKY_ROLL_PACKAGE_POPUP, ScreenNames::LUCKY_ROLL_QUEST_POPUP,
     ScreenNames::LUCKY_ROLL_PASS_POPUP, ScreenNames::EVENT_LUCKY_ROLL_TUTORIAL_POPUP, ScreenNames::LUCKY_ROLL_REWARD_INFO_LIST_POPUP,
     "luckyroll_guaranteed_remaining", false, false, false, true, true, true, false},
    {EEventType::LuckyRoll2, "LuckyRoll2EventPanel", 70, ScreenNames::LUCKY_ROLL_2_PACKAGE_POPUP, ScreenNames::LUCKY_ROLL_2_QUEST_POPUP,
     ScreenNames::LUCKY_ROLL_2_PASS_POPUP, ScreenNames::EVENT_LUCKY_ROLL_2_TUTORIAL_POPUP, ScreenNames::LUCKY_ROLL_2_REWARD_INFO_LIST_POPUP,
     "luckyroll_guaranteed_remaining", true, false, false, true, true, true, false},
    {EEventType::LuckyMinion, "LuckyMinionEventPanel", 65, ScreenNames::LUCKY_MINION_PACKAGE_POPUP, ScreenNames::LUCKY_MINION_QUEST_POPUP,
     ScreenNames::LUCKY_MINION_PASS_POPUP, ScreenNames::EVENT_LUCKY_MINION_TUTORIAL_POPUP, ScreenNames::LUCKY_MINION_REWARD_INFO_LIST_POPUP,
     "luckyminion_guaranteed_remaining", true, false, false, true, true, true, false},
    {EEventType::LuckyCapsule, "LuckyCapsuleEventPanel", 60, ScreenNames::LUCKY_CAPSULE_PACKAGE_POPUP, "", "",
     ScreenNames::EVENT_LUCKY_CAPSULE_TUTORIAL_POPUP, ScreenNames::LUCKY_CAPSULE_REWARD_INFO_LIST_POPUP, "luckycapsule_guaranteed_remaining", true,
     true, true, false, false, false, true},
};
// clang-format on

RedDotComponent* LuckyPanelBadgeOn(engine::Button& button) {
  return RedDotComponent::OwnOrFitted(*button.gameObject());
}

// The line under a claim's reward popup (a localisation key): "reward_received" for a panel that
// claims quietly.
std::string LuckyPanelRewardDescription(const LuckyEventPanel::Row& row) {
  return row.claimsQuietly ? "reward_received" : "";
}

// An empty Ref is skipped, so a layout may leave out the objects that are toggled through here.
void LuckyPanelShow(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void LuckyPanelToastKey(const char* key) {
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText(key), 0.1f, ToastType::Default);
}

}  // namespace

// An unlisted kind falls back to the first row, LuckyRoll, so callers get a valid reference
// without a check. The rows are static, so holding the reference across an await is fine, as
// ClaimProgressRewardAsync does within its last part.
const LuckyEventPanel::Row& LuckyEventPanel::RowFor(EEventType kind) {
  for (const Row& row : LUCKY_PANEL_ROWS)
    if (row.kind == kind) return row;
  return LUCKY_PANEL_ROWS[0];
}

// Until InitializeAsync stores a schedule, the panel answers with the kind its subclass fixes, so
// row lookups work from the start.
EEventType LuckyEventPanel::EventType() const { return _schedule ? _schedule->eventType : DefaultKind(); }

// The prefix ends in the policy's name; a kind without a policy gets "Lobby.Event.LuckyRoll".
// SetupRedDots appends the button's suffix, which in that case makes
// "Lobby.Event.LuckyRoll.Missions" for the quest badge.
std::string LuckyEventPanel::GetRedDotPrefix() const {
  const LuckyEventPolicy* policy = LuckyEventPolicy::Find(EventType());
  return std::string("Lobby.Event.") + (policy != nullptr ? policy->name : "LuckyRoll");
}

// Both lucky rolls reach LuckyRollManager through the default branch, which is why
// PrepareSeasonAsync has to pass that manager the kind as well as the season. The result can be
// null, and callers check for it.
LuckyEventManager* LuckyEventPanel::FindManager() const {
  switch (EventType()) {
    case EEventType::LuckyMinion:
      return FindManagerQuietly<LuckyMinionManager>();
    case EEventType::LuckyCapsule:
      return FindManagerQuietly<LuckyCapsuleManager>();
    default:
      return FindManagerQuietly<LuckyRollManager>();
  }
}

// The manager's concrete class decides which preparation runs. Season and kind are read before the
// first await, so a schedule replaced in the meantime does not mix two seasons in one run.
// LuckyRoll2 and the capsule validate the saved guaranteed choice afterwards, once the season's
// preparation has finished; LuckyRoll and the minion skip that step.
engine::Task<> LuckyEventPanel::PrepareSeasonAsync() {
  if (_manager == nullptr || _schedule == nullptr) co_return;
  const int32_t season = _schedule->seasonNumber;
  const EEventType kind = EventType();
  if (auto* roll = dynamic_cast<LuckyRollManager*>(_manager)) {
    co_await roll->PrepareForSeasonAsync(season, kind);
    if (IsDestroyed()) co_return;
    if (kind == EEventType::LuckyRoll2) _manager->ValidateGuaranteedSkinSelection();
  } else if (auto* minion = dynamic_cast<LuckyMinionManager*>(_manager)) {
    co_await minion->PrepareForSeasonAsync(season);
  } else if (auto* capsule = dynamic_cast<LuckyCapsuleManager*>(_manager)) {
    co_await capsule->PrepareForSeasonAsync(season);
    if (IsDestroyed()) co_return;
    _manager->ValidateGuaranteedSkinSelection();
  }
}

// ---------------------------------------------------------------- initialise, show, hide

engine::Task<> LuckyEventPanel::InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) {
  _schedule = std::move(schedule);
  // The tab's root carries the class name (a template's copy is named "…(Clone)").
  gameObject()->SetName(PanelClassName());
  // Kinds without capsuleRules keep the manager they already have and look again only while it is
  // null.
  if (_manager == nullptr || RowFor(EventType()).capsuleRules) _manager = FindManager();
  if (RowFor(EventType()).noticeFromLayout) MeasureNoticeLines();
  // This comes before any new subscription, so initialising again does not leave two sets of
  // handlers. The feed handler is removed through _subscribedManager, because _manager may just
  // have been replaced by the line above.
  Unsubscribe();
  if (_manager != nullptr) {
    _subscribedManager = _manager;
    // Stopping before starting makes the notice begin again on the new list instead of running a
    // second loop beside the first. The handle is kept because Unsubscribe needs it to remove this
    // one handler.
    _feedHandle = _manager->OnRewardInfoListUpdated().Add([this] {
      StopNoticeTextLoop();
      StartNoticeTextLoop();
    });
  }
  BindButtons();
  SetupRedDots();
  SetupSkipToggle();
  SetupProgressRewardItems();
  if (_spinPanel) {
    _spinPanel->Initialize(_manager);
    SubscribeSpinPanel();
  }
  RebindServiceReferences();
  // Nothing here is awaited, so all the wiring is done by the time the caller gets the task.
  return engine::CompletedTask();
}

void LuckyEventPanel::RebindServiceReferences() {
  LuckyRouletteService* service = _manager != nullptr ? _manager->RouletteService() : nullptr;
  // The same service again means the handler is already attached; adding it once more would run
  // the refresh twice per spin. A null service passes through too: the old one is released and
  // nothing is subscribed.
  if (service == _subscribedService) return;
  UnbindService();
  _subscribedService = service;
  if (service != nullptr)
    service->OnSpinCompleted.Add(this, [this](const LuckySpinResult&) { RefreshGuaranteedSpinsRemainingText(); });
}

void LuckyEventPanel::UnbindService() {
  // A service ends with its manager's clean-up: only a service the manager still holds is touched.
  if (_subscribedService != nullptr && _manager != nullptr && _manager->RouletteService() == _subscribedService)
    _subscribedService->OnSpinCompleted.RemoveAll(this);
  _subscribedService = nullptr;
}

// Detaches from the objects that were recorded when subscribing, not from whatever the panel
// points to now. The handle goes back to 0 and the pointers to null, so a second call finds
// nothing to remove; both InitializeAsync and ReleaseOnDestroy rely on that.
void LuckyEventPanel::Unsubscribe() {
  UnbindService();
  if (_subscribedManager != nullptr && _feedHandle != 0) _subscribedManager->OnRewardInfoListUpdated().Remove(_feedHandle);
  _feedHandle = 0;
  _subscribedManager = nullptr;
  _spinCompletedSubscription.Reset();
  if (_subscribedSpinPanel) {
    _subscribedSpinPanel->OnSlotSkinSelected.RemoveAll(this);
    _subscribedSpinPanel->OnRequestShowPackagePopup.RemoveAll(this);
    _subscribedSpinPanel->OnRequestHighlightGuaranteedReward.RemoveAll(this);
  }
  _subscribedSpinPanel = nullptr;
}

// Drops the handlers on the previously subscribed spin panel before recording the new one, so it
// can be called repeatedly even when _spinPanel has changed in between.
void LuckyEventPanel::SubscribeSpinPanel() {
  if (!_spinPanel) return;
  _spinCompletedSubscription.Reset();
  if (_subscribedSpinPanel) {
    _subscribedSpinPanel->OnSlotSkinSelected.RemoveAll(this);
    _subscribedSpinPanel->OnRequestShowPackagePopup.RemoveAll(this);
    _subscribedSpinPanel->OnRequestHighlightGuaranteedReward.RemoveAll(this);
  }
  _subscribedSpinPanel = _spinPanel;
  _spinCompletedSubscription = _spinPanel->SubscribeSpinCompleted([this] { OnRouletteSpinCompleted(); });
  // The subclass hook runs first, so the redraw after it can already show the choice the hook
  // made.
  _spinPanel->OnSlotSkinSelected.Add(this, [this](int32_t slotIndex, ECurrencyType skin) {
    OnSlotSkinSelected(slotIndex, skin);
    RefreshGuaranteedRewardUI();
  });
  // The capsule opens its shop as its shop button does, click and all.
  _spinPanel->OnRequestShowPackagePopup.Add(this, [this] {
    if (RowFor(EventType()).claimsQuietly) OnShopButtonClicked();
    else OpenPackagePopup();
  });
  // The capsule's row has this off, so a highlight request from its spin area has no handler here.
  if (RowFor(EventType()).highlightsClaim)
    _spinPanel->OnRequestHighlightGuaranteedReward.Add(this, [this] { HighlightGuaranteedReward(); });
}

void LuckyEventPanel::BindButtons() {
  BindMenuButtons({[this] { OnShopButtonClicked(); }, [this] { OnQuestButtonClicked(); }, [this] { OnPassButtonClicked(); },
                   [this] { OnExchangeShopButtonClicked(); }, [this] { OnTutorialButtonClicked(); },
                   [this] { OnRewardInfoButtonClicked(); }, [this] { OnClaimAllProgressButtonClicked(); }});
  if (_guaranteedCenterButton) {
    // The list is cleared first because initialising can run again on the same button; otherwise
    // one press would run the handler once per initialisation.
    _guaranteedCenterButton->onClick.Clear();
    _guaranteedCenterButton->onClick.Add(this, [this] { OnGuaranteedCenterButtonClicked(); });
  }
}

void LuckyEventPanel::SetupRedDots() {
  const std::string prefix = GetRedDotPrefix();
  const auto badge = [&prefix](const engine::Ref<engine::Button>& button, engine::Ref<RedDotComponent>& dot,
                               const char* suffix) {
    if (!button) return;
    // A badge found earlier is kept and only given its node id again, so a repeated initialisation
    // with another kind points the same badge at the new path.
    if (!dot) dot = LuckyPanelBadgeOn(*button);
    dot->SetNodeID(prefix + suffix);
  };
  badge(_questButton, _questRedDot, ".Missions");
  badge(_shopButton, _shopRedDot, ".Shop");
  badge(_passButton, _passRedDot, ".Pass");
}

// Runs when initialising and again after the season preparation, so the toggle follows the
// manager's saved setting. The handlers are cleared and the value set without notifying before the
// handler is added; a notified change would go through OnSkipToggleChanged and write the setting
// back. Without a manager the toggle shows off.
void LuckyEventPanel::SetupSkipToggle() {
  if (!_skipAnimationToggle) return;
  const bool skip = _manager != nullptr && _manager->IsSkipAnimationEnabled();
  _skipAnimationToggle->onValueChanged.Clear();
  _skipAnimationToggle->SetIsOnWithoutNotify(skip);
  _skipAnimationToggle->onValueChanged.Add(this, [this](bool value) { OnSkipToggleChanged(value); });
  if (_spinPanel && PassesSkipToSpinPanel()) _spinPanel->SetSkipAnimation(skip);
}

// The tab is activated before the preparation is awaited, so it is visible while its season loads.
// Without a manager or a schedule it stays active, but nothing is refreshed.
engine::Task<> LuckyEventPanel::ShowAsync() {
  gameObject()->SetActive(true);
  if (_manager == nullptr) _manager = FindManager();
  if (_manager == nullptr || _schedule == nullptr) co_return;
  co_await PrepareSeasonAsync();
  if (IsDestroyed()) co_return;
  if (RowFor(EventType()).showRebindsServices) {
    // The preparation may have replaced the manager's services.
    RebindServiceReferences();
    if (_spinPanel) {
      // The spin panel is given the manager again only after the preparation, so it does not draw
      // from services the preparation has replaced.
      _spinPanel->Initialize(_manager);
      _spinPanel->RefreshUI();
    }
  }
  SetupSkipToggle();
  RefreshProgress();
  RefreshProgressRewardItems();
  // Started without waiting, so the rest of the tab is drawn without being held up by the scroll.
  ScrollToTargetRewardDelayed().Forget();
  RefreshGuaranteedRewardUI();
  OnGuaranteedAreaShown();
  StartCountdown();
  // The result is neither awaited nor read here; the notice is restarted by the
  // OnRewardInfoListUpdated handler that InitializeAsync added.
  _manager->GetRewardInfoListAsync().Forget();
  TryShowTutorialPopup();
}

// Hiding stops the countdown but keeps the subscriptions, so spin events still reach a hidden tab;
// they are dropped in ReleaseOnDestroy or replaced by the next initialisation.
void LuckyEventPanel::Hide() {
  gameObject()->SetActive(false);
  StopCountdown();
  if (!RowFor(EventType()).claimsQuietly) AudioUtils::RestoreSavedBGM(true);
}

void LuckyEventPanel::ReleaseOnDestroy() {
  Unsubscribe();
  ClearProgressRewardItems();
}

// ---------------------------------------------------------------- the progress track

void LuckyEventPanel::ClearProgressRewardItems() {
  EventProgressTrack<LuckyRollProgressRewardItemUI>::Clear(_progressRewardItems, _lastProgressRewardItem, this);
}

// The old items are cleared before the checks, so a missing prefab, a missing service or progress
// data that is not loaded leaves the track empty rather than showing stale milestones.
void LuckyEventPanel::SetupProgressRewardItems() {
  ClearProgressRewardItems();
  LuckyRouletteService* service = _manager != nullptr ? _manager->RouletteService() : nullptr;
  if (_progressRewardItemPrefab == nullptr || service == nullptr || !service->IsProgressDataLoaded()) return;
  EventProgressTrack<LuckyRollProgressRewardItemUI>::Build(
      _progressRewardItems, _lastProgressRewardItem, *_progressRewardItemPrefab, _progressRewardContainer.Get(),
      service->GetAllProgressRewardData(), _manager, "LuckyRollProgressRewardItemUI", this, [this](LuckyRollProgressRewardItemUI* item) {
        if (item == nullptr) return;
        AudioUtils::PlayButtonClick(1.0f);
        // The item's index, type and amount are read at the press and passed by value, so the
        // claim does not need the item to outlive its await.
        ClaimProgressRewardAsync(item->RewardIndex(), item->RewardType(), item->RewardAmount()).Forget();
      });
}

void LuckyEventPanel::RefreshProgressRewardItems() {
  EventProgressTrack<LuckyRollProgressRewardItemUI>::RefreshAll(_progressRewardItems, _lastProgressRewardItem);
}

LuckyRollProgressRewardItemUI* LuckyEventPanel::ScrollTargetReward() const {
  return EventProgressTrack<LuckyRollProgressRewardItemUI>::ScrollTarget(_progressRewardItems, _lastProgressRewardItem);
}

void LuckyEventPanel::ScrollToTargetReward() {
  if (!_progressScrollRect || !_progressRewardContainer || _progressRewardItems.empty()) return;
  if (LuckyRollProgressRewardItemUI* target = ScrollTargetReward()) ScrollToItem(target);
}

void LuckyEventPanel::ScrollToItem(LuckyRollProgressRewardItemUI* item) {
  if (item != nullptr && _progressScrollRect) CentreTrackOn(*item);
}

// Claims one milestone through the roulette service. The loading scope lives until the coroutine
// ends, so the popup goes away on success, refusal and destruction alike, without a call on each
// path.
engine::Task<> LuckyEventPanel::ClaimProgressRewardAsync(int32_t rewardIndex, ECurrencyType type, int32_t amount) {
  LuckyRouletteService* service = _manager != nullptr ? _manager->RouletteService() : nullptr;
  if (service == nullptr) co_return;
  ServerLoadingScope loading(LocalizationManager::GetLocalizedText("loading"));
  const auto [ok, granted] = co_await service->ClaimProgressRewardAsync(rewardIndex);
  if (IsDestroyed()) co_return;
  const Row& row = RowFor(EventType());
  if (!ok) {
    if (!row.claimsQuietly) LuckyPanelToastKey("claim_failed");
    co_return;
  }
  AudioUtils::RequestPlaySFXUnscaled("VictoryResult", 1.0f, 1.0f);
  // What the server granted wins; if it names nothing, the popup falls back to the pressed item's
  // own reward. An item worth 50 with an empty grant is therefore shown as 50 of its type.
  const RewardMap rewards = granted && !granted->empty() ? RewardMap(*granted) : RewardMap{{type, amount}};
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    if (auto* popup = ui->Show<RewardClaimPopupUI>())
      popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("congratulations"),
                                       LuckyPanelRewardDescription(row));
  }
  RefreshProgress();
  RefreshProgressRewardItems();
}

// ---------------------------------------------------------------- countdown and progress

void LuckyEventPanel::StartCountdown() {
  // Showing the tab twice without hiding it would otherwise start a second countdown on the same
  // text.
  StopCountdown();
  if (!_remainingTimeText || _schedule == nullptr) return;
  _countdown.Start(
      [this] {
        // Without the server's clock there is no remaining time to tell: the text keeps its value.
        if (!SeasonClock::HasServerClock()) return false;
        const std::string text = ccui::SeasonRemainingText(_schedule.get());
        // An empty text means the season has no time left to tell, so the label is set to the zero
        // format and the callback answers false instead of true.
        if (text.empty()) {
          _remainingTimeText->SetText(LocalizationManager::GetLocalizedTextFormat("remaining_time_format_minutes", 0, 0));
          return false;
        }
        _remainingTimeText->SetText(text);
        return true;
      },
      engine::DelayType::Realtime);
}

// Fills the bar between two neighbouring milestones, not from zero to the last one. Both scans
// stop at the first match, so they rely on the list being in ascending order of RequiredTickets.
// With milestones 10, 20 and 30, a count of 15 lies between 10 and 20 and gives 5 / 10 = 0.5.
void LuckyEventPanel::RefreshProgress() {
  if (_manager == nullptr) return;
  LuckyRouletteService* service = _manager->RouletteService();
  // The capsule leaves the whole area as it was without a service; the other kinds still write the
  // spin count and disable the claim-all button.
  if (service == nullptr && RowFor(EventType()).capsuleRules) return;
  const int32_t count = _manager->GetSeasonTotalSpins();
  if (_progressSlider && service != nullptr) {
    const std::vector<LuckyProgressRewardInfo> list = service->GetProgressRewardList();
    // With no milestones at all this huge bound stays in place, so the bar remains practically
    // empty instead of dividing by zero.
    int32_t next = std::numeric_limits<int32_t>::max();
    if (!list.empty()) {
      // The last milestone is the default for a count that has passed them all.
      next = list.back().RequiredTickets;
      for (const LuckyProgressRewardInfo& entry : list) {
        if (entry.RequiredTickets > count) {
          next = entry.RequiredTickets;
          break;
        }
      }
    }
    int32_t previous = 0;
    for (const LuckyProgressRewardInfo& entry : list) {
      if (entry.RequiredTickets >= count) break;
      previous = entry.RequiredTickets;
    }
    // Past the end both bounds meet: with a last milestone of 30 and a count of 35, previous and
    // next are both 30, and the bar is set full rather than dividing by zero.
    const float value = previous < next ? static_cast<float>(count - previous) / static_cast<float>(next - previous) : 1.0f;
    _progressSlider->SetValue(value);
  }
  if (_progressText) _progressText->SetText(std::to_string(count));
  if (_claimAllProgressButton)
    _claimAllProgressButton->SetInteractable(service != nullptr && !service->GetClaimableProgressIndices().empty());
}

// ---------------------------------------------------------------- guaranteed reward

void LuckyEventPanel::RefreshGuaranteedRewardUI() {
  // When the player claims the reward, the root and the claim hints swap: the root shows until the
  // reward is claimable, then the touch text, finger and effect replace it. For LuckyRoll, whose
  // row has playerClaimsGuaranteed off, the root stays shown and the hints stay hidden whatever
  // the manager answers.
  if (_manager == nullptr) return;
  const bool claimable = _manager->CanClaimGuaranteedReward();
  RefreshGuaranteedSpinsRemainingText();
  RefreshGuaranteedRewardDisplay();
  const bool playerClaims = RowFor(EventType()).playerClaimsGuaranteed;
  LuckyPanelShow(_guaranteedRewardRoot, playerClaims ? !claimable : true);
  const bool hint = playerClaims && claimable;
  LuckyPanelShow(_touchToClaimObject, hint);
  LuckyPanelShow(_fingerIndicator, hint);
  LuckyPanelShow(_guaranteedClaimVFX, hint);
}

void LuckyEventPanel::RefreshGuaranteedSpinsRemainingText() {
  if (_manager == nullptr) return;
  ShowGuaranteedSpinsRemaining(_manager->CanClaimGuaranteedReward(), RowFor(EventType()).remainingKey,
                               _manager->GetRemainingSpinsForGuaranteed());
}

// Lights the effect without looking at the claim state; it lasts until the next
// RefreshGuaranteedRewardUI sets it from that state again.
void LuckyEventPanel::HighlightGuaranteedReward() { LuckyPanelShow(_guaranteedClaimVFX, true); }

void LuckyEventPanel::OnRouletteSpinCompleted() {
  RefreshProgress();
  RefreshProgressRewardItems();
  RefreshGuaranteedRewardUI();
}

// One button with two uses: it claims when the player may claim, and otherwise opens the detail
// popup of the chosen reward.
void LuckyEventPanel::OnGuaranteedCenterButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_manager == nullptr) return;
  if (RowFor(EventType()).playerClaimsGuaranteed && _manager->CanClaimGuaranteedReward()) {
    ClaimGuaranteedRewardAsync().Forget();
    return;
  }
  const int32_t selection = _manager->GetGuaranteedSkinSelection();
  // A selection of -1 means nothing is chosen, so it must not reach the cast to ECurrencyType
  // below. A popup that is not registered is skipped as well.
  if (selection == -1 || !ScreenTypeRegistry::Find(ScreenNames::ITEM_DETAIL_POPUP_UI)) return;
  ScreenTypeRegistry::Show(ScreenNames::ITEM_DETAIL_POPUP_UI, UIParams{static_cast<ECurrencyType>(selection), 1});
}

bool LuckyEventPanel::HasGuaranteedRewardChoice() const {
  return _manager != nullptr && _manager->GetGuaranteedSkinSelection() != -1;
}

const char* LuckyEventPanel::MissingGuaranteedChoiceKey() const {
  return EventType() == EEventType::LuckyCapsule ? "luckycapsule_select_skinbox_first" : "luckyroll_select_skin_first";
}

engine::Task<> LuckyEventPanel::ClaimGuaranteedRewardAsync() {
  // The claim state is checked again here although the button has checked it, because this method
  // is public and can be started from elsewhere.
  if (_manager == nullptr || !_manager->CanClaimGuaranteedReward() || _isClaimingGuaranteedReward) co_return;
  // Without the flag the loading popup holds input while a claim runs, and the manager's claim has
  // lowered the guaranteed progress before anything is awaited.
  _isClaimingGuaranteedReward = RowFor(EventType()).guardsGuaranteedClaim;
  // This exit comes before ClaimDone exists, so the flag has to be lowered by hand; left raised,
  // it would block later claims.
  if (!HasGuaranteedRewardChoice()) {
    _isClaimingGuaranteedReward = false;
    LuckyPanelToastKey(MissingGuaranteedChoiceKey());
    co_return;
  }
  ECurrencyType type = ECurrencyType::None;
  int32_t amount = 0;
  // The loading popup is hidden and the claim flag cleared on every way out; an error passes on
  // to the task's caller.
  struct ClaimDone {
    LuckyEventPanel* panel;
    ~ClaimDone() {
      // The panel may have been destroyed during the await below, and then its flag is left alone.
      if (!panel->IsDestroyed()) panel->_isClaimingGuaranteedReward = false;
    }
  } done{this};
  // Declared after `done`, so it is destroyed first: the loading popup ends before the flag allows
  // another claim.
  ServerLoadingScope loading(LocalizationManager::GetLocalizedText("loading"));
  // The claim itself is synchronous and fills in type and amount, so both are known before the
  // record is sent. A refusal leaves without a sound, a popup or a record.
  if (!_manager->ClaimGuaranteedReward(type, amount)) {
    if (!RowFor(EventType()).claimsQuietly) LuckyPanelToastKey("claim_failed");
    co_return;
  }
  AudioUtils::RequestPlaySFXUnscaled("VictoryResult", 1.0f, 1.0f);
  // The record is awaited before the popup opens, with the loading scope still held.
  co_await _manager->SendGuaranteedRewardRecordAsync(type, amount);
  if (IsDestroyed()) co_return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    if (auto* popup = ui->Show<RewardClaimPopupUI>())
      popup->ShowAlreadyClaimedRewards(RewardMap{{type, amount}}, LocalizationManager::GetLocalizedText("congratulations"),
                                       LuckyPanelRewardDescription(RowFor(EventType())));
  }
  RefreshGuaranteedRewardUI();
  RefreshProgress();
}

// ---------------------------------------------------------------- skip toggle and tutorial

void LuckyEventPanel::OnSkipToggleChanged(bool value) {
  // Switching on during a spin skips only that spin. The toggle goes back to off without
  // notifying, since a notified change would come back here with false; the saved setting is not
  // touched. Switching off during a spin takes the ordinary path below and is saved.
  if (value && _spinPanel && _spinPanel->IsSpinning()) {
    _spinPanel->RequestSkipOnce();
    if (_skipAnimationToggle) _skipAnimationToggle->SetIsOnWithoutNotify(false);
    return;
  }
  if (_manager != nullptr) _manager->SetSkipAnimationEnabled(value);
  if (_spinPanel && PassesSkipToSpinPanel()) _spinPanel->SetSkipAnimation(value);
}

// The seen mark belongs to the manager's current season, so ShowAsync calls this only after the
// preparation has been awaited. Later visits in the same season return at the first check.
void LuckyEventPanel::TryShowTutorialPopup() {
  if (_manager == nullptr || _manager->HasSeenTutorialForCurrentSeason()) return;
  OpenPopup(RowFor(EventType()).tutorialPopup);
  _manager->MarkTutorialSeen();
}

// ---------------------------------------------------------------- buttons

void LuckyEventPanel::OnShopButtonClicked() { OpenMenuPopup(RowFor(EventType()).packagePopup); }

void LuckyEventPanel::OnQuestButtonClicked() { OpenMenuPopup(RowFor(EventType()).questPopup); }

void LuckyEventPanel::OnPassButtonClicked() { OpenMenuPopup(RowFor(EventType()).passPopup); }

void LuckyEventPanel::OnExchangeShopButtonClicked() { OpenExchangeShop(EventType()); }

void LuckyEventPanel::OnTutorialButtonClicked() { OpenMenuPopup(RowFor(EventType()).tutorialPopup); }

void LuckyEventPanel::OnRewardInfoButtonClicked() { OpenMenuPopup(RowFor(EventType()).winnersPopup); }

void LuckyEventPanel::OnClaimAllProgressButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  ClaimAllAsync().Forget();
}

// Claims all the claimable milestones in one request. The answer has two parts: `claimed` decides
// whether anything happened, `rewards` what the popup lists.
engine::Task<> LuckyEventPanel::ClaimAllAsync() {
  LuckyRouletteService* service = _manager != nullptr ? _manager->RouletteService() : nullptr;
  if (service == nullptr) co_return;
  ServerLoadingScope loading(LocalizationManager::GetLocalizedText("loading"));
  const auto [claimed, rewards] = co_await service->ClaimAllProgressRewardsAsync();
  if (IsDestroyed()) co_return;
  // This toast is shown for every kind, including the one that claims quietly, so a press on the
  // button is answered.
  if (claimed.empty()) {
    LuckyPanelToastKey("no_rewards_to_claim");
    co_return;
  }
  AudioUtils::RequestPlaySFXUnscaled("VictoryResult", 1.0f, 1.0f);
  // Milestones can be claimed with no rewards listed; the popup is then left out, but the sound
  // plays and the track is still redrawn.
  if (!rewards.empty()) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      if (auto* popup = ui->Show<RewardClaimPopupUI>())
        popup->ShowAlreadyClaimedRewards(RewardMap(rewards), LocalizationManager::GetLocalizedText("congratulations"),
                                         LuckyPanelRewardDescription(RowFor(EventType())));
    }
  }
  RefreshProgress();
  RefreshProgressRewardItems();
}

// ---------------------------------------------------------------- winners notice

std::string LuckyEventPanel::EscapeRichText(std::string_view text) {
  // Inside <noparse> everything is literal up to its closing tag; a closing tag written in the
  // text itself is broken by a zero-width space so it cannot end the literal run.
  static constexpr std::string_view CLOSE = "</noparse>";
  std::string safe;
  size_t from = 0;
  while (true) {
    // Each round copies the text before a closing tag, writes the broken form and continues after
    // the tag. For "a", a closing tag and "b", the result holds "a", the broken tag and "b" inside
    // one literal run.
    const size_t at = text.find(CLOSE, from);
    if (at == std::string_view::npos) break;
    safe.append(text.substr(from, at - from));
    safe.append("<\u200B/noparse>");
    from = at + CLOSE.size();
  }
  // Copies what follows the last closing tag, or the whole text if there was none. A text that
  // ends in a closing tag leaves `from` equal to the length, which substr accepts and answers with
  // an empty view.
  safe.append(text.substr(from));
  return "<noparse>" + safe + "</noparse>";
}

// Points at the manager's own list, not a copy, so the pointer must not be kept longer than the
// manager; null means there is no manager yet.
const std::vector<EventRecordListItem>* LuckyEventPanel::NoticeList() const {
  return _manager != nullptr ? &_manager->RewardInfoList() : nullptr;
}

}  // namespace game
