/*
 * Opening creates a presenter from the parameter, starts the show animation and loads the stage
 * data in a detached task that ends in Render. Closing drops the presenter, which also tells a
 * load still waiting that its result is no longer wanted.
 */
#include "game/ui/lobby/stage_info/StageInfoPopup.h"

#include <exception>
#include <string>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"

namespace game {

const StageInfoPresenterFactory& StageInfoPopup::PresenterFactory() {
  static const StageInfoPresenterFactory factory;
  return factory;
}

void StageInfoPopup::OnCreate() {
  StageInfoPopupBase::OnCreate();
  _uiManager = engine::Ref<UIManager>(FindManagerQuietly<UIManager>());
}

void StageInfoPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _presenter = PresenterFactory().Create(param);
  if (_presenter == nullptr) {
    RLog::LogError("[StageInfoPopup] 지원하지 않는 파라미터 타입입니다.");
    return;
  }
  PlayShowAnimation();
  LoadAsync().Forget();
}

void StageInfoPopup::Closed(const UIParams& param) {
  // Must come before CleanupContent, which empties the slot list this call walks.
  RemoveEnemyClickHandlers();
  CleanupContent();
  _presenter.reset();
  UIBase::Closed(param);
}

engine::Task<> StageInfoPopup::LoadAsync() {
  try {
    IStageInfoPresenter* presenter = _presenter.get();
    if (presenter == nullptr) co_return;
    StageInfoDisplayData data;
    data.StageName = presenter->GetStageName();
    data.EliteEnemyIDs = presenter->GetEliteEnemyIDs();
    data.NormalEnemyIDs = co_await presenter->GetNormalEnemyIDsAsync();
    // The popup may have been closed or reopened during the wait. The old pointer is only
    // compared, not followed, until it is known to be the current presenter.
    if (IsDestroyed() || _presenter.get() != presenter) co_return;
    data.Rewards = presenter->GetRewards();
    Render(data);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[StageInfoPopup] ") + e.what());
  }
}

void StageInfoPopup::Render(const StageInfoDisplayData& data) {
  if (engine::Text* name = _stageNameText.Get()) name->SetText(data.StageName);
  ShowEnemies(data.EliteEnemyIDs, data.NormalEnemyIDs);
  ShowRewards(data.Rewards);
}

}  // namespace game
