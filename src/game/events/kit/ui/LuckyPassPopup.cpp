/*
 * Shows an event's pass: a list of level rows with a free and a premium reward, the XP bar, the
 * premium purchase and the time left in the season. Rows and cells hold no track pointer; they
 * carry a finder that looks the track up at each use and gives null when it is gone. Opening
 * builds the rows, draws them, starts the countdown and then listens to the track, whose XP, level
 * and claim events redraw the popup; closing undoes all of this. A claim goes from a tapped row or
 * cell to the track, and the rewards it returns are shown in a reward window. Purchases and
 * scrolling are coroutines that check that the popup still exists after each wait.
 */
#include "game/events/kit/ui/LuckyPassPopup.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "engine/util/TimeSpan.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/events/kit/LuckyEventServices.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/RewardCells.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

// Shows rewards that the track has already handed out, so this adds nothing to the player's
// balance. An empty map opens no window, and neither does a missing UI manager.
void LuckyPassShowRewards(const IEventPassTrack::RewardMap& rewards) {
  if (rewards.empty()) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (auto* popup = ui != nullptr ? ui->Show<RewardClaimPopupUI>() : nullptr)
    popup->ShowAlreadyClaimedRewards(RewardMap(rewards), LocalizationManager::GetLocalizedText("reward_obtained"));
}

// Track 0 is the free reward and track 1 the premium one. A row with fewer tracks gives a default
// reward instead of reading past the end.
EventPass::Reward LuckyPassTrack(const EventPass::Row& row, size_t track) {
  return track < row.tracks.size() ? row.tracks[track] : EventPass::Reward{};
}

void LuckySetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

// The pass service is looked up on every call, so a service that appears after the finder was made
// is still found. The manager is held as a plain pointer and has to outlive the finder.
PassFinder LuckyPassOf(LuckyEventManager* manager) {
  return [manager]() -> IEventPassTrack* { return manager != nullptr ? manager->PassService() : nullptr; };
}

}  // namespace

// ---------------------------------------------------------------- a premium cell

void LuckyRollPassRewardItemUI::Setup(LuckyEventManager* manager, int32_t level, ECurrencyType rewardType,
                                      int32_t rewardValue, bool isPremium) {
  Setup(LuckyPassOf(manager), level, rewardType, rewardValue, isPremium);
}

// Sets up the cell for one reward and may be called again: the old listener is removed first, so a
// tap stays a single tap. Display and state are drawn separately because later refreshes change
// just the state.
void LuckyRollPassRewardItemUI::Setup(PassFinder track, int32_t level, ECurrencyType rewardType, int32_t rewardValue,
                                      bool isPremium) {
  _track = std::move(track);
  _level = level;
  _rewardType = rewardType;
  _rewardValue = rewardValue;
  _isPremium = isPremium;
  if (_rewardButton) {
    _rewardButton->onClick.RemoveAll(this);
    _rewardButton->onClick.Add(this, [this] { OnClickReward(); });
  }
  UpdateDisplay();
  RefreshState();
}

void LuckyRollPassRewardItemUI::OnDestroy() {
  if (_rewardButton) _rewardButton->onClick.RemoveAll(this);
}

void LuckyRollPassRewardItemUI::UpdateDisplay() {
  if (_rewardAmountText) _rewardAmountText->SetText(std::to_string(_rewardValue));
  RewardCells::Draw(_rewardIcon, _itemRarityBackground, _rewardType, true);
}

