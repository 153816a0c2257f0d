/*
 * Runs the tower lobby screen, showing one race at a time and starting its flows. The selected
 * race lives in RaceTowerManager, while this screen keeps the display order and an index into it.
 * Opened picks the race and starts an asynchronous load, which ends in RefreshAll and uncovers the
 * screen. Arrow taps move the index first, and ApplyRaceIndex then selects the race and redraws.
 * Flows that wait or hand out callbacks hold a Ref to the screen, because it can be destroyed
 * before they resume. The timer and broker subscriptions started in Opened are ended in Closed,
 * and again in OnDestroy.
 */
#include "game/modes/race_tower/ui/RaceTowerLobbyUI.h"

#include "game/modes/race_tower/ui/RaceTowerBuffPopup.h"

#include <algorithm>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/modes/race_tower/ui/RaceTowerUnitIconComponent.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

void RaceTowerLobbyShow(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

// An unassigned or destroyed text reference is skipped, so a layout may leave labels out.
void RaceTowerLobbyText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

std::string RaceTowerLobbyLocalized(const char* key) { return LocalizationManager::GetLocalizedText(key); }

// The node id is set before registration so that the badge registers under its own key. The
// IsRegistered check keeps an already registered badge from registering twice.
RedDotComponent* RaceTowerLobbyBadge(engine::Button* button, const char* node) {
  if (button == nullptr) return nullptr;
  RedDotComponent* dot = RedDotComponent::OwnOrFitted(*button->gameObject());
  dot->SetNodeID(node);
  if (!dot->IsRegistered()) dot->RegisterToManager();
  return dot;
}

}  // namespace

// Looked up on each call rather than cached, so callers must handle null and look it up again
// after a co_await.
RaceTowerManager* RaceTowerLobbyUI::Manager() const { return FindManagerQuietly<RaceTowerManager>(); }

// Earlier listeners of this screen are removed first, so binding a button again leaves one handler
// and one call per tap. The lambda holds a plain this, which is why OnDestroy has to remove it.
void RaceTowerLobbyUI::Bind(const engine::Ref<engine::Button>& button, void (RaceTowerLobbyUI::*handler)()) {
  if (engine::Button* b = button.Get()) {
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this, handler] { (this->*handler)(); });
  }
}

void RaceTowerLobbyUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // The panel covers the screen from creation until LoadAndRefreshAsync has drawn real data.
  RaceTowerLobbyShow(_loadingPanel.Get(), true);
  Bind(_exchangeButton, &RaceTowerLobbyUI::OnClickExchange);
  Bind(_rankingButton, &RaceTowerLobbyUI::OnClickRanking);
  Bind(_achieveButton, &RaceTowerLobbyUI::OnClickAchieve);
  Bind(_closeButton, &RaceTowerLobbyUI::OnClickClose);
  Bind(_prevButton, &RaceTowerLobbyUI::OnClickPrev);
  Bind(_nextButton, &RaceTowerLobbyUI::OnClickNext);
  Bind(_infoButton, &RaceTowerLobbyUI::OnClickInfo);
  Bind(_additionalPurchaseConfirmButton, &RaceTowerLobbyUI::OnClickAdditionalPurchaseConfirm);
  Bind(_additionalPurchaseCancelButton, &RaceTowerLobbyUI::HideAdditionalPurchasePanel);
  RaceTowerLobbyShow(_additionalPurchasePanel.Get(), false);
  _achieveRedDot = RaceTowerLobbyBadge(_achieveButton.Get(), RaceTowerManager::RedDotKeyAchieve);
  _rankingRedDot = RaceTowerLobbyBadge(_rankingButton.Get(), RaceTowerManager::RedDotKeyRanking);
}

// Undoes OnCreate and Opened. It repeats the work of Closed because a screen can be destroyed
// without being closed first; stopping the timer twice is harmless and _subscribed guards the
// broker part.
void RaceTowerLobbyUI::OnDestroy() {
  StopResetTimer();
  for (engine::Button* b : {_exchangeButton.Get(), _rankingButton.Get(), _achieveButton.Get(), _closeButton.Get(),
                            _prevButton.Get(), _nextButton.Get(), _infoButton.Get(),
                            _additionalPurchaseConfirmButton.Get(), _additionalPurchaseCancelButton.Get()}) {
    if (b != nullptr) b->onClick.RemoveAll(this);
  }
  // The cells were given callbacks holding a plain this in RefreshTower, so they are cleaned up
  // before the screen goes away.
  for (RaceTowerFloorCell* cell : {_lockedCell.Get(), _currentCell.Get(), _clearedCell.Get()})
    if (cell != nullptr) cell->Cleanup();
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Unsubscribe<DailyResetMessage>(this);
      broker->Unsubscribe<CurrencyChangedEventData>(this);
    }
    // Cleared even when no broker was found, so the next Opened tries to subscribe again.
    _subscribed = false;
  }
}

