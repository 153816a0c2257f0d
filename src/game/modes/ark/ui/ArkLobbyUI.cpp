/*
 * Runs the Ark entry screen from opening to leaving. OpenedAsync hands over to SetupAsync, which
 * obtains an entry result, derives a few yes/no facts from it and from ArkManager, and opens one
 * of three panels while a loading panel covers the change. The kept _lastEnterResult is the shared
 * state: it chooses the panel and feeds the banned lists and the previous-season figures.
 * Coroutines hold a Ref to the screen and test it after a wait before touching members. The rocket
 * loop is guarded by a generation number, because its sound source arrives asynchronously.
 */
#include "game/modes/ark/ui/ArkLobbyUI.h"
#include "game/modes/ark/ui/ArkResultPanel.h"

#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/ArkStageDataSO.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/gacha/ArkGachaResultPopup.h"
#include "game/modes/ark/ui/ArkIntroPanel.h"
#include "game/modes/ark/ui/ArkLobbyPanel.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/modes/ark/ui/ArkUiHelpers.h"

namespace game {

namespace {

using arkui::SetShown;

// Runs once so a panel's own creation-time set-up has happened before the screen uses it.
void ActivateOnce(engine::GameObject* go) {
  // The object ends inactive whether or not it was active before, so the panels start hidden and
  // the chosen one is shown later.
  if (go == nullptr) return;
  if (!go->activeSelf()) go->SetActive(true);
  go->SetActive(false);
}

}  // namespace

void ArkLobbyUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Each visit builds the screen afresh, so each visit enters the season on the server (an entry
  // result handed in is still reused).
  uiOptions.isDestroyOnHide = true;
  // These strings are the link to the animation clip: an event reaches its method only if the clip
  // uses exactly the same name.
  BindAnimationEvent("PlayRocketLaunchSound", [this](const engine::AnimationEvent&) { PlayRocketLaunchSound(); });
  BindAnimationEvent("PlayRocketLoopSound", [this](const engine::AnimationEvent&) { PlayRocketLoopSound(); });
  BindAnimationEvent("StopRocketLoopSound", [this](const engine::AnimationEvent&) { StopRocketLoopSound(); });
  BindAnimationEvent("OnIntroAnimationComplete", [this](const engine::AnimationEvent&) { OnIntroAnimationComplete(); });
  BindAnimationEvent("ShowSkipButton", [this](const engine::AnimationEvent&) { ShowSkipButton(); });
  // The loading panel goes up before the panels are switched on and off below, so it is already
  // showing during their set-up.
  ShowLoading();
  ActivateOnce(_arkIntroPanel.Get() != nullptr ? _arkIntroPanel.Get()->gameObject() : nullptr);
  ActivateOnce(_arkResultPanel.Get());
  ActivateOnce(_arkLobbyPanel.Get() != nullptr ? _arkLobbyPanel.Get()->gameObject() : nullptr);
}

// Also moves the generation on, so a loop still starting when the screen goes is stopped on
// arrival.
void ArkLobbyUI::OnDestroy() { StopRocketLoopSound(); }

engine::Task<> ArkLobbyUI::OpenedAsync(UIParams param) {
  engine::Ref<ArkLobbyUI> self(this);
  if (!param.empty()) {
    // The pointer form of any_cast gives null on another type, so an unrelated first parameter is
    // ignored instead of throwing.
    if (const auto* result = std::any_cast<ArkEnterResult>(&param[0])) _lastEnterResult = *result;
  }
  co_await UIBase::OpenedAsync(param);
  // The base opening may suspend, and the screen can be destroyed meanwhile; touching members
  // after that would use a dead object.
  if (!self) co_return;
  ShowLoading();
  engine::Task<> setup = SetupAsync();
  co_await setup;
}

// Drops this screen's own listeners before adding the handler, so running SetupAsync again leaves
// one handler per button instead of stacking them. A button missing from the layout is skipped.
void ArkLobbyUI::BindButton(const engine::Ref<engine::Button>& button, void (ArkLobbyUI::*handler)()) {
  if (engine::Button* b = button.Get()) {
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this, handler] { (this->*handler)(); });
  }
}

