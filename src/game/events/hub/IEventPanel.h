#pragma once
// The contract of one event's tab in the event window, and the marker of event screens.
// Each panel class also has an InitializeAsync taking its schedule row, which the window calls
// before it binds the tabs. PanelClassName() names the exact class, so the window can find a
// panel of exactly that class among its children (a derived panel is not its base).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/kit/EEventType.h"

namespace game {

// A screen that shows an event: while one is open, the lobby toasts an event that closes.
class IEventRelatedUI {
 public:
  virtual ~IEventRelatedUI() = default;
};

class IEventPanel {
 public:
  virtual ~IEventPanel() = default;
  virtual EEventType EventType() const = 0;
  virtual int32_t Priority() const = 0;
  virtual engine::Task<> ShowAsync() = 0;
  virtual void Hide() = 0;

  virtual std::string PanelClassName() const = 0;
  virtual engine::Task<> InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) = 0;
};

}  // namespace game
