#pragma once
// Small components for screen layouts, in canvas units with the engine's rect conventions:
// - AdjustScreenSizeFitterView fits its element into the nearest canvas minus a padding.
// - SafeAreaHelperView moves (or, stretched, shrinks) its element out of the screen's reserved
//   areas (notches, corners, system bars), scaled to the canvas's reference resolution.
// - InteractableTextView raises an event with the link of a rich-text label that was clicked.
// - NonDrawingView is a graphic that draws nothing: an area that takes pointer input unseen.

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/util/Event.h"

namespace engine {
class RectTransform;
}

namespace pellum {

class AdjustScreenSizeFitterView : public engine::Component {
 public:
  engine::Padding _padding;

  // The size an axis gets (0 width, 1 height) for a canvas of that size.
  float SizeOnAxis(int32_t axis, engine::Vector2 canvasSize) const;
  // Fits the element now (only while active).
  void Apply();
  // The canvas's size, stored as the last one seen.
  engine::Vector2 ReadCanvasSize();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  engine::RectTransform* CanvasRect();
  engine::RectTransform* OwnRect();

  engine::Ref<engine::RectTransform> _canvasTransform;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Vector2 _previousSize{};
  // The parent the element stood under when last fitted: a move to another one fits it again.
  engine::Ref<engine::Transform> _fittedParent;
};

class SafeAreaHelperView : public engine::Component {
 public:
  bool _checkAreaBounds = false;
  engine::Ref<engine::RectTransform> _rectTransform;
  bool _ignoreHeight = false;
  bool _ignoreWidth = false;
  bool _onUpdate = false;
  // The root canvas's reference resolution; taken at creation when left at zero.
  engine::Vector2 _refResolution{};

  void UpdatePosition();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool HeightInBounds(engine::Vector2 position) const;
  bool WidthInBounds(engine::Vector2 position) const;

  engine::Vector2 _initAnchoredPosition{};
  engine::Vector2 _initSizeDelta{};
  engine::Rect _resolution{};
  engine::Rect _safeArea{};
};

enum class InteractableTextType { IntersectingLink = 0, NearestLink = 1 };

class InteractableTextView : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Event<const engine::RichTextLink&> OnLinkedInfoClicked;
  InteractableTextType InteractableType = InteractableTextType::IntersectingLink;
  // The label; when unset, the one on the same object is taken at creation.
  engine::Ref<engine::Text> _text;

  engine::Text* Text() const { return _text.Get(); }
  void OnPointerClick(engine::PointerEventData& e) override;

  // The nearest link of a label to a screen point (its index), or -1 without links.
  static int32_t FindNearestLink(const engine::Text& text, engine::Vector2 screen);

 protected:
  void Awake() override;
};

// Takes the pointer in its rectangle and draws nothing (a backend skips it).
class NonDrawingView : public engine::Graphic {
 public:
  NonDrawingView() { SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f}); }
  void SetColor(engine::Color) override { engine::Graphic::SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f}); }
};

}  // namespace pellum