// Works in a fixed order: remote close switch, intro reset and button wiring, entry on the server
// if no result is kept, refusal handling, then the panel choice. The refusing branches take the
// loading panel down and close the screen before returning.
engine::Task<> ArkLobbyUI::SetupAsync() {
  engine::Ref<ArkLobbyUI> self(this);
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  auto* remote = FindManagerQuietly<FirebaseRemoteConfigManager>();
  // Tested before the server is asked, so a closed mode starts no entry. Without a remote config
  // manager the mode counts as open.
  if (remote != nullptr && remote->ArkForceClose()) {
    HideLoading();
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("maintenance_title"));
    CloseUI();
    co_return;
  }
  // OpenLobbyPanelInternalAsync and the skip button disable this animator, so it is enabled again
  // and rewound to the start of Idle.
  if (engine::Animator* anim = _introAnim.Get()) {
    anim->SetEnabled(true);
    anim->Play("Idle", 0, 0.0f);
  }
  // Stays hidden until the intro's ShowSkipButton event.
  SetShown(_skipButton.Get() != nullptr ? _skipButton.Get()->gameObject() : nullptr, false);
  // Only a starting value: UpdateIntroButtonState replaces this handler when the intro opens, and
  // may turn the button into a way back.
  BindButton(_introEnterButton, &ArkLobbyUI::PlayIntro);
  BindButton(_introBackButton, &ArkLobbyUI::CloseUI);
  BindButton(_lobbyBackButton, &ArkLobbyUI::OnLobbyBackButtonClicked);
  BindButton(_skipButton, &ArkLobbyUI::OnSkipButtonClicked);

  if (!_lastEnterResult) {
    ServerLoadingPopupUI::Show(LocalizationManager::GetLocalizedText("ark_enter_loading"));
    // The exception is carried out of the handler so that the loading popup is hidden on one path,
    // for success and failure alike.
    std::exception_ptr failure;
    try {
      if (ark != nullptr) {
        engine::Task<ArkEnterResult> enter = ark->EnterArkSeasonAsync();
        ArkEnterResult result = co_await enter;
        // The result is stored only if the screen outlived the request; without an ArkManager
        // nothing is stored and the refusal branch below takes over.
        if (self) _lastEnterResult = std::move(result);
      }
    } catch (...) {
      failure = std::current_exception();
    }
    // Comes before the check on the screen, because the popup is not part of it and would
    // otherwise stay up once the screen is gone.
    ServerLoadingPopupUI::Hide();
    if (!self) co_return;
    if (failure) {
      std::string what = "unknown";
      // Rethrowing is how the text is read from an exception_ptr; something not derived from
      // std::exception is logged as "unknown".
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        what = e.what();
      } catch (...) {
      }
      RLog::LogError("[ArkLobbyUI] EnterArkSeasonAsync 예외 발생: " + what + "\n");
      HideLoading();
      ToastManager::ShowToast(LocalizationManager::GetLocalizedText("error_occurred"));
      CloseUI();
      co_return;
    }
  }

  // Covers both a missing result and one the server refused. Only the two known codes bring a
  // notice; another code is just logged before the screen closes.
  if (!_lastEnterResult || !_lastEnterResult->IsSuccess) {
    const std::string message =
        _lastEnterResult && !_lastEnterResult->ErrorMessage.empty() ? _lastEnterResult->ErrorMessage : "Unknown error";
    RLog::LogError("[ArkLobbyUI] 방주 입장 실패: " + message);
    if (_lastEnterResult && _lastEnterResult->ErrorCode) {
      if (*_lastEnterResult->ErrorCode == ERROR_RANKING_AGGREGATING)
        ArkManager::ShowScheduleNotice(EDungeonScheduleState::RankingAggregating);
      else if (*_lastEnterResult->ErrorCode == ERROR_MAINTENANCE)
        ArkManager::ShowScheduleNotice(EDungeonScheduleState::Maintenance);
    }
    HideLoading();
    // A refused entry is not kept: the next opening asks the server again.
    _lastEnterResult.reset();
    CloseUI();
    co_return;
  }

  const ArkEnterResult& entry = *_lastEnterResult;
  const bool running = ark != nullptr && ark->IsArkScheduleActive();
  // The result panel is due if the server says so, or if the old season's best stage still yields
  // rewards. With the flag false and a best stage of 12, GetStageRewardsUpTo(12) decides; a best
  // stage of 0 or none skips the lookup.
  bool showPrevious = entry.HasPreviousSeasonReward;
  if (!showPrevious && entry.PreviousSeasonMaxStage && *entry.PreviousSeasonMaxStage >= 1 && ark != nullptr)
    showPrevious = !ark->GetStageRewardsUpTo(*entry.PreviousSeasonMaxStage).empty();
  // Having entered the lobby counts as progress, so a player who has cleared nothing yet is still
  // not sent through the intro again.
  const bool progressed = ark != nullptr && (ark->GetLastClearStage() >= 1 || ark->HasEnteredLobbyThisSeason());
  switch (ChoosePanel(running, entry.IsNewSeason, progressed, showPrevious)) {
    // Returns here because the lobby flow does its own two-frame wait and hides the loading panel
    // itself.
    case EntryPanel::Lobby: {
      engine::Task<> open = OpenLobbyPanelAndWaitAsync(true);
      co_await open;
      co_return;
    }
    case EntryPanel::Result:
      OpenResultPanel();
      break;
    case EntryPanel::IntroBack:
    case EntryPanel::IntroEnter:
      // One call serves both intro forms: running is true for IntroEnter and false for IntroBack,
      // which is just what canEnter needs.
      OpenIntroPanel(entry.BannedUnits, entry.BannedModuleIds, running);
      break;
  }
  engine::Task<> wait = WaitTwoFramesAndHideLoading();
  co_await wait;
}