// Reads the cell's state from the track and stores `_canClaim`, which the click handler relies on.
// It must therefore run after every change to the pass; without a track the cell keeps what it
// last showed.
void LuckyRollPassRewardItemUI::RefreshState() {
  IEventPassTrack* pass = _track ? _track() : nullptr;
  if (pass == nullptr) return;
  _canClaim = pass->CanClaimReward(_level, _isPremium);
  // Both flags start as false because the result of the call is not checked; a level for which
  // nothing is written reads as unclaimed.
  bool freeClaimed = false, premiumClaimed = false;
  pass->TryGetClaimState(_level, freeClaimed, premiumClaimed);
  LuckySetActive(_lockedOverlay, _isPremium && !pass->IsPremiumUnlocked());
  // The level itself counts as reached: a cell of level 5 is covered at level 4 and uncovered at
  // level 5.
  LuckySetActive(_unavailableOverlay, pass->GetProgress().CurrentLevel < _level);
  LuckySetActive(_claimableOverlay, _canClaim);
  LuckySetActive(_claimedOverlay, _isPremium ? premiumClaimed : freeClaimed);
  // The button depends on the amount and not on the claim state, since a tap on a locked or
  // claimed cell still opens the reward's details.
  if (_rewardButton) _rewardButton->SetInteractable(_rewardValue > 0);
}

// One tap has two meanings: it claims when the last refresh found the reward claimable, and shows
// the details otherwise.
void LuckyRollPassRewardItemUI::OnClickReward() {
  IEventPassTrack* pass = _track ? _track() : nullptr;
  if (pass == nullptr) return;
  if (!_canClaim) {
    RewardCells::ShowDetailPopup(_rewardType, _rewardValue);
    return;
  }
  // A claim can set off listeners, so the cell holds a reference to itself and refreshes just if
  // it still exists. The reward window needs nothing but the local map and opens either way.
  engine::Ref<LuckyRollPassRewardItemUI> self(this);
  IEventPassTrack::RewardMap rewards;
  if (!pass->TryClaimReward(_level, _isPremium, rewards)) return;
  if (self) RefreshState();
  LuckyPassShowRewards(rewards);
}

// ---------------------------------------------------------------- a row

void LuckyRollPassItemUI::Setup(LuckyEventManager* manager, const EventPass::Row& row) { Setup(LuckyPassOf(manager), row); }

// Draws the free reward in the row itself and leaves the premium reward to a separate cell.
// `_track` and `_row` are stored first because the premium cell and the refresh at the end read
// them.
void LuckyRollPassItemUI::Setup(PassFinder track, const EventPass::Row& row) {
  _track = std::move(track);
  _row = row;
  if (_levelText) {
    // The label is either the level or the XP threshold of the row. In threshold mode a row with
    // threshold 0 hides the label, while in level mode it is visible on every row.
    _levelText->SetText(std::to_string(_levelTextShowsLevel ? row.level : row.thresholdXp));
    _levelText->gameObject()->SetActive(_levelTextShowsLevel || row.thresholdXp > 0);
  }
  const EventPass::Reward free = LuckyPassTrack(row, 0);
  if (_firstRewardAmountText) _firstRewardAmountText->SetText(std::to_string(free.amount));
  RewardCells::Draw(_firstRewardIcon, _firstRewardRarityBackground, free.type, true);
  if (_firstRewardButton) {
    _firstRewardButton->onClick.RemoveAll(this);
    _firstRewardButton->onClick.Add(this, [this] { OnClickFreeClaim(); });
  }
  SetupPremiumCell();
  RefreshState();
}

void LuckyRollPassItemUI::OnDestroy() {
  if (_firstRewardButton) _firstRewardButton->onClick.RemoveAll(this);
}

// Creates the premium cell at most once, so another Setup does not stack a second one in the
// container. A row without a container or a cell template simply has no premium cell.
void LuckyRollPassItemUI::SetupPremiumCell() {
  if (_premiumRewardItem || !_secondRewardContainer || _rewardItemPrefab.empty()) return;
  const auto found = engine::Templates::Find(_rewardItemPrefab);
  if (found == nullptr) return;
  engine::GameObject* made = engine::Object::Instantiate(*found, _secondRewardContainer.Get());
  auto* cell = made != nullptr ? made->GetComponent<LuckyRollPassRewardItemUI>() : nullptr;
  // A template without the expected component is logged and its object removed at once, so no
  // empty cell stays in the row.
  if (cell == nullptr) {
    RLog::LogError(_cellMissingLog);
    if (made != nullptr) engine::Object::DestroyImmediate(made);
    return;
  }
  made->SetName("LuckyRollPassRewardItemUI");
  const EventPass::Reward premium = LuckyPassTrack(_row, 1);
  // The cell gets the row's own finder, so both always ask the same track.
  cell->Setup(_track, _row.level, premium.type, premium.amount, true);
  _premiumRewardItem = cell;
}

