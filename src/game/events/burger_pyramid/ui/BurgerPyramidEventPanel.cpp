/*
 * Drives the event tab from the season's schedule and the manager's save data. InitializeAsync
 * stores the schedule and wires buttons, badges and subscriptions; ShowAsync then prepares the
 * season, activates the tab and redraws it, so initialising has to come first. The manager
 * supplies spin counts and claimed flags, while its roulette service supplies the progress rows
 * and the guaranteed target. Spins, claims and target grants lead back into the same Refresh
 * methods, which read the current state again instead of trusting what the event carried.
 * Unsubscribe undoes the wiring to the manager, the pyramid and the broker before a new
 * initialisation and on destruction.
 */
#include "game/events/burger_pyramid/ui/BurgerPyramidEventPanel.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/EventMessages.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidRouletteService.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidProgressRewardItemUI.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidRoulettePanel.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidScreens.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTargetDisplayComponent.h"
#include "game/events/kit/RewardGrant.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/kit/ui/EventProgressTrack.h"
#include "game/events/kit/ui/HorizontalTrackScroll.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/ShopManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

void TabShowObject(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Only presents rewards that were granted beforehand. With no UI manager, no popup or an empty
// grant the player sees nothing, but the grant itself stands.
void TabShowGranted(const GrantedRewards& granted) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr || granted.Empty()) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(RewardMap(granted.currencies), granted.chips, granted.equipments,
                                     LocalizationManager::GetLocalizedText("congratulations"));
}

}  // namespace

// ---------------------------------------------------------------- initialise, show, hide

engine::Task<> BurgerPyramidEventPanel::InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) {
  _schedule = std::move(schedule);
  // Arms the one forced pyramid layout that the next ShowAsync performs; a second initialisation
  // arms it again.
  _isFirstShow = true;
  // The tab's root carries the class name (a template's copy is named "…(Clone)").
  gameObject()->SetName(PanelClassName());
  // The lookup may find nothing this early, so OnEnable and ShowAsync repeat it while the pointer
  // is still null.
  if (_manager == nullptr) _manager = FindManagerQuietly<BurgerPyramidManager>();
  BindButtons();
  SetupRedDots();
  // Drops the handlers of an earlier initialisation; otherwise a second call would leave two of
  // them reacting to each spin and feed update.
  Unsubscribe();
  if (_manager != nullptr) {
    // Remembers which manager holds the handler, so that Unsubscribe removes it from that one
    // whatever _manager points to later.
    _subscribedManager = _manager;
    // The handler captures the bare this pointer, which is why ReleaseOnDestroy must remove it
    // before the panel goes away.
    _feedHandle = _manager->OnRewardInfoListUpdated().Add([this] { StartNoticeTextLoop(); });
  }
  if (_roulettePanel) {
    _roulettePanel->Initialize(_manager);
    _subscribedRoulette = _roulettePanel;
    _roulettePanel->OnSpinCompleted.Add(this, [this](const BurgerPyramidSpinResult& result) { OnSpinCompleted(result); });
  }
  if (_guaranteedTargetDisplay) _guaranteedTargetDisplay->Initialize(_manager);
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<BurgerPyramidTargetGrantedEventData>(this, &BurgerPyramidEventPanel::OnTargetGranted);
    _brokerSubscribed = true;
  }
  return engine::CompletedTask();
}

// Can be called at any time and repeatedly: a zero handle, an empty roulette reference and a false
// broker flag each mean there is nothing to remove, and all of them are reset on the way out.
void BurgerPyramidEventPanel::Unsubscribe() {
  if (_subscribedManager != nullptr && _feedHandle != 0) _subscribedManager->OnRewardInfoListUpdated().Remove(_feedHandle);
  _feedHandle = 0;
  _subscribedManager = nullptr;
  if (_subscribedRoulette) _subscribedRoulette->OnSpinCompleted.RemoveAll(this);
  _subscribedRoulette = nullptr;
  if (_brokerSubscribed) {
    // The broker is resolved again instead of being kept, since it may already be gone at
    // shutdown; the flag is cleared either way.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<BurgerPyramidTargetGrantedEventData>(this);
    _brokerSubscribed = false;
  }
}

