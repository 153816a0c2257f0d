#pragma once
// The base of the event panels: a component under the event window that shows one event.
// A panel whose mini game can block the window's navigation (the curtain-call panel) reports its
// mode through OnMiniGameModeChanged; the others never raise it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/util/Event.h"
#include "game/events/hub/IEventPanel.h"

namespace game {

// The curtain-call mini game's mode, as the window follows it (anything but Waiting blocks).
enum class CurtainCallGameMode { Waiting = 0, OnGame = 1, Reward = 2, Bonus = 3 };

class EventPanelBase : public engine::Component, public IEventPanel {
 public:
  engine::Event<CurtainCallGameMode> OnMiniGameModeChanged;
  virtual CurtainCallGameMode CurrentMode() const { return CurtainCallGameMode::Waiting; }

  engine::Task<> InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) override;
  engine::Task<> ShowAsync() override;
  void Hide() override;

 protected:
  std::shared_ptr<EventScheduleSO> _schedule;
};

}  // namespace game
