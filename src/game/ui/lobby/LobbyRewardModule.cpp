/*
 * Finds stages with waiting box rewards, handles clicks on boxes and feeds the box strip. A click
 * goes by the box's state either to a claim, which changes the player's rewards through the box
 * manager, or to a preview, which only displays the event's data. The preview popup is a shared
 * reference that is handed in, hidden, reused for each preview and dropped at cleanup.
 */
#include "game/ui/lobby/LobbyRewardModule.h"
#include "game/ui/lobby/LobbyDataModule.h"

#include <exception>
#include <vector>

#include "engine/object/GameObject.h"

#include "game/battle/stage/TreasureBoxManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/TreasureBoxMessages.h"
#include "game/ui/core/UIManager.h"
#include "game/core/util/RLog.h"
#include "game/ui/lobby/treasure_boxes/StageTreasureBoxSystemComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxPreviewPopup.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Prefers the data module's manager and falls back to the global lookup only when there is no data
// module. The result may be null, which the callers check.
TreasureBoxManager* LobbyRewardModule::Boxes() const {
  return _dataModule != nullptr ? _dataModule->GetTreasureBoxManager() : FindManagerQuietly<TreasureBoxManager>();
}

int32_t LobbyRewardModule::GetStageWithAvailableRewards(EStageType stageType) const {
  TreasureBoxManager* boxes = Boxes();
  return boxes != nullptr ? boxes->GetStageWithAvailableRewards(stageType, false) : NO_STAGE;
}

int32_t LobbyRewardModule::GetStageWithAvailableRewards() const {
  TreasureBoxManager* boxes = Boxes();
  return boxes != nullptr ? boxes->GetStageWithAvailableRewards() : NO_STAGE;
}

void LobbyRewardModule::HandleTreasureBoxClicked(const TreasureBoxClickEventData& data) {
  if (data.State == ETreasureBoxState::Available) {
    ShowRewardClaimPopup(data);
  } else {
    ShowRewardPreviewPopup(data);
  }
}

void LobbyRewardModule::ShowRewardClaimPopup(const TreasureBoxClickEventData& data) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  TreasureBoxManager* boxes = Boxes();
  // Checked before claiming, so that no box is claimed while there is no UI manager to show the
  // result.
  if (ui == nullptr || boxes == nullptr) return;
  TreasureBoxManager::RewardMap granted;
  // The claim itself happens here and the popup merely shows what was granted. A refused claim or
  // an empty grant opens nothing.
  if (!boxes->ClaimTreasureBoxReward(data.StageID, data.BoxType, granted) || granted.empty()) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) popup->ShowAlreadyClaimedRewards(RewardMap(granted), "보상 획득");
}

void LobbyRewardModule::ShowRewardPreviewPopup(const TreasureBoxClickEventData& data) {
  try {
    TreasureBoxPreviewPopup* popup = _treasureBoxPreviewPopup.Get();
    if (popup == nullptr) return;
    // Closes a preview still open for another box before the popup is filled again.
    CloseTreasureBoxPreviewPopup();
    TreasureBoxPreviewPopup::RewardList rewards;
    // The actual rewards, when the event carries them, take precedence over its general list.
    const auto& shown = data.ActualRewards ? *data.ActualRewards : data.Rewards;
    for (const auto& [type, amount] : shown) rewards.emplace_back(type, amount);
    engine::Transform* clicked = data.ClickedTransform.Get();
    auto* target = clicked != nullptr ? clicked->GetComponent<engine::RectTransform>() : nullptr;
    // The pointers lead to a local list and into the event data, so they are valid only during
    // this call. Absent chips or equipment are passed as null.
    popup->ShowPreview(data.BoxType, &rewards, data.GeneratedChips ? &*data.GeneratedChips : nullptr,
                       data.GeneratedEquipments ? &*data.GeneratedEquipments : nullptr, target, nullptr);
  } catch (...) {
    // A failure while building the preview ends in the log and does not reach the click's caller.
    RLog::LogError("보상 미리보기 팝업 표시 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

void LobbyRewardModule::SetTreasureBoxPreviewPopup(TreasureBoxPreviewPopup* popup) {
  _treasureBoxPreviewPopup.Reset(popup);
  InitializeTreasureBoxPreviewPopup();
}

void LobbyRewardModule::InitializeTreasureBoxPreviewPopup() {
  try {
    TreasureBoxPreviewPopup* popup = _treasureBoxPreviewPopup.Get();
    if (popup != nullptr && popup->gameObject() != nullptr) popup->gameObject()->SetActive(false);
  } catch (...) {
    RLog::LogError("보상상자 미리보기 팝업 초기화 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

void LobbyRewardModule::CloseTreasureBoxPreviewPopup() {
  try {
    TreasureBoxPreviewPopup* popup = _treasureBoxPreviewPopup.Get();
    if (popup != nullptr && popup->IsShowing()) popup->ClosePopup();
  } catch (...) {
    RLog::LogError("보상상자 미리보기 팝업 닫기 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

void LobbyRewardModule::InitializeTreasureBoxSystem(StageTreasureBoxSystemComponent* system) {
  TreasureBoxManager* boxes = Boxes();
  if (system != nullptr && boxes != nullptr) system->SetTreasureBoxManager(boxes);
}

void LobbyRewardModule::UpdateStageTreasureBoxInfo(int32_t stageID, StageTreasureBoxSystemComponent* system) {
  TreasureBoxManager* boxes = Boxes();
  if (system == nullptr || boxes == nullptr) return;
  // The manager keeps a single current info, so it is updated first and then read back.
  boxes->UpdateStageTreasureBoxInfo(stageID);
  const std::optional<StageTreasureBoxInfo>& info = boxes->CurrentStageTreasureBoxInfo();
  // The stage ID is compared because the info may be absent or belong to another stage: if 12 is
  // asked for and 11 is still held, the strip is reset instead of showing 11's boxes.
  if (info && info->StageID == stageID) {
    system->UpdateStageInfo(*info);
  } else {
    system->ResetSystem();
  }
}

void LobbyRewardModule::CleanupInternal() {
  // Closing needs the reference, so it comes before the reference is dropped.
  CloseTreasureBoxPreviewPopup();
  _treasureBoxPreviewPopup.Reset(nullptr);
}

}  // namespace game
