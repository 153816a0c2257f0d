#pragma once
// An image drawn as a rectangle with curved corners (a progress bar's fill, a card's frame).
//
// The outline is built by Refresh() from the element's rectangle at that moment: each corner is a
// quarter circle of cornerRadius (held to half the shorter side), made of `cornerSegments` pieces.
// It is not rebuilt by itself: after the element changes its size or its content (a slider moving
// its fill, a layout pass) the owner refreshes it, and until then the last outline is drawn. A
// backend draws the outline as a fan from the rectangle's centre, its sprite (or plain colour)
// mapped over the whole rectangle. Before the first refresh it draws as a plain image.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RoundedImage : public Image {
 public:
  static constexpr int32_t MIN_SEGMENTS = 1;
  static constexpr int32_t MAX_SEGMENTS = 32;

  float cornerRadius() const { return _cornerRadius; }
  void SetCornerRadius(float radius) { _cornerRadius = radius < 0.0f ? 0.0f : radius; }
  int32_t cornerSegments() const { return _cornerSegments; }
  void SetCornerSegments(int32_t segments);

  // Rebuilds the outline from the current rectangle and settings.
  void Refresh();
  int32_t RefreshCount() const { return _refreshCount; }
  // The radius the outline was built with (0 before the first refresh or for an empty rectangle).
  float AppliedRadius() const { return _appliedRadius; }
  // The outline of the last refresh, counter-clockwise from the right end of the bottom edge,
  // in normalised rectangle coordinates (0..1 on each axis); empty before the first refresh.
  const std::vector<Vector2>& Outline() const { return _outline; }

 private:
  float _cornerRadius = 16.0f;
  int32_t _cornerSegments = 6;
  float _appliedRadius = 0.0f;
  int32_t _refreshCount = 0;
  std::vector<Vector2> _outline;
};

}  // namespace engine
