/*
 * Holds an elite stage back until its start banner has had its time, after the base class's own
 * preparation has finished.
 */
#include "game/battle/stage/StandardStagePlayService.h"

#include "engine/tasks/Awaitables.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/hud/EliteStartNotificationUI.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/ui/core/UIManager.h"

namespace game {

engine::Task<> StandardStagePlayService::OnBeforeStageStartAsync(std::shared_ptr<StageDataSO> stageData,
                                                                 engine::CancellationToken token) {
  co_await BaseStagePlayService::OnBeforeStageStartAsync(stageData, token);
  if (stageData == nullptr || !IsEliteStageID(stageData->stageID)) co_return;
  UIManager* ui = nullptr;
  // The banner is optional: without a UI manager, or when Show returns null, the stage starts with
  // no wait instead of failing.
  if (!ServiceAccessor::TryGet<UIManager>(ui) || ui == nullptr) co_return;
  BattleTemplates::RegisterAll();
  EliteStartNotificationUI* notice = ui->Show<EliteStartNotificationUI>();
  if (notice == nullptr) co_return;
  co_await engine::Delay(notice->GetHideTime(), engine::DelayType::Scaled, token);
}

}  // namespace game
