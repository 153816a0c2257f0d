#pragma once
// Tells the player that a scheduled mode cannot be entered now: its ranking is being tallied
// (RankingAggregating) or it is under maintenance (Maintenance). Opened with [0] the
// EDungeonScheduleState; a title, a message and a confirm label from the state's row; the close
// and confirm buttons both close it with a click sound (one listener each, however often it
// opens). Opened with any other state, or none, it logs the refusal and closes itself, so it never
// stays on screen without a working button.

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/modes/EDungeonScheduleState.h"
#include "game/ui/core/UIBase.h"

namespace game {

class UIManager;

class MaintenanceNoticePopup : public UIBase {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _contentText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Text> _confirmButtonText;
  engine::Ref<engine::RectTransform> _imageBGRect;
  engine::Ref<engine::RectTransform> _contentRect;
  engine::Ref<engine::RectTransform> _mainPanelRect;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnCloseClicked();

 protected:
  void OnCreate() override;

 private:
  void OpenRankingAggregatingNotice();
  void OpenMaintenanceNotice();
  void FillTexts(const char* titleKey, const char* messageKey);
  void RebuildLayout();
  void RegisterButtons();
  void UnregisterButtons();
  void CloseSelf();
  engine::Task<> CloseNextFrameAsync();

  engine::Ref<UIManager> _uiManager;
};

}  // namespace game
