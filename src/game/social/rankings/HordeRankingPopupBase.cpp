/*
 * Runs an opening of a horde ranking popup from its parameters to its clean-up. Opened takes a new
 * generation and wires the buttons, the flow coroutine lets the derived screen replay a finished
 * season or load the live one, and Closed or OnDestroy outdates that flow and removes the rows.
 * Opened does not start the flow itself: StartFlow has to come after it, because the flow reads
 * the season data and generation that Opened sets. The remaining methods are drawing steps for the
 * derived screens, and most catch and log standard exceptions so that one failed part does not
 * stop the rest.
 */
#include "game/social/rankings/HordeRankingPopupBase.h"

#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/tween/Tweens.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/horde/ui/HordeRankRewardPopupUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/social/rankings/DailyScoreTooltip.h"
#include "game/social/rankings/HordeRankingSlots.h"
#include "game/ui/core/UIManager.h"

namespace game {

void HordeRankingPopupBase::OnCreate() {
  UIBase::OnCreate();
  _flow = engine::CompletedTask();
  uiPosition = eUIPosition::Popup;
  // The same object serves later openings, so Cleanup must remove what an opening added.
  // _currentTab is not reset by this class and carries over.
  uiOptions.isDestroyOnHide = false;
  if (topRankPanel.empty()) LogIfSet(SharedTexts().topRankPanelMissing);
}

void HordeRankingPopupBase::Opened(const UIParams& param) {
  UIBase::Opened(param);
  ++_openingGeneration;
  _isOpen = true;
  RegisterEvents();
  _useOverrideRankingData = false;
  _overrideRankingResult.reset();
  _overrideMyRankInfo.reset();
  if (!param.empty()) {
    // The pointer form of any_cast gives null for another type instead of throwing, so an
    // unexpected first parameter leaves the popup in live mode.
    if (const auto* previous = std::any_cast<HordePrevRankingInfo>(&param[0])) {
      _overrideRankingResult = previous->rankingResult;
      _overrideMyRankInfo = previous->myRankInfo;
      _useOverrideRankingData = true;
    }
  }
}

void HordeRankingPopupBase::Closed(const UIParams& param) {
  // Raised before the clean-up, so a flow still waiting on its load is outdated by the time the
  // rows and season data go.
  ++_openingGeneration;
  _isOpen = false;
  UnregisterEvents();
  Cleanup();
  UIBase::Closed(param);
}

// Repeats the closing steps because the object can be destroyed while still open. After a normal
// closing, Cleanup finds no rows left to destroy.
void HordeRankingPopupBase::OnDestroy() {
  ++_openingGeneration;
  _isOpen = false;
  UnregisterEvents();
  Cleanup();
}

void HordeRankingPopupBase::LogIfSet(const std::string& line) {
  if (!line.empty()) RLog::LogError(line);
}

void HordeRankingPopupBase::StartFlow() { _flow = RunFlowAsync(_openingGeneration); }

engine::Task<> HordeRankingPopupBase::RunFlowAsync(int32_t generation) {
  // The popup may be destroyed while the load is awaited. This handle is tested before
  // IsCurrentOpening, which reads members and so needs a living object.
  engine::Ref<HordeRankingPopupBase> self(this);
  try {
    BeforeFlow();
    if (_useOverrideRankingData) {
      ApplyPreviousSeason();
    } else {
      engine::Task<> load = LoadLiveAsync(generation);
      co_await load;
    }
    if (!self || !IsCurrentOpening(generation)) co_return;
    FillRewardTab();
  } catch (...) {
    // The flow ends; its steps log their own failures.
  }
}

// Example: the first opening runs as generation 1, its closing makes it 2 and a reopening 3. A
// reply to the first then compares 1 with 3 and is dropped, although the popup is open again.
bool HordeRankingPopupBase::IsCurrentOpening(int32_t generation) const {
  return _isOpen && generation == _openingGeneration && !IsDestroyed();
}

void HordeRankingPopupBase::RegisterEvents() {
  // Removing first keeps one click from running a handler twice if Opened runs again without a
  // closing.
  UnregisterEvents();
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, [this] { ClosePopup(); });
  if (engine::Button* b = _rankingTabButton.Get()) {
    // Clear drops every handler on a tab button, including those added elsewhere, whereas the
    // close button loses only the ones registered by this popup.
    b->onClick.Clear();
    b->onClick.Add(this, [this] { SwitchTab(TabType::Ranking); });
  } else {
    LogIfSet(SharedTexts().rankingTabButtonMissing);
  }
  if (engine::Button* b = _rewardTabButton.Get()) {
    b->onClick.Clear();
    b->onClick.Add(this, [this] { SwitchTab(TabType::Reward); });
  } else {
    LogIfSet(SharedTexts().rewardTabButtonMissing);
  }
  RegisterOwnEvents();
}

