#pragma once
// Where a template's elements stand, for layout checks of the shipped templates: an element's
// rectangle in world space, and whether one rectangle holds another whole or two lie apart
// across a vertical line.
//
//   EXPECT_TRUE(support::Encloses(support::BoxOf(*row), support::BoxOf(*row, "RewardItemDisplay")));

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace support {

// The element at `path` below root (root itself when empty); an empty rectangle when absent.
inline engine::Rect BoxOf(const engine::GameObject& root, const std::string& path = {}) {
  const engine::Transform* at = path.empty() ? root.transform() : root.transform()->Find(path);
  const auto* rect = at != nullptr ? at->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  return rect != nullptr ? rect->WorldRect() : engine::Rect{};
}

// Whether `inner` lies wholly inside `outer` (half a unit of slack for rounding).
inline ::testing::AssertionResult Encloses(const engine::Rect& outer, const engine::Rect& inner) {
  constexpr float SLACK = 0.5f;
  if (inner.xMin() >= outer.xMin() - SLACK && inner.xMax() <= outer.xMax() + SLACK && inner.yMin() >= outer.yMin() - SLACK &&
      inner.yMax() <= outer.yMax() + SLACK)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "x " << inner.xMin() << ".." << inner.xMax() << ", y " << inner.yMin() << ".."
                                       << inner.yMax() << " is not inside x " << outer.xMin() << ".." << outer.xMax()
                                       << ", y " << outer.yMin() << ".." << outer.yMax();
}

// Whether `right` starts at or past the right edge of `left`.
inline ::testing::AssertionResult RightOf(const engine::Rect& left, const engine::Rect& right) {
  if (right.xMin() >= left.xMax() - 0.5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "starts at x " << right.xMin() << ", inside " << left.xMin() << ".." << left.xMax();
}

// Whether `page`, a screen stretched under a canvas laid out `referenceHeight` units tall, ends
// `barHeight` units over the canvas's foot: on the top edge of the bar there, with no strip of
// what lies under the page showing between them.
inline ::testing::AssertionResult EndsOnBar(const engine::GameObject& page, float barHeight, float referenceHeight) {
  const engine::Transform* parent = page.transform()->parent();
  if (parent == nullptr) return ::testing::AssertionFailure() << "the page stands under no canvas";
  const engine::Rect canvas = BoxOf(*parent->gameObject());
  const float unit = canvas.height / referenceHeight;
  const float foot = BoxOf(page).yMin() - canvas.yMin();
  if (unit > 0.0f && std::abs(foot - barHeight * unit) <= 0.5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the page ends " << foot << " over the foot, the bar's top edge stands "
                                       << barHeight * unit << " over it";
}

}  // namespace support
