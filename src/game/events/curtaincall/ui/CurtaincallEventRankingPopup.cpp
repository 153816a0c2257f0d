/*
 * Runs the ranking popup: each opening picks its data source, waits until the ranking panel is
 * active, gets the entries and hands them to that panel. The source is either a season's data
 * passed in by the opener or the ranking service's answer for the current season. _opening numbers
 * the openings, and an update that resumes after a wait compares its own number with it, so that
 * an older one does not fill the panel. Both sources leave their result in _rankingItems and
 * _myRankInfo.
 */
#include "game/events/curtaincall/ui/CurtaincallEventRankingPopup.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"
#include "game/events/curtaincall/CurtainCallRankingService.h"
#include "game/events/curtaincall/ui/CurtaincallEventRankingBoardPanel.h"
#include "game/events/curtaincall/ui/CurtaincallEventRankingRewardPanel.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

void CurtaincallEventRankingPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  const auto bind = [this](const engine::Ref<engine::Button>& button, auto handler) {
    if (!button) return;
    // Clearing this popup's own handlers first keeps a click from running twice if OnCreate runs
    // again.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, handler);
  };
  bind(_closeButton, [this] { ClosePopup(); });
  bind(_rankingTabButton, [this] { SwitchTab(true); });
  bind(_rewardTabButton, [this] { SwitchTab(false); });
  if (_rankingPanel) _rankingPanel->InitPanel();
  if (_rewardPanel) _rewardPanel->InitPanel();
}

void CurtaincallEventRankingPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The emptiness test must come first, as front() on an empty list is undefined. The pointer form
  // of any_cast gives null for another type instead of throwing, so such a parameter counts as no
  // data.
  const CurtainCallRankData* data = param.empty() ? nullptr : std::any_cast<CurtainCallRankData>(&param.front());
  if (data != nullptr) {
    SetOverridePrevRankingInfo(*data);
  } else if (_useOverrideRankingData) {
    // An opening without a season's data shows the current season, not the last one shown.
    _useOverrideRankingData = false;
    _rankingItems.clear();
    _myRankInfo.reset();
  }
  // Raising the number makes an update still waiting from an earlier opening stop at its next
  // check. The update needs an active ranking panel, which SwitchTab(true) provides.
  UpdateRankingUI(++_opening).Forget();
  SwitchTab(true);
}

void CurtaincallEventRankingPopup::SetOverridePrevRankingInfo(const std::optional<CurtainCallRankData>& data) {
  if (!data) return;
  _rankingItems = data->rankingResult;
  _myRankInfo = data->myRankInfo;
  _useOverrideRankingData = true;
}

engine::Task<> CurtaincallEventRankingPopup::UpdateRankingUI(int32_t opening) {
  // The screen manager activates a popup after its opening hook: the load waits for that.
  for (int32_t frame = 0; frame < ACTIVATION_WAIT_FRAMES && !IsDestroyed() && opening == _opening; ++frame) {
    // The test comes before the wait, so a panel that is already active costs no frame. After
    // ACTIVATION_WAIT_FRAMES frames the loop ends anyway and the checks below decide whether to go
    // on.
    if (_rankingPanel && _rankingPanel->gameObject()->activeInHierarchy()) break;
    co_await engine::NextFrame();
  }
  if (IsDestroyed() || opening != _opening) co_return;
  if (!_rankingPanel || !_rankingPanel->gameObject()->activeInHierarchy() || !_rankingListStatusText ||
      !_loadingRankBackGround)
    co_return;
  _rankingListStatusText->gameObject()->SetActive(true);
  _loadingRankBackGround->SetActive(true);
  try {
    if (_useOverrideRankingData) ApplyOverrideMyRankInfo();
    else co_await LoadRankingData(opening);
    // The load may have waited a long time, so the popup is tested again before its elements are
    // touched.
    if (IsDestroyed()) co_return;
    if (_loadingRankBackGround) _loadingRankBackGround->SetActive(false);
    if (_rankingListStatusText) _rankingListStatusText->gameObject()->SetActive(false);
  } catch (const std::exception& e) {
    // Reached when the load throws. Its plain early returns do not come here: they leave the
    // stored list and own entry unchanged, and those go to the panel below.
    RLog::LogError(std::string("[CurtaincallEventRankingPopup] 커튼콜 랭킹을 불러오지 못했습니다. ") + e.what());
    if (!IsDestroyed()) ClosePopup();
    co_return;
  }
  // A newer opening has its own update, which fills the panel instead.
  if (opening != _opening) co_return;
  if (_rankingPanel) _rankingPanel->SetRankingData(_rankingItems, _myRankInfo);
}

engine::Task<> CurtaincallEventRankingPopup::LoadRankingData(int32_t opening) {
  CurtainCallManager* manager = FindManagerQuietly<CurtainCallManager>();
  if (manager == nullptr) {
    RLog::LogError("[CurtaincallEventRankingPopup] 커튼콜 매니저를 찾을 수 없습니다.");
    co_return;
  }
  CurtainCallRankingService* ranking = manager->RankingService();
  if (ranking == nullptr) {
    RLog::LogError("[CurtaincallEventRankingPopup] 커튼콜 랭킹 서비스를 찾을 수 없습니다.");
    co_return;
  }
  CurtainCallRankingService::RankAnswer answer = co_await ranking->GetRankAsync(manager->CurrentSeasonId());
  // The answer is dropped if the popup was destroyed, reopened or hidden during the request.
  // ClosePopup does not change _opening, so the activity test is what catches a hidden popup.
  if (IsDestroyed() || opening != _opening || !gameObject()->activeInHierarchy()) co_return;
  // The list is taken only together with the player's own entry; if either is absent, both stored
  // values stay as they were.
  if (!answer.first || !answer.second) co_return;
  // Looked up again because the manager found before the wait may be gone by now;
  // ApplyLocalMyRankInfo accepts null.
  manager = FindManagerQuietly<CurtainCallManager>();
  // Has to run before the moves below, since it completes the entry that is then stored.
  ApplyLocalMyRankInfo(manager, answer.first);
  _rankingItems = std::move(*answer.second);
  _myRankInfo = std::move(answer.first);
}

