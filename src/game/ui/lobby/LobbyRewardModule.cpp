#include "game/ui/lobby/LobbyRewardModule.h"

#include <vector>

#include "game/battle/stage/TreasureBoxManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/TreasureBoxMessages.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/RewardClaimPopupUI.h"

namespace game {

TreasureBoxManager* LobbyRewardModule::Boxes() const { return FindManagerQuietly<TreasureBoxManager>(); }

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
  if (ui == nullptr || boxes == nullptr) return;
  TreasureBoxManager::RewardMap granted;
  if (!boxes->ClaimTreasureBoxReward(data.StageID, data.BoxType, granted) || granted.empty()) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) popup->ShowAlreadyClaimedRewards(RewardMap(granted), "보상 획득");
}

// The preview needs the in-screen preview widget, which this build does not have yet.
void LobbyRewardModule::ShowRewardPreviewPopup(const TreasureBoxClickEventData&) {
  if (!_treasureBoxPreviewPopup) return;
  CloseTreasureBoxPreviewPopup();
}

void LobbyRewardModule::CleanupInternal() {
  CloseTreasureBoxPreviewPopup();
  _treasureBoxPreviewPopup.Reset(nullptr);
}

}  // namespace game
