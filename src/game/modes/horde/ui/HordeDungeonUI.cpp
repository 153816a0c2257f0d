#include "game/modes/horde/ui/HordeDungeonUI.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/core/managers/Managers.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/ui/AllBattlePassUI.h"
#include "game/modes/EDungeonScheduleState.h"
#include "game/modes/horde/ui/HordeBuffPopupUI.h"
#include "game/modes/horde/ui/HordeRankRewardPopupUI.h"
#include "game/modes/horde/ui/HordeRewardItemComponent.h"
#include "game/modes/horde/ui/HordeScreenHelpers.h"
#include "game/scenes/GameModeType.h"
#include "game/scenes/SceneManager.h"
#include "game/server/ServerManager.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/popups/MaintenanceNoticePopup.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr const char* HD_UI_LOG = "[HordeDungeonUI] ";

using horde_ui::Localized;
using horde_ui::SetText;
using horde_ui::ShowObject;

void HordeLobbyToast(std::string_view key) { ToastManager::ShowToast(Localized(key)); }

}  // namespace

HordeDungeonManager* HordeDungeonUI::Manager() { return FindManagerQuietly<HordeDungeonManager>(); }

std::optional<UIType> HordeDungeonUI::ParentUIType() const { return ScreenTypeRegistry::Find(ScreenNames::DUNGEON_SELECT_UI); }

void HordeDungeonUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
}

// ---------------------------------------------------------------- opening and closing

void HordeDungeonUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _enterResponse.reset();
  if (!param.empty()) {
    if (const auto* reply = std::any_cast<ServerResponse<HordeEnterResponse>>(&param[0])) _enterResponse = *reply;
  }
  HordeDungeonManager* horde = Manager();
  if (horde != nullptr && horde->TryMarkLobbyVisitedToday()) {
    ToastManager::ShowToast(engine::Format("{0} + {1}", Localized("dungeon_ticket_granted"), horde->CurrentChallenges()));
    if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckHordeDungeonAvailability();
  }
}

void HordeDungeonUI::Start() {
  if (!_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Subscribe<CurrencyChangedEventData>(this, &HordeDungeonUI::HandleCurrencyChanged);
      _subscribed = true;
    }
  }
  InitializeUIAsync().Forget();
}

void HordeDungeonUI::Unsubscribe() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<CurrencyChangedEventData>(this);
  _subscribed = false;
}

