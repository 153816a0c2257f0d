/*
 * Runs the patrol popup: it draws the accumulated and hourly rewards and the quick patrol's count
 * and cost, and turns taps into claims or quick patrols carried out by the patrol manager.
 * OnCreate wires the buttons, the broker messages and the time handler; OnDestroy takes back the
 * messages and the time handler. Managers are looked up quietly at each use and may be absent, in
 * which case the drawing that needs them is skipped. A cached membership flag decides whether a
 * quick patrol may run in bulk, and a running flag keeps a second one from starting over the
 * first. The asynchronous steps hold the screen by a weak reference, since it may be destroyed
 * while they wait.
 */
#include "game/modes/patrol/ui/PatrolUI.h"

#include <algorithm>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Color.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/membership/MembershipUIHelper.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/server/time/TimeManager.h"
#include "game/services/ads/RewardedAdTask.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/buttons/DisabledButtonFace.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// A button that cannot be pressed yet has the engine's standard grey caption.
constexpr engine::Color GREY = engine::Color::Grey();

// A text the layout does not bind is passed over, so the drawing methods need no null checks of
// their own.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

std::string Localized(const char* key) { return LocalizationManager::GetLocalizedText(key); }

// The stage number of the highest cleared stage in [base, base + 1000), "-" below 1.
std::string ProgressText(PatrolManager& patrol, int32_t base) {
  // A returned stage of base + 12 gives n = 12. The -1 passed as the last argument, if returned,
  // gives -1 - base, which is below 1 for any base from zero up and so draws "-".
  const int32_t n = patrol.GetMaxClearedStageInRange(base, base + 1000, -1) - base;
  return n < 1 ? std::string("-") : LocalizationManager::GetLocalizedTextFormat("stage_progress_format", n);
}

}  // namespace

// Hours are the whole span divided by an hour, not the hour of a day, so a span past a day keeps
// counting: 1 day, 2 hours, 3 minutes and 4 seconds reads "26:03:04". The division drops the
// remainder, which the minutes and seconds then show.
std::string PatrolUI::FormatTimeSpan(const engine::TimeSpan& span) {
  const auto hours = static_cast<int32_t>(span.Ticks() / engine::TimeSpan::TicksPerHour);
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, span.Minutes(), span.Seconds());
}

// ---------------------------------------------------------------- life

void PatrolUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, [this] { ClosePopup(); });
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, [this] { ClosePopup(); });
  if (engine::Button* b = _claimButton.Get()) b->onClick.Add(this, [this] { OnClaimButtonClicked(); });
  if (engine::Button* b = _fastPatrolButton.Get()) b->onClick.Add(this, [this] { OnFastPatrolButtonClicked(); });
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get())
    bar->Initialize({ECurrencyType::Stamina}, FindManagerQuietly<CurrencyManager>(), false);
  for (engine::Button* b : {_vipBannerButton.Get(), _patrolPlusButton.Get()}) {
    if (b == nullptr) continue;
    // This screen's earlier handlers come off first, so one tap opens the membership once even if
    // the button was already wired, or if both fields name the same button.
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { OpenMembershipUI(); });
  }
  // Sets the flag that CanRunBulk reads, so it has to run before the first refresh; RefreshUI does
  // not set it.
  UpdateMembershipStatus();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<PatrolRewardAvailableMessage>(
        this, std::function<void(const PatrolRewardAvailableMessage&)>([this](const PatrolRewardAvailableMessage&) {
          RefreshUI();
        }));
    broker->Subscribe<MembershipStatusChangedMessage>(
        this, std::function<void(const MembershipStatusChangedMessage&)>([this](const MembershipStatusChangedMessage&) {
          // The flag comes first: the refresh after it picks the bulk label and cost from it, and
          // would draw the old membership the other way round.
          UpdateMembershipStatus();
          RefreshUI();
        }));
    broker->Subscribe<SupplyStaminaClaimedMessage>(
        this, std::function<void(const SupplyStaminaClaimedMessage&)>([this](const SupplyStaminaClaimedMessage&) {
          // New stamina can tip the quick patrol into or out of a bulk run, which changes its
          // label and its cost.
          UpdateFastPatrolInfo();
          UpdateButtons();
        }));
    // Remembers that there is something to unsubscribe, so OnDestroy leaves the broker alone if
    // none was found here.
    _subscribed = true;
  }
  if (TimeManager* time = FindManagerQuietly<TimeManager>()) {
    // The manager is kept so that OnDestroy unregisters from the very one that holds the handler,
    // without a second lookup.
    _timeManager = time;
    time->RegisterHandlerOnTimeChanged(this, &PatrolUI::OnTimeChanged);
  }
}

void PatrolUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // OnCreate draws nothing but the membership's banner and plus button; the figures and captions
  // are filled in here, at each opening.
  RefreshUI();
}

void PatrolUI::Closed(const UIParams& param) {
  ClearRewardItems();
  // Dropped even if a run is still pending, so the screen takes quick patrol taps when it is
  // opened again.
  _isExecutingFastPatrol = false;
  UIBase::Closed(param);
}

void PatrolUI::OnDestroy() {
  ClearRewardItems();
  if (_subscribed) {
    // The broker is resolved again because no pointer to it is kept; it may be gone by now, and
    // then there is nothing to unsubscribe from.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Unsubscribe<PatrolRewardAvailableMessage>(this);
      broker->Unsubscribe<MembershipStatusChangedMessage>(this);
      broker->Unsubscribe<SupplyStaminaClaimedMessage>(this);
    }
    _subscribed = false;
  }
  if (TimeManager* time = _timeManager.Get()) time->UnregisterHandlerOnTimeChanged(this, &PatrolUI::OnTimeChanged);
  _timeManager = nullptr;
  UIBase::OnDestroy();
}

void PatrolUI::OnTimeChanged(int32_t /*remainingSeconds*/) {
  // Only what grows with time is redrawn here: the clock, the waiting rewards and the claim
  // button's state. The reward tiles are destroyed and built anew on each call, so no reference to
  // a tile should be kept across one.
  UpdateAccumulatedTimeDisplay();
  UpdateAccumulatedRewards();
  UpdateButtons();
}

// ---------------------------------------------------------------- drawing

void PatrolUI::RefreshUI() {
  // Redraws from the managers' present state, but takes the membership flag as it stands; call
  // UpdateMembershipStatus first when the membership may have changed.
  UpdateBasicInfo();
  UpdateAccumulatedRewards();
  UpdateHourlyRewards();
  UpdateFastPatrolInfo();
  UpdateButtons();
  UpdateLocalizationText();
}

void PatrolUI::UpdateBasicInfo() {
  if (CurrencyManager* currency = FindManagerQuietly<CurrencyManager>())
    SetText(_staminaText, LocalizationManager::GetLocalizedTextFormat("stamina_format",
                                                                      currency->GetCurrency(ECurrencyType::Stamina),
                                                                      currency->MaxStamina()));
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  // The player data is looked up just to see that it is there; without it the stage figures keep
  // their last text.
  if (patrol != nullptr && FindManagerQuietly<PlayerDataManager>() != nullptr) {
    SetText(_stageProgressText, ProgressText(*patrol, PatrolManager::FIRST_NORMAL_STAGE_BASE));
    SetText(_eliteStageProgressText, ProgressText(*patrol, PatrolManager::FIRST_ELITE_STAGE_BASE));
  }
  UpdateAccumulatedTimeDisplay();
}

void PatrolUI::UpdateAccumulatedTimeDisplay() {
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  if (patrol == nullptr) return;
  try {
    SetText(_accumulatedTimeText, FormatTimeSpan(patrol->GetAccumulatedTime()));
  } catch (...) {
    // The server clock is not synchronised yet: the text keeps its last value.
  }
}

void PatrolUI::ClearRewardItems() {
  // Hidden at once: the destruction waits for the frame's end, and the row lays out only the
  // tiles on show, so the fresh tiles of a refresh take the places at once.
  for (const engine::Ref<ItemDisplayComponent>& item : _accumulatedItemComponents) {
    // The references are weak, so a tile that is already gone is skipped.
    if (ItemDisplayComponent* tile = item.Get()) {
      tile->gameObject()->SetActive(false);
      engine::Object::Destroy(tile->gameObject());
    }
  }
  _accumulatedItemComponents.clear();
}