// The order of the tests matters. Running, not new, progressed and with a previous result gives
// Lobby, since the first test wins; the same input with newSeason true gives Result.
ArkLobbyUI::EntryPanel ArkLobbyUI::ChoosePanel(bool seasonRunning, bool newSeason, bool progressed, bool previousResult) {
  if (seasonRunning && !newSeason && progressed) return EntryPanel::Lobby;
  if (previousResult) return EntryPanel::Result;
  return seasonRunning ? EntryPanel::IntroEnter : EntryPanel::IntroBack;
}

// Keeps the loading panel up past the end of two frames, so the panel just opened has time to
// settle beneath it.
engine::Task<> ArkLobbyUI::WaitTwoFramesAndHideLoading() {
  engine::Ref<ArkLobbyUI> self(this);
  co_await engine::EndOfFrame();
  if (!self) co_return;
  co_await engine::NextFrame(engine::FrameTiming::EndOfFrame);
  if (!self) co_return;
  HideLoading();
}

// Returns a copy, empty without an entry, so the caller holds nothing that a reset of the kept
// result could invalidate.
std::vector<std::string> ArkLobbyUI::BannedUnits() const {
  return _lastEnterResult ? _lastEnterResult->BannedUnits : std::vector<std::string>{};
}

std::vector<int32_t> ArkLobbyUI::BannedModuleIds() const {
  return _lastEnterResult ? _lastEnterResult->BannedModuleIds : std::vector<int32_t>{};
}

// ---- panels ----

void ArkLobbyUI::OpenIntroPanel(const std::vector<std::string>& bannedUnits, const std::vector<int32_t>& bannedModuleIds,
                                bool canEnter) {
  // The other two panels are hidden first, which keeps to one visible panel.
  if (ArkLobbyPanel* lobby = _arkLobbyPanel.Get()) lobby->gameObject()->SetActive(false);
  SetShown(_arkResultPanel.Get(), false);
  UpdateIntroButtonState(canEnter);
  if (ArkIntroPanel* intro = _arkIntroPanel.Get()) intro->OpenPanel(bannedUnits, bannedModuleIds);
}

// Gives the enter button its role. With canEnter it plays the intro; without, it closes the screen
// and carries the back label. Clearing the listeners first matters, or the PlayIntro handler from
// SetupAsync would fire alongside CloseUI.
void ArkLobbyUI::UpdateIntroButtonState(bool canEnter) {
  _introCanEnter = canEnter;
  if (engine::Button* enter = _introEnterButton.Get()) {
    enter->gameObject()->SetActive(true);
    enter->onClick.RemoveAll(this);
    if (canEnter) {
      enter->onClick.Add(this, [this] { PlayIntro(); });
    } else {
      enter->onClick.Add(this, [this] { CloseUI(); });
    }
    if (auto* label = enter->gameObject()->GetComponentInChildren<engine::Text>(true))
      label->SetText(LocalizationManager::GetLocalizedText(canEnter ? "ark_intro_enter_button" : "back_button_text"));
  }
  if (engine::Button* back = _introBackButton.Get()) back->gameObject()->SetActive(true);
}