void HordeDungeonUI::CloseUI() {
  Unsubscribe();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void HordeDungeonUI::OnDestroy() {
  Unsubscribe();
  StopWeeklyCountdown();
  for (engine::Button* b :
       {_closeButton.Get(), _gameStartButton.Get(), _rankingButton.Get(), _stageInfoButton.Get(),
        _hordeBattlePassButton.Get(), _rulePanelButton.Get(), _purchaseChallengeButton.Get(), _buffPopupButton.Get(),
        _purchaseConfirmButton.Get(), _purchaseCancelButton.Get(), _purchasePanelCloseButton.Get(),
        _gemPopupButton.Get(), _leftThemeButton.Get(), _rightThemeButton.Get(), _goToTodayThemeButton.Get()}) {
    if (b != nullptr) b->onClick.RemoveAll(this);
  }
  for (const auto& item : _rewardItems)
    if (HordeRewardItemComponent* slot = item.Get()) slot->OnRewardClicked.RemoveAll(this);
}

void HordeDungeonUI::BindButtons() {
  const auto bind = [this](const engine::Ref<engine::Button>& button, void (HordeDungeonUI::*handler)()) {
    if (engine::Button* b = button.Get()) {
      b->onClick.RemoveAll(this);
      b->onClick.Add(this, [this, handler] { (this->*handler)(); });
    }
  };
  bind(_closeButton, &HordeDungeonUI::OnCloseButtonClicked);
  bind(_gameStartButton, &HordeDungeonUI::OnGameStartButtonClicked);
  bind(_rankingButton, &HordeDungeonUI::OnRankingButtonClicked);
  bind(_stageInfoButton, &HordeDungeonUI::OnStageInfoButtonClicked);
  bind(_hordeBattlePassButton, &HordeDungeonUI::OnHordeBattlePassButtonClicked);
  bind(_rulePanelButton, &HordeDungeonUI::OnRulePanelButtonClicked);
  bind(_leftThemeButton, &HordeDungeonUI::OnLeftThemeButtonClicked);
  bind(_rightThemeButton, &HordeDungeonUI::OnRightThemeButtonClicked);
  bind(_goToTodayThemeButton, &HordeDungeonUI::OnGoToTodayThemeButtonClicked);
  bind(_purchaseChallengeButton, &HordeDungeonUI::OnPurchaseChallengeButtonClicked);
  bind(_purchaseConfirmButton, &HordeDungeonUI::OnPurchaseChallengeConfirmed);
  bind(_purchaseCancelButton, &HordeDungeonUI::HidePurchaseChallengePanel);
  bind(_purchasePanelCloseButton, &HordeDungeonUI::HidePurchaseChallengePanel);
  bind(_gemPopupButton, &HordeDungeonUI::ShowGemShopPopup);
  bind(_buffPopupButton, &HordeDungeonUI::OnBuffPopupButtonClicked);
}

// ---------------------------------------------------------------- initialisation

engine::Task<> HordeDungeonUI::InitializeUIAsync() {
  engine::Ref<HordeDungeonUI> self(this);
  try {
    co_await engine::WaitUntil([] {
      return pellum::MainInstaller::TryResolve<IServiceLocator>() != nullptr || Managers::Instance() != nullptr;
    });
    if (!self) co_return;
    HordeDungeonManager* horde = Manager();
    for (int32_t attempt = 0; horde == nullptr; ++attempt) {
      if (attempt >= MANAGER_RETRY_COUNT) {
        RLog::LogError(std::string(HD_UI_LOG) + "HordeDungeonManager 로드 실패!");
        co_return;
      }
      co_await engine::Delay(MANAGER_RETRY_DELAY_MS, engine::DelayType::Unscaled);
      if (!self) co_return;
      horde = Manager();
    }
    BindButtons();
    if (engine::Button* start = _gameStartButton.Get()) start->SetInteractable(false);
    ShowObject(_purchaseChallengePanel, false);
    SetText(_titleText, Localized("horde_dungeon_title"));
    ShowObject(_myTierGO, false);
    for (const auto* text : {&_currentStageText, &_todaysScoreText, &_challengeCountText, &_openTimeText,
                             &_weeklyResetCountdownText})
      SetText(*text, "");
    UpdateWeeklyCountdownDisplay(horde->GetSecondsUntilNextFriday());
    StartWeeklyCountdown();
    InitializeThemeSystem();
    InitializeRewardSystem();
    _isInitialized = true;
    UpdateUI();
    if (const std::optional<HordeThemeInfo> viewed = ViewedTheme()) {
      int32_t from = 0, to = 0;
      if (horde->TryGetPendingStageDowngrade(viewed->themeNumber, from, to))
        ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat(
            "horde_stage_downgraded", {engine::FormatArg(from % 100), engine::FormatArg(to % 100)}));
    }
    const bool rewardPopupShown = co_await CheckAndProcessEnterStageAsync();
    if (!self) co_return;
    if (engine::Button* start = _gameStartButton.Get()) start->SetInteractable(true);
    if (!rewardPopupShown) co_await CheckAndShowBuffPopupAsync();
  } catch (const engine::OperationCanceled&) {
  }
}

