#pragma once
// The wasteland revival's tab of the event window ("EventTab_WastelandRevival", priority 50):
// it holds the tree screen (WastelandRevivalUI, found among its children). Every showing
// prepares the season's quests through the manager; the first showing also runs the screen's
// opening hook. Hiding the tab disables the screen with it.

#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "game/events/hub/EventPanelBase.h"

namespace game {

class WastelandRevivalManager;
class WastelandRevivalUI;

class WastelandRevivalEventPanel : public EventPanelBase {
 public:
  engine::Ref<WastelandRevivalUI> _wastelandRevivalUI;

  EEventType EventType() const override { return EEventType::WastelandRevival; }
  int32_t Priority() const override { return 50; }
  std::string PanelClassName() const override { return "WastelandRevivalEventPanel"; }
  engine::Task<> InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) override;
  engine::Task<> ShowAsync() override;
  void Hide() override;
  bool HasOpenedScreen() const { return _openedOnce; }

 private:
  WastelandRevivalManager* _manager = nullptr;
  bool _openedOnce = false;
};

}  // namespace game
