/*
 * Checks how the loading popup is shown, revealed after a delay, hidden and reused, driving it
 * through its static calls on the managers the fixture starts. The popup opens at once even when a
 * delay is asked for; what the delay changes is its alpha, 0 until the wait ends and 1 afterwards.
 * RunFor moves time between the calls, and the tests keep the returned pointer to read the popup
 * even after it is hidden.
 */
#include <gtest/gtest.h>

#include "game/ui/UITestScreens.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "game/ui/core/ServerLoadingPopupUI.h"

namespace {

using game::ServerLoadingPopupUI;

class ServerLoadingPopupTest : public test_ui::ManagersTest {
 protected:
  ServerLoadingPopupUI* Open() { return dynamic_cast<ServerLoadingPopupUI*>(ui().IsOpened<ServerLoadingPopupUI>()); }
};

TEST_F(ServerLoadingPopupTest, DelayedPopupHiddenWithinItsDelayIsNeverSeen) {
  ServerLoadingPopupUI* popup = ServerLoadingPopupUI::ShowWithDelayedVisibility("잠시만요", 15.0f);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->uiPosition, game::eUIPosition::Loading);
  EXPECT_EQ(popup->Alpha(), 0.0f);
  // 10 s falls inside the 15 s delay, and the next 10 s go past it to 20 s, so a wait that
  // outlived Hide would have raised the alpha by then.
  RunFor(10.0f);
  ServerLoadingPopupUI::Hide();
  RunFor(10.0f);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(popup->Alpha(), 0.0f) << "never visible";
  EXPECT_EQ(LiveScreens<ServerLoadingPopupUI>(), 1u) << "kept hidden for reuse";
}

TEST_F(ServerLoadingPopupTest, DelayRunsOnUnscaledTimeAndOnlyTheNewestWaitReveals) {
  clock().SetTimeScale(0.0f);
  ServerLoadingPopupUI* popup = ServerLoadingPopupUI::ShowWithDelayedVisibility("", 15.0f);
  RunFor(14.9f);
  EXPECT_EQ(popup->Alpha(), 0.0f);
  RunFor(0.2f);
  EXPECT_EQ(popup->Alpha(), 1.0f) << "also while the game is paused";
  clock().SetTimeScale(1.0f);

  // Showing with a delay on an open, visible popup makes it transparent again.
  RunFor(1.0f);
  ServerLoadingPopupUI::ShowWithDelayedVisibility("", 5.0f);
  EXPECT_EQ(popup->Alpha(), 0.0f);
  RunFor(3.0f);
  ServerLoadingPopupUI::ShowWithDelayedVisibility("", 5.0f);
  // The first 5 s wait would have ended by now, at 6 s in all, while the second, begun at 3 s, has
  // run for 3 s; 2.5 s more take it to 5.5 s and the popup appears.
  RunFor(3.0f);
  EXPECT_EQ(popup->Alpha(), 0.0f) << "the older wait does not reveal";
  RunFor(2.5f);
  EXPECT_EQ(popup->Alpha(), 1.0f);
}

TEST_F(ServerLoadingPopupTest, MessagesAndReuse) {
  ServerLoadingPopupUI* popup = ServerLoadingPopupUI::Show("");
  ASSERT_NE(popup, nullptr);
  const std::string defaultText = popup->BaseMessage();
  EXPECT_FALSE(defaultText.empty());
  EXPECT_NE(defaultText, "server_loading_default");
  EXPECT_EQ(popup->Alpha(), 1.0f) << "shown at once without a delay";
  EXPECT_EQ(ServerLoadingPopupUI::Show("다른 글"), popup);
  EXPECT_EQ(popup->BaseMessage(), defaultText) << "an open popup keeps its message";
  popup->SetMessage("저장 중");
  EXPECT_EQ(popup->_messageText->text(), "저장 중");
  ServerLoadingPopupUI::Hide();
  RunFrames(3);
  EXPECT_EQ(ServerLoadingPopupUI::Show("두 번째"), popup) << "the hidden popup is reused";
  EXPECT_EQ(popup->BaseMessage(), "두 번째");
}

TEST_F(ServerLoadingPopupTest, OnTheTitleSceneThePopupStaysTransparent) {
  engine::SceneLoader& scenes = engine().GetSceneLoader();
  scenes.RegisterScene(ServerLoadingPopupUI::TITLE_SCENE, [](engine::Scene&) {});
  ASSERT_TRUE(scenes.LoadScene(ServerLoadingPopupUI::TITLE_SCENE));
  RunFrames(3);
  ServerLoadingPopupUI* popup = ServerLoadingPopupUI::ShowWithDelayedVisibility("", 1.0f);
  ASSERT_NE(popup, nullptr);
  // 2 s outlast the 1 s delay, so an alpha of 0 is not a wait still pending.
  RunFor(2.0f);
  EXPECT_EQ(popup->Alpha(), 0.0f);
  popup->SetAlpha(1.0f);
  EXPECT_EQ(popup->Alpha(), 1.0f);
}

}  // namespace
