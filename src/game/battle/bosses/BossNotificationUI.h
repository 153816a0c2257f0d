#pragma once
// The boss warning banner: a screen on the UI layer, made afresh for each showing, opened when a
// boss arrives (not for punching bags and raid bosses) and when the punch-king boss is enraged.
// It puts itself beneath the layer's other screens, plays "BossNoti" and hides itself after its
// auto-hide time of game time, unless it was hidden (and so destroyed) before.

#include "engine/tasks/Task.h"
#include "game/ui/core/UIBase.h"

namespace game {

class BossNotificationUI : public UIBase {
 public:
  static constexpr float DEFAULT_AUTO_HIDE_TIME = 2.0f;
  static constexpr const char* SOUND_KEY = "BossNoti";
  static constexpr const char* TITLE_KEY = "boss_notification_title";

  float autoHideTime = DEFAULT_AUTO_HIDE_TIME;

  engine::Task<> OpenedAsync(UIParams param) override;

 protected:
  void OnCreate() override;
};

}  // namespace game