// Each row draws its part of one continuous line: the upper half leads to the row, the lower half
// to the next one. At current level 3, row 3 fills its upper half and leaves the lower one empty;
// at level 4 both are filled. Row 1 has no upper half and the last row no lower one.
LuckyRollPassItemUI::GaugeState LuckyRollPassItemUI::GaugeFor(int32_t level, int32_t current, int32_t maxLevel) {
  if (level == 1) return {false, false, true, current > 1};
  // A maximum of 0, as passed when there is no track, makes no row the last one.
  if (maxLevel >= 1 && level == maxLevel) return {true, current >= level, false, false};
  return {true, current >= level, true, current > level};
}

void LuckyRollPassItemUI::UpdateGaugeState() {
  IEventPassTrack* pass = _track ? _track() : nullptr;
  const int32_t current = pass != nullptr ? pass->GetProgress().CurrentLevel : 0;
  const GaugeState state = GaugeFor(_row.level, current, pass != nullptr ? pass->GetMaxLevel() : 0);
  LuckySetActive(_topGaugeBackground, state.topBackground);
  LuckySetActive(_topGaugeFill, state.topFill);
  LuckySetActive(_bottomGaugeBackground, state.bottomBackground);
  LuckySetActive(_bottomGaugeFill, state.bottomFill);
}

// Redraws the row after any change to the pass, then the premium cell, which reads its own state.
// Without a track nothing is changed.
void LuckyRollPassItemUI::RefreshState() {
  IEventPassTrack* pass = _track ? _track() : nullptr;
  if (pass == nullptr) return;
  UpdateGaugeState();
  const bool claimable = pass->CanClaimReward(_row.level, false);
  bool freeClaimed = false, premiumClaimed = false;
  pass->TryGetClaimState(_row.level, freeClaimed, premiumClaimed);
  // Two modes: either the button works just while the reward can be claimed, or it works until the
  // reward is claimed, so that a tap before then can show the details.
  if (_firstRewardButton) _firstRewardButton->SetInteractable(_freeButtonOnlyWhileClaimable ? claimable : !freeClaimed);
  LuckySetActive(_firstRewardClaimedOverlay, freeClaimed);
  LuckySetActive(_firstRewardClaimableOverlay, claimable);
  const bool reached = pass->GetProgress().CurrentLevel >= _row.level;
  LuckySetActive(_levelNotReachedOverlay, !reached);
  // The two level boxes swap as a pair. If just one of them is wired, both are left as they are,
  // so a row cannot end up showing neither.
  if (_levelBoxLock && _levelBoxUnLock) {
    LuckySetActive(_levelBoxUnLock, reached);
    LuckySetActive(_levelBoxLock, !reached);
  }
  if (_premiumRewardItem) _premiumRewardItem->RefreshState();
}

void LuckyRollPassItemUI::OnClickFreeClaim() {
  // A claim-only free reward has no detail popup: its tap is always a claim attempt.
  if (_freeButtonOnlyWhileClaimable) {
    TryClaim(false);
    return;
  }
  // The track is asked at the moment of the tap instead of using a stored flag, so a reward that
  // has become claimable since the last redraw is claimed and not just described.
  IEventPassTrack* pass = _track ? _track() : nullptr;
  if (pass != nullptr && pass->CanClaimReward(_row.level, false)) {
    TryClaim(false);
    return;
  }
  ShowFreeRewardDetailPopup();
}

void LuckyRollPassItemUI::ShowFreeRewardDetailPopup() {
  const EventPass::Reward free = LuckyPassTrack(_row, 0);
  RewardCells::ShowDetailPopup(free.type, free.amount);
}

