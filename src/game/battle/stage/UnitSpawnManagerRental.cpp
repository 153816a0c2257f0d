// The guild rental minions of a battle: the selected lender's loadout is confirmed with the
// server when a standard or elite stage starts and, when the server accepts, placed in a row
// beside the centre Marine. The first such stage uses the selection up, accepted or not.

#include <exception>

#include "engine/object/Transform.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StandardStagePlayService.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/StageDataSO.h"
#include "game/ui/core/ToastManager.h"

namespace game {

void UnitSpawnManager::HandleStageStartedForRental(const StageStartedMessage&) { TrySpawnRentalMinionsAsync().Forget(); }

engine::Task<> UnitSpawnManager::TrySpawnRentalMinionsAsync() {
  IGuildRentalModule* rental = IGuildRentalModule::Current();
  if (rental == nullptr || !rental->HasSelectedLender()) co_return;
  int32_t stageID = 0;
  if (auto* stages = GetManager<StageManager>(); stages != nullptr && stages->CurrentStageData)
    stageID = stages->CurrentStageData->stageID;
  if (!StandardStagePlayService::CanHandleStageID(stageID)) co_return;
  std::optional<ServerResponse<GuildRentalConfirmResponse>> reply =
      co_await rental->ConfirmAsync(rental->SelectedLenderGamerId());
  rental = IGuildRentalModule::Current();
  if (rental == nullptr) co_return;
  const bool accepted = reply.has_value() && reply->code != RentalGuildNotJoinedCode &&
                        reply->message != RentalGuildNotJoinedMessage && !reply->hasError && reply->data.has_value();
  // A battle left before the reply places nothing, yet the reply still uses the selection up.
  if (accepted) {
    if (!IsDestroyed()) SpawnRentalMinions(&reply->data->lender_minions);
  } else {
    ToastManager::ShowToast(GuildErrorMessage::Resolve(reply), 0.1f, ToastType::Default);
  }
  rental->ClearSelection();
}

std::vector<engine::Vector2> UnitSpawnManager::RentalMinionPositions(engine::Vector2 base, int32_t count) {
  std::vector<engine::Vector2> positions;
  for (int32_t i = 0; i < count; ++i) {
    const float x = base.x + (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * RentalMinionSpacingX;
    positions.push_back({x, base.y});
  }
  return positions;
}

void UnitSpawnManager::SpawnRentalMinions(const std::vector<GuildRentalMinionLoadoutEntry>* lenderMinions) {
  if (lenderMinions == nullptr || lenderMinions->empty()) return;
  auto* minions = GetManager<MinionManager>();
  if (minions == nullptr) return;
  MarineController* marine = CenterMarine();
  engine::Transform* anchor = marine != nullptr ? marine->transform() : nullptr;
  const engine::Vector2 base = anchor != nullptr ? anchor->position() : SLOT_POSITIONS[CENTER_SLOT_INDEX];
  const std::vector<GuildRentalMinionLoadoutEntry> rows = *lenderMinions;
  const std::vector<engine::Vector2> positions = RentalMinionPositions(base, static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) minions->SpawnRentalMinion(&rows[i], anchor, positions[i]);
}

}  // namespace game