engine::Task<bool> HordeDungeonUI::CheckAndProcessEnterStageAsync() {
  engine::Ref<HordeDungeonUI> self(this);
  bool shown = false;
  try {
    std::optional<ServerResponse<HordeEnterResponse>> reply = _enterResponse;
    if (!reply) {
      ServerManager* server = FindManagerQuietly<ServerManager>();
      if (server == nullptr) {
        RLog::LogError(std::string(HD_UI_LOG) + "ServerManager를 찾을 수 없습니다!");
        co_return false;
      }
      ServerLoadingPopupUI::Show(Localized("server_loading_horde_enter"));
      try {
        reply = co_await server->HordeEnterAsync();
      } catch (...) {
        ServerLoadingPopupUI::Hide();
        throw;
      }
      ServerLoadingPopupUI::Hide();
      if (!self) co_return false;
    }
    if (!reply || reply->hasError) {
      const int32_t code = reply ? reply->code : 0;
      if (code == 6001 || code == 6000) {
        if (UIManager* ui = FindManagerQuietly<UIManager>())
          ui->Show<MaintenanceNoticePopup>(
              {code == 6001 ? EDungeonScheduleState::RankingAggregating : EDungeonScheduleState::Maintenance});
        CloseUI();
      } else {
        RLog::LogError(std::string(HD_UI_LOG) + "enter API 응답 처리 실패: " + (reply ? reply->message : std::string()));
      }
      co_return false;
    }
    if (!reply->data) {
      RLog::LogError(std::string(HD_UI_LOG) + "enter API 응답 처리 실패: " + reply->message);
      co_return false;
    }
    const HordeEnterResponse& data = *reply->data;
    UpdateDailyBuffsFromResponse(data);
    if (data.HasPreviousSeasonReward()) shown = ShowHordeRankRewardPopup(data, true) || shown;
    if (data.prevSeasonSettlement) shown = ShowHordeRankRewardPopup(data, false) || shown;
    if (data.tierInfo) {
      if (HordeDungeonManager* horde = Manager())
        horde->RankingService().SetCurrentTier(TierTypeOfWire(data.tierInfo->tier));
      UpdateMyTier(data.tierInfo->tier);
    }
  } catch (...) {
    RLog::LogError(std::string(HD_UI_LOG) + "물량던전 진입 응답 처리 중 오류: " + RLog::MessageOf(std::current_exception()));
    if (self) CloseUI();
  }
  co_return shown;
}

// A second call finds the popup open and fills it again: the tier result replaces the legacy one.
bool HordeDungeonUI::ShowHordeRankRewardPopup(const HordeEnterResponse& data, bool legacy) {
  try {
    UIManager* ui = FindManagerQuietly<UIManager>();
    HordeRankRewardPopupUI* popup = ui != nullptr ? ui->Show<HordeRankRewardPopupUI>() : nullptr;
    if (popup == nullptr) {
      RLog::LogError(std::string(HD_UI_LOG) + "HordeRankRewardPopupUI를 열 수 없습니다.");
      return false;
    }
    engine::Ref<HordeDungeonUI> self(this);
    popup->ShowRankRewardPopup(
        data,
        [self] {
          if (HordeDungeonUI* screen = self.Get()) {
            screen->UpdateUI();
            screen->CheckAndShowBuffPopupAsync().Forget();
          }
        },
        legacy);
    return true;
  } catch (...) {
    RLog::LogError(std::string(HD_UI_LOG) + "신규 랭킹 보상 팝업 표시 오류: " + RLog::MessageOf(std::current_exception()));
    return false;
  }
}

void HordeDungeonUI::UpdateDailyBuffsFromResponse(const HordeEnterResponse& data) {
  HordeDungeonManager* horde = Manager();
  if (horde == nullptr || !data.dailyHordeBuff) return;
  try {
    const auto& ids = *data.dailyHordeBuff;
    const auto& current = horde->CurrentDailyBuffs;
    bool same = current && current->size() == ids.size();
    for (size_t i = 0; same && i < ids.size(); ++i) same = (*current)[i].buffId == ids[i];
    if (same) return;
    horde->UpdateDailyBuffsFromServer(ids);
    if (_isInitialized) UpdateUI();
  } catch (...) {
    RLog::LogError(std::string(HD_UI_LOG) + "서버 응답에서 일일 버프 업데이트 중 오류: " +
                   RLog::MessageOf(std::current_exception()));
  }
}

