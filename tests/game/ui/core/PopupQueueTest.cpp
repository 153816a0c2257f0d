/*
 * Checks how the UI manager feeds queued popups to the screen one at a time and how it closes a
 * whole layer at once. A queued job waits its turn, opens its screen, and holds the queue until
 * that screen has closed; then the runner takes the next job and stops when none is left. The
 * tests step frames by hand, so the frame counts are part of what they assert. The small screen
 * types below give each situation its own type, since screens are opened, found and closed by
 * type.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/ui/UITestScreens.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/UIManager.h"

namespace {

using game::eUIPosition;
using game::UIParams;
using test_ui::LayerScreen;

// The number given to LayerScreen is the layer: 2 for popups, 1 for the HUD and 0 for the
// background.
class FirstPopup : public LayerScreen<2> {};
class SecondPopup : public LayerScreen<2> {};
// Inherits from FirstPopup so that a bulk closing can show it matches the exact type and not a
// base class.
class DerivedFirstPopup : public FirstPopup {};
// Is hidden instead of destroyed when closed, so its object can still be inspected afterwards. The
// option is set after the base's OnCreate, which makes this the last value written.
class KeptPopup : public LayerScreen<2> {
 protected:
  void OnCreate() override {
    LayerScreen<2>::OnCreate();
    uiOptions.isDestroyOnHide = false;
  }
};
class HudScreen : public LayerScreen<1> {};
class BackgroundScreen : public LayerScreen<0> {};
class MissingPopup : public LayerScreen<2> {};  // no template
class ThrowingClosePopup : public LayerScreen<2> {
 public:
  void Closed(const UIParams&) override { throw std::runtime_error("close failed"); }
};
// Fails in Opened, when the popup is already on screen, so it stays there half-opened until it is
// hidden.
class ThrowingOpenPopup : public LayerScreen<2> {
 public:
  void Opened(const UIParams&) override { throw std::runtime_error("open failed"); }
};

class PopupQueueTest : public test_ui::ManagersTest {
 protected:
  // MissingPopup is not registered here, so opening it fails for want of a template.
  void SetUp() override {
    ManagersTest::SetUp();
    RegisterScreen<FirstPopup>();
    RegisterScreen<SecondPopup>();
    RegisterScreen<DerivedFirstPopup>();
    RegisterScreen<KeptPopup>();
    RegisterScreen<HudScreen>();
    RegisterScreen<BackgroundScreen>();
    RegisterScreen<ThrowingOpenPopup>();
    RegisterScreen<ThrowingClosePopup>();
  }
  template <class T>
  T* Open() {
    // Gives null when no such screen is open. The lookup is repeated on each call because a closed
    // popup may be destroyed and a later showing may be another instance.
    return dynamic_cast<T*>(ui().IsOpened<T>());
  }
};

// Pins the exact timing. If the test starts at frame 10, the first popup opens at 11, is hidden at
// 16, the second is still absent at 20 and opens at 21.
TEST_F(PopupQueueTest, QueuedPopupsOpenOneAtATimeWithTheirFrameCounts) {
  const int32_t f0 = Frame();
  ui().ShowQueued<FirstPopup>();
  ui().ShowQueued<SecondPopup>();
  EXPECT_EQ(Open<FirstPopup>(), nullptr) << "tested first at the next update step";
  EXPECT_EQ(ui().QueuedPopupCount(), 1u) << "the idle runner took the first job at once";

  RunFrames(1);
  ASSERT_NE(Open<FirstPopup>(), nullptr);
  EXPECT_EQ(Open<FirstPopup>()->openedFrame, f0 + 1);
  RunFrames(5);
  EXPECT_EQ(Open<SecondPopup>(), nullptr);

  const int32_t hiddenAfter = Frame();
  ui().Hide<FirstPopup>();
  // Closed at the end of the next frame; seen closed one frame later; one more frame of the
  // close wait, one frame of the runner, then the next update step at which no popup is open.
  RunFrames(4);
  EXPECT_EQ(Open<SecondPopup>(), nullptr);
  RunFrames(1);
  ASSERT_NE(Open<SecondPopup>(), nullptr);
  EXPECT_EQ(Open<SecondPopup>()->openedFrame, hiddenAfter + 5);

  ui().Hide<SecondPopup>();
  RunFrames(5);
  // The runner ends by itself once the last popup has closed and no job is left.
  EXPECT_FALSE(ui().IsProcessingPopupQueue());
}

TEST_F(PopupQueueTest, AJobWaitsForAPopupOpenedDirectlyAndForItsOwnTypeToClose) {
  ui().Show<FirstPopup>();
  // The type is already open, yet the job neither reuses nor refreshes that popup: openedCalls
  // stays 1 until it has been hidden and the job opens it with its own parameter.
  ui().ShowQueued<FirstPopup>(UIParams{std::string("again")});
  RunFrames(10);
  EXPECT_EQ(Open<FirstPopup>()->openedCalls, 1);
  ui().Hide<FirstPopup>();
  // The limit of 20 frames turns a popup that never opens into a failure instead of an endless
  // loop.
  ASSERT_TRUE(RunUntil([&] { return Open<FirstPopup>() != nullptr; }, 20));
  EXPECT_EQ(std::any_cast<std::string>(Open<FirstPopup>()->lastParam.at(0)), "again");
}

// The runner waits for the screen it opened to close whatever layer that screen is on, so even a
// background screen holds back the popup behind it.
TEST_F(PopupQueueTest, AScreenOfAnotherLayerStillBlocksTheQueueUntilItCloses) {
  ui().ShowQueued<BackgroundScreen>();
  ui().ShowQueued<FirstPopup>();
  RunFrames(10);
  EXPECT_NE(Open<BackgroundScreen>(), nullptr);
  EXPECT_EQ(Open<FirstPopup>(), nullptr);
  ui().Hide<BackgroundScreen>();
  EXPECT_TRUE(RunUntil([&] { return Open<FirstPopup>() != nullptr; }, 20));
}

TEST_F(PopupQueueTest, AnOpeningWithoutTemplateEndsItsJobAndTheNextFollowsAFrameLater) {
  const int32_t f0 = Frame();
  ui().ShowQueued<MissingPopup>();
  ui().ShowQueued<FirstPopup>();
  RunFrames(3);
  ASSERT_NE(Open<FirstPopup>(), nullptr);
  // A job at the head of an idle queue opens after one frame; here the failed opening in front
  // costs two more.
  EXPECT_EQ(Open<FirstPopup>()->openedFrame, f0 + 3);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "MissingPopup 프리팹을 로드할 수 없습니다."));
}

// Mended: a failed job ended the runner and left the jobs behind it queued until some later
// ShowQueued started a new runner.
TEST_F(PopupQueueTest, AFailedJobIsReportedAndTheJobsBehindItStillRun) {
  ui().ShowQueued<ThrowingOpenPopup>();
  ui().ShowQueued<FirstPopup>();
  RunFrames(3);
  // Either log level is accepted: what matters is that the failure is reported with its message.
  EXPECT_TRUE(HasLog(engine::LogLevel::Exception, "open failed") || HasLog(engine::LogLevel::Error, "open failed"));
  // The half-opened popup is on screen: the next job waits for it, then goes on.
  ASSERT_NE(Open<ThrowingOpenPopup>(), nullptr);
  EXPECT_EQ(Open<FirstPopup>(), nullptr);
  ui().Hide<ThrowingOpenPopup>();
  ASSERT_TRUE(RunUntil([&] { return Open<FirstPopup>() != nullptr; }, 20));
  ui().Hide<FirstPopup>();
  RunFrames(10);
  EXPECT_FALSE(ui().IsProcessingPopupQueue());
}

// Compares two ways to empty the queue: clearing drops the waiting jobs but leaves the open popup
// alone, while HideAndCleanQueue also closes that popup.
TEST_F(PopupQueueTest, ClearingTheQueueKeepsTheOpenPopupAndShowsNothingAfterIt) {
  ui().ShowQueued<FirstPopup>();
  ui().ShowQueued<SecondPopup>();
  RunFrames(2);
  ui().ClearPopupQueue();
  EXPECT_NE(Open<FirstPopup>(), nullptr);
  ui().Hide<FirstPopup>();
  // Fifteen frames are well beyond the five a following popup needs, so its absence means it was
  // dropped and not merely late.
  RunFrames(15);
  EXPECT_EQ(Open<SecondPopup>(), nullptr);
  EXPECT_FALSE(ui().IsProcessingPopupQueue());

  ui().ShowQueued<FirstPopup>();
  ui().ShowQueued<SecondPopup>();
  RunFrames(2);
  ui().HideAndCleanQueue<FirstPopup>();
  EXPECT_EQ(ui().QueuedPopupCount(), 0u);
  RunFrames(15);
  EXPECT_EQ(Open<FirstPopup>(), nullptr);
  EXPECT_EQ(Open<SecondPopup>(), nullptr);
}

// A caller that fills its popup gets it back when the queue opens it in its turn: behind the
// queued popup in front and a popup opened after the request, over a popup already open at the
// request (as an opening at once would be); none when it could not be opened, canceled when its
// job was dropped before its turn.
TEST_F(PopupQueueTest, AQueuedOpeningHandsItsPopupBackInItsTurnOrEndsCanceledWhenDropped) {
  ui().Show<KeptPopup>();  // a screen opened at once before the request
  ui().ShowQueued<FirstPopup>();
  RunFrames(10);
  EXPECT_EQ(Open<FirstPopup>(), nullptr) << "a plain job waits for every open popup";
  ui().Hide<KeptPopup>();
  ASSERT_TRUE(RunUntil([&] { return Open<FirstPopup>() != nullptr; }, 20));
  ui().Show<KeptPopup>();
  // The popups open at this moment are the ones the job may open over. KeptPopup is among them and
  // does not hold it back, unlike FirstPopup, which came from the queue, and DerivedFirstPopup,
  // which opens later.
  engine::Task<engine::Ref<SecondPopup>> second = ui().ShowQueuedAsync<SecondPopup>();
  RunFrames(10);
  EXPECT_FALSE(second.IsCompleted()) << "waits behind the queued popup in front";
  ui().Show<DerivedFirstPopup>();  // opened after the request
  ui().Hide<FirstPopup>();
  RunFrames(20);
  EXPECT_FALSE(second.IsCompleted()) << "waits for the popup opened after the request";
  ui().Hide<DerivedFirstPopup>();
  ASSERT_TRUE(RunUntil([&] { return second.IsCompleted(); }, 20));
  EXPECT_NE(Open<KeptPopup>(), nullptr) << "opened over the popup open at the request";
  EXPECT_EQ(second.GetResult().Get(), Open<SecondPopup>());
  EXPECT_NE(Open<SecondPopup>(), nullptr);

  engine::Task<engine::Ref<FirstPopup>> dropped = ui().ShowQueuedAsync<FirstPopup>();
  RunFrames(5);
  ui().ClearPopupQueue();
  ASSERT_TRUE(dropped.IsCompleted()) << "told at once";
  // A dropped job ends with an exception, whereas one whose popup cannot be opened ends normally
  // with an empty reference, so a caller has to handle both.
  EXPECT_THROW(dropped.GetResult(), engine::OperationCanceled);
  ui().Hide<SecondPopup>();
  ui().Hide<KeptPopup>();
  RunFrames(10);
  EXPECT_EQ(Open<FirstPopup>(), nullptr);

  engine::Task<engine::Ref<MissingPopup>> missing = ui().ShowQueuedAsync<MissingPopup>();
  ASSERT_TRUE(RunUntil([&] { return missing.IsCompleted(); }, 20));
  EXPECT_EQ(missing.GetResult().Get(), nullptr);
  RunFrames(3);
  EXPECT_FALSE(ui().IsProcessingPopupQueue());
}

TEST_F(PopupQueueTest, BulkClosingClosesEveryScreenOfTheLayerSideBySide) {
  auto* first = ui().Show<FirstPopup>(UIParams{1});
  auto* kept = ui().Show<KeptPopup>();
  auto* hud = ui().Show<HudScreen>();
  ui().Show<SecondPopup>()->SetActive(false);  // registered but inactive: closed as well
  // A reference turns false once its object is destroyed, so it can be tested after the closing,
  // when a plain pointer could no longer be used.
  engine::Ref<ThrowingClosePopup> broken(ui().Show<ThrowingClosePopup>());
  engine::Ref<FirstPopup> firstRef(first);

  engine::Task<> closing = ui().HideAllPopups();
  // The popups stop counting as open at once, although the closing itself still needs a frame. The
  // closing counters are read before that frame because FirstPopup is destroyed in it.
  EXPECT_FALSE(ui().HasPopupOpen());
  EXPECT_EQ(first->closedCalls, 1);
  EXPECT_EQ(first->lastClosedParamCount, 0) << "a bulk closing passes an empty parameter list";
  EXPECT_FALSE(closing.IsCompleted());
  RunFrames(1);
  EXPECT_TRUE(closing.IsCompleted()) << "the closings overlap: one frame for all";
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(kept->gameObject()->activeSelf());
  EXPECT_EQ(ui().IsOpened<HudScreen>(), hud);
  EXPECT_EQ(popupClosedNotices, 3);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "ThrowingClosePopup 닫기 중 오류: close failed"));
  EXPECT_FALSE(broken) << "a screen whose closing failed is not left on screen";

  // No sub UI was opened in this test, so the returned task is complete without a frame being run.
  engine::Task<> empty = ui().HideAllSubUI();
  EXPECT_TRUE(empty.IsCompleted()) << "nothing to close: no wait";
}

TEST_F(PopupQueueTest, BulkClosingSparesExactlyTheExcludedType) {
  auto* first = ui().Show<FirstPopup>();
  engine::Ref<DerivedFirstPopup> derived(ui().Show<DerivedFirstPopup>());
  engine::Ref<SecondPopup> second(ui().Show<SecondPopup>());
  // Only the exact type is spared: DerivedFirstPopup is closed although it is also a FirstPopup.
  engine::Task<> closing = ui().HideAllPopups(typeid(FirstPopup));
  RunFrames(2);
  EXPECT_TRUE(closing.IsCompleted());
  EXPECT_EQ(ui().IsOpened<FirstPopup>(), first);
  EXPECT_FALSE(derived);
  EXPECT_FALSE(second);
}

// The popup reaches the player through the queue, the player taps its confirm button, and the
// next queued popup opens.
TEST_F(PopupQueueTest, ConfirmingAQueuedPopupByTapOpensTheNextQueuedPopup) {
  std::vector<std::string> confirmed;
  game::UIAction first = [&] { confirmed.push_back("first"); };
  game::UIAction second = [&] { confirmed.push_back("second"); };
  // The empty cancel text leaves only the confirm button. The confirm popup is on the Loading
  // layer, yet the queue still waits for it to close before opening the second.
  ui().ShowQueued<game::ConfirmPopupUI>(
      UIParams{std::string("첫 번째"), std::string("확인"), std::string(), first, game::UIAction{}});
  ui().ShowQueued<game::ConfirmPopupUI>(
      UIParams{std::string("두 번째"), std::string("확인"), std::string(), second, game::UIAction{}});
  RunFrames(2);
  engine::Ref<game::ConfirmPopupUI> popup(Open<game::ConfirmPopupUI>());
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->_messageText->text(), "첫 번째");

  // The tap goes through the event system by element name instead of calling Click, so the button
  // must really be reachable on screen. A null result means nothing was tapped.
  engine::GameObject* tapped = engine::EventSystem::Current().TapElement("ConfirmButton");
  ASSERT_NE(tapped, nullptr);
  EXPECT_EQ(tapped->name(), "ConfirmButton");
  EXPECT_EQ(confirmed, std::vector<std::string>{"first"});

  // No Hide is called here: the confirm tap alone closes the first popup and lets the queue move
  // on.
  ASSERT_TRUE(RunUntil([&] { return Open<game::ConfirmPopupUI>() != nullptr; }, 30));
  auto* next = Open<game::ConfirmPopupUI>();
  EXPECT_FALSE(popup) << "the first popup was closed and destroyed";
  EXPECT_EQ(next->_messageText->text(), "두 번째");
  ASSERT_NE(engine::EventSystem::Current().TapElement("ConfirmButton"), nullptr);
  EXPECT_EQ(confirmed, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