// Fills gaps in the own entry from the list row with the same rank, not from local data, which
// follows the current season. If the own entry has rank 7 and 0 points and the row at rank 7 has
// 1200, it gets 1200. A rank of 0 or less matches nothing, and values already present are kept.
void CurtaincallEventRankingPopup::ApplyOverrideMyRankInfo() {
  if (!_myRankInfo || _rankingItems.empty() || _myRankInfo->rank <= 0) return;
  const auto same = std::find_if(_rankingItems.begin(), _rankingItems.end(),
                                 [&](const CurtainCallRankEntry& e) { return e.rank == _myRankInfo->rank; });
  if (same == _rankingItems.end()) return;
  if (_myRankInfo->gamerId.empty()) _myRankInfo->gamerId = same->gamerId;
  if (_myRankInfo->nick_name.empty()) _myRankInfo->nick_name = same->nick_name;
  if (_myRankInfo->minigame_point < 1) _myRankInfo->minigame_point = same->minigame_point;
}

// Completes the server's entry with what the device knows, replacing only empty texts and numbers
// below 1. Without a player manager the name falls back to the default nickname and the icon and
// frame stay as sent.
void CurtaincallEventRankingPopup::ApplyLocalMyRankInfo(CurtainCallManager* manager,
                                                        std::optional<CurtainCallRankEntry>& entry) {
  if (!entry) return;
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  if (entry->nick_name.empty()) {
    entry->nick_name = player != nullptr && !player->UserNickname().empty()
                           ? player->UserNickname()
                           : LocalizationManager::GetLocalizedText("profile_default_nickname");
  }
  if (entry->gamerId.empty()) {
    if (const ServerManager* server = FindManagerQuietly<ServerManager>()) entry->gamerId = server->CurrentGamerId();
  }
  if (entry->minigame_point < 1) {
    int64_t point = 0;
    if (manager != nullptr) {
      // The save record is read only when there is no mini game service. A service value of 350
      // becomes the entry's points, while a negative one becomes 0.
      if (const CurtainCallMiniGameService* games = manager->MiniGameService()) point = games->GetCurrentPoint();
      else if (const auto record = manager->GetSaveData()) point = record->ccCurrentPoint;
    }
    entry->minigame_point = static_cast<int32_t>(std::max<int64_t>(0, point));
  }
  if (player != nullptr) {
    if (entry->profile_border < 1) entry->profile_border = player->EquippedFrameIndex();
    if (entry->profile_icon < 1) entry->profile_icon = player->EquippedIconIndex();
  }
}

// The open tab's button is disabled, so only the other tab can be chosen. The reward panel is
// redrawn on each switch to it, while the ranking panel gets its content from UpdateRankingUI. The
// remaining time is worked out anew on each switch and does not count down in between.
void CurtaincallEventRankingPopup::SwitchTab(bool ranking) {
  if (_rankingPanel) _rankingPanel->gameObject()->SetActive(ranking);
  if (_rewardPanel) _rewardPanel->gameObject()->SetActive(!ranking);
  if (_rankingTabButton) _rankingTabButton->SetInteractable(!ranking);
  if (_rewardTabButton) _rewardTabButton->SetInteractable(ranking);
  if (_rankingBtnBackground) _rankingBtnBackground->SetColor(ranking ? _activeAlpha : _inactiveAlpha);
  if (_rewardsPreviewBG) _rewardsPreviewBG->SetColor(ranking ? _inactiveAlpha : _activeAlpha);
  if (!ranking && _rewardPanel) _rewardPanel->UpdateUI();
  SetRemainTimeText();
}

void CurtaincallEventRankingPopup::SetRemainTimeText() {
  if (!_remainingTime) return;
  std::string text;
  if (const EventScheduleManager* schedules = FindManagerQuietly<EventScheduleManager>()) {
    for (const auto& schedule : schedules->GetActiveEventSchedules()) {
      if (schedule == nullptr || schedule->eventType != EEventType::CurtainCall) continue;
      const ServerTimeManager* time = FindManagerQuietly<ServerTimeManager>();
      const engine::DateTime now = time != nullptr ? time->NowUnscaled() : engine::DateTime::UtcNow();
      const int64_t remaining = schedule->endTimestamp - now.ToUnixTimeSeconds();
      // An end at 1000 with the clock at 940 leaves 60 seconds to format; at 1000 or later the
      // text stays empty.
      if (remaining > 0) {
        const engine::TimeSpan span = engine::TimeSpan::FromSeconds(static_cast<double>(remaining));
        text = LocalizationManager::GetLocalizedTextFormat("remaining_time_format_full", span.Days(), span.Hours(),
                                                           span.Minutes());
      }
      // Only the first curtain-call schedule counts, even if it has already ended.
      break;
    }
  }
  // Written in every case, so an empty result clears the time shown before.
  _remainingTime->SetText(text);
}

// Serves both the close button and a failed load. Without a UI manager the popup stays open.
void CurtaincallEventRankingPopup::ClosePopup() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