void HordeRankingPopupBase::UnregisterEvents() {
  if (engine::Button* b = _closeButton.Get()) b->onClick.RemoveAll(this);
  if (engine::Button* b = _rankingTabButton.Get()) b->onClick.Clear();
  if (engine::Button* b = _rewardTabButton.Get()) b->onClick.Clear();
  UnregisterOwnEvents();
}

void HordeRankingPopupBase::Cleanup() {
  try {
    for (const engine::Ref<engine::GameObject>& row : _ownRows)
      if (engine::GameObject* go = row.Get()) engine::Object::Destroy(go);
    _ownRows.clear();
    // The season data is gone before CleanupOwnUI runs, so a derived clean-up cannot rely on it or
    // on UsesPreviousSeason.
    _useOverrideRankingData = false;
    _overrideRankingResult.reset();
    _overrideMyRankInfo.reset();
    HideStatus(_rankingStatusText.Get());
    HideStatus(_myRankingStatusText.Get());
    CleanupOwnUI();
  } catch (const std::exception& e) {
    RLog::LogError(SharedTexts().cleanupError + e.what());
  }
}

void HordeRankingPopupBase::SwitchTab(TabType tab) { ApplyTab(tab); }

bool HordeRankingPopupBase::ApplyTab(TabType tab) {
  // The tab starts as Ranking, so asking for Ranking on a fresh popup returns false and leaves the
  // content objects as they were set up.
  if (tab == _currentTab) return false;
  _currentTab = tab;
  if (engine::GameObject* go = _rankingTabContent.Get()) go->SetActive(tab == TabType::Ranking);
  if (engine::GameObject* go = _rewardTabContent.Get()) go->SetActive(tab == TabType::Reward);
  if (engine::Image* indicator = _tabIndicatorImage.Get()) {
    engine::Transform* t = indicator->transform();
    const engine::Vector2 scale = t->localScale();
    // The target is absolute, not a multiplication by -1, so switching during a running flip still
    // ends at exactly 1 or -1. Unscaled time keeps it moving while the game is paused by time
    // scale.
    engine::Tweens::Scale(t, engine::Vector2{tab == TabType::Reward ? -1.0f : 1.0f, scale.y}, 0.2f)
        ->SetEase(engine::Ease::OutQuad)
        .SetUpdate(engine::TweenTime::Unscaled);
  }
  return true;
}

void HordeRankingPopupBase::ShowStatus(engine::Text* text, const std::string& message) {
  if (text == nullptr) return;
  text->SetText(message);
  text->gameObject()->SetActive(true);
}

void HordeRankingPopupBase::HideStatus(engine::Text* text) {
  if (text != nullptr) text->gameObject()->SetActive(false);
}