void BurgerPyramidEventPanel::BindButtons() {
  // The handlers are matched to the buttons by position: shop, quest, pass, exchange, tutorial,
  // winners list, claim all. Reordering them would silently swap what the buttons do.
  BindMenuButtons({[this] { OnShopButtonClicked(); }, [this] { OnQuestButtonClicked(); }, [this] { OnPassButtonClicked(); },
                   [this] { OnExchangeButtonClicked(); }, [this] { OnTutorialButtonClicked(); },
                   [this] { OnRewardInfoButtonClicked(); }, [this] { OnClaimAllButtonClicked(); }});
}

void BurgerPyramidEventPanel::SetupRedDots() {
  // Points a badge the panel already holds at its node, and otherwise takes or creates one on the
  // button. A layout without the button simply gets no badge. The node names are written out in
  // full here, so changing RedDotPrefix does not change them.
  const auto badge = [](const engine::Ref<engine::Button>& button, engine::Ref<RedDotComponent>& dot, const char* node) {
    if (!button) return;
    if (dot) dot->SetNodeID(node);
    else dot = RedDotComponent::BindFirstOrNew(button->gameObject(), node);
  };
  badge(_questButton, _questRedDot, "Lobby.Event.BurgerPyramid.Missions");
  badge(_shopButton, _shopRedDot, "Lobby.Event.BurgerPyramid.Shop");
  badge(_passButton, _passRedDot, "Lobby.Event.BurgerPyramid.Pass");
}

// Prepares the season while the tab is not yet activated, so the redraw works on loaded data.
// Without a manager or schedule the tab still appears, but none of its contents are filled in.
engine::Task<> BurgerPyramidEventPanel::ShowAsync() {
  if (_manager == nullptr) _manager = FindManagerQuietly<BurgerPyramidManager>();
  engine::Ref<BurgerPyramidEventPanel> self(this);
  if (_manager != nullptr && _schedule != nullptr) {
    co_await _manager->PrepareForSeasonAsync(_schedule->seasonNumber, EEventType::BurgerPyramid);
    // The panel can be destroyed while the season is being prepared; past this point members are
    // touched, so the reference taken before the wait is tested first.
    if (!self) co_return;
    BurgerPyramidRouletteService* roulette = _manager->RouletteService();
    // Kept for SetupTargetSkinPreview, which shows this type when the target is not a skin box, so
    // it has to be set before that call.
    _guaranteedTargetRewardType = roulette != nullptr ? roulette->GetTargetRewardType() : ECurrencyType::None;
    if (_roulettePanel) _roulettePanel->RefreshUI();
  }
  gameObject()->SetActive(true);
  if (_isFirstShow) {
    // Runs after the activation above, and only on the first showing since InitializeAsync.
    if (_roulettePanel) _roulettePanel->ForceRebuildPyramidLayout();
    _isFirstShow = false;
  }
  if (_manager == nullptr || _schedule == nullptr) co_return;
  SetupSkipToggle();
  // Rebuilding replaces the item widgets, so refreshing them and scrolling to one must come
  // afterwards.
  BuildProgressItems();
  RefreshProgress();
  RefreshProgressItems();
  ScrollToTargetRewardDelayed().Forget();
  SetupTopCurrencyBox();
  RefreshGuaranteedRewardUI();
  SetupTargetSkinPreview();
  StartCountdown();
  _manager->GetRewardInfoListAsync().Forget();
  // Marking the tutorial as seen right after opening it keeps later showings in the same season
  // from opening it again.
  if (!_manager->HasSeenTutorialForCurrentSeason()) {
    OpenPopup(ScreenNames::EVENT_BURGER_PYRAMID_TUTORIAL_POPUP);
    _manager->MarkTutorialSeen();
  }
  _manager->RefreshRedDot();
}

// Stops the running loops but keeps the subscriptions, so a spin or target grant that arrives
// while the tab is hidden still updates its widgets.
void BurgerPyramidEventPanel::Hide() {
  gameObject()->SetActive(false);
  StopLoops();
}

void BurgerPyramidEventPanel::OnEnable() {
  if (_manager == nullptr) _manager = FindManagerQuietly<BurgerPyramidManager>();
}

// Subscriptions go first, so no event can reach the panel while its progress items are being
// cleared.
void BurgerPyramidEventPanel::ReleaseOnDestroy() {
  Unsubscribe();
  ClearProgressItems();
}