// Returns false when there is no track or the track refuses the claim, and no window is shown
// then. As the claim's listeners may remove this row, it is refreshed through a reference that is
// tested first.
bool LuckyRollPassItemUI::TryClaim(bool isPremium) {
  IEventPassTrack* pass = _track ? _track() : nullptr;
  if (pass == nullptr) return false;
  engine::Ref<LuckyRollPassItemUI> self(this);
  IEventPassTrack::RewardMap rewards;
  if (!pass->TryClaimReward(_row.level, isPremium, rewards)) return false;
  if (self) RefreshState();
  LuckyPassShowRewards(rewards);
  return true;
}

// ---------------------------------------------------------------- the popup

LuckyEventManager* LuckyPassPopup::Manager() const {
  // Kinds other than the lucky minion use the lucky roll's manager unless they override this.
  if (Kind() == EEventType::LuckyMinion) return FindManagerQuietly<LuckyMinionManager>();
  return FindManagerQuietly<LuckyRollManager>();
}

IEventPassTrack* LuckyPassPopup::Track() const {
  LuckyEventManager* manager = Manager();
  return manager != nullptr ? manager->PassService() : nullptr;
}

bool LuckyPassPopup::HasPassManager() const { return Manager() != nullptr; }

// A manager that exists but is not initialised does not count as ready, and Opened then builds
// nothing.
bool LuckyPassPopup::IsPassReady() const {
  LuckyEventManager* manager = Manager();
  return manager != nullptr && manager->IsInitializedManager();
}

// Gives "Lobby.Event.<name>.Pass" with the name from the manager's policy. An empty string means
// that there is no manager, and the badge methods treat it as a reason to do nothing.
std::string LuckyPassPopup::PassNode() const {
  LuckyEventManager* manager = Manager();
  return manager != nullptr ? std::string("Lobby.Event.") + manager->Policy().name + ".Pass" : std::string();
}

std::string LuckyPassPopup::DefaultPremiumProductId() const { return LuckyEventPolicy::For(EEventType::LuckyRoll).passProduct; }

// Holds a reference to the popup and goes through Track(), so a kind that overrides Track() also
// decides what its rows see. Once the popup is gone the finder gives null. The cast is needed
// because this method is const and the reference takes a non-const popup.
PassFinder LuckyPassPopup::TrackFinder() const {
  engine::Ref<LuckyPassPopup> self(const_cast<LuckyPassPopup*>(this));
  return [self]() -> IEventPassTrack* { return self ? self->Track() : nullptr; };
}

void LuckyPassPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (const auto* button : {&_closeButton, &_backgroundCloseButton})
    if (*button) (*button)->onClick.Add(this, [this] { OnClickClose(); });
  if (_claimAllButton) _claimAllButton->onClick.Add(this, [this] { OnClickClaimAll(); });
  if (_premiumUnlockButton) _premiumUnlockButton->onClick.Add(this, [this] { OnClickUnlockPremium(); });
}

// Repeats the clean-up of Closed for a popup that is destroyed while open. Unsubscribe can run
// twice, since it clears its pointer the first time.
void LuckyPassPopup::OnDestroy() {
  for (const auto* button : {&_closeButton, &_backgroundCloseButton, &_claimAllButton, &_premiumUnlockButton})
    if (*button) (*button)->onClick.RemoveAll(this);
  Unsubscribe();
  StopRemainingTimeCountdown();
  UIBase::OnDestroy();
}

// The rows must exist before RefreshAll, which draws them, and before the scroll looks for its
// target. Subscribing comes last, so track events do not reach a half-built popup.
void LuckyPassPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Without an initialised manager the popup opens with no rows, countdown or subscriptions.
  if (!IsPassReady()) return;
  BuildList();
  RefreshAll();
  StartRemainingTimeCountdown();
  ScrollToBestItemAsync().Forget();
  SetupClaimAllButtonRedDot();
  // Drops listeners from an earlier opening first, or each event would be handled twice after a
  // second opening without a close.
  Unsubscribe();
  if (IEventPassTrack* pass = Track()) {
    // The track is remembered so that Unsubscribe takes the listeners off the same object they
    // were added to, whatever Track() answers by then.
    _subscribed = pass;
    pass->XPChanged().Add(this, [this](int32_t, int32_t) { RefreshOnPassProgress(); });
    // A new level can make another row the best one to show, so it scrolls as well; plain XP gains
    // just redraw.
    pass->LevelUp().Add(this, [this](int32_t) {
      RefreshOnPassProgress();
      ScrollToBestItemAsync().Forget();
    });
    pass->RewardClaimed().Add(this, [this](int32_t, bool) { RefreshOnPassClaim(); });
  }
}

void LuckyPassPopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  DestroyItems();
  StopRemainingTimeCountdown();
  Unsubscribe();
}

// Removes every child of the content root, not just the rows in `_items`, so objects placed there
// beforehand go too. Going from the last child down keeps the indexes valid.
void LuckyPassPopup::DestroyItems() {
  if (_contentRoot) {
    for (int32_t i = _contentRoot->childCount() - 1; i >= 0; --i)
      if (engine::Transform* child = _contentRoot->GetChild(i)) engine::Object::Destroy(child->gameObject());
  }
  _items.clear();
}

void LuckyPassPopup::Unsubscribe() {
  if (_subscribed != nullptr) {
    _subscribed->XPChanged().RemoveAll(this);
    _subscribed->LevelUp().RemoveAll(this);
    _subscribed->RewardClaimed().RemoveAll(this);
  }
  _subscribed = nullptr;
}

// Makes one row for each entry of the pass data, in that order. The old rows are removed before
// the tests, so a missing track or template leaves an empty list and not an outdated one.
void LuckyPassPopup::BuildList() {
  DestroyItems();
  IEventPassTrack* pass = Track();
  if (!_contentRoot || _itemPrefab == nullptr || pass == nullptr) return;
  const MissingTemplateLogs logs = MissingTemplateLogsOf(Kind());
  for (const EventPass::Row& row : pass->GetPassData()) {
    engine::GameObject* created = engine::Object::Instantiate(*_itemPrefab, _contentRoot.Get());
    auto* item = created != nullptr ? created->GetComponent<LuckyRollPassItemUI>() : nullptr;
    // A broken template is logged and skipped for each entry, and the loop goes on, so `_items`
    // holds just usable rows.
    if (item == nullptr) {
      RLog::LogError(logs.row);
      if (created != nullptr) engine::Object::Destroy(created);
      continue;
    }
    created->SetName("LuckyRollPassItemUI_" + std::to_string(row.level));
    // Set before Setup, because Setup creates the premium cell and that is where the text is
    // logged.
    item->_cellMissingLog = logs.cell;
    item->Setup(TrackFinder(), row);
    _items.emplace_back(item);
  }
}

// The row and cell classes are shared between events, so the popup chooses the log texts by kind
// to show whose template is incomplete.
LuckyPassPopup::MissingTemplateLogs LuckyPassPopup::MissingTemplateLogsOf(EEventType kind) {
  switch (kind) {
    case EEventType::LuckyMinion:
      return {"[LuckyMinionPassPopup] LuckyMinionPassItemUI missing on prefab",
              "[LMPassItem] LuckyMinionPassRewardItemUI missing on reward item prefab"};
    case EEventType::BurgerPyramid:
      return {"[BurgerPyramidPassPopup] BurgerPyramidPassItemUI missing on prefab",
              "[BPPassItem] BurgerPyramidPassRewardItemUI missing on reward item prefab"};
    case EEventType::WastelandRevival:
      return {"[WRPassPopup] WastelandRevivalPassItemUI missing on prefab",
              "[WRPassItem] WastelandRevivalPassRewardItemUI missing on reward item prefab"};
    default:
      return {"[LuckyRollPassPopup] LuckyRollPassItemUI missing on prefab",
              "[LRPassItem] LuckyRollPassRewardItemUI missing on reward item prefab"};
  }
}

// The progress part has its own display for a missing track, so it runs first and without a test;
// the rest needs a track.
void LuckyPassPopup::RefreshAll() {
  RefreshProgress();
  if (Track() == nullptr) return;
  RefreshClaimStates();
}

void LuckyPassPopup::RefreshRows() {
  if (Track() == nullptr) return;
  for (const auto& item : _items)
    if (item) item->RefreshState();
}