void PatrolUI::UpdateAccumulatedRewards() {
  ClearRewardItems();
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  if (patrol == nullptr) return;
  RewardMap rewards;
  try {
    rewards = patrol->CalculateAccumulatedRewards();
  } catch (...) {
    return;
  }
  // False for an empty map as well as for one holding nothing but zeros, and both show the empty
  // line. With gold at 0 and kits at 3 it is true, and the loop below builds one tile, for the
  // kits.
  const bool any = std::any_of(rewards.begin(), rewards.end(), [](const auto& e) { return e.second >= 1; });
  if (engine::GameObject* none = _noRewardsText.Get()) none->SetActive(!any);
  engine::Transform* parent = _accumulatedRewardsParent.Get();
  if (!any || !_itemDisplayPrefab || parent == nullptr) return;
  for (const auto& [type, amount] : rewards) {
    if (amount < 1) continue;
    engine::GameObject* go = engine::Object::Instantiate(*_itemDisplayPrefab, parent);
    auto* tile = go != nullptr ? go->GetComponent<ItemDisplayComponent>() : nullptr;
    if (tile == nullptr) continue;
    tile->SetupItem(type, amount);
    tile->SetShowDetailPopup(true);
    // Tracked so that ClearRewardItems can take the tile away; a tile left out of this list would
    // stay in the row through later refreshes.
    _accumulatedItemComponents.emplace_back(tile);
  }
}

void PatrolUI::UpdateHourlyRewards() {
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  if (patrol == nullptr) return;
  const RewardMap hourly = patrol->CalculateHourlyRewards();
  const std::string unit = Localized("time_unit_hour");
  const int32_t* gold = hourly.Find(ECurrencyType::Gold);
  const int32_t* kits = hourly.Find(ECurrencyType::RandomKit);
  // A currency missing from the map reads as "+0", so the row keeps both figures.
  SetText(_hourlyGoldText, engine::Format("+{0}/{1}", gold != nullptr ? *gold : 0, unit));
  SetText(_hourlyKitText, engine::Format("+{0}/{1}", kits != nullptr ? *kits : 0, unit));
}

bool PatrolUI::CanRunBulk(int32_t remaining, int32_t stamina, int32_t cost) const {
  // The cost is widened to 64 bits before the multiplication, so a large cost cannot overflow. A
  // bulk run needs stamina for the whole batch plus a margin: for a batch of 10 at a cost of 15,
  // that is 150 and the margin on top.
  return remaining >= 1 && _hasUnlimitedPatrol &&
         static_cast<int64_t>(stamina) >= static_cast<int64_t>(cost) * BULK_COUNT + BULK_STAMINA_MARGIN;
}

void PatrolUI::UpdateFastPatrolInfo() {
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  if (patrol == nullptr) return;
  const auto [plain, byAd] = patrol->GetRemainingFastPatrolCounts();
  const int32_t cost = patrol->FastPatrolStaminaCost;
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  const int32_t stamina = currency != nullptr ? currency->GetCurrency(ECurrencyType::Stamina) : 0;
  const int32_t maxDaily = patrol->MaxDailyFastPatrols();
  // The first match wins: an unlimited allowance shows no number, a spent plain allowance shows
  // the ad runs left, and otherwise the plain runs stand against the daily cap. With 2 of 3 left
  // the text gets 2 and 3; with 0 left it gets the ad count and its own cap.
  if (maxDaily >= UNLIMITED_THRESHOLD) {
    SetText(_fastPatrolCountText, Localized("membership_infinite"));
  } else if (plain < 1) {
    SetText(_fastPatrolCountText, LocalizationManager::GetLocalizedTextFormat("ad_fast_patrol_remaining_format", byAd,
                                                                              patrol->MaxDailyAdFastPatrols));
  } else {
    SetText(_fastPatrolCountText,
            LocalizationManager::GetLocalizedTextFormat("fast_patrol_remaining_format", plain, maxDaily));
  }
  // The same test as in OnFastPatrolButtonClicked, so the label and cost on the button match the
  // run a tap would start. Keep the two calls on the same inputs.
  const bool bulk = CanRunBulk(plain, stamina, cost);
  SetText(_fastPatrolButtonText, Localized("fast_patrol_text") + (bulk ? " x10" : ""));
  if (engine::GameObject* adMark = _fastPatrolImage.Get()) adMark->SetActive(plain < 1);
  if (engine::Text* costText = _fastPatrolCostText.Get()) {
    costText->gameObject()->SetActive(true);
    costText->SetText(engine::Format("{0}", bulk ? cost * BULK_COUNT : cost));
  }
}