// ---------------------------------------------------------------- skip switch and top bar

void BurgerPyramidEventPanel::SetupSkipToggle() {
  if (!_skipAnimationToggle) return;
  const auto record = _manager != nullptr ? _manager->GetSaveData() : nullptr;
  const bool skip = record != nullptr && record->bpSkipAnimationEnabled;
  // Set without notifying, because restoring the saved value is not a player's choice and must not
  // trigger another save.
  _skipAnimationToggle->SetIsOnWithoutNotify(skip);
  // This runs at each showing, so the old listener is cleared before the new one is added;
  // otherwise one tap would be handled several times. Clearing also removes listeners added by
  // others.
  _skipAnimationToggle->onValueChanged.Clear();
  _skipAnimationToggle->onValueChanged.Add(this, [this](bool value) { OnSkipToggleChanged(value); });
  if (_roulettePanel) _roulettePanel->SetSkipAnimation(skip);
}

// Switching on during a spin counts as a request to skip that spin only: the switch falls back to
// off and nothing is saved. At rest, or when switching off, the value becomes the lasting setting,
// goes into the save record and is passed to the pyramid.
void BurgerPyramidEventPanel::OnSkipToggleChanged(bool value) {
  if (value && _roulettePanel && _roulettePanel->IsSpinning()) {
    _roulettePanel->RequestSkipOnce();
    // Without notification, since the change back to off would otherwise enter this method again
    // and save false.
    if (_skipAnimationToggle) _skipAnimationToggle->SetIsOnWithoutNotify(false);
    return;
  }
  if (_manager != nullptr) {
    if (const auto record = _manager->GetSaveData()) record->bpSkipAnimationEnabled = value;
    _manager->RequestSave();
  }
  if (_roulettePanel) _roulettePanel->SetSkipAnimation(value);
}

void BurgerPyramidEventPanel::SetupTopCurrencyBox() {
  if (!_topCurrencyBox) return;
  _topCurrencyBox->Initialize({ECurrencyType::Gem, ECurrencyType::BurgerPyramidCurrency, ECurrencyType::BurgerPyramidReward},
                              FindManagerQuietly<CurrencyManager>(), false);
}

// ---------------------------------------------------------------- the progress track

void BurgerPyramidEventPanel::ClearProgressItems() {
  // The last stop's widget is held apart from the list, so both are handed over; clearing only the
  // list would leave the last one behind.
  EventProgressTrack<BurgerPyramidProgressRewardItemUI>::Clear(_progressItems, _lastProgressRewardItem, this);
}

// Always clears first, so if the template, container or service is absent the track ends up empty
// instead of showing old items.
void BurgerPyramidEventPanel::BuildProgressItems() {
  ClearProgressItems();
  BurgerPyramidRouletteService* service = _manager != nullptr ? _manager->RouletteService() : nullptr;
  if (_progressRewardItemPrefab == nullptr || !_progressRewardContainer || service == nullptr) return;
  // Each item gets a callback that starts ClaimProgressRewardAsync for itself, which is how a tap
  // on a stop reaches the claim code.
  EventProgressTrack<BurgerPyramidProgressRewardItemUI>::Build(
      _progressItems, _lastProgressRewardItem, *_progressRewardItemPrefab, _progressRewardContainer.Get(),
      service->GetAllProgressRewardData(), _manager, "BurgerPyramidProgressRewardItemUI", this,
      [this](BurgerPyramidProgressRewardItemUI* item) { ClaimProgressRewardAsync(item).Forget(); });
}

// Fills the bar for the stretch between the last stop reached and the next one, not for the whole
// track. With stops at 10, 30 and 60 and a total of 40, previous is 30 and next is 60, giving 10 /
// 30, about 0.33. At exactly 30 the stop counts as reached and the bar starts again from 0. The
// stops must be in ascending order, because the loop ends at the first one above the total.
float BurgerPyramidEventPanel::ProgressFill(int32_t total, const std::vector<int32_t>& required) {
  int64_t previous = 0;
  // Past the last stop the bar measures towards the largest int, so it reads all but empty.
  int64_t next = INT_MAX;
  for (int32_t need : required) {
    if (total < need) {
      next = need;
      break;
    }
    previous = need;
  }
  // Guards the division: the gap closes only when the last stop reached is itself the largest int,
  // and the bar then reads full.
  if (next - previous < 1) return 1.0f;
  return std::clamp(static_cast<float>(static_cast<double>(total - previous) / static_cast<double>(next - previous)), 0.0f, 1.0f);
}

