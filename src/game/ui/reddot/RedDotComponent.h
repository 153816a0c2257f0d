#pragma once
// The notification badge on a screen element: bound to one node id of the red-dot tree, it shows
// the node's state with a dot it builds from "Prefabs/UI/RedDot" (or a plain dot), placed in a
// corner or on an edge of its element, popped in with a scale-and-fade and shrunk out again, on
// unscaled time. It registers itself when it starts (and whenever NodeID changes to a non-empty
// id) and unregisters when destroyed; screens may also set its state directly.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Color.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class UiScaleController;
}  // namespace engine

namespace game {

class RedDotManager;

enum class RedDotPosition : int32_t {
  TopLeft = 0,
  TopRight = 1,
  TopCenter = 2,
  BottomLeft = 3,
  BottomRight = 4,
  BottomCenter = 5,
  CenterLeft = 6,
  CenterRight = 7,
  Center = 8,
  Custom = 9,
};

class RedDotComponent : public engine::Component {
 public:
  static constexpr const char* REDDOT_PREFAB_PATH = "Prefabs/UI/RedDot";
  static constexpr const char* REDDOT_SPRITE_PATH = "Sprites/UI/Reddot";
  // The name of the dot object under the badge's element.
  static constexpr const char* REDDOT_OBJECT_NAME = "RedDot";
  // The dot a template sizes for a button or tab: this fraction of the element's laid-out height,
  // kept between HOST_FIT_MIN_SIZE and HOST_FIT_MAX_SIZE, small in its corner so the label stays
  // readable.
  static constexpr float HOST_FRACTION = 0.4f;
  static constexpr float HOST_FIT_MIN_SIZE = 24.0f;
  static constexpr float HOST_FIT_MAX_SIZE = 48.0f;

  // ---- settings (set where the screen is laid out) ----
  std::string _nodeID;
  bool _autoRegister = true;
  bool _autoCreateRedDot = true;
  std::shared_ptr<const engine::GameObjectTemplate> _redDotPrefab;
  // A dot laid out within the element itself (used as the dot when _autoCreateRedDot is off).
  engine::Ref<engine::GameObject> _redDotPrefabObject;  // stays empty: every badge of the game builds its dot from the template
  RedDotPosition _position = RedDotPosition::TopRight;
  engine::Vector2 _customOffset{0.0f, 0.0f};
  static constexpr engine::Vector2 SHIPPED_SIZE{80.0f, 80.0f};
  engine::Vector2 _redDotSize = SHIPPED_SIZE;
  engine::Color _redDotColor = engine::Color::White();
  // Gives the dot a UI scale controller of its own in constant-pixel-size mode.
  bool _ignoreUIScale = false;
  bool _showInInactiveState = false;

  const std::string& NodeID() const { return _nodeID; }
  // Unregisters under the old id, then registers under a non-empty new one (with _autoRegister).
  void SetNodeID(const std::string& nodeID);
  // The badge of an element bound to nodeID: the first one on the element or below it (hidden
  // ones included), else a new one on the element. Nothing without the element.
  static RedDotComponent* BindFirstOrNew(engine::GameObject* element, const std::string& nodeID);
  // The badge the templates lay on an element a screen lights later: the element's own (added
  // when missing), its _redDotSize set from the element's laid-out height (`fraction` of it; 1 for
  // a holder laid out at the dot's own size and place).
  static RedDotComponent* FitToHost(engine::GameObject& element, float fraction = HOST_FRACTION);
  // The element's own badge as it is, or, when it has none, a new one fitted as FitToHost does.
  static RedDotComponent* OwnOrFitted(engine::GameObject& element);
  // The side FitToHost gives a dot on an element of that height.
  static float FittedSide(float hostHeight, float fraction);
  bool IsActive() const { return _isActive; }
  engine::GameObject* RedDotInstance() const { return _redDotInstance.Get(); }
  bool IsRegistered() const { return _isRegistered; }

  void RegisterToManager();
  void UnregisterFromManager();
  void SetRedDotActive(bool isActive);
  void SetRedDotActive(bool isActive, float width, float height);
  void SetRedDotActive(bool isActive, float size) { SetRedDotActive(isActive, size, size); }
  void CreateRedDotInstance();
  void CreateDefaultRedDot();
  // Applies colour, size and position again (after the settings changed while running).
  void RefreshAppearance();

  // The dot's anchor and its position from the anchor for a place, size and offset.
  struct Placement {
    engine::Vector2 anchor;
    engine::Vector2 position;
  };
  static Placement PlacementFor(RedDotPosition position, engine::Vector2 size, engine::Vector2 customOffset);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void SetupRedDotComponents();
  void UpdateRedDotAppearance();
  void UpdateRedDotPosition();
  void ShowRedDotImmediate();
  void HideRedDotImmediate();
  void ShowRedDotWithAnimation();
  void HideRedDotWithAnimation();
  void KillAnimation();
  engine::Vector2 AppliedSize() const;
  engine::Task<> RepositionNextFrameAsync();

  engine::Ref<engine::GameObject> _redDotInstance;
  engine::Ref<engine::Image> _redDotImage;
  engine::Ref<engine::CanvasGroup> _redDotCanvasGroup;
  // With _ignoreUIScale: the dot's scale controller (constant pixel size).
  engine::Ref<engine::UiScaleController> _redDotScaler;
  engine::Ref<engine::RectTransform> _redDotRectTransform;
  engine::Ref<engine::RectTransform> _parentRectTransform;
  bool _isActive = false;
  bool _isRegistered = false;
  engine::SequencePtr _currentAnimation;
  engine::Ref<RedDotManager> _redDotManager;
  engine::Vector2 _lastParentSize{-1.0f, -1.0f};
};

}  // namespace game