void HordeDungeonUI::UpdateMyTier(int32_t tier) {
  ShowObject(_myTierGO, true);
  if (HordeTierImage* emblem = _myTier.Get()) {
    // A touch on the player's own tier opens the ranking, as the ranking button does.
    engine::Ref<HordeDungeonUI> self(this);
    emblem->Initialize(TierTypeOfWire(tier), [self](ETierType) {
      if (HordeDungeonUI* screen = self.Get()) screen->OnRankingButtonClicked();
    });
  }
  SetText(_myTierTxt, TextUtility::GetTierLocalizedTierName(TierTypeOfWire(tier)));
}

engine::Task<> HordeDungeonUI::CheckAndShowBuffPopupAsync() {
  engine::Ref<HordeDungeonUI> self(this);
  if (Manager() == nullptr) co_return;
  co_await engine::WaitUntil([] {
    const HordeDungeonManager* horde = Manager();
    return horde == nullptr || horde->IsBuffSystemInitialized();
  });
  co_await engine::Delay(100, engine::DelayType::Unscaled);
  if (!self) co_return;
  if (HordeDungeonManager* horde = Manager(); horde != nullptr && horde->CanShowBuffPopupToday()) ShowBuffPopup();
}

void HordeDungeonUI::ShowBuffPopup() {
  HordeDungeonManager* horde = Manager();
  if (FindManagerQuietly<UIManager>() == nullptr) {
    RLog::LogError(std::string(HD_UI_LOG) + "UIManager를 찾을 수 없습니다!");
    return;
  }
  const std::optional<HordeThemeInfo> theme = ViewedTheme();
  if (horde == nullptr || !theme || !horde->CurrentDailyBuffs || horde->CurrentDailyBuffs->empty()) return;
  try {
    auto* popup = FindManagerQuietly<UIManager>()->Show<HordeBuffPopupUI>();
    if (popup == nullptr) {
      RLog::LogError(std::string(HD_UI_LOG) + "HordeBuffPopupUI를 열 수 없습니다!");
      return;
    }
    popup->ShowBuffPopup(theme->GetThemeName(), *horde->CurrentDailyBuffs);
    horde->MarkBuffPopupShownToday();
  } catch (...) {
    RLog::LogError(std::string(HD_UI_LOG) + "버프 팝업 표시 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---------------------------------------------------------------- themes and rewards

const std::optional<HordeThemeInfo> HordeDungeonUI::ViewedTheme() const {
  if (_currentViewingThemeIndex < 0 || _currentViewingThemeIndex >= static_cast<int32_t>(_allThemeInfos.size()))
    return std::nullopt;
  return _allThemeInfos[static_cast<size_t>(_currentViewingThemeIndex)];
}

bool HordeDungeonUI::IsViewingToday() const {
  const HordeDungeonManager* horde = Manager();
  const std::optional<HordeThemeInfo> viewed = ViewedTheme();
  return horde != nullptr && viewed && viewed->themeNumber == horde->TodaysThemeNumber();
}

void HordeDungeonUI::InitializeThemeSystem() {
  HordeDungeonManager* horde = Manager();
  if (horde == nullptr) return;
  _allThemeInfos = horde->GetAllThemeInfos();
  for (size_t i = 0; i < _allThemeInfos.size(); ++i) {
    if (_allThemeInfos[i].themeNumber != horde->TodaysThemeNumber()) continue;
    _currentViewingThemeIndex = static_cast<int32_t>(i);
    const int32_t pending = horde->GetLowestUnclaimedClearedStageID(_allThemeInfos[i].themeNumber);
    _currentStageID = pending >= 1 ? pending : _allThemeInfos[i].highestStageID;
    return;
  }
}

void HordeDungeonUI::UpdateCurrentThemeDisplay() {
  const std::optional<HordeThemeInfo> viewed = ViewedTheme();
  if (!viewed) return;
  HordeDungeonManager* horde = Manager();
  const int32_t pending = horde != nullptr ? horde->GetLowestUnclaimedClearedStageID(viewed->themeNumber) : 0;
  _currentStageID = pending >= 1 ? pending : viewed->highestStageID;
  InitializeRewardSystem();
  UpdateUI();
}

void HordeDungeonUI::OnLeftThemeButtonClicked() {
  if (_allThemeInfos.empty()) return;
  const auto count = static_cast<int32_t>(_allThemeInfos.size());
  _currentViewingThemeIndex = (count + _currentViewingThemeIndex - 1) % count;
  UpdateCurrentThemeDisplay();
}

void HordeDungeonUI::OnRightThemeButtonClicked() {
  if (_allThemeInfos.empty()) return;
  _currentViewingThemeIndex = (_currentViewingThemeIndex + 1) % static_cast<int32_t>(_allThemeInfos.size());
  UpdateCurrentThemeDisplay();
}

void HordeDungeonUI::OnGoToTodayThemeButtonClicked() {
  const HordeDungeonManager* horde = Manager();
  if (_allThemeInfos.empty() || horde == nullptr) return;
  for (size_t i = 0; i < _allThemeInfos.size(); ++i) {
    if (_allThemeInfos[i].themeNumber != horde->TodaysThemeNumber()) continue;
    _currentViewingThemeIndex = static_cast<int32_t>(i);
    UpdateCurrentThemeDisplay();
    return;
  }
}

void HordeDungeonUI::InitializeRewardSystem() {
  HordeDungeonManager* horde = Manager();
  if (horde == nullptr) return;
  const std::shared_ptr<const HordeRewardDataSO> row = horde->GetRewardData(_currentStageID);
  if (_rewardItems.empty() || !row) {
    RLog::LogError(std::string(HD_UI_LOG) + "보상 슬롯 또는 보상 데이터가 없습니다: " + std::to_string(_currentStageID));
    return;
  }
  for (int32_t i = 0; i < HordeDungeonManager::REWARD_SLOT_COUNT; ++i) {
    HordeRewardItemComponent* slot = i < static_cast<int32_t>(_rewardItems.size()) ? _rewardItems[static_cast<size_t>(i)].Get() : nullptr;
    if (slot == nullptr) {
      RLog::LogError(std::string(HD_UI_LOG) + "보상 슬롯이 없습니다: " + std::to_string(i));
      continue;
    }
    const auto [type, amount] = HordeDungeonManager::RewardOfIndex(*row, i);
    slot->SetupRewardItem(_currentStageID, i, type, amount, HordeDungeonManager::GetRequiredLevelForReward(i));
    slot->OnRewardClicked.RemoveAll(this);
    slot->OnRewardClicked.Add(this, &HordeDungeonUI::OnRewardItemClicked);
  }
}

void HordeDungeonUI::UpdateRewardStates() {
  for (const auto& item : _rewardItems)
    if (HordeRewardItemComponent* slot = item.Get()) slot->UpdateRewardState();
}

void HordeDungeonUI::OnRewardItemClicked(HordeRewardItemComponent* /*item*/) { ClaimAllRewardsAsync(); }

void HordeDungeonUI::ClaimAllRewardsAsync() {
  HordeDungeonManager* horde = Manager();
  if (horde == nullptr) return;
  try {
    const HordeDungeonManager::RewardMap granted = horde->ClaimRewards(_currentStageID);
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (granted.empty() || ui == nullptr) return;
    if (auto* popup = ui->Show<RewardClaimPopupUI>()) {
      engine::Ref<HordeDungeonUI> self(this);
      RewardMap rewards;
      for (const auto& [type, amount] : granted) rewards[type] = amount;
      popup->ShowAlreadyClaimedRewards(rewards, Localized("horde_reward_title"), {}, [self] {
        if (HordeDungeonUI* screen = self.Get()) screen->OnRewardClaimCompleted();
      });
    }
  } catch (...) {
    RLog::LogError(std::string(HD_UI_LOG) + "보상 수령 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

void HordeDungeonUI::OnRewardClaimCompleted() {
  if (HordeDungeonManager* horde = Manager()) _allThemeInfos = horde->GetAllThemeInfos();
  UpdateCurrentThemeDisplay();
}

// ---------------------------------------------------------------- drawing

void HordeDungeonUI::UpdateUI() {
  HordeDungeonManager* horde = Manager();
  if (!_isInitialized || horde == nullptr) return;
  const std::optional<HordeThemeInfo> viewed = ViewedTheme();
  const bool today = IsViewingToday();
  const int32_t difficulty = _currentStageID % 100;
  if (viewed) {
    SetText(_themeNameText, viewed->GetThemeName());
    SetText(_currentStageText, horde->CanClaimReward(_currentStageID, HordeDungeonManager::CLEAR_REWARD_INDEX)
                                   ? engine::Format("{0} >> {1}", difficulty, difficulty + 1)
                                   : LocalizationManager::GetLocalizedTextFormat("difficulty", {engine::FormatArg(difficulty)}));
    SetText(_todaysScoreText, today ? LocalizationManager::GetLocalizedTextFormat(
                                          "horde_todays_score_format",
                                          {engine::FormatArg(horde->GetThemeBestScore(viewed->themeNumber))})
                                    : std::string());
    SetText(_challengeCountText,
            today ? engine::Format("{0}/{1}", horde->CurrentChallenges(), horde->MaxChallenges()) : std::string());
    SetText(_openTimeText, today ? std::string()
                                 : LocalizationManager::GetLocalizedTextFormat(
                                       "open_time_format", {engine::FormatArg(viewed->timeUntilAvailable.Days()),
                                                            engine::FormatArg(viewed->timeUntilAvailable.Hours())}));
  }
  if (engine::Button* left = _leftThemeButton.Get()) left->SetInteractable(true);
  if (engine::Button* right = _rightThemeButton.Get()) right->SetInteractable(true);
  if (engine::Button* back = _goToTodayThemeButton.Get()) back->gameObject()->SetActive(!today);
  ShowObject(_todayThemePanel, today);
  ShowObject(_notTodayThemePanel, !today);
  if (viewed) {
    const char* key = !horde->GetClaimableRewardIndices(_currentStageID).empty() ? "reward_claim"
                      : !today                                                  ? "todays_theme"
                      : horde->CurrentChallenges() >= 1                         ? "challenge_start"
                                                                                : "attempts_insufficient";
    SetText(_gameStartButtonText, Localized(key));
  }
  UpdateRewardStates();
  for (size_t i = 0; i < _themeObjects.size(); ++i)
    ShowObject(_themeObjects[i], viewed && viewed->themeNumber == HordeDungeonManager::FIRST_THEME + static_cast<int32_t>(i));
  if (RedDotComponent* dot = _gameStartRedDot.Get()) dot->gameObject()->SetActive(horde->CurrentChallenges() > 0 && today);
}

// ---------------------------------------------------------------- countdown

void HordeDungeonUI::UpdateWeeklyCountdownDisplay(int32_t remainingSeconds) {
  SetText(_weeklyResetCountdownText,
          LocalizationManager::GetLocalizedTextFormat(
              "horde_countdown_format", {engine::FormatArg(remainingSeconds / 3600),
                                         engine::FormatArg((remainingSeconds % 3600) / 60), engine::FormatArg(remainingSeconds % 60)}));
}

void HordeDungeonUI::StartWeeklyCountdown() {
  StopWeeklyCountdown();
  _weeklyCountdownCts = std::make_shared<engine::CancellationTokenSource>();
  WeeklyCountdownLoopAsync(_weeklyCountdownCts->Token()).Forget();
}

void HordeDungeonUI::StopWeeklyCountdown() {
  if (!_weeklyCountdownCts) return;
  _weeklyCountdownCts->Cancel();
  _weeklyCountdownCts->Dispose();
  _weeklyCountdownCts.reset();
}

engine::Task<> HordeDungeonUI::WeeklyCountdownLoopAsync(engine::CancellationToken token) {
  engine::Ref<HordeDungeonUI> self(this);
  try {
    while (!token.IsCancellationRequested()) {
      co_await engine::Delay(COUNTDOWN_INTERVAL_MS, engine::DelayType::Scaled, token);
      if (!self) co_return;
      if (const HordeDungeonManager* horde = Manager()) UpdateWeeklyCountdownDisplay(horde->GetSecondsUntilNextFriday());
    }
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    RLog::LogError(std::string(HD_UI_LOG) + "주간 카운트다운 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---------------------------------------------------------------- start

void HordeDungeonUI::OnGameStartButtonClicked() {
  // A start under way owns the tap: a second one would spend a second run.
  if (_isStarting) return;
  StartHordeDungeonAsync().Forget();
}

engine::Task<> HordeDungeonUI::StartHordeDungeonAsync() {
  engine::Ref<HordeDungeonUI> self(this);
  _isStarting = true;
  try {
    HordeDungeonManager* horde = Manager();
    const std::optional<HordeThemeInfo> viewed = ViewedTheme();
    StageManager* stages = FindManagerQuietly<StageManager>();
    if (horde == nullptr || !viewed) {
      RLog::LogError(std::string(HD_UI_LOG) + "HordeDungeonManager를 찾을 수 없습니다.");
    } else if (!horde->GetClaimableRewardIndices(_currentStageID).empty()) {
      ClaimAllRewardsAsync();
    } else if (!IsViewingToday()) {
    } else if (stages == nullptr) {
      RLog::LogError(std::string(HD_UI_LOG) + "StageManager를 찾을 수 없습니다.");
    } else {
      bool playable = stages->HasStageData(_currentStageID);
      if (!playable) {
        const int32_t first = viewed->themeNumber * 100 + 1;
        for (int32_t id = _currentStageID - 1; id >= first && !playable; --id) {
          if (!stages->HasStageData(id)) continue;
          ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat(
              "horde_stage_downgraded", {engine::FormatArg(_currentStageID % 100), engine::FormatArg(id % 100)}));
          _currentStageID = id;
          playable = true;
          UpdateUI();
        }
        if (!playable) {
          RLog::LogError(engine::Format("[HordeDungeonUI] 유효한 스테이지를 찾을 수 없습니다: 테마={0}, 검색범위={1}~{2}",
                                        viewed->themeNumber, first, _currentStageID - 1));
          HordeLobbyToast("clear_list_not_available");
        }
      }
      if (playable && horde->CurrentChallenges() < 1) {
        ShowPurchaseChallengePopup();
      } else if (playable && !horde->ConsumeChallenge()) {
        RLog::LogError(std::string(HD_UI_LOG) + "도전 횟수 소모에 실패했습니다.");
      } else if (playable) {
        const int32_t stageID = _currentStageID;
        CloseUI();
        SceneManager* scenes = FindManagerQuietly<SceneManager>();
        if (scenes == nullptr) {
          RLog::LogError(std::string(HD_UI_LOG) + "SceneManager를 찾을 수 없습니다.");
        } else {
          co_await scenes->LoadGameSceneAsync(GameModeType::Horde, stageID);
        }
      }
    }
  } catch (...) {
    RLog::LogError(std::string(HD_UI_LOG) + "물량막기 던전 시작 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  if (self) self.Get()->_isStarting = false;
}

// ---------------------------------------------------------------- purchase, ranking and the others

void HordeDungeonUI::ShowPurchaseChallengePopup() {
  try {
    if (Manager() == nullptr) {
      RLog::LogError(std::string(HD_UI_LOG) + "HordeDungeonManager를 찾을 수 없습니다.");
      return;
    }
    if (!_purchaseChallengePanel) {
      RLog::LogError(std::string(HD_UI_LOG) + "구매 패널이 할당되지 않았습니다!");
      return;
    }
    UpdateGemCost();
    ShowObject(_purchaseChallengePanel, true);
  } catch (...) {
    RLog::LogError(std::string(HD_UI_LOG) + "구매 확인 패널 표시 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

void HordeDungeonUI::HidePurchaseChallengePanel() { ShowObject(_purchaseChallengePanel, false); }

void HordeDungeonUI::HandleCurrencyChanged(const CurrencyChangedEventData& /*data*/) { UpdateGemCost(); }

void HordeDungeonUI::UpdateGemCost() {
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  const HordeDungeonManager* horde = Manager();
  if (horde == nullptr) {
    RLog::LogError(std::string(HD_UI_LOG) + "HordeDungeonManager를 찾을 수 없습니다.");
    return;
  }
  if (wallet == nullptr) {
    RLog::LogError(std::string(HD_UI_LOG) + "CurrencyManager를 찾을 수 없습니다!");
    return;
  }
  const int32_t price = horde->GetPurchasePrice();
  SetText(_purchaseTitleText, Localized("dungeon_horde_price_title"));
  SetText(_purchaseDescriptionText,
          LocalizationManager::GetLocalizedTextFormat("lucky_confirm_button_text", {engine::FormatArg(price)}));
  SetText(_currentGemText, engine::Format("{0:N0}", wallet->GetCurrencyAmount(ECurrencyType::Gem)));
}

void HordeDungeonUI::OnPurchaseChallengeConfirmed() {
  HordeDungeonManager* horde = Manager();
  if (horde == nullptr) return;
  try {
    if (horde->PurchaseAdditionalChallenge()) {
      HidePurchaseChallengePanel();
      HordeLobbyToast("purchase_completed");
      UpdateUI();
    } else if (horde->CanPurchaseAdditionalChallenge()) {
      HordeLobbyToast("iap_purchase_failed");
    } else {
      ShowGemShopPopup();
    }
  } catch (...) {
    RLog::LogError(std::string(HD_UI_LOG) + "도전 횟수 구매 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

void HordeDungeonUI::ShowGemShopPopup() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  const std::optional<UIType> gemShop = ScreenTypeRegistry::Find(ScreenNames::GEM_SHOP_POPUP);
  if (gemShop && ui->IsOpened(*gemShop) != nullptr) return;
  ScreenTypeRegistry::Show(*ui, ScreenNames::GEM_SHOP_POPUP);
}

void HordeDungeonUI::OnRankingButtonClicked() {
  HordeDungeonManager* horde = Manager();
  if (horde == nullptr) {
    RLog::LogError(std::string(HD_UI_LOG) + "HordeDungeonManager를 찾을 수 없습니다.");
    return;
  }
  const FirebaseRemoteConfigManager* remote = FindManagerQuietly<FirebaseRemoteConfigManager>();
  if (remote != nullptr && remote->IsHordeRankingAggregating()) {
    HordeLobbyToast("ranking_aggregating");
  } else if (horde->HasPlayedThisWeek()) {
    AudioUtils::PlayButtonClick(1.0f);
    ScreenTypeRegistry::Show(ScreenNames::HORDE_RANKING_INFO_POPUP);
  } else {
    HordeLobbyToast("horde_ranking_notice");
  }
}

void HordeDungeonUI::OnStageInfoButtonClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::STAGE_INFO_POPUP_UI, {_currentStageID});
}

void HordeDungeonUI::OnHordeBattlePassButtonClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    ScreenTypeRegistry::Show(*ui, ScreenNames::ALL_BATTLE_PASS_UI, {AllBattlePassUI::EBattlePassTab::Horde});
}

void HordeDungeonUI::OnRulePanelButtonClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    ScreenTypeRegistry::Show(*ui, ScreenNames::RULE_PANEL_POPUP,
                             {Localized("dungeon_standard_rule"), Localized("horde_base_rule"),
                              Localized("dungeon_rank_rule"), Localized("horde_rank_rule")});
  }
}

}  // namespace game