void LuckyPassPopup::RefreshClaimStates() {
  if (Track() == nullptr) return;
  RefreshRows();
  RefreshPremiumButton();
  UpdateClaimAllButtonRedDot();
}

// Draws the bar between the thresholds of the current and the next level, while the text shows
// total XP.
void LuckyPassPopup::RefreshProgress() {
  IEventPassTrack* pass = Track();
  if (pass == nullptr) {
    // Without a pass its XP, level and thresholds all count as 0: a full bar at level 0.
    if (_progressSlider) _progressSlider->SetValueWithoutNotify(1.0f);
    if (_progressText) _progressText->SetText("0/0");
    if (_currentLevelText) _currentLevelText->SetText("0");
    return;
  }
  const LuckyPassProgress progress = pass->GetProgress();
  const int32_t maxLevel = pass->GetMaxLevel();
  // The next level is capped at the maximum, so at level 10 of 10 the threshold of level 10 is
  // used again. Level 0 has no threshold of its own and starts from 0.
  const int32_t next = pass->GetRequiredXPForLevel(std::min(progress.CurrentLevel + 1, maxLevel));
  const int32_t previous = progress.CurrentLevel >= 1 ? pass->GetRequiredXPForLevel(progress.CurrentLevel) : 0;
  float fill = 1.0f;
  // With 300 XP for the current level, 500 for the next and 350 earned, the fill is (350 - 300) /
  // (500 - 300) = 0.25 and the text reads 350/500. At the highest level, or when the thresholds do
  // not rise, the bar stays full; that test also keeps the divisor above 0.
  if (maxLevel > 0 && progress.CurrentLevel < maxLevel && previous < next)
    fill = std::clamp(static_cast<float>(progress.CurrentXP - previous) / static_cast<float>(next - previous), 0.0f, 1.0f);
  if (_progressSlider) _progressSlider->SetValueWithoutNotify(fill);
  if (_progressText)
    _progressText->SetText(maxLevel < 1 && ReadsZeroWithoutLevels() ? std::string("0/0")
                                                                    : engine::Format("{0}/{1}", progress.CurrentXP, next));
  if (_currentLevelText) _currentLevelText->SetText(std::to_string(progress.CurrentLevel));
}

// The badge component is fitted once and reused on later openings, while the node is set again
// each time. The state is drawn at the end, as it needs both.
void LuckyPassPopup::SetupClaimAllButtonRedDot() {
  const std::string node = PassNode();
  if (!_claimAllButton || node.empty()) return;
  if (!_claimAllButtonRedDot) {
    RedDotComponent* badge = RedDotComponent::OwnOrFitted(*_claimAllButton->gameObject());
    _claimAllButtonRedDot = badge;
  }
  _claimAllButtonRedDot->SetNodeID(node);
  UpdateClaimAllButtonRedDot();
}

// Without a track the badge is switched off instead of keeping its last state. Nothing happens
// until SetupClaimAllButtonRedDot has fitted the component.
void LuckyPassPopup::UpdateClaimAllButtonRedDot() {
  const std::string node = PassNode();
  if (!_claimAllButtonRedDot || node.empty()) return;
  IEventPassTrack* pass = Track();
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->SetRedDotActive(node, pass != nullptr && pass->HasClaimableReward());
}

// The label is chosen in this order: already unlocked, store still loading, product unavailable,
// price. An owned pass is tested first, so it reads as unlocked even while the store is not ready.
void LuckyPassPopup::RefreshPremiumButton() {
  IEventPassTrack* pass = Track();
  if (pass == nullptr) return;
  const bool unlocked = pass->IsPremiumUnlocked();
  if (_premiumUnlockButton) _premiumUnlockButton->SetInteractable(!unlocked);
  if (!_premiumUnlockButtonText) return;
  if (unlocked) {
    _premiumUnlockButtonText->SetText(LocalizationManager::GetLocalizedText("ui_unlocked"));
    return;
  }
  IAPManager* store = FindManagerQuietly<IAPManager>();
  if (WaitsForStore() && (store == nullptr || !store->IsInitialized())) {
    _premiumUnlockButtonText->SetText(LocalizationManager::GetLocalizedText("loading"));
    return;
  }
  const std::string price = store != nullptr ? store->GetProductPrice(pass->GetPremiumProductId()) : std::string();
  // An empty price counts as unavailable for every kind, whereas "N/A" does so just for kinds that
  // wait for the store; the others show it as it is.
  const bool unavailable = price.empty() || (WaitsForStore() && price == "N/A");
  _premiumUnlockButtonText->SetText(unavailable ? LocalizationManager::GetLocalizedText("iap_not_available") : price);
}