// Reads the manager's selection and falls back to Human when there is no manager, so callers get a
// usable race either way.
EUnitRaceType RaceTowerLobbyUI::CurrentRaceType() const {
  const RaceTowerManager* tower = Manager();
  return tower != nullptr ? tower->SelectedRaceType : EUnitRaceType::Human;
}

void RaceTowerLobbyUI::SetCurrentRaceType(EUnitRaceType race) {
  // None is ignored and the previous selection stays, since the drawing code needs a real race.
  if (race == EUnitRaceType::None) return;
  if (RaceTowerManager* tower = Manager()) tower->SetSelectedRaceType(race);
}

// ---------------------------------------------------------------- opening and closing

void RaceTowerLobbyUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  RaceTowerLobbyShow(_loadingPanel.Get(), true);
  // The floors appear with the first refresh, once the tables are there.
  for (RaceTowerFloorCell* cell : {_lockedCell.Get(), _currentCell.Get(), _clearedCell.Get()})
    if (cell != nullptr) cell->gameObject()->SetActive(false);
  // A first order for picking the race right away. LoadAndRefreshAsync builds it again once the
  // data is loaded, because the open days may not be known yet.
  _displayRaceTypes = BuildSortedRaceTypes();
  int32_t index = 0;
  if (!param.empty()) {
    // The pointer form of any_cast gives null instead of throwing when the first parameter has
    // another type. A wrong type, None or a race not in the list leaves index 0, the first race of
    // the display order.
    if (const auto* race = std::any_cast<EUnitRaceType>(&param[0]); race != nullptr && *race != EUnitRaceType::None) {
      const auto it = std::find(_displayRaceTypes.begin(), _displayRaceTypes.end(), *race);
      if (it != _displayRaceTypes.end()) index = static_cast<int32_t>(it - _displayRaceTypes.begin());
    }
  }
  _currentRaceIndex = index;
  // The selection must be written before SetUnit, which reads it back through CurrentRaceType.
  if (!_displayRaceTypes.empty()) SetCurrentRaceType(_displayRaceTypes[static_cast<size_t>(index)]);
  if (RaceTowerTowerSwitchController* controller = _switchController.Get()) controller->SetUnit(CurrentRaceType());
  // The counts are drawn at once from what the manager already holds, then again by RefreshAll
  // after the load.
  RefreshCounterTexts();
  // Not awaited, so the timer and the subscriptions below start while the tables are still
  // loading.
  LoadAndRefreshAsync().Forget();
  StartResetTimer();
  // The flag prevents a second subscription if Opened runs twice without Closed. It is set only
  // when a broker was found.
  if (!_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Subscribe<DailyResetMessage>(this, &RaceTowerLobbyUI::OnDailyReset);
      broker->Subscribe<CurrencyChangedEventData>(this, &RaceTowerLobbyUI::OnCurrencyChanged);
      _subscribed = true;
    }
  }
}

// Loads the tables, checks the weekly rank reward, shows a pending reward popup and then draws.
// The manager is looked up again after each co_await, since it may be gone by then.
engine::Task<> RaceTowerLobbyUI::LoadAndRefreshAsync() {
  engine::Ref<RaceTowerLobbyUI> self(this);
  if (RaceTowerManager* tower = Manager()) {
    co_await tower->EnsureDataLoadedAsync();
    if (RaceTowerManager* live = Manager()) {
      co_await live->CheckWeeklyRankRewardAsync();
      if (RaceTowerManager* again = Manager()) {
        again->ShowPendingRankRewardPopupIfAny();
        // Left running on its own, so drawing the lobby does not wait for the prizes.
        again->LoadServerPrizesAsync().Forget();
      }
    }
  }
  // The screen may have been destroyed during the awaits, so no member is touched before this
  // check.
  if (!self) co_return;
  _displayRaceTypes = BuildSortedRaceTypes();
  // Keeps the index valid for the rebuilt list. An empty list gives an upper bound of max(0, -1) =
  // 0, so clamp never sees a range whose low end exceeds its high end.
  _currentRaceIndex = std::clamp(_currentRaceIndex, 0, std::max(0, static_cast<int32_t>(_displayRaceTypes.size()) - 1));
  RefreshAll();
  RaceTowerLobbyShow(_loadingPanel.Get(), false);
}

