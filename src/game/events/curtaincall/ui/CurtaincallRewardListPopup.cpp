/*
 * Connects the reward grid to the progress service for as long as the popup is open. Each opening
 * looks up the service again, then wires the buttons, then fills the grid, which needs the service
 * to be found first. A click in the grid comes back here, asks the service to claim, and redraws
 * the grid if something was claimed.
 */
#include "game/events/curtaincall/ui/CurtaincallRewardListPopup.h"

#include <utility>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallProgressService.h"
#include "game/events/curtaincall/ui/CurtaincallProgressRewardRecycleView.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

void CurtaincallRewardListPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void CurtaincallRewardListPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  InitializeServices();
  SetupButtons();
  SetupRecycleView();
}

void CurtaincallRewardListPopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  // Opened fills the grid again, so nothing needs to survive the closing.
  if (_recycleView) _recycleView->CleanUp();
}

void CurtaincallRewardListPopup::InitializeServices() {
  _ccManager = FindManagerQuietly<CurtainCallManager>();
  // Both pointers are overwritten at each opening, so a manager found earlier is not kept once the
  // lookup fails.
  _progressService = _ccManager != nullptr ? _ccManager->ProgressService() : nullptr;
}

void CurtaincallRewardListPopup::SetupButtons() {
  // Opened runs this every time; removing the old listener first keeps one close call per click.
  for (const auto* button : {&_closeButton, &_backgroundCloseButton}) {
    if (!*button) continue;
    (*button)->onClick.RemoveAll(this);
    (*button)->onClick.Add(this, [this] { OnClickClose(); });
  }
}

void CurtaincallRewardListPopup::SetupRecycleView() {
  if (!_recycleView) {
    RLog::LogError("[CurtaincallRewardListPopup] RecycleView를 찾을 수 없습니다.");
    return;
  }
  if (_progressService == nullptr) {
    RLog::LogError("[CurtaincallRewardListPopup] ProgressService를 찾을 수 없습니다.");
    return;
  }
  _recycleView->Init(_progressService, [this](int32_t index) { OnRewardSlotClicked(index); });
  // The list ends at the repeatable reward's index, and Init comes first to hand over the service
  // and the click callback.
  _recycleView->SetData(_progressService->RepeatableRewardIndex());
}

// The clicked index is not used: the service decides what can be claimed, whichever slot was
// pressed.
void CurtaincallRewardListPopup::OnRewardSlotClicked(int32_t /*index*/) {
  if (_progressService == nullptr) {
    RLog::LogError("[CurtaincallRewardListPopup] ProgressService를 찾을 수 없습니다.");
    return;
  }
  CurtainCallProgressService::RewardMap rewards;
  if (_progressService->ClaimRewardsIfCan(rewards) && _recycleView) _recycleView->Refresh();
}

void CurtaincallRewardListPopup::OnClickClose() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void CurtaincallRewardListPopup::ShowRewardPopup(const std::map<ECurrencyType, int32_t>& rewards, const std::string& title,
                                                 std::function<void()> onClosed) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  // With no rewards no popup is shown, and onClosed is then not called.
  if (ui == nullptr || rewards.empty()) return;
  if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(rewards, title, {}, std::move(onClosed));
}

}  // namespace game
