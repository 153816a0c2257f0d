#pragma once
// The banner that announces an elite stage before it starts (a screen on the UI layer, made
// afresh for each showing). It puts itself beneath the layer's other screens, plays "BossNoti"
// and closes itself after its auto-hide time of game time (a pause lengthens it); the stage flow
// waits that long before the first wave (GetHideTime).

#include <cstdint>

#include "engine/tasks/Task.h"
#include "game/ui/core/UIBase.h"

namespace game {

class EliteStartNotificationUI : public UIBase {
 public:
  static constexpr float DEFAULT_AUTO_HIDE_TIME = 2.0f;
  static constexpr const char* TITLE_KEY = "elite_stage_start";
  static constexpr const char* SOUND_KEY = "BossNoti";

  float autoHideTime = DEFAULT_AUTO_HIDE_TIME;

  // The auto-hide time in whole milliseconds.
  int32_t GetHideTime() const { return static_cast<int32_t>(autoHideTime * 1000.0f); }

  engine::Task<> OpenedAsync(UIParams param) override;

 protected:
  void OnCreate() override;
};

}  // namespace game