// Stops what Opened started, so a hidden screen neither ticks nor reacts to messages. The button
// handlers stay bound until OnDestroy.
void RaceTowerLobbyUI::Closed(const UIParams& param) {
  RaceTowerLobbyShow(_loadingPanel.Get(), false);
  StopResetTimer();
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Unsubscribe<DailyResetMessage>(this);
      broker->Unsubscribe<CurrencyChangedEventData>(this);
    }
    _subscribed = false;
  }
  UIBase::Closed(param);
}

// ---------------------------------------------------------------- drawing

std::vector<EUnitRaceType> RaceTowerLobbyUI::BuildSortedRaceTypes() const {
  // Splits the races into open and closed while keeping their relative order, then joins them. If
  // only the third of four races A, B, C, D is open today, the result is C, A, B, D. Without the
  // manager or its weekly service the plain order is returned.
  std::vector<EUnitRaceType> all(RaceTowerUtility::AllRaceTypes.begin(), RaceTowerUtility::AllRaceTypes.end());
  const RaceTowerManager* tower = Manager();
  if (tower == nullptr || !tower->WeeklyOpenService) return all;
  const int32_t today = tower->TodayDayOfWeek();
  std::vector<EUnitRaceType> open;
  std::vector<EUnitRaceType> closed;
  for (EUnitRaceType race : all) (tower->WeeklyOpenService->IsRaceOpenToday(race, today) ? open : closed).push_back(race);
  open.insert(open.end(), closed.begin(), closed.end());
  return open;
}

bool RaceTowerLobbyUI::IsCurrentRaceOpen() const {
  const RaceTowerManager* tower = Manager();
  // An unknown schedule counts as open, so the closed overlay is not shown merely because the
  // service is absent.
  if (tower == nullptr || !tower->WeeklyOpenService) return true;
  return tower->WeeklyOpenService->IsRaceOpenToday(CurrentRaceType(), tower->TodayDayOfWeek());
}

// Finds the stage after the best cleared one. A best of 10000 or lower, including 0, counts as
// nothing cleared and gives the first stage. Without a stage service the result is -1, which
// EnterFloorAsync rejects as below 1.
int32_t RaceTowerLobbyUI::GetChallengeStageID(int32_t maxClearedStage) const {
  const RaceTowerManager* tower = Manager();
  if (tower == nullptr || !tower->StageService) return -1;
  if (maxClearedStage <= 10000) return tower->StageService->GetFirstStageID();
  return tower->StageService->GetNextStageID(maxClearedStage);
}

// Turns a stage id into a floor between 1 and MAX_FOCUS_FLOOR. Ids below 1 give floor 1 without
// being converted.
int32_t RaceTowerLobbyUI::GetFocusStageNumber(int32_t stageID) const {
  if (stageID < 1) return 1;
  return std::clamp(RaceTowerUtility::GetStageNumber(stageID), 1, MAX_FOCUS_FLOOR);
}

// Places a floor relative to the one to challenge. With focus 5, floor 5 is Current, 6 and up are
// Locked, 4 is Cleared, and 3 and below are ZeroFloor.
EFloorState RaceTowerLobbyUI::GetFloorState(int32_t floor) const {
  RaceTowerManager* tower = Manager();
  if (tower == nullptr) return EFloorState::Locked;
  // Tested before the comparisons because with focus 1 floor 0 equals focus - 1 and would
  // otherwise come out as Cleared.
  if (floor == 0) return EFloorState::ZeroFloor;
  const int32_t best = tower->GetMaxClearedStage(CurrentRaceType());
  const int32_t focus = GetFocusStageNumber(GetChallengeStageID(best));
  if (floor == focus) return EFloorState::Current;
  if (floor > focus) return EFloorState::Locked;
  if (floor == focus - 1) return EFloorState::Cleared;
  return EFloorState::ZeroFloor;
}

void RaceTowerLobbyUI::RefreshAll() {
  // Without the manager the tower and the counts stay as they are; the overlay and the buff box
  // are hidden and the race's heroes still drawn.
  RefreshTower();
  RefreshClosedOverlay();
  RefreshCounterTexts();
  RefreshBuff();
  RefreshUnitIcons();
  RefreshRedDot();
}