void HordeRankingPopupBase::SetTopRankerPanel(const HordeRankingItem& entry) {
  try {
    if (topRankPanel.empty()) {
      LogIfSet(SharedTexts().panelArrayMissing);
      return;
    }
    RankingItem item;
    // Guarded separately so that a bad record gets its own log lines and returns before the panel
    // is touched.
    try {
      item = HordeRankRewardPopupUI::ConvertToRankingItem(entry);
    } catch (const std::exception& e) {
      if (!SharedTexts().conversionError.empty()) RLog::LogError(SharedTexts().conversionError + e.what());
      LogIfSet(SharedTexts().conversionFailed);
      return;
    }
    // Ranks 1, 0 and below keep index 0, rank 2 gives 1, rank 3 gives 2, and rank 4 leaves without
    // a log line.
    size_t index = 0;
    if (entry.rank == 2) index = 1;
    else if (entry.rank == 3) index = 2;
    else if (entry.rank > 3) return;
    // A short array counts as a missing panel: with two panels, rank 3 asks for index 2 and gets
    // null.
    BaseTopRankSlot* panel = index < topRankPanel.size() ? topRankPanel[index].Get() : nullptr;
    if (panel == nullptr) {
      LogIfSet(SharedTexts().panelMissing[index]);
      return;
    }
    panel->gameObject()->SetActive(true);
    panel->Init(item);
  } catch (const std::exception& e) {
    RLog::LogError(SharedTexts().panelError + "(Rank: " + std::to_string(entry.rank) + "): " + e.what());
  }
}

HordeRankingItem HordeRankingPopupBase::MakeOwnRecord(int32_t rank, int32_t score, int32_t appliedPassType) {
  HordeRankingItem record;
  record.rank = rank;
  record.score = score;
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  record.gamerId = player != nullptr && !player->UserID().empty() ? player->UserID() : "Unknown";
  record.nick_name = player != nullptr && !player->UserNickname().empty() ? player->UserNickname() : "Player";
  record.profile_icon = player != nullptr ? player->EquippedIconIndex() : 1;
  record.profile_border = player != nullptr ? player->EquippedFrameIndex() : 1;
  const DamageCalculationManager* damage = FindManagerQuietly<DamageCalculationManager>();
  // Under the default rounding mode halves go to the even neighbour: 10.5 becomes 10 and 11.5
  // becomes 12.
  record.atk = damage != nullptr ? static_cast<int32_t>(std::nearbyint(damage->BaseAttackPower())) : 0;
  record.like = 0;
  record.applied_pass_type = appliedPassType;
  record.ranking_group = 1;
  return record;
}

bool HordeRankingPopupBase::CanCreateOwnRow(bool previousSeason) {
  if (!_myHordeRankDisplaySlotPrefab) {
    LogIfSet(previousSeason ? SharedTexts().ownRowTemplateMissingPrevious : SharedTexts().ownRowTemplateMissingLive);
    ShowStatus(_myRankingStatusText.Get(), "UI 설정 오류");
    return false;
  }
  if (!_myRankingTransform) {
    LogIfSet(SharedTexts().ownRowParentMissing);
    return false;
  }
  return true;
}

HordeRankingDisplaySlot* HordeRankingPopupBase::CreateOwnRow(const HordeRankingItem& record) {
  HideStatus(_myRankingStatusText.Get());
  engine::GameObject* row = engine::Object::Instantiate(*_myHordeRankDisplaySlotPrefab, _myRankingTransform.Get());
  if (row == nullptr) return nullptr;
  auto* slot = row->GetComponent<HordeRankingDisplaySlot>();
  if (slot == nullptr) {
    LogIfSet(SharedTexts().ownRowComponentMissing);
    // The row is not yet in _ownRows, so Cleanup would never find it.
    engine::Object::Destroy(row);
    return nullptr;
  }
  // Recorded before Init, so a row whose Init throws is still destroyed by Cleanup. Earlier rows
  // stay: a second call in one opening leaves two.
  _ownRows.emplace_back(row);
  row->SetActive(true);
  slot->Init(record);
  return slot;
}