void ArkLobbyUI::OpenResultPanel() {
  engine::GameObject* panel = _arkResultPanel.Get();
  ArkResultPanel* result = panel != nullptr ? panel->GetComponent<ArkResultPanel>() : nullptr;
  if (result == nullptr || !_lastEnterResult) {
    // A layout without the result panel shows the intro instead.
    ArkManager* ark = FindManagerQuietly<ArkManager>();
    OpenIntroPanel(BannedUnits(), BannedModuleIds(), ark != nullptr && ark->IsArkScheduleActive());
    return;
  }
  if (ArkIntroPanel* intro = _arkIntroPanel.Get()) intro->gameObject()->SetActive(false);
  if (ArkLobbyPanel* lobby = _arkLobbyPanel.Get()) lobby->gameObject()->SetActive(false);
  const ArkEnterResult& entry = *_lastEnterResult;
  // The callback holds a Ref and not a bare pointer, since the claim may finish after the screen
  // is gone; it then does nothing.
  engine::Ref<ArkLobbyUI> self(this);
  // A rank or stage absent from the entry is passed as 0.
  result->OpenPanel(entry.PreviousSeasonRank.value_or(0), entry.PreviousSeasonMaxStage.value_or(0),
                    [self] {
                      if (ArkLobbyUI* screen = self.Get()) screen->OnPreviousSeasonRewardClaimed();
                    },
                    entry.PreviousRankingInfo);
}

void ArkLobbyUI::OnPreviousSeasonRewardClaimed() {
  // The kept entry no longer offers the claimed result to a later opening.
  if (_lastEnterResult) {
    // Clearing the flag alone would not do: SetupAsync also derives the result panel from
    // PreviousSeasonMaxStage, so a stage left at 12 could bring the claimed result back.
    _lastEnterResult->HasPreviousSeasonReward = false;
    _lastEnterResult->PreviousSeasonRank.reset();
    _lastEnterResult->PreviousSeasonMaxStage.reset();
  }
  ShowLoading();
  SetShown(_arkResultPanel.Get(), false);
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  OpenIntroPanel(BannedUnits(), BannedModuleIds(), ark != nullptr && ark->IsArkScheduleActive());
  // Runs detached, as the claim callback cannot wait; the coroutine checks the screen for itself.
  WaitTwoFramesAndHideLoading().Forget();
}

// For animation events and button handlers, which cannot await; SetupAsync awaits the same flow
// through OpenLobbyPanelAndWaitAsync.
void ArkLobbyUI::OpenLobbyPanel(bool skipAnimation) { OpenLobbyPanelAsync(skipAnimation).Forget(); }

engine::Task<> ArkLobbyUI::OpenLobbyPanelAsync(bool skipAnimation) { return OpenLobbyPanelInternalAsync(skipAnimation); }

engine::Task<> ArkLobbyUI::OpenLobbyPanelAndWaitAsync(bool skipAnimation) {
  return OpenLobbyPanelInternalAsync(skipAnimation);
}

engine::Task<> ArkLobbyUI::OpenLobbyPanelInternalAsync(bool skipAnimation) {
  engine::Ref<ArkLobbyUI> self(this);
  // Stops the intro, whose completion event would otherwise call OpenLobbyPanel a second time.
  if (engine::Animator* anim = _introAnim.Get()) anim->SetEnabled(false);
  if (ArkIntroPanel* intro = _arkIntroPanel.Get()) intro->gameObject()->SetActive(false);
  SetShown(_arkResultPanel.Get(), false);
  SetShown(_skipButton.Get() != nullptr ? _skipButton.Get()->gameObject() : nullptr, false);
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  // SetupAsync asks for this mark through HasEnteredLobbyThisSeason when it chooses a panel.
  if (ark != nullptr) ark->MarkLobbyEntered();
  // The panel reads the Ark stage table at once: it is loaded first when it is not yet.
  if (StageManager* stages = FindManagerQuietly<StageManager>(); stages != nullptr && ark != nullptr) {
    engine::Task<std::shared_ptr<ArkStageDataSO>> load = stages->GetArkStageDataAsync(ark->GetCurrentArkStageID());
    // The loaded table is not used here; only its being ready before OpenPanel matters.
    co_await load;
    if (!self) co_return;
  }
  ArkLobbyPanel* lobby = _arkLobbyPanel.Get();
  if (lobby == nullptr) co_return;
  lobby->OpenPanel(skipAnimation);
  // Hidden again because the load above may have taken several frames.
  SetShown(_skipButton.Get() != nullptr ? _skipButton.Get()->gameObject() : nullptr, false);
  engine::Task<> wait = WaitTwoFramesAndHideLoading();
  co_await wait;
  if (!self) co_return;
  // A draw left unchosen (the game closed before the pick) comes back until one is taken.
  ArkGachaService::Draw pending;
  bool returnToLobby = false;
  // Looked up afresh, as the manager found earlier may not have outlived the waits.
  ArkManager* still = FindManagerQuietly<ArkManager>();
  if (still == nullptr || !still->TryGetPendingGacha(pending, returnToLobby)) co_return;
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    ui->Show<ArkGachaResultPopup>({ArkGachaResultPopup::ResultsOf(pending), returnToLobby});
}

