/*
 * Checks the schedule state it is opened with, fills a notice from it, and hides itself again
 * through the UI manager. A missing or unsuitable state returns early, before the base opening,
 * and leads only to a hide one frame later. An accepted state runs the base opening, the texts,
 * the layout and the button listeners in that order, because the layout has to measure the texts
 * just set. Button clicks and the refused opening both end in CloseSelf.
 */
#include "game/ui/widgets/popups/MaintenanceNoticePopup.h"

#include <string>

#include "engine/tasks/Awaitables.h"
#include "engine/ui/Layout.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

void MaintenanceNoticePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void MaintenanceNoticePopup::Opened(const UIParams& param) {
  const EDungeonScheduleState* state = UIParamAt<EDungeonScheduleState>(param, 0);
  // Nothing to tell (no state, or one that is neither tally nor maintenance, which is logged): the
  // popup does not stay open without its texts and buttons; it closes once the opening that
  // brought it here has finished.
  if (state == nullptr) {
    CloseNextFrameAsync().Forget();
    return;
  }
  if (*state != EDungeonScheduleState::RankingAggregating && *state != EDungeonScheduleState::Maintenance) {
    RLog::LogError("[MaintenanceNoticePopup] 점검/집계 중 아님: " + engine::EnumToString(*state));
    CloseNextFrameAsync().Forget();
    return;
  }
  UIBase::Opened(param);
  if (!_uiManager) _uiManager = ServiceAccessor::Get<UIManager>();
  if (*state == EDungeonScheduleState::RankingAggregating) OpenRankingAggregatingNotice();
  else OpenMaintenanceNotice();
  RebuildLayout();
  RegisterButtons();
}

void MaintenanceNoticePopup::OpenRankingAggregatingNotice() { FillTexts("maintenance_notice_title", "maintenance_notice_desc"); }

void MaintenanceNoticePopup::OpenMaintenanceNotice() { FillTexts("maintenance_title", "maintenance_message"); }

void MaintenanceNoticePopup::FillTexts(const char* titleKey, const char* messageKey) {
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText(titleKey));
  if (engine::Text* content = _contentText.Get()) content->SetText(LocalizationManager::GetLocalizedText(messageKey));
  if (engine::Text* label = _confirmButtonText.Get()) label->SetText(LocalizationManager::GetLocalizedText("confirm"));
}

void MaintenanceNoticePopup::RebuildLayout() {
  // Forced at once, so the blocks take the size of the new texts within this opening; a block that
  // is not assigned is skipped.
  for (engine::RectTransform* block : {_imageBGRect.Get(), _contentRect.Get(), _mainPanelRect.Get()})
    if (block != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(block);
}

void MaintenanceNoticePopup::RegisterButtons() {
  // Removing first keeps one listener per button when Opened runs twice without a Closed between;
  // a second one would play the click and hide the popup twice per tap.
  UnregisterButtons();
  for (engine::Button* button : {_closeButton.Get(), _confirmButton.Get()})
    if (button != nullptr) button->onClick.Add(this, &MaintenanceNoticePopup::OnCloseClicked);
}

void MaintenanceNoticePopup::UnregisterButtons() {
  for (engine::Button* button : {_closeButton.Get(), _confirmButton.Get()})
    if (button != nullptr) button->onClick.Remove(this, &MaintenanceNoticePopup::OnCloseClicked);
}

void MaintenanceNoticePopup::Closed(const UIParams& param) {
  UnregisterButtons();
  UIBase::Closed(param);
}

void MaintenanceNoticePopup::OnCloseClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  CloseSelf();
}

engine::Task<> MaintenanceNoticePopup::CloseNextFrameAsync() {
  co_await engine::NextFrame();
  // A popup destroyed during the waited frame ends the task here without a hide.
  if (!IsDestroyed()) CloseSelf();
}

void MaintenanceNoticePopup::CloseSelf() {
  // Opened sets _uiManager only after it accepts a state, so a refused first opening arrives here
  // without it and looks the manager up. With neither found, nothing is hidden.
  UIManager* ui = _uiManager.Get();
  if (ui == nullptr) ui = FindManagerQuietly<UIManager>();
  if (ui != nullptr) ui->Hide<MaintenanceNoticePopup>();
}

}  // namespace game
