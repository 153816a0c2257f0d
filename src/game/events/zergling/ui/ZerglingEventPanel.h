#pragma once
// The golden-zergling tab of the event window. It hosts the event screen EventZerglingUI and
// opens and closes it itself, at most once per showing; every showing also hands the manager the
// season's end time from the tab's schedule.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/events/hub/EventPanelBase.h"

namespace game {

class EventZerglingManager;
class EventZerglingUI;

class ZerglingEventPanel : public EventPanelBase {
 public:
  static constexpr const char* PANEL_CLASS = "ZerglingEventPanel";
  static constexpr int32_t PRIORITY = 80;

  engine::Ref<EventZerglingUI> _eventZerglingUI;
  engine::Ref<engine::Button> _closeButton;
  bool _hideCloseButtonInPanel = true;

  EEventType EventType() const override { return EEventType::FindGoldenZergling; }
  int32_t Priority() const override { return PRIORITY; }
  std::string PanelClassName() const override { return PANEL_CLASS; }
  engine::Task<> InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) override;
  engine::Task<> ShowAsync() override;
  void Hide() override;
  void HideCloseButton();
  bool IsOpened() const { return _isOpened; }

 private:
  EventZerglingManager* _eventZerglingManager = nullptr;
  bool _isOpened = false;
};

}  // namespace game