void PatrolUI::UpdateButtons() {
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  if (patrol == nullptr || FindManagerQuietly<CurrencyManager>() == nullptr) return;
  bool claimable = false;
  // The calculation can throw while the server clock is not synchronised; the claim button is then
  // disabled rather than left in its last state.
  try {
    const RewardMap rewards = patrol->CalculateAccumulatedRewards();
    claimable = std::any_of(rewards.begin(), rewards.end(), [](const auto& e) { return e.second > 0; });
  } catch (...) {
    claimable = false;
  }
  if (engine::Button* claim = _claimButton.Get()) claim->SetInteractable(claimable);
  DisabledButtonFace::Show(_claimButton.Get(), claimable);
  if (engine::Text* label = _claimButtonText.Get()) label->SetColor(claimable ? WHITE : GREY);
  engine::Button* fast = _fastPatrolButton.Get();
  // The quick patrol button's state is read here, not set: its face and caption follow whatever
  // the button already has. A claim button, by contrast, is switched just above.
  const bool fastReady = fast != nullptr && fast->IsInteractable();
  DisabledButtonFace::Show(fast, fastReady);
  if (engine::Text* label = _fastPatrolButtonText.Get()) label->SetColor(fastReady ? WHITE : GREY);
}

void PatrolUI::UpdateLocalizationText() {
  SetText(_titleText, Localized("patrol_title"));
  SetText(_normalTitleText, Localized("patrol_normal_title"));
  SetText(_eliteTitleText, Localized("patrol_elite_title"));
  SetText(_descriptionText, Localized("patrol_description"));
  SetText(_patrolTimeText, Localized("patrol_time"));
  SetText(_claimButtonText, Localized("claim_button"));
  if (engine::GameObject* none = _noRewardsText.Get())
    if (auto* text = none->GetComponent<engine::Text>()) text->SetText(Localized("patrol_no_rewards"));
  if (engine::Button* banner = _vipBannerButton.Get())
    if (auto* text = banner->gameObject()->GetComponentInChildren<engine::Text>()) text->SetText(Localized("patrol_vip_banner"));
  // The cap is asked for again at each refresh, so a change that reaches RefreshUI, such as a
  // membership message, also updates this text.
  if (PatrolManager* patrol = FindManagerQuietly<PatrolManager>())
    SetText(_maxPatrolTimeText, LocalizationManager::GetLocalizedTextFormat("patrol_max_time", patrol->MaxAccumulationHours()));
}

void PatrolUI::UpdateMembershipStatus() {
  // The patrol asks the membership (false without it), so the screen and the manager agree.
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  // Cached for CanRunBulk. The banner and the plus button both lead to the membership, so they are
  // hidden once it grants unlimited quick patrols.
  _hasUnlimitedPatrol = patrol != nullptr && patrol->HasUnlimitedQuickPatrol();
  if (engine::GameObject* banner = _vipBanner.Get()) banner->SetActive(!_hasUnlimitedPatrol);
  if (engine::Button* plus = _patrolPlusButton.Get()) plus->gameObject()->SetActive(!_hasUnlimitedPatrol);
}

void PatrolUI::OpenMembershipUI() {
  AudioUtils::PlayButtonClick();
  MembershipUIHelper::OpenMembership();
}

// Null when no claim button is bound, so the caller has to check.
engine::RectTransform* PatrolUI::GetReceiveButtonTransform() const {
  const engine::Button* button = _claimButton.Get();
  return button != nullptr ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// ---------------------------------------------------------------- actions

void PatrolUI::ShowRewardPopup(const RewardMap& rewards, std::vector<Chip> chips, std::vector<Equipment> equipments,
                               const std::string& title, bool isUiClose) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr || rewards.empty()) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(rewards, std::move(chips), std::move(equipments), title);
  // Hidden after the popup is asked for, and also when no popup came up. Claims pass true here,
  // quick patrols false.
  if (isUiClose) ui->Hide(this);
}

void PatrolUI::OnClaimButtonClicked() {
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  if (patrol == nullptr) return;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  RewardMap granted;
  try {
    granted = patrol->ClaimAccumulatedRewards(chips, equipments);
  } catch (...) {
    RLog::LogError(std::string(LOG_TAG) + "순찰 보상 수령 실패: " + RLog::MessageOf(std::current_exception()));
  }
  // A claim that threw leaves the map empty too, so a failure ends in the same toast as having
  // nothing to claim, with the log telling them apart.
  if (granted.empty()) {
    ToastManager::ShowToast(NOTHING_TO_CLAIM_TOAST_ID);
    return;
  }
  ShowRewardPopup(granted, std::move(chips), std::move(equipments), Localized("patrol_reward_title"), true);
  RefreshUI();
}