void LuckyPassPopup::OnClickUnlockPremium() {
  if (!HasPassManager()) return;
  IEventPassTrack* pass = Track();
  // A track already owned is never sold again.
  if (pass != nullptr && pass->IsPremiumUnlocked()) return;
  // Without a track the purchase uses the product id of DefaultPremiumProductId, so the button
  // still works when the manager exists but its pass service does not.
  UnlockPremiumAsync(pass != nullptr ? pass->GetPremiumProductId() : DefaultPremiumProductId()).Forget();
}

engine::Task<> LuckyPassPopup::UnlockPremiumAsync(std::string productId) {
  IAPManager* store = FindManagerQuietly<IAPManager>();
  if (WaitsForStore() && (store == nullptr || !store->IsInitialized())) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("iap_error_not_initialized"));
    co_return;
  }
  // Reached by kinds that do not wait for the store; for the others a missing store has already
  // ended the purchase above.
  if (store == nullptr) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("iap_error_invalid_product_id"));
    co_return;
  }
  // The popup may be destroyed while the store works, so a reference is taken before the wait and
  // tested before any member is touched.
  engine::Ref<LuckyPassPopup> self(this);
  const auto [ok, message] = co_await store->PurchaseProductAsync(std::move(productId));
  // A purchase that failed ends here without a toast from this method, and so does one whose popup
  // has gone.
  if (!ok || !self) co_return;
  // The track is unlocked before RefreshAll, which would otherwise draw the button and the premium
  // cells as still locked. It is looked up again after the wait.
  if (IEventPassTrack* pass = Track()) pass->UnlockPremiumTrack(true);
  RefreshAll();
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_unlock"));
}

// ---------------------------------------------------------------- remaining time

std::shared_ptr<EventScheduleSO> LuckyPassPopup::FindSeason() const {
  // Finds the season whose end the countdown shows. The kind comes from the manager's policy if
  // there is a manager, otherwise from the popup's own kind, reduced to minion or roll.
  EventScheduleManager* schedules = FindManagerQuietly<EventScheduleManager>();
  if (schedules == nullptr) return nullptr;
  LuckyEventManager* manager = Manager();
  const EEventType kind = manager != nullptr ? manager->Policy().kind
                          : Kind() == EEventType::LuckyMinion ? EEventType::LuckyMinion
                                                              : EEventType::LuckyRoll;
  std::shared_ptr<EventScheduleSO> season = schedules->GetActiveEventByType(kind);
  // With no active season of the first lucky roll, that of the second is used, so the popup still
  // shows a remaining time while the second one runs.
  if (season == nullptr && kind == EEventType::LuckyRoll) season = schedules->GetActiveEventByType(EEventType::LuckyRoll2);
  return season;
}

// No season gives an empty text. A season that has ended is held at 0 seconds, so the text does
// not go negative.
std::string LuckyPassPopup::RemainingTimeText(const EventScheduleSO* season) {
  if (season == nullptr) return {};
  const int64_t remaining = std::max<int64_t>(0, EventCountdown::SecondsUntil(season->endTimestamp));
  return EventCountdown::Format(engine::TimeSpan::FromSeconds(static_cast<double>(remaining)));
}

void LuckyPassPopup::UpdateRemainingTimeText() {
  if (_remainingTimeText) _remainingTimeText->SetText(RemainingTimeText(FindSeason().get()));
}

// Any running countdown is stopped first, so reopening does not leave two at work. Each tick looks
// the season up again and so follows a change of season.
void LuckyPassPopup::StartRemainingTimeCountdown() {
  StopRemainingTimeCountdown();
  _countdown.Start(
      [this] {
        UpdateRemainingTimeText();
        return true;
      },
      engine::DelayType::Scaled);
}

