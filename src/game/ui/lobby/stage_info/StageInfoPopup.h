#pragma once
// The presenter-driven stage information popup (no tabs, no description, no clear list): its
// content comes from the presenter that StageInfoPresenterFactory makes from the opening
// parameter. Without a presenter the opening is logged and shows nothing.

#include <memory>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/stage_info/IStageInfoPresenter.h"
#include "game/ui/lobby/stage_info/StageInfoPopupBase.h"
#include "game/ui/lobby/stage_info/StageInfoPresenterFactory.h"

namespace game {

class StageInfoPopup : public StageInfoPopupBase {
 public:
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void Render(const StageInfoDisplayData& data);
  bool HasPresenter() const { return _presenter != nullptr; }

 protected:
  void OnCreate() override;
  bool ArrowsNeedAPage() const override { return true; }
  // The tooltip opens without a close callback; the closing goes through the UI manager taken
  // when the popup was created.
  bool TooltipHasCloseCallback() const override { return false; }
  UIManager* ClosingUIManager() const override { return _uiManager.Get(); }

 private:
  engine::Task<> LoadAsync();

  static const StageInfoPresenterFactory& PresenterFactory();
  std::unique_ptr<IStageInfoPresenter> _presenter;
  engine::Ref<UIManager> _uiManager;
};

}  // namespace game
