/*
 * Drives the UI event system with taps, drags and queued pointer events on small canvases built in
 * code, then checks which objects reacted and in what order. The shared fixture stacks two buttons
 * at the same spot on two canvases, and their click listeners append to one list, so a test can
 * read off which layer won. Tap and Drag act at once, while queued events wait for the next
 * RunFrame. Tests about other widgets first switch the upper canvas off so that it does not cover
 * them. Helper components record events, swallow exceptions or destroy their own object in the
 * middle of an event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDim.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalletBar.h"
#include "support/EngineFixture.h"
#include "UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;

// Records every pointer event an element receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string>* log = nullptr;
  // Entries read "Name:event". Several recorders can share one log, which then shows the order
  // across objects. Without a log nothing is recorded.
  void Add(const char* what) {
    if (log) log->push_back(gameObject()->name() + ":" + what);
  }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end"); }
};

// A 600 x 600 vertical scroll view at the centre with content of the given height, at the top.
ScrollRect* MakeVerticalScroll(Transform* parent, float contentHeight) {
  auto* view = MakeElement("Scroll", parent, {0, 0}, {600, 600});
  // The image gives the view something the pointer can hit where the content is empty.
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  auto* content = RequireRectTransform(MakeElement("Content", view->transform(), {0, 0}, {600, contentHeight}));
  // Pivot and anchors sit at the top centre, so an anchored y of 0 shows the top and y grows by
  // the distance scrolled. Content of 2400 in this 600 high view can scroll from 0 to 1800.
  content->SetPivot({0.5f, 1});
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  scroll->SetContent(content);
  return scroll;
}

class EventSystemTest : public support::EngineTest {
 protected:
  // Two overlapping full-size buttons on two canvases: "Low" (order 0) and "High" (order 5).
  void SetUp() override {
    support::EngineTest::SetUp();
    low = MakeCanvas("LowCanvas", 0);
    high = MakeCanvas("HighCanvas", 5);
    lowButton = MakeGraphic("Low", low->transform(), {0, 0}, {600, 600})->gameObject()->AddComponent<Button>();
    highButton = MakeGraphic("High", high->transform(), {0, 0}, {600, 600})->gameObject()->AddComponent<Button>();
    lowButton->onClick.Add([this] { clicks.push_back("Low"); });
    highButton->onClick.Add([this] { clicks.push_back("High"); });
    // One frame runs before the test body, so tests start from canvases that have already been
    // through the frame loop.
    RunFrame();
  }
  Canvas* low = nullptr;
  Canvas* high = nullptr;
  Button* lowButton = nullptr;
  Button* highButton = nullptr;
  std::vector<std::string> clicks;
  // The screen point where elements at {0, 0} have their centre. Tests add canvas offsets to it
  // directly, so one canvas unit is one pixel here.
  const Vector2 centre{720, 1520};
};

TEST_F(EventSystemTest, TopmostCanvasWinsAndGroupsDecideBlocking) {
  struct Case {
    const char* what;
    // Runs on the plain state that the loop below restores, and changes one thing about the two
    // buttons or their canvases.
    std::function<void()> setup;
    std::vector<std::string> clicks;
    std::vector<std::string> hits;  // raycast order, top first
  };
  auto* group = highButton->gameObject()->AddComponent<CanvasGroup>();
  // Hits and clicks differ on purpose. A button that is not interactable is still hit first and
  // uses up the tap, so neither button clicks. Once a graphic or group stops taking rays, it drops
  // out of the hits and the tap reaches the button below.
  const Case cases[] = {
      {"high canvas on top", [] {}, {"High"}, {"High", "Low"}},
      {"sort order swapped", [&] { low->SetSortingOrder(10); }, {"Low"}, {"Low", "High"}},
      {"group lets rays through", [&] { group->SetBlocksRaycasts(false); }, {"Low"}, {"Low"}},
      {"group not interactable still blocks", [&] { group->SetInteractable(false); }, {}, {"High", "Low"}},
      {"button itself not interactable", [&] { highButton->SetInteractable(false); }, {}, {"High", "Low"}},
      {"graphic no raycast target", [&] { highButton->GetComponent<Image>()->SetRaycastTarget(false); }, {"Low"}, {"Low"}},
      {"top canvas inactive", [&] { high->gameObject()->SetActive(false); }, {"Low"}, {"Low"}},
      {"transparent image still blocks", [&] { highButton->GetComponent<Image>()->SetAlpha(0.0f); }, {"High"}, {"High", "Low"}},
      {"parent group ignored", [&] {
         // The outer group on the canvas forbids interaction, but the inner group ignores its
         // parents, so the button still clicks.
         auto* outer = high->gameObject()->AddComponent<CanvasGroup>();
         outer->SetInteractable(false);
         group->SetIgnoreParentGroups(true);
       }, {"High"}, {"High", "Low"}},
  };
  for (const auto& c : cases) {
    // Reset both canvases to the plain state.
    low->SetSortingOrder(0);
    high->gameObject()->SetActive(true);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
    group->SetIgnoreParentGroups(false);
    // The outer group comes from the parent group case. It is destroyed at once because no frame
    // runs between cases, and a group left behind would disable the button in a later one.
    if (auto* outer = high->GetComponent<CanvasGroup>()) Object::DestroyImmediate(outer);
    highButton->SetInteractable(true);
    highButton->GetComponent<Image>()->SetRaycastTarget(true);
    highButton->GetComponent<Image>()->SetAlpha(1.0f);
    clicks.clear();

    c.setup();
    // No frame runs after the setup, so the changes must count for the very next tap.
    EventSystem::Current().Tap(centre);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    std::vector<std::string> hits;
    // RaycastAll lists what lies under the point, top first, including objects that get no event
    // because something covers them.
    for (const auto& r : EventSystem::Current().RaycastAll(centre)) hits.push_back(r.gameObject->name());
    EXPECT_EQ(hits, c.hits) << c.what;
  }
}

TEST_F(EventSystemTest, LaterSiblingsAreOnTopAndMasksClip) {
  high->gameObject()->SetActive(false);
  auto* cover = MakeGraphic("Cover", low->transform(), {0, 0}, {100, 100});
  EXPECT_EQ(EventSystem::Current().Tap(centre), nullptr);  // the cover has no handler and hides the button
  EXPECT_TRUE(clicks.empty());
  cover->transform()->SetAsFirstSibling();  // now drawn below the button
  // Tap returns the object that took the click, and null if there was none.
  EXPECT_EQ(EventSystem::Current().Tap(centre), lowButton->gameObject());

  // A masked viewport: a button outside the mask's rectangle cannot be hit.
  auto* viewport = MakeElement("Viewport", low->transform(), {0, 1000}, {200, 200});
  viewport->AddComponent<RectMask2D>();
  // The mask reaches 100 up and down from the viewport's centre. At y 300 this button covers 250
  // to 350, fully outside, until it is moved to 0 below.
  auto* hidden = MakeGraphic("Hidden", viewport->transform(), {0, 300}, {100, 100})->gameObject()->AddComponent<Button>();
  int hiddenClicks = 0;
  hidden->onClick.Add([&] { ++hiddenClicks; });
  EventSystem::Current().Tap(EventSystem::ElementCenter(hidden->gameObject()));
  EXPECT_EQ(hiddenClicks, 0);
  RequireRectTransform(hidden->gameObject())->SetAnchoredPosition({0, 0});
  // Looks the element up by name and taps its centre; an unknown name gives null instead of a
  // failure.
  EventSystem::Current().TapElement("Hidden");
  EXPECT_EQ(hiddenClicks, 1);
  EXPECT_EQ(EventSystem::Current().TapElement("NoSuchElement"), nullptr);
  // A path may start at an inner element or at the canvas. It must match to its last part, as the
  // null below shows.
  EXPECT_EQ(EventSystem::FindElement("Viewport/Hidden"), hidden->gameObject());
  EXPECT_EQ(EventSystem::FindElement("LowCanvas/Viewport/Hidden"), hidden->gameObject());
  EXPECT_EQ(EventSystem::FindElement("Viewport/Nothing"), nullptr);
}

TEST_F(EventSystemTest, EventOrderEnterExitAndDrag) {
  high->gameObject()->SetActive(false);
  std::vector<std::string> log;
  // Placed at y -800 with a height of 400, the panel is clear of the 600 high button around the
  // centre, which would otherwise share the hits.
  auto* panel = MakeElement("Panel", low->transform(), {0, -800}, {800, 400});
  panel->AddComponent<Image>();
  auto* r = panel->AddComponent<Recorder>();
  r->log = &log;
  auto* child = MakeGraphic("Child", panel->transform(), {0, 0}, {200, 200});
  child->gameObject()->AddComponent<Recorder>()->log = &log;
  const Vector2 childCentre = EventSystem::ElementCenter(child->gameObject());

  // Enter and exit go to the child and then to its parent, since the pointer is inside both. Down,
  // up and click go to the child alone, the nearest object that handles them. The exits at the end
  // show that a tap also takes the pointer away.
  EventSystem::Current().Tap(childCentre);
  EXPECT_EQ(log, (std::vector<std::string>{"Child:enter", "Panel:enter", "Child:down", "Child:up", "Child:click",
                                           "Child:exit", "Panel:exit"}));
  log.clear();
  // Press on the child, drag across the panel: the drag goes to the child (nearest drag handler),
  // and the press still ends in a click only if released on the same object.
  EventSystem::Current().Drag(childCentre, childCentre + Vector2{300, 0}, 3);
  // The first move ends on the child's edge (still on it); the second leaves it.
  const std::vector<std::string> expected = {"Child:enter", "Panel:enter", "Child:down", "Child:begin",
                                             "Child:drag",  "Child:exit",  "Child:drag", "Child:drag",
                                             "Child:up",    "Child:end",   "Panel:exit"};
  // The three moves reach 100, 200 and 300 to the right. The child ends at 100 and the panel at
  // 400, so the child gets its exit before the second drag event, while the panel keeps the
  // pointer until the end. Drag events still go to the child after it is left. The lift comes
  // before the end of the drag, and no click follows as the pointer is off the child.
  EXPECT_EQ(log, expected);
}

TEST_F(EventSystemTest, DragOnAScrollViewCancelsTheButtonClick) {
  high->gameObject()->SetActive(false);
  auto* view = MakeElement("Scroll", low->transform(), {0, 0}, {600, 600});
  view->AddComponent<Image>();
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  // Clamped stops the content at its limits, so the long drag below ends exactly at the bottom.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  auto* content = MakeElement("Content", view->transform(), {0, 0}, {600, 1800});
  // The anchors stretch across the view's top edge, so a size delta of 0 in x means as wide as the
  // view, and 1800 in y is the full height. That leaves 1800 - 600 = 1200 to scroll.
  RequireRectTransform(content)->SetAnchors({0, 1}, {1, 1});
  RequireRectTransform(content)->SetPivot({0.5f, 1});
  RequireRectTransform(content)->SetSizeDelta({0, 1800});
  RequireRectTransform(content)->SetAnchoredPosition({0, 0});
  scroll->SetContent(RequireRectTransform(content));
  auto* item = MakeGraphic("Item", content->transform(), {0, 0}, {600, 200})->gameObject()->AddComponent<Button>();
  RequireRectTransform(item->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
  // With a height of 200, a centre 100 below the content's top edge puts the item flush with the
  // top.
  RequireRectTransform(item->gameObject())->SetAnchoredPosition({0, -100});
  int itemClicks = 0;
  item->onClick.Add([&] { ++itemClicks; });
  RunFrame();
  // The normalized position is 1 at the top and 0 at the bottom.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top

  const Vector2 onItem = EventSystem::ElementCenter(item->gameObject());
  EventSystem::Current().Tap(onItem);
  EXPECT_EQ(itemClicks, 1);
  std::vector<Vector2> changes;
  scroll->onValueChanged.Add([&](Vector2 p) { changes.push_back(p); });
  // Dragging up by 600 moves the content up by 600, so the position becomes 1 - 600 / 1200 = 0.5.
  // The press lands on the item, but the view takes the drag and the item must not click on
  // release.
  EventSystem::Current().Drag(onItem, onItem + Vector2{0, 600}, 4);  // scroll down by 600 of 1200
  EXPECT_EQ(itemClicks, 1);
  EXPECT_FALSE(changes.empty());
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);
  // The start point is a screen position. It still lies on the view although the item has scrolled
  // away from it.
  EventSystem::Current().Drag(onItem, onItem + Vector2{0, 5000}, 4);  // clamped at the bottom
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);
  // Drops the speed left by the drags before the position is set by hand.
  scroll->StopMovement();
  scroll->SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(RequireRectTransform(content)->anchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(EventSystemTest, ScrollbarAndScrollViewFollowEachOther) {
  high->gameObject()->SetActive(false);
  auto* scroll = MakeVerticalScroll(low->transform(), 2400);
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // A vertical bar right of the view: 40 x 600, the handle inside it.
  auto* barImage = MakeGraphic("Bar", low->transform(), {400, 0}, {40, 600});
  auto* bar = barImage->gameObject()->AddComponent<Scrollbar>();
  // With BottomToTop a value of 1 puts the handle at the top, which matches the view's normalized
  // position of 1.
  bar->SetDirection(Scrollbar::Direction::BottomToTop);
  auto* handle = RequireRectTransform(MakeElement("Handle", barImage->transform(), {0, 0}, {0, 0}));
  // The handle has no size of its own: its anchors span a share of the bar, and the bar moves them
  // to show size and value.
  handle->SetAnchors({0, 0}, {1, 1});
  handle->SetSizeDelta({0, 0});
  bar->SetHandleRect(handle);
  // This links both ways: the view sets the bar's size and value, and a listener on the bar moves
  // the view.
  scroll->SetVerticalScrollbar(bar);
  RunFrame();
  // The size is the visible share, 600 / 2400 = 0.25. At value 1 the handle covers the top
  // quarter, so its lower anchor is at 1 * (1 - 0.25) = 0.75.
  EXPECT_NEAR(bar->size(), 0.25f, 1e-4f);
  EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
  EXPECT_NEAR(handle->anchorMin().y, 0.75f, 1e-4f);

  // The bar follows at once; no frame runs before the check.
  scroll->SetVerticalNormalizedPosition(0.0f);  // bottom
  EXPECT_NEAR(bar->value(), 0.0f, 1e-4f);
  // A press at the bar's middle moves the view there.
  const Vector2 barCentre = EventSystem::ElementCenter(bar->gameObject());
  EventSystem::Current().Tap(barCentre);
  // The press centres the handle on the pointer, and the middle of the bar is value 0.5.
  EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);
  // Listeners replaced (as a recycling grid does): the view no longer follows the bar.
  bar->onValueChanged.Clear();
  bar->SetValue(1.0f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);
}

TEST_F(EventSystemTest, QueuedDragAcrossFramesLeavesInertia) {
  high->gameObject()->SetActive(false);
  auto* scroll = MakeVerticalScroll(low->transform(), 6000);
  auto* content = scroll->content();
  RunFrame();
  auto& events = EventSystem::Current();
  // Pointer events are queued one to a frame, so that the view sees movement spread over time and
  // can work out a speed.
  events.QueuePointer(PointerPhase::Down, centre);
  RunFrame();
  for (int i = 1; i <= 5; ++i) {
    // Each frame moves the pointer 40 further, up to 200 after five frames.
    events.QueuePointer(PointerPhase::Move, centre + Vector2{0, 40.0f * i});
    RunFrame();
  }
  // The lift is at the same point as the last move, so anything beyond 200 comes from inertia and
  // not from the drag.
  events.QueuePointer(PointerPhase::Up, centre + Vector2{0, 200});
  RunFrame();
  EXPECT_GT(content->anchoredPosition().y, 200.0f);  // the release frame already coasts
  EXPECT_LT(content->anchoredPosition().y, 240.0f);
  EXPECT_GT(scroll->velocity().y, 1000.0f);  // about 40 px per 1/60 s
  RunFrames(30);
  const float after = content->anchoredPosition().y;
  EXPECT_GT(after, 300.0f);  // kept moving
  // Ten seconds at 60 frames per second, long enough for the speed to die down.
  RunFrames(600);
  EXPECT_NEAR(scroll->velocity().y, 0.0f, 1e-3f);  // and came to rest
  // The limit is the content height less the view height, 6000 - 600 = 5400, with 1 for rounding.
  EXPECT_LT(content->anchoredPosition().y, 5400.0f + 1.0f);  // within bounds
}

TEST_F(EventSystemTest, NestedOverrideCanvasAndDrawOrder) {
  // A nested canvas inside the low layer that sorts above the high layer.
  auto* nestedGo = MakeElement("Nested", low->transform(), {0, 0}, {600, 600});
  auto* nested = nestedGo->AddComponent<Canvas>();
  // Without the override a nested canvas sorts with its root; with it, its own order of 10 counts
  // against the high canvas's 5.
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(10);
  auto* tip = MakeGraphic("Tip", nestedGo->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
  tip->onClick.Add([this] { clicks.push_back("Tip"); });
  auto* faded = MakeGraphic("Faded", low->transform(), {0, 0}, {10, 10});
  // Fully transparent, so it must be missing from the draw list below. Drawing and hitting differ
  // here, as a transparent image can still block a tap.
  faded->SetAlpha(0.0f);
  RunFrame();
  EventSystem::Current().Tap(centre);
  EXPECT_EQ(clicks, std::vector<std::string>{"Tip"});
  std::vector<std::string> drawn;
  for (const auto& item : UiSystem::Current().BuildDrawList()) drawn.push_back(item.graphic->gameObject()->name());
  // The draw list runs from back to front, the reverse of the raycast order: canvas orders 0, 5
  // and 10.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Low", "High", "Tip"}));
  // The change takes effect without a frame, and the tap that follows already reaches High.
  nested->SetOverrideSorting(false);  // back into its root's layer, below High
  clicks.clear();
  EventSystem::Current().Tap(centre);
  EXPECT_EQ(clicks, std::vector<std::string>{"High"});
}

// Screens opened one over another each carry a wallet bar: the player sees the top one only, and
// the one left out takes no tap, until the bar over it goes.
TEST_F(EventSystemTest, OnlyTheTopWalletBarIsDrawnAndTapped) {
  // Builds a bar with one button 400 right of its centre, named after the bar plus "Plus". The bar
  // has no graphic of its own, so that button stands for it in the draw lists. The name is
  // captured as a pointer, which is fine for the string literals passed here.
  const auto bar = [&](Canvas* canvas, const char* name, float y) {
    GameObject* go = MakeElement(name, canvas->transform(), {0, y}, {900, 70});
    go->AddComponent<UiWalletBar>();
    auto* plus = MakeGraphic(std::string(name) + "Plus", go->transform(), {400, 0}, {70, 70})->gameObject()->AddComponent<Button>();
    plus->onClick.Add([this, name] { clicks.push_back(name); });
    return go;
  };
  GameObject* lowBar = bar(low, "LowBar", 1200);
  GameObject* highBar = bar(high, "HighBar", 1000);
  RunFrame();
  const auto drawn = [] {
    std::vector<std::string> names;
    for (const auto& item : UiSystem::Current().BuildDrawList()) names.push_back(item.graphic->gameObject()->name());
    return names;
  };
  // LowBarPlus is missing although the rest of the low canvas is still drawn: just the covered bar
  // is left out.
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Low", "High", "HighBarPlus"}));
  EXPECT_EQ(UiSystem::Current().WalletBarInSight(), highBar);
  // The first tap goes to where the low bar's button would be, the second to the high bar's. A
  // single entry in the list shows that the first one was ignored.
  EventSystem::Current().Tap(centre + Vector2{400, 1200});
  EventSystem::Current().Tap(centre + Vector2{400, 1000});
  EXPECT_EQ(clicks, std::vector<std::string>{"HighBar"}) << "the bar left out took a tap";

  highBar->SetActive(false);
  RunFrame();
  clicks.clear();
  // The low bar returns in its own canvas's place, behind High, and not on top.
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Low", "LowBarPlus", "High"}));
  EventSystem::Current().Tap(centre + Vector2{400, 1200});
  EXPECT_EQ(clicks, std::vector<std::string>{"LowBar"});
  EXPECT_EQ(UiSystem::Current().WalletBarInSight(), lowBar);

  // A popup with a bar of its own over a veil: the screen the veil dims keeps its bar, dimmed
  // with it, while a tap on it meets the veil.
  highBar->SetActive(true);
  Graphic* veil = MakeGraphic("Veil", high->transform(), {0, 0}, {2000, 4000});
  veil->gameObject()->AddComponent<UiDim>();
  // As first sibling the veil lies behind the high canvas's own button and bar, yet still in front
  // of the whole low canvas.
  veil->transform()->SetAsFirstSibling();
  RunFrame();
  clicks.clear();
  // With a UiDim between them both bars are drawn, the low one behind the veil.
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Low", "LowBarPlus", "Veil", "High", "HighBarPlus"}));
  // The veil is 4000 high and covers this point. It has no click handler, so the tap ends there
  // and does not reach the bar button below.
  EventSystem::Current().Tap(centre + Vector2{400, 1200});
  EXPECT_TRUE(clicks.empty()) << "a tap went through the veil";
}

// A module that lets failures of the handlers pass, as a game module may.
class TolerantModule : public InputSystemUIInputModule {
 public:
  int swallowed = 0;
  // Wraps the whole normal processing, so a throwing handler ends that pass and is counted once.
  // Exceptions of other types still go on to the frame loop.
  void Process() override {
    try {
      InputSystemUIInputModule::Process();
    } catch (const std::runtime_error&) {
      ++swallowed;
    }
  }
};

TEST_F(EventSystemTest, QueuedInputGoesThroughTheInputModule) {
  // Added after the fixture's listener, so "High" is recorded before the exception is thrown; the
  // click list below relies on that order.
  highButton->onClick.Add([] { throw std::runtime_error("Touch data deallocated"); });
  auto& events = EventSystem::Current();
  // Press and lift wait in the queue and are both handled in the one frame that follows.
  events.QueuePointer(PointerPhase::Down, centre);
  events.QueuePointer(PointerPhase::Up, centre);
  RunFrame();  // no module: the failure reaches the frame loop, which logs it
  EXPECT_EQ(clicks, std::vector<std::string>{"High"});
  EXPECT_TRUE(HasLog(LogLevel::Exception, "deallocated") || HasLog(LogLevel::Error, "deallocated"));

  // Adding the component is enough to register it: from here on queued input goes through its
  // Process.
  auto* module = CreateUIObject("EventSystem")->AddComponent<TolerantModule>();
  ClearLogs();
  events.QueuePointer(PointerPhase::Down, centre);
  events.QueuePointer(PointerPhase::Up, centre);
  RunFrame();
  // The module caught the exception itself, so nothing reaches the frame loop and the log stays
  // free of it.
  EXPECT_EQ(module->swallowed, 1);
  EXPECT_FALSE(HasLog(LogLevel::Exception, "deallocated"));
  module->SetEnabled(false);
  // A disabled module takes itself out of the UI system, which then has none.
  EXPECT_EQ(UiSystem::Current().inputModule(), nullptr);
}

TEST_F(EventSystemTest, TogglesAndGroups) {
  high->gameObject()->SetActive(false);
  auto* groupGo = MakeElement("Tabs", low->transform(), {0, 1000}, {600, 100});
  auto* group = groupGo->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    // The tabs are 180 wide and 200 apart, so they do not overlap and a tap at a centre hits one
    // tab.
    auto* t = MakeGraphic("Tab" + std::to_string(i), groupGo->transform(), {-200.0f + 200.0f * i, 0}, {180, 100})
                  ->gameObject()
                  ->AddComponent<Toggle>();
    // The state is set before the toggle joins the group and before the listener is added, so
    // building the tabs leaves the log empty.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    // The index is captured by value because the loop variable changes; an entry such as "2+"
    // means that tab 2 went on.
    t->onValueChanged.Add([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  EventSystem::Current().TapElement("Tab2");
  // The tab that goes off is reported before the one that goes on.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
  log.clear();
  EventSystem::Current().TapElement("Tab2");  // the only one on stays on
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(toggles[2]->isOn());
  // Lets the last active tab be switched off, so the same tap that did nothing above now works.
  group->allowSwitchOff = true;
  EventSystem::Current().TapElement("Tab2");
  EXPECT_EQ(log, (std::vector<std::string>{"2-"}));
  EXPECT_FALSE(group->AnyTogglesOn());
  // Setting the state silently adds no log entry, but the group still counts the tab as on.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}


// Destroys its own object at once when the pointer enters or lifts, as a closing popup may.
class DestroyNow : public Component, public IPointerEnterHandler, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // False leaves the object alive on entering, so that it is destroyed on the lift instead.
  bool onEnter = false;
  // Empty on purpose: having the handler makes this object the receiver of the press, so the lift
  // comes to it as well.
  void OnPointerDown(PointerEventData&) override {}
  void OnPointerEnter(PointerEventData&) override {
    // The component goes together with its object, so this is the last statement and no member is
    // used after it.
    if (onEnter) Object::DestroyImmediate(gameObject());
  }
  void OnPointerUp(PointerEventData&) override { Object::DestroyImmediate(gameObject()); }
};

TEST_F(EventSystemTest, HandlersThatDestroyTheObjectUnderThePointerAtOnce) {
  // The pointer lifts on an object its up handler destroys: no click, nothing else touched.
  auto* closing = MakeGraphic("Closing", high->transform(), {0, 0}, {100, 100});
  closing->gameObject()->AddComponent<DestroyNow>();
  // The reference turns false once the object is destroyed, which a plain pointer could not show.
  const Ref<GameObject> closingRef(closing->gameObject());
  RunFrame();
  // The object is gone when the click would be sent. The tap must return null and must not give
  // the click to the High button underneath.
  EXPECT_EQ(EventSystem::Current().Tap(centre), nullptr);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(closingRef);
  // The pointer enters an object that destroys itself on entering: the press finds nothing.
  auto* vanishing = MakeGraphic("Vanishing", high->transform(), {0, 0}, {100, 100});
  vanishing->gameObject()->AddComponent<DestroyNow>()->onEnter = true;
  RunFrame();
  // Entering removes the object before the press. The press does not fall through to High in the
  // same tap, so the click list stays empty.
  EXPECT_EQ(EventSystem::Current().Tap(centre), nullptr);
  EXPECT_TRUE(clicks.empty());
  // The next tap finds the object gone and reaches High, which shows that no stale hover or press
  // state was left behind.
  EventSystem::Current().Tap(centre);
  EXPECT_EQ(clicks, std::vector<std::string>{"High"});
}

}  // namespace
}  // namespace engine