// Redraws the spin count, the bar and the claim-all button from one reading of the total. Without
// rows the bar keeps its value and the button is disabled.
void BurgerPyramidEventPanel::RefreshProgress() {
  if (_manager == nullptr) return;
  const int32_t total = _manager->GetSeasonTotalSpins();
  if (_progressText) _progressText->SetText(std::to_string(total));
  BurgerPyramidRouletteService* service = _manager->RouletteService();
  const std::vector<BurgerPyramidProgressReward> rows =
      service != nullptr ? service->GetAllProgressRewardData() : std::vector<BurgerPyramidProgressReward>{};
  if (_progressSlider && !rows.empty()) {
    std::vector<int32_t> required;
    for (const BurgerPyramidProgressReward& row : rows) required.push_back(row.requiredTickets);
    _progressSlider->SetValue(ProgressFill(total, required));
  }
  if (_claimAllProgressButton) {
    bool claimable = false;
    // One stop that is reached but not yet claimed is enough to enable the button;
    // ClaimAllProgress applies the same test before it claims.
    for (const BurgerPyramidProgressReward& row : rows)
      claimable = claimable || (total >= row.requiredTickets && !_manager->IsProgressRewardClaimed(row.index));
    _claimAllProgressButton->SetInteractable(claimable);
  }
}

void BurgerPyramidEventPanel::RefreshProgressItems() {
  EventProgressTrack<BurgerPyramidProgressRewardItemUI>::RefreshAll(_progressItems, _lastProgressRewardItem);
}

BurgerPyramidProgressRewardItemUI* BurgerPyramidEventPanel::ScrollTargetItem() const {
  return EventProgressTrack<BurgerPyramidProgressRewardItemUI>::ScrollTarget(_progressItems, _lastProgressRewardItem);
}

void BurgerPyramidEventPanel::ScrollToTargetReward() {
  if (!_progressScrollRect || !_progressRewardContainer) return;
  // The last stop alone is enough to scroll to, as it is not part of the list.
  if (_progressItems.empty() && !_lastProgressRewardItem) return;
  if (BurgerPyramidProgressRewardItemUI* target = ScrollTargetItem()) CentreTrackOn(*target);
}

// Claims one stop, shows the reward and redraws the track. A stop that is already claimed ends
// quietly after the click sound. Nothing in the body awaits, so the raw item pointer is used
// without interruption; an added co_await would need a reference that notices the item's
// destruction.
engine::Task<> BurgerPyramidEventPanel::ClaimProgressRewardAsync(BurgerPyramidProgressRewardItemUI* item) {
  AudioUtils::PlayButtonClick(1.0f);
  if (item == nullptr || _manager == nullptr || _manager->IsProgressRewardClaimed(item->RewardIndex())) co_return;
  GrantedRewards granted;
  bool claimed = false;
  {
    // The inner block ends the loading display before the reward popup opens.
    ServerLoadingScope loading(LocalizationManager::GetLocalizedText("loading"));
    claimed = _manager->TryClaimProgressReward(item->RewardIndex(), granted);
  }
  if (!claimed) co_return;
  AudioUtils::RequestPlaySFXUnscaled("VictoryResult", 1.0f, 1.0f);
  // A claim that succeeded without listing its rewards is shown as the item's own: a stop worth 50
  // gems gives a popup with 50 gems.
  if (granted.Empty()) granted.currencies[item->RewardType()] = item->RewardAmount();
  TabShowGranted(granted);
  RefreshProgress();
  RefreshProgressItems();
}

