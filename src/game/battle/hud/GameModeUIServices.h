#pragma once
// The HUD services of the game modes: the standard one (adds nothing; Standard, Endless, Elite,
// Lucky), the Ark's remaining-enemy counter, the horde's daily buff icons, the punch-king and
// guild-raid damage counters (a 0.3 s quartic count on unscaled time; punch king also runs the
// HUD's countdown and marks a new record), and the race tower's floor title. The services do not
// own the panels they are handed; a running tween is theirs and is killed before the next one,
// at the stage's end and on deactivation.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/battle/hud/IGameModeUIService.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class GameUI;
class HordeBuffIconComponent;
class HordeDungeonManager;
class PunchKingDungeonManager;
class RaceTowerManager;

class BaseGameModeUIService : public IGameModeUIService {
 public:
  // Called by the host right after construction.
  virtual void Initialize(GameUI* gameUI);
  void OnModeActivated() override;
  void OnModeDeactivated() override;
  void OnUpdate() override {}
  void OnStageStarted(const StageEventData&) override {}
  void OnStageCompleted(const StageEventData&) override {}
  void OnStageStopped() override {}
  bool IsActive() const { return _isActive; }

 protected:
  virtual void SubscribeToEvents() {}
  virtual void UnsubscribeFromEvents() {}

  GameUI* _gameUI = nullptr;  // the host, which owns this service
  bool _isActive = false;
};

class StandardGameModeUIService : public BaseGameModeUIService {};

class ArkGameModeUIService : public BaseGameModeUIService {
 public:
  void SetupUI(engine::GameObject* panel, engine::Text* text);
  void OnModeActivated() override;
  void OnModeDeactivated() override;
  void OnUpdate() override { RefreshCounter(); }
  void OnStageStarted(const StageEventData&) override { SetPanelActive(true); }
  void OnStageCompleted(const StageEventData&) override { SetPanelActive(false); }
  void OnStageStopped() override { SetPanelActive(false); }

 private:
  void RefreshCounter();
  void SetPanelActive(bool active);

  engine::Ref<engine::GameObject> _arkRemainingEnemyPanel;
  engine::Ref<engine::Text> _arkRemainingEnemyText;
};

class HordeGameModeUIService : public BaseGameModeUIService {
 public:
  void SetupUI(engine::GameObject* panel, std::vector<engine::Ref<HordeBuffIconComponent>> icons);
  void OnModeActivated() override;
  void OnModeDeactivated() override;
  void OnStageStarted(const StageEventData&) override;
  void OnStageCompleted(const StageEventData&) override { SetPanelActive(false); }
  void OnStageStopped() override { SetPanelActive(false); }

  // Fills the icons with the day's buffs (the HUD fills its own panel the same way).
  static void FillBuffIcons(engine::GameObject* panel, const std::vector<engine::Ref<HordeBuffIconComponent>>& icons,
                            const HordeDungeonManager* manager);

 private:
  void SetPanelActive(bool active);

  engine::Ref<engine::GameObject> _hordeBuffPanel;
  std::vector<engine::Ref<HordeBuffIconComponent>> _hordeBuffIcons;
  HordeDungeonManager* _hordeDungeonManager = nullptr;  // fetched on activation, dropped on deactivation
};

// The shared damage counter of the punch-king and guild-raid services.
class DamageCounterUIService : public BaseGameModeUIService {
 public:
  static constexpr float COUNT_DURATION = 0.3f;

  void SetupUI(engine::GameObject* panel, engine::Text* text);
  void OnStageCompleted(const StageEventData&) override { KillTween(); }
  void OnStageStopped() override { KillTween(); }
  int64_t DisplayedDamage() const { return _displayedDamage; }

 protected:
  void OnDamage(int64_t totalDamage);
  void KillTween();
  void ShowCounterAtZero();
  void SetPanelActive(bool active);
  virtual std::string CounterText(int64_t shown) const;
  static pellum::IMessageBrokerService* Broker();

  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::Text> _text;
  int64_t _displayedDamage = 0;
  engine::TweenPtr _damageTween;
};

class PunchKingGameModeUIService : public DamageCounterUIService {
 public:
  void OnModeActivated() override;
  void OnModeDeactivated() override;
  bool IsNewRecord() const;

 protected:
  void SubscribeToEvents() override;
  void UnsubscribeFromEvents() override;
  std::string CounterText(int64_t shown) const override;

 private:
  PunchKingDungeonManager* _punchKingManager = nullptr;
  int64_t _targetDamage = 0;
};

class GuildRaidGameModeUIService : public DamageCounterUIService {
 public:
  void OnModeActivated() override;
  void OnModeDeactivated() override;

 protected:
  void SubscribeToEvents() override;
  void UnsubscribeFromEvents() override;
};

class RaceTowerGameModeUIService : public BaseGameModeUIService {
 public:
  void OnModeActivated() override;
  void OnModeDeactivated() override;
  void OnStageStarted(const StageEventData& data) override;

 private:
  RaceTowerManager* _raceTowerManager = nullptr;
};

}  // namespace game
