#pragma once
// Hides parts of a screen (no picture, no taps) while another screen stands open in its place, so
// a screen opened over this one never shows them sliced at its edges; they come back when it
// closes. A popup leaves them in sight behind its dim, as the screen it was opened from. The
// lobby's side buttons, stage panel and start row wear it.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class UIBase;

// The group the hiding lays on each part, its own, so a part's other group (a blink, a touch
// block) never undoes or is undone by it.
class HiddenUnderScreenGroup : public engine::CanvasGroup {};

class HideUnderOpenScreen : public engine::Component {
 public:
  // The parts hidden; the screen is the one this object belongs to.
  void AddTarget(engine::GameObject& target);
  bool IsHidden() const { return _hidden; }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void SetHidden(bool hidden);

  std::vector<engine::Ref<HiddenUnderScreenGroup>> _groups;
  engine::Ref<UIBase> _screen;
  bool _hidden = false;
};

}  // namespace game
