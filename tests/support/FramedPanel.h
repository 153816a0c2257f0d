#pragma once
// Whether a popup's panel stands in the game's popup frame (its image the 9-sliced frame sprite)
// and which of its direct parts reach into the frame's rim, for layout checks of the shipped
// templates.
//
//   EXPECT_TRUE(support::WearsPopupFrame(*body));
//   EXPECT_EQ(support::PartsOverFrameRim(*body), std::vector<std::string>{});

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/UITemplates.h"

namespace support {

inline ::testing::AssertionResult WearsPopupFrame(const engine::Transform& body) {
  const auto frame = game::ResourceUtility::LoadSprite(game::UITemplates::POPUP_FRAME_SPRITE);
  if (frame == nullptr) return ::testing::AssertionFailure() << "the popup frame's sprite does not load";
  const auto* image = body.gameObject()->GetComponent<engine::Image>();
  if (image == nullptr) return ::testing::AssertionFailure() << body.gameObject()->name() << " has no image";
  if (image->sprite() != frame || image->type() != engine::Image::Type::Sliced)
    return ::testing::AssertionFailure() << body.gameObject()->name() << " is not drawn in the sliced popup frame";
  return ::testing::AssertionSuccess();
}

// The names of the body's direct children whose rectangles reach into the frame's rim (or past it).
inline std::vector<std::string> PartsOverFrameRim(const engine::Transform& body) {
  std::vector<std::string> over;
  const auto frame = game::ResourceUtility::LoadSprite(game::UITemplates::POPUP_FRAME_SPRITE);
  const auto* box = body.gameObject()->GetComponent<engine::RectTransform>();
  if (frame == nullptr || box == nullptr) return {"(no frame or no rectangle)"};
  const engine::SpriteBorder rim = frame->border();
  const engine::Rect outer = box->WorldRect();
  for (int32_t i = 0; i < body.childCount(); ++i) {
    const engine::GameObject* part = body.GetChild(i)->gameObject();
    const auto* rect = part->GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    const engine::Rect r = rect->WorldRect();
    if (r.x < outer.x + rim.left || r.x + r.width > outer.x + outer.width - rim.right || r.y < outer.y + rim.bottom ||
        r.y + r.height > outer.y + outer.height - rim.top)
      over.push_back(part->name());
  }
  return over;
}

}  // namespace support