void RaceTowerLobbyUI::RefreshTower() {
  RaceTowerManager* tower = Manager();
  if (tower == nullptr) return;
  const EUnitRaceType race = CurrentRaceType();
  RaceTowerLobbyText(_curTowerName, RaceTowerUtility::GetTowerTitle(race));
  const int32_t focus = GetFocusStageNumber(GetChallengeStageID(tower->GetMaxClearedStage(race)));
  const bool open = IsCurrentRaceOpen();
  // Three cells stand for the whole tower and are refilled on each refresh. With focus 1 they get
  // floors 2, 1 and 0, and GetFloorState maps the 0 to ZeroFloor.
  const std::pair<RaceTowerFloorCell*, int32_t> cells[] = {
      {_lockedCell.Get(), focus + 1}, {_currentCell.Get(), focus}, {_clearedCell.Get(), focus - 1}};
  for (const auto& [cell, floor] : cells) {
    if (cell == nullptr) continue;
    // Opened hid the cells, so they have to be switched on here.
    cell->gameObject()->SetActive(true);
    cell->Setup(
        floor, GetFloorState(floor), [this](int32_t n) { OnChallengeByCell(n); }, [this](int32_t n) { OnSweepByCell(n); },
        [this](int32_t n) { OnStageInfoByCell(n); }, race, open);
  }
}

void RaceTowerLobbyUI::RefreshClosedOverlay() {
  const bool open = IsCurrentRaceOpen();
  RaceTowerLobbyShow(_closedOverlay.Get(), !open);
  // While the race is open the overlay is hidden, so its text need not be built.
  if (open) return;
  const RaceTowerManager* tower = Manager();
  // One argument per open weekday, in the table's order.
  std::vector<engine::FormatArg> days;
  if (tower != nullptr && tower->WeeklyOpenService) {
    for (int32_t day : tower->WeeklyOpenService->GetOpenDaysForRaceWithoutWeekend(CurrentRaceType()))
      days.emplace_back(RaceTowerUtility::GetLocalizedDay(day));
  }
  RaceTowerLobbyText(_closedOverlayText, LocalizationManager::GetLocalizedTextFormat(KEY_NOTOPENED, days));
}

// Also called alone after a purchase and by the sweep popup's callback, where only the counts need
// drawing again.
void RaceTowerLobbyUI::RefreshCounterTexts() {
  RaceTowerManager* tower = Manager();
  if (tower == nullptr) return;
  const EUnitRaceType race = CurrentRaceType();
  RaceTowerLobbyText(_challengeCountText, RaceTowerUtility::FormatChallengeCount(tower->GetRemainingChallengeCount(race),
                                                                                 tower->MaxDailyChanllengeCount()));
  RaceTowerLobbyText(_rewardCountText,
                     RaceTowerUtility::FormatRewardCount(tower->GetRemainingRewardCount(race), tower->MaxDailyRewardCount()));
}

void RaceTowerLobbyUI::RefreshBuff() {
  RaceTowerManager* tower = Manager();
  const EUnitRaceType race = CurrentRaceType();
  // Stays false unless the manager and its service exist, the rank buff is active and its data row
  // is found. In every other case the box is hidden, so one race's buff does not linger after a
  // switch to another.
  bool shown = false;
  if (tower != nullptr && tower->BuffService && tower->BuffService->IsRankBuffActive(race)) {
    const auto row = tower->BuffService->GetBuffData(tower->BuffService->GetRankBuff(race).buffId);
    if (row) {
      shown = true;
      if (RaceTowerBuffIcon* icon = _bufficon.Get()) icon->Setup(row, true);
    }
  }
  RaceTowerLobbyShow(_buffBox.Get(), shown);
}

// Rebuilds the hero icons from scratch on every refresh. The old ones are destroyed and forgotten
// before the root and prefab are checked, so a missing prefab leaves an empty row rather than
// another race's heroes.
void RaceTowerLobbyUI::RefreshUnitIcons() {
  for (auto& icon : _spawnedUnitIcons)
    if (engine::GameObject* go = icon.Get()) engine::Object::DestroyImmediate(go);
  _spawnedUnitIcons.clear();
  engine::Transform* root = _unitIconRoot.Get();
  if (root == nullptr || !_unitIconPrefab) return;
  for (EUnitType unit : RaceTowerUtility::GetUnitsForRace(CurrentRaceType())) {
    engine::GameObject* go = engine::Object::Instantiate(*_unitIconPrefab, root);
    if (go == nullptr) continue;
    go->SetName("UnitIcon" + engine::EnumToString(unit));
    if (auto* icon = go->GetComponent<RaceTowerUnitIconComponent>()) icon->Initialize(unit);
    // Remembered as a Ref so the next refresh can destroy it, and so an icon already destroyed
    // elsewhere is simply passed over.
    _spawnedUnitIcons.emplace_back(go);
  }
}

