#pragma once
// The curtain-call reward list (Popup layer), opened from the progress track's reward icon: every
// reward of the track up to and including the repeatable one, in the recycling grid, laid out
// anew at every opening (so claimed marks are current) and returned to the grid's pool at closing.
// Without the grid or the progress module it logs and stays empty.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace game {

class CurtainCallManager;
class CurtainCallProgressService;
class CurtaincallProgressRewardRecycleView;

class CurtaincallRewardListPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<CurtaincallProgressRewardRecycleView> _recycleView;

  void InitializeServices();
  void SetupButtons();
  void SetupRecycleView();
  void OnRewardSlotClicked(int32_t index);
  void OnClickClose();
  void ShowRewardPopup(const std::map<ECurrencyType, int32_t>& rewards, const std::string& title,
                       std::function<void()> onClosed);

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  CurtainCallManager* _ccManager = nullptr;
  CurtainCallProgressService* _progressService = nullptr;
};

}  // namespace game
