#pragma once
// Where the lobby's treasure-box rewards wait, and what a touched box does: an available box is
// claimed and its granted rewards are shown under "보상 획득"; any other box is previewed in the
// lobby's preview popup (the main screen hands it over; without it a preview does nothing).

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/ui/lobby/LobbyModuleBase.h"

namespace game {

class LobbyDataModule;
class StageTreasureBoxSystemComponent;
class TreasureBoxManager;
class TreasureBoxPreviewPopup;
struct TreasureBoxClickEventData;

class LobbyRewardModule : public LobbyModuleBase {
 public:
  static constexpr int32_t NO_STAGE = -1;

  LobbyRewardModule(LobbyUIManager* lobbyUIManager, LobbyDataModule* dataModule)
      : LobbyModuleBase(lobbyUIManager), _dataModule(dataModule) {}

  // The lowest cleared stage of the type (or of any type) with an available box, or -1.
  int32_t GetStageWithAvailableRewards(EStageType stageType) const;
  int32_t GetStageWithAvailableRewards() const;
  bool ShouldShowRewardShortcutButton(EStageType stageType) const {
    return GetStageWithAvailableRewards(stageType) != NO_STAGE;
  }
  bool ShouldShowRewardShortcutButton() const { return GetStageWithAvailableRewards() != NO_STAGE; }

  void HandleTreasureBoxClicked(const TreasureBoxClickEventData& data);
  void ShowRewardClaimPopup(const TreasureBoxClickEventData& data);
  void ShowRewardPreviewPopup(const TreasureBoxClickEventData& data);
  // The in-screen preview; none until the main screen hands one over. It starts hidden.
  void SetTreasureBoxPreviewPopup(TreasureBoxPreviewPopup* popup);
  void InitializeTreasureBoxPreviewPopup();
  void CloseTreasureBoxPreviewPopup();

  // The main screen's box strip: linked to the box manager, then redrawn for a stage. A stage
  // without reward rows empties the strip rather than showing the boxes of the stage before.
  void InitializeTreasureBoxSystem(StageTreasureBoxSystemComponent* system);
  void UpdateStageTreasureBoxInfo(int32_t stageID, StageTreasureBoxSystemComponent* system);

 protected:
  void CleanupInternal() override;

 private:
  TreasureBoxManager* Boxes() const;

  [[maybe_unused]] LobbyDataModule* _dataModule;
  engine::Ref<TreasureBoxPreviewPopup> _treasureBoxPreviewPopup;
};

}  // namespace game