void RaceTowerLobbyUI::RefreshRedDot() {
  if (RaceTowerManager* tower = Manager()) tower->RefreshRedDots();
}

// ---------------------------------------------------------------- challenge, skip, sweep

void RaceTowerLobbyUI::OnClickChallenge() {
  RaceTowerManager* tower = Manager();
  if (tower == nullptr) return;
  // The skip offer comes before the count checks. It also returns true while a skip is being
  // granted, so taps are swallowed during that time.
  if (CheckAndShowSkip()) return;
  const EUnitRaceType race = CurrentRaceType();
  if (!tower->CanChallenge(race)) {
    // With no challenge left, the purchase panel opens if an extra attempt can be bought;
    // otherwise a toast is the only response.
    if (tower->CanAdditionalPurchase(race)) {
      AudioUtils::PlayButtonClick();
      ShowAdditionalPurchasePanel();
    } else {
      ToastManager::ShowToast(RaceTowerLobbyLocalized(KEY_NOT_ENOUGH_TRY_COUNT));
    }
    return;
  }
  AudioUtils::PlayButtonClick();
  // The challenge would bring no reward, so the player is asked first. The entry then continues
  // only through the popup's confirm callback.
  if (!tower->CanClaimReward(race) && !tower->IsNoRewardWarnDismissedToday(race)) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      engine::Ref<RaceTowerLobbyUI> self(this);
      // Written out as std::function because UI parameters are type-erased and must be read back
      // with their exact type; a bare lambda has a type the receiver cannot name.
      std::function<void()> confirm = [self] {
        if (RaceTowerLobbyUI* screen = self.Get()) screen->ExecuteChallenge();
      };
      ScreenTypeRegistry::Show(*ui, ScreenNames::RACE_TOWER_NO_REWARD_WARNING_POPUP, {race, confirm});
    }
    return;
  }
  ExecuteChallenge();
}

void RaceTowerLobbyUI::ExecuteChallenge() { EnterFloorAsync().Forget(); }

// Works out the stage again instead of taking it from the caller, since the confirm callback may
// run long after the tap.
engine::Task<> RaceTowerLobbyUI::EnterFloorAsync() {
  engine::Ref<RaceTowerLobbyUI> self(this);
  RaceTowerManager* tower = Manager();
  if (tower == nullptr) co_return;
  const EUnitRaceType race = CurrentRaceType();
  const int32_t stageID = GetChallengeStageID(tower->GetMaxClearedStage(race));
  if (stageID < 1) {
    ToastManager::ShowToast(RaceTowerLobbyLocalized(KEY_MAX_STAGE_TOAST));
    co_return;
  }
  if (!self) co_return;
  // Marked before the request is sent, so the entry is recorded without waiting for the answer.
  tower->MarkEnteredTodayForRace(race);
  if (tower->StageService) co_await tower->StageService->RequestEnterStageAsync(stageID, race);
}

// Returns true when the tap has been dealt with, either because a skip is running or because the
// confirm popup was shown. False tells the caller to go on with the normal challenge or sweep.
bool RaceTowerLobbyUI::CheckAndShowSkip() {
  if (_isProcessingSkip) return true;
  RaceTowerManager* tower = Manager();
  if (tower == nullptr || !IsCurrentRaceOpen()) return false;
  const EUnitRaceType race = CurrentRaceType();
  const int32_t target = tower->FindSkipTargetStageID(race);
  // A negative target means there is no floor to skip to.
  if (target < 0) return false;
  engine::Ref<RaceTowerLobbyUI> self(this);
  ConfirmPopupUI::ShowConfirmPopupWithTitle(
      RaceTowerLobbyLocalized("racetower_skip_title"),
      LocalizationManager::GetLocalizedTextFormat("racetower_skip_confirm", RaceTowerUtility::GetStageNumber(target)),
      RaceTowerLobbyLocalized("confirm"), RaceTowerLobbyLocalized("cancel"), [self, target] {
        if (RaceTowerLobbyUI* screen = self.Get()) screen->GrantSkipAsync(screen->CurrentRaceType(), target).Forget();
      });
  return true;
}

