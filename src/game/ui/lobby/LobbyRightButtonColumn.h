#pragma once
// The right-hand button column of the lobby home screen, on the column's own object: when more of
// the toggle-controlled buttons are visible than the settings asset's threshold (4 by default),
// only the first of them stay in view (the column's height cuts the rest off) and a toggle below
// the column expands or collapses the rest over 0.25 s (cubic ease-out); its y-scale shows the
// state (1 collapsed, -1 expanded). The toggle's red dot lights while collapsed when a hidden
// button's badge is lit. Every layout pass collapses at once, without animation. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class LobbyRightButtonsConfigSO;

class LobbyRightButtonColumn : public engine::Component {
 public:
  static constexpr float TOGGLE_SECONDS = 0.25f;
  static constexpr const char* CONFIG_PATH = "ScriptableObjects/LobbyRightButtonsConfig";

  // ---- layout ----
  engine::Ref<engine::Button> _rightButtonToggle;
  engine::Ref<engine::RectTransform> _rightButtonsRect;
  engine::Ref<engine::GameObject> _rightButtonToggleRedDot;
  std::vector<engine::Ref<engine::Button>> _toggleControlledButtons;
  std::shared_ptr<const LobbyRightButtonsConfigSO> _rightButtonsConfigSO;

  void RefreshRightButtonsLayout();
  // Lays out again only when the event button's state differs from the last one passed.
  void TryRefreshRightButtonsLayout(bool isActive);
  void OnDropdownToggleClicked();
  void HandleRedDotStateChangedForToggle(const std::string& nodeID, bool active);
  void UpdateToggleRedDot();
  // Binds the toggle (its only listener) and the red-dot handler (exactly once).
  void BindDropdownToggle();

  bool IsDropdownExpanded() const { return _isDropdownExpanded; }
  int32_t ControlledCount() const;
  std::vector<engine::RectTransform*> ActiveChildren() const;
  std::vector<engine::RectTransform*> BuildCollapsedDisplay(const std::vector<engine::RectTransform*>& active) const;
  float CalcContentHeight(const std::vector<engine::RectTransform*>& list, int32_t count) const;
  float CalcToggleTargetPosY(engine::RectTransform* target) const;

 protected:
  // Loads the settings asset when the layout set none (a missing one is logged and the column is
  // then never laid out or folded), binds the toggle and lays the column out.
  void Start() override;
  void OnDestroy() override;

 private:
  int32_t Threshold() const;
  bool IsToggleControlled(const engine::RectTransform* child) const;
  void CollapseDropdownInstant();
  void ApplyDisplayedChildren(const std::vector<engine::RectTransform*>& list);
  void SetRightButtonsHeight(float height, bool animate);
  void SetTogglePosY(float y, bool animate);

  bool _isDropdownExpanded = false;
  engine::TweenPtr _rightButtonsHeightTween;
  engine::TweenPtr _toggleAnchorYTween;
  std::optional<bool> _lastEventUIActiveState;
  bool _redDotBound = false;
};

}  // namespace game
