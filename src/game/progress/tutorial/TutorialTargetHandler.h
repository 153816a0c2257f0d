#pragma once
// What the navigation overlay knows of one target: on which open screen its control lives, how to
// find the control there (through that screen's accessor), and what a tap on the cut-out does.
// Every target is one row of the factory's table over the one handler class below: the screen
// and control lookup, and the target's own action after the default click of the control (a
// click the row's special handling leaves out). A target whose screen is not open, or whose row
// looks up no control (FirstCardSelection), finds none; the overlay then completes it automatically.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/progress/tutorial/ETutorialTarget.h"
#include "game/progress/tutorial/TutorialNavigationConfig.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class UIBase;

class TutorialTargetHandler {
 public:
  using Result = std::pair<bool, std::string>;
  explicit TutorialTargetHandler(TutorialTargetConfig config) : _config(std::move(config)) {}
  virtual ~TutorialTargetHandler() = default;

  virtual engine::RectTransform* FindTargetButton();
  // The default click of the control (unless special handling), then the target's own action.
  virtual Result ExecuteLogic();
  virtual bool RequiresSpecialHandling() const { return _config.requiresSpecialHandling; }
  float GetAnimationDistance() const { return _config.animationDistance; }
  const TutorialTargetConfig& Config() const { return _config; }

  // The first button below `parent` (inactive ones too) whose object name holds the fragment.
  static engine::RectTransform* FindButtonByName(engine::GameObject* parent, const std::string& fragment);

 protected:
  virtual Result ExecuteTargetSpecificLogic() = 0;
  // The lobby screen's object when it is open.
  virtual engine::GameObject* GetTargetUI();

  TutorialTargetConfig _config;
};

// One row of the family: the control lookup, the own action, special handling forced on.
class TutorialScreenTargetHandler : public TutorialTargetHandler {
 public:
  using Finder = std::function<engine::RectTransform*()>;
  using Action = std::function<Result(engine::RectTransform* control)>;
  TutorialScreenTargetHandler(TutorialTargetConfig config, Finder finder, Action action, bool alwaysSpecial)
      : TutorialTargetHandler(std::move(config)),
        _finder(std::move(finder)),
        _action(std::move(action)),
        _alwaysSpecial(alwaysSpecial) {}

  engine::RectTransform* FindTargetButton() override { return _finder ? _finder() : nullptr; }
  bool RequiresSpecialHandling() const override { return _alwaysSpecial || TutorialTargetHandler::RequiresSpecialHandling(); }

 protected:
  Result ExecuteTargetSpecificLogic() override {
    return _action ? _action(FindTargetButton()) : Result{true, "동작 없음"};
  }

 private:
  Finder _finder;
  Action _action;
  bool _alwaysSpecial;
};

class TutorialTargetHandlerFactory {
 public:
  // A new handler for the target, or null (no settings: logged, and the blocker is hidden).
  static std::unique_ptr<TutorialTargetHandler> CreateHandler(ETutorialTarget target);

 private:
  static std::unique_ptr<TutorialTargetHandler> CreateHandlerExplicit(ETutorialTarget target,
                                                                      const TutorialTargetConfig& config);
};

}  // namespace game
