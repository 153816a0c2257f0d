#pragma once
// Screens built from their templates with the lobby's red-dot manager, so their badges register
// and light as in the game: ExpectLightsWithItsNode lights and darkens a badge's node and checks
// that the badge shows on its host's top-right corner over no letters of its screen, and is gone
// when the node goes dark.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCheck.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"

namespace test_ui {

class BadgeScreensTest : public ManagersTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition BADGE_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ToastManager", 180, "System", true, true},
      {"RedDotManager", 355, "Lobby", true, true},
  };
  std::span<const game::ManagerFactory::ManagerDefinition> Rows() const override { return BADGE_ROWS; }

  game::RedDotManager& dots() { return *game::FindRootManager<game::RedDotManager>(); }

  // Whether the badge's dot is drawn (shown and grown in, not shrunk away).
  static bool Shown(const game::RedDotComponent& badge) {
    const engine::GameObject* dot = badge.RedDotInstance();
    return dot != nullptr && dot->activeInHierarchy() && dot->transform()->localScale().x > 0.5f;
  }

  void ExpectLightsWithItsNode(const game::RedDotComponent* badge, const engine::Button* host, const std::string& node,
                               const engine::GameObject& screen) {
    ASSERT_NE(badge, nullptr) << node;
    ASSERT_NE(host, nullptr) << node;
    // On the host itself or on a place laid out inside its face.
    EXPECT_TRUE(badge->transform()->IsChildOf(host->transform())) << node;
    EXPECT_EQ(badge->NodeID(), node);
    EXPECT_TRUE(badge->IsRegistered()) << node;
    dots().CreateNodeHierarchy(node);
    for (const bool lit : {true, false, true}) {
      dots().SetRedDotActive(node, lit);
      RunFrames(30);
      EXPECT_EQ(Shown(*badge), lit) << node << (lit ? " lit" : " dark");
    }
    const engine::Rect hostRect = host->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect dotRect = badge->RedDotInstance()->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_NEAR(dotRect.x + dotRect.width / 2.0f, hostRect.x + hostRect.width, dotRect.width) << node;
    EXPECT_NEAR(dotRect.y + dotRect.height / 2.0f, hostRect.y + hostRect.height, dotRect.height) << node;
    engine::UiCheckOptions options;
    options.root = &screen;
    for (const engine::UiFinding& finding : engine::UiCheck::Run(options))
      EXPECT_NE(finding.kind, engine::UiFindingKind::BadgeOverText) << finding.Line();
    dots().SetRedDotActive(node, false);
    RunFrames(30);
  }
};

}  // namespace test_ui
