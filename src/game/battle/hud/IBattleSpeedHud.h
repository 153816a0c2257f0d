#pragma once
// The battle HUD's speed operations, as the screens that stop the battle's time use them (the
// card selection screen; the pause screen and the tutorial later). The HUD (GameUI) implements
// it; a screen finds the open one through UIManager::OpenUIWithInterface<IBattleSpeedHud>() and
// treats "none open" as "no HUD" (it then restores time through GameSpeedConstants).
//
//   bool wasBoosting = hud->PauseInitialBoost();   // on opening, with the time scale set to 0
//   hud->ResumeInitialBoost(wasBoosting);          // on closing
//   if (engine::Time::TimeScale() == 0) engine::Time::SetTimeScale(hud->UserSelectedSpeed());
//
// Main thread only; none of these waits.

namespace game {

class IBattleSpeedHud {
 public:
  virtual ~IBattleSpeedHud() = default;
  // The speed the battle runs at outside the start boost (the player's pick).
  virtual float UserSelectedSpeed() const = 0;
  // Whether the start boost is running; changes nothing.
  virtual bool PauseInitialBoost() = 0;
  // With shouldResume and the boost's game time not yet over: the boost runs again at its speed.
  // Otherwise nothing.
  virtual void ResumeInitialBoost(bool shouldResume) = 0;
  // Ends the boost without touching the time scale.
  virtual void StopInitialBoost() = 0;
};

}  // namespace game