// ---------------------------------------------------------------- scroll to the best row

int32_t LuckyPassPopup::GetBestScrollTargetLevel() const {
  // Chooses the first row, in list order, with a free or premium reward to claim: if rows 2 and 4
  // have one, the answer is 2. If none has, it is the current level, at least 1. A result of 0
  // means that there is nothing to scroll to.
  IEventPassTrack* pass = Track();
  if (pass == nullptr) return 0;
  const std::vector<EventPass::Row>& rows = pass->GetPassData();
  if (rows.empty()) return 0;
  for (const EventPass::Row& row : rows)
    if (pass->CanClaimReward(row.level, false) || pass->CanClaimReward(row.level, true)) return row.level;
  return std::max(1, pass->GetProgress().CurrentLevel);
}

// Picks the target at once but scrolls at the end of the frame, after the rows built in this frame
// have had a chance to settle.
engine::Task<> LuckyPassPopup::ScrollToBestItemAsync() {
  if (!_scrollRect || !_contentRoot) co_return;
  const int32_t target = GetBestScrollTargetLevel();
  if (target < 1) co_return;
  engine::Ref<LuckyPassPopup> self(this);
  co_await engine::EndOfFrame();
  // The popup is tested before its members, as they must not be read once it is destroyed; the
  // scroll view and content may also have gone during the wait.
  if (!self || !_scrollRect || !_contentRoot) co_return;
  try {
    ScrollToLevel(target);
  } catch (...) {
    // A row that vanished mid-layout only ends the scroll.
  }
}

void LuckyPassPopup::ScrollToLevel(int32_t target) {
  // A level without a row, such as one beyond the last entry, leaves the scroll position
  // unchanged.
  const auto it = std::find_if(_items.begin(), _items.end(), [target](const auto& item) { return item && item->Level() == target; });
  if (it == _items.end()) return;
  auto* content = dynamic_cast<engine::RectTransform*>(_contentRoot.Get());
  engine::RectTransform* viewport =
      _scrollRect->viewport() != nullptr ? _scrollRect->viewport() : _scrollRect->GetComponent<engine::RectTransform>();
  auto* row = dynamic_cast<engine::RectTransform*>((*it)->transform());
  if (content == nullptr || viewport == nullptr || row == nullptr) return;
  // The layout is rebuilt now because the heights and positions are read in the next lines, and
  // new rows would otherwise give old values.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  const float range = content->rect().height - viewport->rect().height;
  // Content that fits into the viewport cannot scroll. It is set to the top, which also avoids a
  // division by zero below.
  if (range <= 0.0f) {
    _scrollRect->SetVerticalNormalizedPosition(1.0f);
    return;
  }
  // The row's top edge measured down from the content's top edge, in the content's space.
  const engine::Vector2 rowTop = content->InverseTransformPoint(row->TransformPoint({0.0f, row->rect().yMax()}));
  const float offset = content->rect().yMax() - rowTop.y;
  // Position 1 is the top and 0 the bottom. With content 2000 high and a viewport of 500 the range
  // is 1500; a row 600 below the top gives 1 - 600 / 1500 = 0.6. A row 1800 down is clamped to
  // 1500 and gives 0, the very end of the list.
  _scrollRect->SetVerticalNormalizedPosition(1.0f - std::clamp(offset, 0.0f, range) / range);
}

// Claims everything in one call and shows the collected rewards in a single window. A missing
// track gets the same message as having nothing to claim. The popup is redrawn before the window
// opens, so it is up to date behind it.
void LuckyPassPopup::OnClickClaimAll() {
  if (!HasPassManager()) return;
  IEventPassTrack* pass = Track();
  IEventPassTrack::RewardMap rewards;
  if (pass == nullptr || !pass->TryClaimAllRewards(rewards)) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("no_claimable_rewards"));
    return;
  }
  RefreshAll();
  LuckyPassShowRewards(rewards);
}

void LuckyPassPopup::OnClickClose() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
