// The burger pyramid's tab in the event window on the UI root: the how-to-play page it opened
// stays open when another tab takes the window.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/events/EventScreensFixture.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidEventPanel.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidScreens.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTemplates.h"
#include "game/events/kit/EventKindTable.h"

namespace burger_pyramid_tab_test {

class BurgerPyramidTabTest : public test_events::EventScreensTest {};

TEST_F(BurgerPyramidTabTest, HidingTheTabLeavesItsTutorialOpen) {
  game::BurgerPyramidTemplates::RegisterAll();
  engine::GameObject* tab = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("BurgerPyramidEventPanel"));
  ASSERT_NE(tab, nullptr);
  auto* panel = tab->GetComponent<game::BurgerPyramidEventPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(ui().Show<game::EventBurgerPyramidTutorialPopup>(), nullptr);
  RunFrames(2);
  panel->Hide();
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::EventBurgerPyramidTutorialPopup>(), nullptr);
  EXPECT_FALSE(tab->activeSelf());
  engine::Object::DestroyImmediate(tab);
}

}  // namespace burger_pyramid_tab_test