// Grants the skip rewards, redraws and shows what was received. The flag is set before the first
// await, so confirming twice runs the grant once.
engine::Task<> RaceTowerLobbyUI::GrantSkipAsync(EUnitRaceType race, int32_t target) {
  if (_isProcessingSkip) co_return;
  engine::Ref<RaceTowerLobbyUI> self(this);
  _isProcessingSkip = true;
  ServerLoadingPopupUI::Show(RaceTowerLobbyLocalized("loading"));
  // Every exception is caught here so that the code below still clears the flag and hides the
  // loading popup. Without that, later challenge and sweep taps would stay swallowed by
  // CheckAndShowSkip.
  try {
    RaceTowerManager* tower = Manager();
    std::map<ECurrencyType, int32_t> granted;
    if (tower != nullptr) granted = co_await tower->GrantSkipRewardsAsync(race, target);
    if (self) {
      RefreshAll();
      UIManager* ui = FindManagerQuietly<UIManager>();
      // An empty result, which is also what a missing manager gives, shows no reward popup.
      if (!granted.empty() && ui != nullptr) {
        if (auto* popup = ui->Show<RewardClaimPopupUI>())
          popup->ShowAlreadyClaimedRewards(RewardMap(granted), RaceTowerLobbyLocalized("congratulations"));
      }
    }
  } catch (...) {
    RLog::LogError(engine::Format("[RaceTowerLobbyUI] 스킵 처리 실패: {0}", RLog::MessageOf(std::current_exception())));
  }
  if (self) self.Get()->_isProcessingSkip = false;
  // Outside the self check, because the loading popup must go away even if the lobby was destroyed
  // meanwhile.
  ServerLoadingPopupUI::Hide();
}

void RaceTowerLobbyUI::OnClickSweep() {
  if (CheckAndShowSkip()) return;
  AudioUtils::PlayButtonClick();
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  engine::Ref<RaceTowerLobbyUI> self(this);
  // Lets the sweep popup update the lobby's counts. The Ref turns the callback into a no-op once
  // the lobby is gone.
  std::function<void()> refresh = [self] {
    if (RaceTowerLobbyUI* screen = self.Get()) screen->RefreshCounterTexts();
  };
  ScreenTypeRegistry::Show(*ui, ScreenNames::RACE_TOWER_SWEEP_POPUP, {CurrentRaceType(), refresh});
}

// ---------------------------------------------------------------- extra attempts

void RaceTowerLobbyUI::ShowAdditionalPurchasePanel() {
  // Filled before it is shown, so the panel never appears with an earlier race's title or price.
  DrawAdditionalPurchasePanel();
  RaceTowerLobbyShow(_additionalPurchasePanel.Get(), true);
}

void RaceTowerLobbyUI::DrawAdditionalPurchasePanel() {
  RaceTowerManager* tower = Manager();
  if (tower == nullptr) return;
  const EUnitRaceType race = CurrentRaceType();
  const int32_t price = tower->GetAdditionalPurchasePrice(race);
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // Without a currency manager the balance counts as 0, so a positive price leaves the confirm
  // button disabled.
  const int32_t gems = wallet != nullptr ? wallet->GetCurrencyAmount(ECurrencyType::Gem) : 0;
  RaceTowerLobbyText(_additionalPurchaseTitleText, RaceTowerUtility::GetTowerTitle(race));
  RaceTowerLobbyText(_additionalPurchaseDescText, LocalizationManager::GetLocalizedTextFormat("dungeon_horde_price_desc", price));
  RaceTowerLobbyText(_additionalPurchasePriceText, std::string(gemSprite) + engine::Format("{0:N0}", price));
  // Both conditions must hold: with 80 gems and a price of 100 the button is off, even if the race
  // still allows a purchase.
  if (engine::Button* confirm = _additionalPurchaseConfirmButton.Get())
    confirm->SetInteractable(gems >= price && tower->CanAdditionalPurchase(race));
}

void RaceTowerLobbyUI::HideAdditionalPurchasePanel() { RaceTowerLobbyShow(_additionalPurchasePanel.Get(), false); }

void RaceTowerLobbyUI::OnClickAdditionalPurchaseConfirm() { PurchaseAsync().Forget(); }

