#pragma once
// The in-battle level bar: the battle level ("Level {0}") and the kill progress towards the next
// level-up, redrawn on every experience and level-up record. On opening it waits (50 ms polls of
// real time) until the level manager is initialised, then subscribes and draws; in an Ark
// battle it hides itself and stays unsubscribed. The bar animates over 0.5 s (quadratic
// ease-out) on unscaled time, so it also moves while a card pick has stopped time.

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/ui/core/UIBase.h"

namespace game {

class LevelManager;
struct ExperienceEventData;
struct LevelUpEventData;

class LevelUI : public UIBase {
 public:
  static constexpr int32_t POLL_INTERVAL_MS = 50;

  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Slider> _experienceSlider;
  float _animationDuration = 0.5f;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  // The bar is part of the battle's HUD: it stands over the field and the damage numbers flying
  // across it, not under them.
  void OnCreate() override;
  void ForceUpdateUI() { UpdateUI(); }
  bool IsInitialized() const { return _isInitialized; }

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> StartAsync();
  void Subscribe();
  void Unsubscribe();
  void UpdateUI();
  void AnimateTo(float target);
  void StopAnimation();

  LevelManager* _levelManager = nullptr;
  bool _isInitialized = false;
  bool _isSubscribed = false;
  engine::TweenPtr _experienceBarTween;
};

}  // namespace game