void PatrolUI::OnFastPatrolButtonClicked() {
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  if (patrol == nullptr || _isExecutingFastPatrol) return;
  const auto [plain, byAd] = patrol->GetRemainingFastPatrolCounts();
  const int32_t cost = patrol->FastPatrolStaminaCost;
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  const int32_t stamina = currency != nullptr ? currency->GetCurrency(ECurrencyType::Stamina) : 0;
  // Plain runs are used up before ad runs. With 1 plain and 2 ad runs left, a tap takes the plain
  // one; the ad route below is reached at 0 plain.
  if (plain >= 1) {
    if (CanRunBulk(plain, stamina, cost)) {
      ExecuteFastPatrolBulkAsync(BULK_COUNT).Forget();
    } else if (currency != nullptr && currency->CanAfford(ECurrencyType::Stamina, cost, true)) {
      ExecuteFastPatrolAsync(false).Forget();
    } else {
      ToastManager::ShowToast(NOTHING_TO_CLAIM_TOAST_ID);
    }
    return;
  }
  if (byAd < 1) {
    ToastManager::ShowToast(NO_FAST_PATROL_TOAST_ID);
  } else if (currency == nullptr || !currency->CanAfford(ECurrencyType::Stamina, cost, true)) {
    ToastManager::ShowToast(NOTHING_TO_CLAIM_TOAST_ID);
  } else {
    ShowAdAndRunAsync().Forget();
  }
}

engine::Task<> PatrolUI::ShowAdAndRunAsync() {
  engine::Ref<PatrolUI> self(this);
  // Without the ad service the ad fails at once, and nothing is paid.
  const bool watched = co_await ShowRewardedAdAsync(AD_PLACEMENT, RewardedAdErrorLog(LOG_TAG));
  PatrolUI* screen = self.Get();
  // The running flag is not set while the ad plays, so another quick patrol may have started
  // meanwhile; it is checked again here, along with the screen still being there.
  if (!watched || screen == nullptr || screen->_isExecutingFastPatrol) co_return;
  co_await screen->ExecuteFastPatrolAsync(true);
}

engine::Task<> PatrolUI::ExecuteFastPatrolAsync(bool useAd) {
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  if (patrol == nullptr) co_return;
  // Set after the manager check, so the early return cannot leave it standing;
  // FinishFastPatrolAsync clears it.
  _isExecutingFastPatrol = true;
  co_await FinishFastPatrolAsync(patrol->ExecuteFastPatrol(useAd),
                                 useAd ? "reward_obtained_title" : "fast_patrol_reward_title", useAd);
}

engine::Task<> PatrolUI::ExecuteFastPatrolBulkAsync(int32_t count) {
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  if (patrol == nullptr) co_return;
  _isExecutingFastPatrol = true;
  co_await FinishFastPatrolAsync(patrol->ExecuteFastPatrolBulk(count, false), "fast_patrol_reward_title", false);
}

engine::Task<> PatrolUI::FinishFastPatrolAsync(engine::Task<FastPatrolResult> run, const char* titleKey,
                                               bool toastOnFailure) {
  // Taken before the wait: afterwards the screen may be destroyed, so the code goes through this
  // reference and touches no member directly. The title key may cross the wait as a bare pointer
  // because the callers pass string literals.
  engine::Ref<PatrolUI> self(this);
  FastPatrolResult result;
  try {
    result = co_await run;
  } catch (...) {
    RLog::LogError(std::string(LOG_TAG) + "빠른 순찰 실패: " + RLog::MessageOf(std::current_exception()));
  }
  PatrolUI* screen = self.Get();
  if (screen == nullptr) co_return;
  // A run that threw left the result without rewards and so falls to the other branch, where only
  // an ad run raises a toast.
  if (result.success && !result.rewards.empty()) {
    // A fast patrol keeps the screen open.
    screen->ShowRewardPopup(result.rewards, std::move(result.chips), std::move(result.equipments), Localized(titleKey),
                            false);
    screen->RefreshUI();
  } else if (toastOnFailure) {
    ToastManager::ShowToast(NO_FAST_PATROL_TOAST_ID);
  }
  // Cleared after success and failure alike; if it stayed set, later taps on the quick patrol
  // would be ignored until the screen closed.
  screen->_isExecutingFastPatrol = false;
}

void PatrolUI::ClosePopup() {
  // The dim and the close button come here. The screen is hidden first, then any level-up rewards
  // are started without waiting for them; closing through a claim does not pass this way.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
  if (SceneManager* scenes = FindManagerQuietly<SceneManager>()) scenes->ShowLevelUpRewardsIfAnyAsync().Forget();
}

}  // namespace game
