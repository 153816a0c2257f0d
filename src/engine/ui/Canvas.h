#pragma once
// A canvas: the root of one UI layer. Root canvases are screen overlays drawn (and hit) in
// ascending sort order; a nested canvas with overrideSorting takes its own order, otherwise it
// belongs to its root's layer. The canvas scales its content from the reference resolution
// (default 1440×3040) to the screen, matching height (1) or width (0) or a blend, as a
// phone UI does. Adding a Canvas gives the object a RectTransform.

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;
class RectTransform;

class Canvas : public Component {
 public:
  static constexpr Vector2 DEFAULT_REFERENCE_RESOLUTION{1440.0f, 3040.0f};

  int32_t sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int32_t order) { _sortingOrder = order; }
  bool overrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool value) { _overrideSorting = value; }
  Vector2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 r);
  // 0 = match width, 1 = match height (default).
  float matchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The order this canvas is sorted by among all canvases.
  int32_t EffectiveSortingOrder() const;
  float scaleFactor() const;
  // The canvas rectangle's size in canvas units (screen size / scale factor).
  Vector2 CanvasSize() const;
  RectTransform* rectTransform() const;

  // Runs layout and placement of every canvas now (it otherwise runs after LateUpdate).
  static void ForceUpdateCanvases();

  // Places a root canvas over the screen (done every frame and before each hit test).
  void ApplyScreen();
  // The canvas an element draws and sorts with: the nearest active root or overriding canvas.
  static Canvas* SortingCanvasOf(const GameObject* element);
  // Registration order, used to order canvases of equal sort order (later on top).
  uint64_t registrationStamp() const { return _stamp; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int32_t _sortingOrder = 0;
  bool _overrideSorting = false;
  Vector2 _referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
  float _match = 1.0f;
  uint64_t _stamp = 0;
};

// How the device is held. Unknown, FaceUp and FaceDown tell nothing of the screen's orientation.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// Screen size in pixels (per runtime; 1440×3040 until a backend or a test sets it), the safe area
// (the part of the screen that notches, rounded corners and system bars leave free; the whole
// screen unless a backend or a test sets one) and the device's orientation (Portrait unless set).
struct Screen {
  static int32_t width();
  static int32_t height();
  static Vector2 size();
  static void SetResolution(int32_t width, int32_t height);
  // In screen pixels, origin bottom-left.
  static Rect safeArea();
  static void SetSafeArea(Rect area);
  static void ClearSafeArea();
  static DeviceOrientation deviceOrientation();
  static void SetDeviceOrientation(DeviceOrientation orientation);
};

}  // namespace engine