void ArkLobbyUI::RefreshAfterSkipPackage() {
  if (ArkLobbyPanel* lobby = _arkLobbyPanel.Get()) lobby->RefreshAfterSkipPackage();
}

void ArkLobbyUI::CloseUI() {
  // Hiding also destroys the screen under isDestroyOnHide, so the coroutines return straight after
  // calling this.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<ArkLobbyUI>();
}

void ArkLobbyUI::ShowLoading() { SetShown(_loadingPanel.Get(), true); }

void ArkLobbyUI::HideLoading() { SetShown(_loadingPanel.Get(), false); }

// ---- intro ----

void ArkLobbyUI::PlayIntro() {
  if (engine::Animator* anim = _introAnim.Get()) anim->SetTrigger("Intro");
}

void ArkLobbyUI::ShowSkipButton() {
  SetShown(_skipButton.Get() != nullptr ? _skipButton.Get()->gameObject() : nullptr, true);
}

void ArkLobbyUI::PlayRocketLaunchSound() { AudioUtils::RequestPlaySFXUnscaled("RocketLaunch", 0.5f); }

void ArkLobbyUI::PlayRocketLoopSound() {
  StopRocketLoopSound();
  // Starting from 0, the stop above makes it 1 and this makes it 2, which the coroutine expects. A
  // stop while the sound is still starting makes it 3, and the late source no longer matches.
  const int32_t generation = ++_rocketLoopGeneration;
  engine::Ref<ArkLobbyUI> self(this);
  // The lambda captures nothing and takes its values as parameters, because parameters are copied
  // into the coroutine's frame while captures would die with the lambda when this method returns.
  auto start = [](engine::Ref<ArkLobbyUI> screen, int32_t expected) -> engine::Task<> {
    engine::Task<engine::AudioSource*> play = AudioUtils::PlaySFXLoopUnscaled("RocketLoop", 10.0f, 0.5f, 1.0f);
    engine::AudioSource* source = co_await play;
    ArkLobbyUI* ui = screen.Get();
    if (source == nullptr) co_return;
    // A loop stopped (or the screen gone) while it was starting stops at once.
    if (ui == nullptr || ui->_rocketLoopGeneration != expected) {
      source->Stop();
      co_return;
    }
    ui->_rocketLoopSource = source;
  };
  start(self, generation).Forget();
}

void ArkLobbyUI::StopRocketLoopSound() {
  // Moved on even when no source is held yet, which is what cancels a loop still starting.
  ++_rocketLoopGeneration;
  if (engine::AudioSource* source = _rocketLoopSource.Get(); source != nullptr && source->isPlaying()) source->Stop();
  _rocketLoopSource = {};
}

void ArkLobbyUI::OnIntroAnimationComplete() { OpenLobbyPanel(false); }

void ArkLobbyUI::OnSkipButtonClicked() {
  // Done before the lobby is asked for, so the intro cannot reach its completion event and open
  // the lobby again.
  if (engine::Animator* anim = _introAnim.Get()) anim->SetEnabled(false);
  if (ArkIntroPanel* intro = _arkIntroPanel.Get()) intro->gameObject()->SetActive(false);
  SetShown(_skipButton.Get() != nullptr ? _skipButton.Get()->gameObject() : nullptr, false);
  OpenLobbyPanel(true);
}

void ArkLobbyUI::OnLobbyBackButtonClicked() {
  // Hiding the popups takes this screen down too, so the coroutine uses nothing of it after the
  // wait and looks the UI manager up again before hiding the sub-screens.
  auto leave = [](engine::Ref<ArkLobbyUI>) -> engine::Task<> {
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr) co_return;
    engine::Task<> popups = ui->HideAllPopups();
    co_await popups;
    if ((ui = FindManagerQuietly<UIManager>()) == nullptr) co_return;
    engine::Task<> subs = ui->HideAllSubUI();
    co_await subs;
  };
  leave(engine::Ref<ArkLobbyUI>(this)).Forget();
}

void ArkLobbyUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  // Stops the sound as soon as the screen closes, without waiting for its destruction.
  StopRocketLoopSound();
  HideLoading();
}

}  // namespace game
