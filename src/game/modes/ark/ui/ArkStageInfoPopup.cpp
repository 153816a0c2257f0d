/*
 * Fills a popup with the details of one Ark stage. A stage id takes the asynchronous path through
 * StageManager, while a ready data object skips it, and both end in ShowArkStageInfo. That method
 * keeps the stage in _currentArkStageData, which the drawing steps then read, and the base class
 * draws enemies and rewards. Failed loads are logged and leave the content as it was.
 */
#include "game/modes/ark/ui/ArkStageInfoPopup.h"

#include <algorithm>

#include "engine/util/Format.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/ArkStageDataSO.h"
#include "game/modes/ark/ArkManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

std::vector<int32_t> ArkStageInfoPopup::NormalEnemies(const std::vector<int32_t>& enemyIDs,
                                                      const std::vector<int32_t>& eliteIDs) {
  std::vector<int32_t> normals;
  for (int32_t id : enemyIDs) {
    if (std::find(eliteIDs.begin(), eliteIDs.end(), id) != eliteIDs.end()) continue;
    if (std::find(normals.begin(), normals.end(), id) != normals.end()) continue;
    normals.push_back(id);
  }
  // Cut only after filtering, so elites and repeats use up no places: ids {5, 7, 5, 9, 2, 3} with
  // elite {9} give {5, 7, 2, 3}, then {5, 7, 2}.
  if (normals.size() > static_cast<size_t>(MAX_NORMAL_ENEMIES)) normals.resize(MAX_NORMAL_ENEMIES);
  return normals;
}

void ArkStageInfoPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (const auto* id = UIParamAt<int32_t>(param, 0)) {
    LoadArkStageInfoAsync(*id).Forget();
  } else if (const auto* stage = UIParamAt<std::shared_ptr<ArkStageDataSO>>(param, 0)) {
    ShowArkStageInfo(*stage);
  }
  PlayShowAnimation();
}

void ArkStageInfoPopup::Closed(const UIParams& param) {
  StopShowAnimation();
  CleanupContent();
  UIBase::Closed(param);
}

engine::Task<> ArkStageInfoPopup::LoadArkStageInfoAsync(int32_t stageID) {
  // The popup can be destroyed while the load is pending, so this handle is tested after the
  // await, before a member is touched.
  engine::Ref<ArkStageInfoPopup> self(this);
  try {
    StageManager* stages = FindManagerQuietly<StageManager>();
    if (stages == nullptr) {
      RLog::LogError("StageManager를 찾을 수 없습니다");
      co_return;
    }
    engine::Task<std::shared_ptr<ArkStageDataSO>> load = stages->GetArkStageDataAsync(stageID);
    std::shared_ptr<ArkStageDataSO> stage = co_await load;
    if (!self) co_return;
    if (!stage) {
      RLog::LogError(engine::Format("아크 스테이지 데이터 로드 실패: {0}", stageID));
      co_return;
    }
    ShowArkStageInfo(stage);
  } catch (...) {
    RLog::LogError("아크 스테이지 데이터 로드 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

void ArkStageInfoPopup::ShowArkStageInfo(std::shared_ptr<ArkStageDataSO> stage) {
  if (!stage) return;
  _currentArkStageData = std::move(stage);
  _currentEliteBossIndex = 0;
  // Without an ArkManager the raw stage id stands in for the number within the mode.
  const int32_t number = FindManagerQuietly<ArkManager>() != nullptr ? ArkManager::GetArkStageNumber(_currentArkStageData->stageID)
                                                                 : _currentArkStageData->stageID;
  if (engine::Text* name = _stageNameText.Get()) name->SetText(engine::Format("STAGE {0}", number));
  if (engine::Text* description = _stageDescriptionText.Get())
    description->SetText(LocalizationManager::GetLocalizedText("ark_stage_description"));
  const std::vector<int32_t>& elites = _currentArkStageData->eliteEnemyIDs;
  ShowEnemies(elites, NormalEnemies(_currentArkStageData->enemyIDs, elites));
  FitEliteRoom(elites.empty());
  RewardMap rewards;
  if (_currentArkStageData->rewardAmount1 > 0) rewards.Set(_currentArkStageData->rewardType1, _currentArkStageData->rewardAmount1);
  if (_currentArkStageData->rewardAmount2 > 0) rewards.Set(_currentArkStageData->rewardType2, _currentArkStageData->rewardAmount2);
  ShowRewards(rewards);
}

void ArkStageInfoPopup::FitEliteRoom(bool noElite) {
  engine::GameObject* overlay = _noEliteBossOverlay.Get();
  engine::RectTransform* body = _popupContainer.Get();
  auto* well = overlay != nullptr ? overlay->GetComponent<engine::RectTransform>() : nullptr;
  if (well == nullptr || body == nullptr) return;
  // The designed height is read once, because fitting the panel changes the well's size. Read
  // again after a stage without elites, it would give the shrunken height and the room could not
  // grow back.
  if (_eliteRoomHeight <= 0.0f) _eliteRoomHeight = well->sizeDelta().y;
  // The minimum keeps a well designed lower than the constant from growing when it has no elite to
  // show.
  FitPanelAroundArea(*body, *well, noElite ? std::min(NO_ELITE_WELL_HEIGHT, _eliteRoomHeight) : _eliteRoomHeight);
  // The elite's displays share the well's room and stand on its middle.
  for (engine::GameObject* layout : {_singleEnemyLayout.Get(), _multiEnemyLayout.Get()})
    if (auto* rect = layout != nullptr ? layout->GetComponent<engine::RectTransform>() : nullptr)
      rect->SetAnchoredPosition({rect->anchoredPosition().x, well->anchoredPosition().y});
}

}  // namespace game
