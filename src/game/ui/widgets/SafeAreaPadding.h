#pragma once
// SafeAreaPadding keeps a UI element inside the screen's safe area by moving its edges inwards by
// the insets of the chosen sides (screen pixels, applied to the offsets as they are), plus an
// additional padding while the safe area is smaller than the screen; it follows safe-area
// changes and puts the recorded insets back when the safe area is the whole screen again.
// UnscaledTimeSetter feeds a material the real time since start-up ("_UnscaledTime"), so its
// shader keeps animating while the game is paused.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace game {

class SafeAreaPadding : public engine::Component {
 public:
  bool applyTop = true;
  bool applyBottom = false;
  bool applyLeft = false;
  bool applyRight = false;
  // x left, y bottom, z right, w top.
  engine::Vector4 additionalPadding{};

  void ApplySafeArea();
  void ResetToOriginal();
  // The element's offsets: lower-left corner and upper-right corner from its anchors.
  static engine::Vector2 OffsetMin(const engine::RectTransform& rect);
  static engine::Vector2 OffsetMax(const engine::RectTransform& rect);
  static void SetOffsets(engine::RectTransform& rect, engine::Vector2 offsetMin, engine::Vector2 offsetMax);

 protected:
  void Awake() override;
  void Start() override { ApplySafeArea(); }
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Vector4 _originalOffsets{};  // left, bottom, right, top as inward distances
  bool _isInitialized = false;
  bool _isApplying = false;
  engine::Rect _lastSafeArea{};
};

class UnscaledTimeSetter : public engine::Component {
 public:
  static constexpr const char* UNSCALED_TIME_PROPERTY = "_UnscaledTime";
  std::shared_ptr<engine::Material> targetMaterial;

 protected:
  void Update() override;
};

}  // namespace game