// Tests the stops itself before claiming, since it can be called without going through the
// button's enabled state; with nothing to claim it shows a toast and leaves the save data alone.
engine::Task<> BurgerPyramidEventPanel::ClaimAllProgress() {
  BurgerPyramidRouletteService* service = _manager != nullptr ? _manager->RouletteService() : nullptr;
  if (service == nullptr || service->GetAllProgressRewardData().empty()) co_return;
  const int32_t total = _manager->GetSeasonTotalSpins();
  bool any = false;
  for (const BurgerPyramidProgressReward& row : service->GetAllProgressRewardData())
    any = any || (total >= row.requiredTickets && !_manager->IsProgressRewardClaimed(row.index));
  if (!any) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("no_rewards_to_claim"), 0.1f, ToastType::Default);
    co_return;
  }
  GrantedRewards granted;
  {
    ServerLoadingScope loading(LocalizationManager::GetLocalizedText("loading"));
    _manager->ClaimAllProgressRewards(granted);
  }
  AudioUtils::RequestPlaySFXUnscaled("VictoryResult", 1.0f, 1.0f);
  TabShowGranted(granted);
  RefreshProgress();
  RefreshProgressItems();
}

// ---------------------------------------------------------------- the guaranteed target

void BurgerPyramidEventPanel::SetupTargetSkinPreview() {
  // Chooses between two displays: a target that is a skin box cycles through the skins it offers,
  // while other targets show one fixed reward. A box that cannot be found or has no entries falls
  // through to the fixed display, so the target area is filled either way.
  BurgerPyramidRouletteService* service = _manager != nullptr ? _manager->RouletteService() : nullptr;
  const BurgerPyramidRouletteService::Row target = service != nullptr ? service->GetTargetItem() : nullptr;
  ShopManager* shops = FindManagerQuietly<ShopManager>();
  // A row counts as a skin box only when it has a box id above zero and no direct reward type; a
  // row that names a currency is shown as that currency.
  if (target != nullptr && target->isSkinBox && target->rewardBoxId > 0 && target->rewardType == ECurrencyType::None &&
      shops != nullptr) {
    ShopManager::BoxPtr box;
    if (shops->TryGetSkinSelectionBox(target->rewardBoxId, box) && box != nullptr) {
      std::vector<ECurrencyType> skins;
      for (const ShopManager::EntryPtr& entry : shops->GetSkinSelectionEntries(box->groupId))
        if (entry != nullptr) skins.push_back(entry->currencyType);
      if (!skins.empty()) {
        if (_guaranteedTargetDisplay) _guaranteedTargetDisplay->StartCycle(skins);
        // The row's own name key is preferred, with a general skin box name when it is empty.
        if (_guaranteedSkinNameText)
          _guaranteedSkinNameText->SetText(LocalizationManager::GetLocalizedText(
              target->skinBoxName.empty() ? std::string("skin_select_box_unit_transcend_name") : target->skinBoxName));
        return;
      }
    }
  }
  // Without a target row the amount is 1, shown with the type ShowAsync stored.
  const int32_t amount = target != nullptr ? target->rewardAmount : 1;
  if (_guaranteedTargetDisplay) _guaranteedTargetDisplay->SetFixed(_guaranteedTargetRewardType, amount);
  if (_guaranteedSkinNameText) {
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    const auto data = wallet != nullptr ? wallet->GetCurrencyData(_guaranteedTargetRewardType) : nullptr;
    // Falls back to the enum's name as the text key when the currency has no data or no name.
    const std::string key = data != nullptr && !data->currencyName.empty() ? data->currencyName
                                                                           : engine::EnumToString(_guaranteedTargetRewardType);
    _guaranteedSkinNameText->SetText(LocalizationManager::GetLocalizedText(key));
  }
}

// Three states are drawn. While the target waits to be claimed, the finger, the claim effect and
// the claimed look all show; once claimed only the claimed look stays; before that none of them
// do.
void BurgerPyramidEventPanel::RefreshGuaranteedRewardUI() {
  if (_manager == nullptr) return;
  const auto record = _manager->GetSaveData();
  const bool claimed = record != nullptr && record->bpTargetItemClaimed;
  const bool pending = _manager->IsTargetPendingClaim();
  RefreshGuaranteedSpinsRemainingText();
  TabShowObject(_fingerIndicator, pending);
  TabShowObject(_guaranteedClaimVFX, pending);
  if (BurgerPyramidTargetDisplayComponent* display = _guaranteedTargetDisplay.Get()) {
    if (claimed || pending) display->PlayClaimedEffect();
    else display->StopClaimedEffect();
  }
}