// Buys one extra attempt and then either closes the panel or, when gems are short, opens the gem
// shop.
engine::Task<> RaceTowerLobbyUI::PurchaseAsync() {
  RaceTowerManager* tower = Manager();
  if (tower == nullptr) co_return;
  engine::Ref<RaceTowerLobbyUI> self(this);
  // Disabled before the await so that a second tap cannot start another purchase while this one is
  // pending.
  if (engine::Button* confirm = _additionalPurchaseConfirmButton.Get()) confirm->SetInteractable(false);
  // Fixed before the await, so the price check after a failure concerns the race that was being
  // bought for.
  const EUnitRaceType race = CurrentRaceType();
  const bool bought = co_await tower->ExecuteAdditionalPurchaseAsync(race);
  if (!self) co_return;
  if (engine::Button* confirm = _additionalPurchaseConfirmButton.Get()) confirm->SetInteractable(true);
  if (bought) {
    HideAdditionalPurchasePanel();
    RefreshCounterTexts();
    ToastManager::ShowToast(RaceTowerLobbyLocalized("toast_countplus"));
    co_return;
  }
  RaceTowerManager* live = Manager();
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  const int32_t gems = wallet != nullptr ? wallet->GetCurrencyAmount(ECurrencyType::Gem) : 0;
  // A failed purchase leads to the shop only if the balance is below the price. After any other
  // failure the panel just stays open.
  if (live != nullptr && gems < live->GetAdditionalPurchasePrice(race)) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::GEM_SHOP_POPUP);
  }
}

void RaceTowerLobbyUI::OnCurrencyChanged(const CurrencyChangedEventData& data) {
  engine::GameObject* panel = _additionalPurchasePanel.Get();
  // Other currencies do not affect the panel, and a hidden one is drawn afresh when it is next
  // shown.
  if (data.CurrencyType == ECurrencyType::Gem && panel != nullptr && panel->activeSelf()) DrawAdditionalPurchasePanel();
}

// ---------------------------------------------------------------- race switching

void RaceTowerLobbyUI::OnClickPrev() {
  RaceTowerTowerSwitchController* controller = _switchController.Get();
  // Taps during the switch animation are dropped, so the index cannot run ahead of the tower being
  // shown.
  if (controller != nullptr && controller->IsAnimating()) return;
  AudioUtils::PlayButtonClick();
  const int32_t n = static_cast<int32_t>(_displayRaceTypes.size());
  if (n == 0) return;
  // Adding n keeps the value from going negative, as C++ remainder keeps the sign: with 4 races,
  // index 0 gives (0 - 1 + 4) % 4 = 3.
  _currentRaceIndex = (_currentRaceIndex - 1 + n) % n;
  if (controller == nullptr) {
    ApplyRaceIndex();
    return;
  }
  engine::Ref<RaceTowerLobbyUI> self(this);
  // The index has already moved, but the manager's race changes only when the controller runs the
  // callback. The target race is passed separately because CurrentRaceType still gives the old one
  // here.
  controller->SwitchAsync(true, [self] {
    if (RaceTowerLobbyUI* screen = self.Get()) screen->ApplyRaceIndex();
  }, _displayRaceTypes[static_cast<size_t>(_currentRaceIndex)]).Forget();
}

void RaceTowerLobbyUI::OnClickNext() {
  RaceTowerTowerSwitchController* controller = _switchController.Get();
  if (controller != nullptr && controller->IsAnimating()) return;
  AudioUtils::PlayButtonClick();
  const int32_t n = static_cast<int32_t>(_displayRaceTypes.size());
  if (n == 0) return;
  // Wraps at the end: with 4 races, index 3 gives 4 % 4 = 0.
  _currentRaceIndex = (_currentRaceIndex + 1) % n;
  if (controller == nullptr) {
    ApplyRaceIndex();
    return;
  }
  engine::Ref<RaceTowerLobbyUI> self(this);
  controller->SwitchAsync(false, [self] {
    if (RaceTowerLobbyUI* screen = self.Get()) screen->ApplyRaceIndex();
  }, _displayRaceTypes[static_cast<size_t>(_currentRaceIndex)]).Forget();
}

void RaceTowerLobbyUI::ApplyRaceIndex() {
  // The callback may arrive after the list was rebuilt, so the index is checked again before use.
  if (_currentRaceIndex < 0 || _currentRaceIndex >= static_cast<int32_t>(_displayRaceTypes.size())) return;
  SetCurrentRaceType(_displayRaceTypes[static_cast<size_t>(_currentRaceIndex)]);
  RefreshAfterSwitchAsync().Forget();
}

// The redraw goes through the Ref because the screen may be destroyed while the tables load.
engine::Task<> RaceTowerLobbyUI::RefreshAfterSwitchAsync() {
  engine::Ref<RaceTowerLobbyUI> self(this);
  if (RaceTowerManager* tower = Manager()) co_await tower->EnsureDataLoadedAsync();
  if (RaceTowerLobbyUI* screen = self.Get()) screen->RefreshAll();
}

