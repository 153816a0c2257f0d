/*
 * Checks what a screen gets from its base class: binding actions to pointer events, the default
 * opening and closing waits, and the notice sent when a popup closes. Binding puts a
 * UIEventHandler on the game object, and the tests call its pointer methods directly in place of a
 * real input event. Each test builds its own objects, without the UI manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/Task.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIEventHandler.h"
#include "support/EngineFixture.h"
#include "game/ui/UITestScreens.h"

namespace {

using game::UIBase;
using game::UIEvent;
using game::UIEventHandler;

class UIBaseTest : public test_ui::BrokerTest {};

TEST_F(UIBaseTest, BindingTheSameActionTwiceRunsItOnceAndNoneBindsToClick) {
  auto* go = engine::GameObject::Create("Button");
  std::vector<std::string> calls;
  // The same action object is used for binding and unbinding, as that is how a repeated binding is
  // recognised and a removal finds its entry.
  auto action = game::MakeUIEventAction([&](const game::PointerEventData&) { calls.push_back("action"); });
  // None is filed under Click, so the next line binds the same action to the same event again and
  // adds nothing.
  UIBase::BindEvent(go, action, UIEvent::None);
  UIBase::BindEvent(go, action, UIEvent::Click);
  auto* handler = go->GetComponent<UIEventHandler>();
  ASSERT_NE(handler, nullptr);
  // Callbacks in this list are kept apart from bound actions: they run after them, and unbinding
  // an action leaves them in place.
  handler->OnClick.push_back([&] { calls.push_back("template"); });

  engine::PointerEventData data;
  handler->OnPointerClick(data);
  EXPECT_EQ(calls, (std::vector<std::string>{"action", "template"}));

  UIBase::UnBindEvent(go, action, UIEvent::Click);
  calls.clear();
  handler->OnPointerClick(data);
  EXPECT_EQ(calls, (std::vector<std::string>{"template"}));
}

TEST_F(UIBaseTest, EachEventKindReachesItsOwnHandler) {
  struct Case {
    UIEvent type;
    void (UIEventHandler::*raise)(engine::PointerEventData&);
  };
  const Case cases[] = {
      {UIEvent::Drag, &UIEventHandler::OnDrag},         {UIEvent::BeginDrag, &UIEventHandler::OnBeginDrag},
      {UIEvent::EndDrag, &UIEventHandler::OnEndDrag},   {UIEvent::Enter, &UIEventHandler::OnPointerEnter},
      {UIEvent::Exit, &UIEventHandler::OnPointerExit},  {UIEvent::Down, &UIEventHandler::OnPointerDown},
      {UIEvent::Up, &UIEventHandler::OnPointerUp},      {UIEvent::Click, &UIEventHandler::OnPointerClick},
  };
  for (const Case& c : cases) {
    auto* go = engine::GameObject::Create("Element");
    int32_t hits = 0;
    UIBase::BindEvent(go, game::MakeUIEventAction([&](const game::PointerEventData&) { ++hits; }), c.type);
    auto* handler = go->GetComponent<UIEventHandler>();
    engine::PointerEventData data;
    // Every event kind is raised on the one element, so a single hit proves both that the bound
    // kind arrives and that the other seven do not.
    for (const Case& other : cases) (handler->*other.raise)(data);
    EXPECT_EQ(hits, 1) << static_cast<int>(c.type);
  }
}

TEST_F(UIBaseTest, DefaultOpeningAndClosingWaitsCompleteOnTheNextFrame) {
  auto* screen = engine::GameObject::Create("Screen")->AddComponent<test_ui::PlainScreen>();
  // The qualified name calls the base version even if the screen type overrides it.
  engine::Task<> opened = screen->UIBase::OpenedAsync({});
  engine::Task<> closed = screen->UIBase::ClosedAsync({});
  EXPECT_FALSE(opened.IsCompleted());
  EXPECT_FALSE(closed.IsCompleted());
  RunFrame();
  EXPECT_TRUE(opened.IsCompleted());
  EXPECT_TRUE(closed.IsCompleted());
}

TEST_F(UIBaseTest, OnlyAScreenOfThePopupLayerPublishesThePopupClosedNotice) {
  for (int32_t layer = 0; layer < game::UI_POSITION_COUNT; ++layer) {
    auto* screen = engine::GameObject::Create("Screen")->AddComponent<test_ui::PlainScreen>();
    screen->uiPosition = static_cast<game::eUIPosition>(layer);
    const int32_t before = popupClosedNotices;
    // closed is a callable member, not a method, and must already be set once the component has
    // been added.
    ASSERT_TRUE(screen->closed);
    screen->closed({});
    EXPECT_EQ(popupClosedNotices - before, layer == static_cast<int32_t>(game::eUIPosition::Popup) ? 1 : 0)
        << "layer " << layer;
  }
}

}  // namespace