void BurgerPyramidEventPanel::RefreshGuaranteedSpinsRemainingText() {
  if (_manager == nullptr) return;
  const auto record = _manager->GetSaveData();
  const bool claimed = record != nullptr && record->bpTargetItemClaimed;
  // A waiting target is treated like a claimed one here: either way the guarantee has been met and
  // there is no countdown of spins to present.
  ShowGuaranteedSpinsRemaining(claimed || _manager->IsTargetPendingClaim(), "Burger_guaranteed_remaining",
                               _manager->GetRemainingSpinsForGlobal());
}

// The result is ignored because the manager's totals and flags are read again.
void BurgerPyramidEventPanel::OnSpinCompleted(const BurgerPyramidSpinResult& /*result*/) {
  RefreshProgress();
  RefreshProgressItems();
  RefreshGuaranteedRewardUI();
}

// A grant can arrive without a spin of this panel, so the pyramid is redrawn here as well as the
// target area.
void BurgerPyramidEventPanel::OnTargetGranted(const BurgerPyramidTargetGrantedEventData& /*data*/) {
  RefreshGuaranteedRewardUI();
  if (_roulettePanel) _roulettePanel->RefreshUI();
}

// ---------------------------------------------------------------- countdown and notice

std::string BurgerPyramidEventPanel::RemainingTimeText() const {
  // A panel without a schedule counts as ended and gets the zero text, the same as a season whose
  // end has passed.
  const int64_t remaining = _schedule != nullptr ? EventCountdown::SecondsUntil(_schedule->endTimestamp) : 0;
  if (remaining <= 0) return LocalizationManager::GetLocalizedTextFormat("remaining_time_format_minutes", 0, 0);
  return EventCountdown::Format(engine::TimeSpan::FromSeconds(static_cast<double>(remaining)));
}

void BurgerPyramidEventPanel::StartCountdown() {
  // Each showing starts the countdown anew, so the previous one is stopped first to keep a single
  // writer of the text.
  StopCountdown();
  if (!_remainingTimeText || _schedule == nullptr) return;
  _countdown.Start(
      [this] {
        // Without the server's clock there is no remaining time to tell: the text keeps its value.
        if (!SeasonClock::HasServerClock()) return false;
        // Written before the end is tested, so the update that reaches the end still puts the zero
        // text on screen.
        _remainingTimeText->SetText(RemainingTimeText());
        return EventCountdown::SecondsUntil(_schedule->endTimestamp) > 0;
      },
      engine::DelayType::Realtime);
}

// Hands out a pointer to the manager's own list, not a copy, so callers must not hold on to it
// beyond the manager's life. Null means there is no manager.
const std::vector<EventRecordListItem>* BurgerPyramidEventPanel::NoticeList() const {
  return _manager != nullptr ? &_manager->RewardInfoList() : nullptr;
}

// ---------------------------------------------------------------- buttons

void BurgerPyramidEventPanel::OnShopButtonClicked() { OpenMenuPopup(ScreenNames::BURGER_PYRAMID_PACKAGE_POPUP); }

void BurgerPyramidEventPanel::OnQuestButtonClicked() { OpenMenuPopup(ScreenNames::BURGER_PYRAMID_QUEST_POPUP); }

void BurgerPyramidEventPanel::OnPassButtonClicked() { OpenMenuPopup(ScreenNames::BURGER_PYRAMID_PASS_POPUP); }

// Opened by event type through the shared exchange shop, unlike its neighbours, which name a
// screen of their own.
void BurgerPyramidEventPanel::OnExchangeButtonClicked() { OpenExchangeShop(EEventType::BurgerPyramid); }

// Opens the same popup as the automatic first showing but leaves the seen mark untouched.
void BurgerPyramidEventPanel::OnTutorialButtonClicked() { OpenMenuPopup(ScreenNames::EVENT_BURGER_PYRAMID_TUTORIAL_POPUP); }

void BurgerPyramidEventPanel::OnRewardInfoButtonClicked() { OpenMenuPopup(ScreenNames::BURGER_PYRAMID_REWARD_INFO_LIST_POPUP); }

void BurgerPyramidEventPanel::OnClaimAllButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  ClaimAllProgress().Forget();
}

}  // namespace game