// ---------------------------------------------------------------- other buttons

void RaceTowerLobbyUI::OnClickExchange() {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::RACE_TOWER_EXCHANGE_POPUP, {CurrentRaceType()});
}

void RaceTowerLobbyUI::OnClickRanking() {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::RACE_TOWER_RANKING_POPUP, {CurrentRaceType()});
}

void RaceTowerLobbyUI::OnClickAchieve() {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::RACE_TOWER_ACHIEVE_POPUP);
}

void RaceTowerLobbyUI::OnClickInfo() {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    // The strings go in as heading and body pairs, so their order matters.
    ScreenTypeRegistry::Show(*ui, ScreenNames::RULE_PANEL_POPUP,
                             {RaceTowerLobbyLocalized("dungeon_standard_rule"), RaceTowerLobbyLocalized("raacetower_baseRule"),
                              RaceTowerLobbyLocalized("dungeon_battle_rule"), RaceTowerLobbyLocalized("racetower_combatRule")});
  }
}

void RaceTowerLobbyUI::OnClickClose() {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void RaceTowerLobbyUI::OnStageInfoByCell(int32_t floor) {
  RaceTowerManager* tower = Manager();
  if (tower == nullptr || !tower->StageService) return;
  // The cell reports a floor number, while the stage table is keyed by stage id. A floor without a
  // row, such as the one above the last, gives neither sound nor popup.
  auto row = tower->StageService->GetStageData(RaceTowerUtility::GetStageID(floor));
  if (!row) return;
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::STAGE_INFO_POPUP, {row});
}

// The open races depend on the weekday, so both the display order and the closed overlay are
// worked out again for the new day.
void RaceTowerLobbyUI::OnDailyReset(const DailyResetMessage& /*message*/) {
  _displayRaceTypes = BuildSortedRaceTypes();
  RefreshClosedOverlay();
}

// ---------------------------------------------------------------- reset countdown

engine::TimeSpan RaceTowerLobbyUI::GetTimeUntilNextUtcMidnight() const {
  const RaceTowerManager* tower = Manager();
  // Server time is preferred so that a wrong device clock does not shift the countdown; the local
  // UTC clock is only the fallback. At 22:15:30 the result is 1:44:30, and at exactly midnight it
  // is a full 24 hours.
  const engine::DateTime now = tower != nullptr ? tower->ServerNow() : engine::DateTime::UtcNow();
  return now.Date().AddDays(1) - now;
}

std::string RaceTowerLobbyUI::FormatResetTime(engine::TimeSpan remaining) {
  // Total hours cut to a whole number, so a full day shows as 24 and not as 0. A remaining 1:44:30
  // gives the arguments 01, 44 and 30.
  const int32_t hours = static_cast<int32_t>(remaining.TotalHours());
  return LocalizationManager::GetLocalizedTextFormat(KEY_CHALLENGERESET, engine::Format("{0:D2}", hours),
                                                     engine::Format("{0:D2}", remaining.Minutes()),
                                                     engine::Format("{0:D2}", remaining.Seconds()));
}

// Any earlier loop is cancelled first, so opening the screen twice does not leave two loops
// writing the same text.
void RaceTowerLobbyUI::StartResetTimer() {
  StopResetTimer();
  _resetTimerCts = std::make_shared<engine::CancellationTokenSource>();
  ResetTimerLoopAsync(_resetTimerCts->Token()).Forget();
}

// Can be called repeatedly; once the source is reset there is nothing left to cancel. The loop
// keeps its own token, so it still sees the cancellation after the source is dropped.
void RaceTowerLobbyUI::StopResetTimer() {
  if (_resetTimerCts) {
    _resetTimerCts->Cancel();
    _resetTimerCts.reset();
  }
}

// Writes the text before waiting, so the countdown is right as soon as the screen opens.
// Cancelling during the delay ends the loop through OperationCanceled, which is the normal way out
// and is not logged.
engine::Task<> RaceTowerLobbyUI::ResetTimerLoopAsync(engine::CancellationToken token) {
  engine::Ref<RaceTowerLobbyUI> self(this);
  try {
    while (!token.IsCancellationRequested() && self) {
      RaceTowerLobbyText(_resetTimeText, FormatResetTime(GetTimeUntilNextUtcMidnight()));
      // Unscaled time keeps the countdown running when the game's time scale is slowed or paused.
      co_await engine::Delay(1000, engine::DelayType::Unscaled, token);
    }
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    RLog::LogError("[RaceTowerLobbyUI] 리셋 타이머 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game