void HordeRankingPopupBase::BindDailyScores(const std::vector<HordeDailyScore>& scores) {
  engine::Button* button = _dailyScoreDetailButton.Get();
  if (button == nullptr || scores.empty()) return;
  button->onClick.Clear();
  // The handler holds its own copy of the scores, since the caller's list may be gone by the time
  // of the click.
  button->onClick.Add(this, [this, scores] { ShowDailyScoreTooltip(scores); });
}

// True means only that the template and parent checks passed. It is also returned when the row
// could not be created or filled.
bool HordeRankingPopupBase::ShowOwnRow(int32_t rank, int32_t score, int32_t appliedPassType,
                                       const std::vector<HordeDailyScore>& dailyScores, const std::string& failureLog,
                                       bool previousSeason) {
  if (!CanCreateOwnRow(previousSeason)) return false;
  try {
    if (CreateOwnRow(MakeOwnRecord(rank, score, appliedPassType)) != nullptr) BindDailyScores(dailyScores);
  } catch (const std::exception& e) {
    RLog::LogError(failureLog + e.what());
    ShowStatus(_myRankingStatusText.Get(), "랭킹 표시 오류");
  }
  return true;
}

// Works on the stored season list in place, so corrected ranks persist. The returned pointer is
// valid only until Cleanup or the next Opened resets that list.
std::vector<HordeRankingItem>* HordeRankingPopupBase::PreparePreviousSeasonList(
    const std::function<void(const HordeRankingItem&)>& perEntry) {
  HideStatus(_rankingStatusText.Get());
  HideStatus(_myRankingStatusText.Get());
  if (engine::Button* b = _dailyScoreDetailButton.Get()) b->gameObject()->SetActive(false);
  if (!_overrideRankingResult) return nullptr;
  std::vector<HordeRankingItem>& list = *_overrideRankingResult;
  for (size_t p = 0; p < list.size(); ++p) {
    HordeRankingItem& entry = list[p];
    try {
      // An entry at index 4 with rank 0 becomes rank 5. This comes before the showcase test, which
      // would otherwise put every unranked entry in the first panel.
      if (entry.rank < 1) entry.rank = static_cast<int32_t>(p) + 1;
      if (entry.rank <= 3) SetTopRankerPanel(entry);
      if (perEntry) perEntry(entry);
    } catch (const std::exception& e) {
      RLog::LogError(SharedTexts().previousEntryError + "(Rank: " + std::to_string(entry.rank) + "): " + e.what());
    }
  }
  return &list;
}

void HordeRankingPopupBase::ShowDailyScoreTooltip(const std::vector<HordeDailyScore>& scores) {
  if (scores.empty()) return;
  try {
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr) {
      LogIfSet(SharedTexts().tooltipNoUiManager);
      return;
    }
    // The parameter carries the whole vector, so the receiver has to cast it to exactly
    // std::vector<HordeDailyScore>.
    ui->Show<DailyScoreTooltip>(UIParams{scores});
  } catch (const std::exception& e) {
    RLog::LogError(SharedTexts().tooltipError + e.what());
  }
}

void HordeRankingPopupBase::ClosePopup() {
  try {
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr) {
      LogIfSet(SharedTexts().closeNoUiManager);
      return;
    }
    // Only asks the manager to hide the popup; the handlers and rows are removed in Closed.
    ui->Hide(this);
  } catch (const std::exception& e) {
    RLog::LogError(SharedTexts().closeError + e.what());
  }
}

HordeRankingDisplaySlot* HordeRankingPopupBase::OwnRow() const {
  // Searched from the newest row back, skipping rows already destroyed, so the latest living one
  // is returned.
  for (auto it = _ownRows.rbegin(); it != _ownRows.rend(); ++it)
    if (engine::GameObject* go = it->Get()) return go->GetComponent<HordeRankingDisplaySlot>();
  return nullptr;
}

size_t HordeRankingPopupBase::OwnRowCount() const {
  size_t count = 0;
  for (const auto& row : _ownRows) count += row ? 1 : 0;
  return count;
}

}  // namespace game
