#pragma once
// Axis-aligned rectangle, y up: (x, y) is the lower-left corner.

namespace engine {

// A corner, edge middle or the centre of a rectangle (text alignment, child alignment).
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where along each axis an alignment sits: 0 = left/bottom, 0.5 = middle, 1 = right/top.
constexpr float AlignmentX(Alignment a) {
  const int i = static_cast<int>(a) % 3;
  return i == 0 ? 0.0f : (i == 1 ? 0.5f : 1.0f);
}
constexpr float AlignmentY(Alignment a) {
  const int i = static_cast<int>(a) / 3;
  return i == 0 ? 1.0f : (i == 1 ? 0.5f : 0.0f);
}

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr float CenterX() const { return x + width * 0.5f; }
  constexpr float CenterY() const { return y + height * 0.5f; }
  // Edges included, so a tap on a border counts.
  constexpr bool Contains(float px, float py) const {
    return px >= x && px <= x + width && py >= y && py <= y + height;
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
