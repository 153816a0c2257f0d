// Tweens run on broker messages, the reward preview bubble's content and close, and the two
// layout components, and a lobby's rows fitted to the safe area.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/SafeAreaContent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/animation/TweenAutoPlayOnEvent.h"
#include "game/ui/widgets/popups/RewardPreviewPopup.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace {

using game::TweenActionType;
using game::TweenEventType;

// Binds a broker of its own for each test and builds one animated element, whose scale tells what
// a message did: 1 is untouched, 2 is the end of the tween.
class TweenOnEventTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Bound before any element is made, so the component has a broker to listen to when it is
    // first enabled.
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
  }
  void TearDown() override {
    // The installer was given the address of a member of this fixture, so it must let go of it
    // before the fixture is destroyed.
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    EngineTest::TearDown();
  }
  // An element whose one animation scales it to 2 over a second (paused until asked).
  game::TweenAutoPlayOnEvent* MakeElement(std::vector<game::EventAction> actions) {
    element = engine::GameObject::Create("Animated");
    // Kept inactive while the parts are added, so the player is first enabled with its list of
    // actions already in place.
    element->SetActive(false);
    auto* animation = element->AddComponent<engine::TweenAnimation>();
    // Without this the tween could start by itself, and a changed scale would no longer prove that
    // a message had arrived.
    animation->autoPlay = false;
    animation->SetTween([](engine::TweenAnimation& a) { return engine::Tweens::Scale(a.transform(), 2.0f, 1.0f); });
    auto* player = element->AddComponent<game::TweenAutoPlayOnEvent>();
    player->_eventActions = std::move(actions);
    element->SetActive(true);
    RunFrame();
    return player;
  }
  // The tween scales evenly, so one axis stands for the whole element.
  float Scale() const { return element->transform()->localScale().x; }

  pellum::MessageBrokerService broker;
  // The element last made by MakeElement; null until a test calls it.
  engine::GameObject* element = nullptr;
};

TEST_F(TweenOnEventTest, TheFirstEnabledRecordServesItsEvent) {
  // A record holds the event, the action, the delay in seconds and whether it is enabled. The
  // first is disabled here, so the second serves the event.
  auto* player = MakeElement({{TweenEventType::GamePause, TweenActionType::Restart, 0.0f, false},
                              {TweenEventType::GamePause, TweenActionType::Complete, 0.0f, true}});
  EXPECT_EQ(player->EventActionMap().at(TweenEventType::GamePause).actionType, TweenActionType::Complete);
  broker.PublishSafe(game::GamePauseMessage::Instance());
  // No frame runs after the message: completing puts the tween on its end value at once.
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  // This reaches the first record, which is already off, so the second one goes on serving the
  // event.
  player->SetEventEnabled(TweenEventType::GamePause, false);  // the first record of the type
  EXPECT_EQ(player->EventActionMap().at(TweenEventType::GamePause).actionType, TweenActionType::Complete);
  player->RemoveEventAction(TweenEventType::GamePause);
  EXPECT_TRUE(player->EventActionMap().empty());
}

TEST_F(TweenOnEventTest, MembershipChangesPickTheirOwnRecord) {
  // The two actions differ in what shows without a frame: playing would leave the scale at 1,
  // completing brings it to 2. The result therefore tells which record was chosen.
  auto* player = MakeElement({{TweenEventType::MembershipActivated, TweenActionType::Play, 0.0f, true},
                              {TweenEventType::MembershipExpired, TweenActionType::Complete, 0.0f, true}});
  game::MembershipStatusChangedMessage message;
  message.IsActive = false;
  broker.PublishSafe(message);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  (void)player;
}

TEST_F(TweenOnEventTest, AnAnimationNotMarkedActiveIgnoresTheAction) {
  MakeElement({{TweenEventType::IAPInitialized, TweenActionType::Complete, 0.0f, true}});
  // Only the animation is disabled, not the component that listens, so it is the animation's own
  // state that makes the action pass it by.
  element->GetComponent<engine::TweenAnimation>()->SetEnabled(false);
  broker.PublishSafe(game::IAPInitializedMessage::Instance());
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  element->GetComponent<engine::TweenAnimation>()->SetEnabled(true);
  // The same message works once the animation is enabled again, so nothing but that state held it
  // back.
  broker.PublishSafe(game::IAPInitializedMessage::Instance());
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(TweenOnEventTest, ADelayedActionIsDroppedWhenTheElementHides) {
  MakeElement({{TweenEventType::GameResume, TweenActionType::Complete, 0.5f, true}});
  broker.PublishSafe(game::GameResumeMessage::Instance());
  RunFor(0.2f);
  // Hidden 0.2 s into the 0.5 s delay. The next run reaches 0.7 s, past the moment the action was
  // due.
  element->SetActive(false);
  RunFor(0.5f);
  element->SetActive(true);
  RunFrame();
  // The waiting action neither ran while the element was hidden nor was made up for when it came
  // back.
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  // Shown again, the element still listens, and a new message waits its full delay: 0.6 s is
  // enough for 0.5 s.
  broker.PublishSafe(game::GameResumeMessage::Instance());
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

class RewardPreviewTest : public support::EngineTest {};

TEST_F(RewardPreviewTest, ShowsTilesForPositiveAmountsAndClosesAtOnce) {
  // A small stand-alone tile, so the popup can fill its container without the game's own item
  // template.
  auto tile = engine::Templates::Register("Tests/Tile", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    root.AddComponent<game::ItemDisplayComponent>();
  });
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* root = engine::CreateUIObject("Preview", canvas->transform());
  engine::GameObject* panel = engine::CreateUIObject("PopupContainer", root->transform());
  engine::GameObject* items = engine::CreateUIObject("RewardItemContainer", panel->transform());
  auto* title = engine::CreateUIObject("TitleText", panel->transform())->AddComponent<engine::Text>();
  engine::GameObject* background = engine::CreateUIObject("Background", root->transform());
  // Inactive until all references are set, so the popup does not wake with empty fields.
  root->SetActive(false);
  auto* popup = root->AddComponent<game::RewardPreviewPopup>();
  popup->_popupContainer = panel->GetComponent<engine::RectTransform>();
  popup->_rewardItemContainer = items->GetComponent<engine::RectTransform>();
  popup->_background = background->AddComponent<engine::CanvasGroup>();
  popup->_titleText = title;
  popup->_itemDisplayPrefab = tile;
  root->SetActive(true);

  // The gem entry has amount 0 and gets no tile, which is why one display is expected from two
  // rewards.
  game::RewardMap rewards{{game::ECurrencyType::Gold, 100}, {game::ECurrencyType::Gem, 0}};
  int closed = 0;
  popup->ShowPreview(&rewards, nullptr, [&] { ++closed; });
  EXPECT_EQ(popup->ItemDisplays().size(), 1u);
  // The test loads no localization table, so the title is compared with the bare key.
  EXPECT_EQ(title->text(), "reward_preview_title");
  // Gives the opening animation time to end; the panel must then stand at its full size.
  RunFor(0.7f);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
  // The callback runs inside this call, while the object stays active until the closing animation
  // has ended.
  popup->ClosePopup();
  EXPECT_EQ(closed, 1);  // before the bubble has shrunk
  EXPECT_TRUE(root->activeSelf());
  RunFor(0.5f);
  EXPECT_FALSE(root->activeSelf());

  // With no default key set the title falls back to another one. The missing rewards are logged as
  // an error, yet the title is still set.
  popup->_defaultTitleLocalizationKey.clear();
  popup->ShowPreview(nullptr, nullptr, nullptr);
  EXPECT_EQ(title->text(), "rewards");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[RewardPreviewPopup] rewards가 null입니다."));
}

class LayoutComponentTest : public support::EngineTest {};

TEST_F(LayoutComponentTest, TheBottomBoxTakesWhatTheTopBoxLeaves) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* root = engine::CreateUIObject("Split", canvas->transform());
  root->GetComponent<engine::RectTransform>()->SetSizeDelta({500, 1000});
  engine::GameObject* top = engine::CreateUIObject("Top", root->transform());
  top->GetComponent<engine::RectTransform>()->SetSizeDelta({500, 300});
  engine::GameObject* bottom = engine::CreateUIObject("Bottom", root->transform());
  auto* layout = root->AddComponent<game::TopBottomLayout>();
  layout->topBox = top->GetComponent<engine::RectTransform>();
  layout->bottomBox = bottom->GetComponent<engine::RectTransform>();
  // Called directly, so the result can be read without running a frame.
  layout->Apply();
  auto* rect = bottom->GetComponent<engine::RectTransform>();
  // The root is 1000 high and the top box takes 300, which leaves 700.
  EXPECT_FLOAT_EQ(rect->size().y, 700.0f);
  // An upper anchor of 0 ties the box to the root's foot, so its height comes from its own size
  // and does not stretch with the root.
  EXPECT_EQ(rect->anchorMax(), (engine::Vector2{1.0f, 0.0f}));
}

TEST_F(LayoutComponentTest, TheCenteredGroupStacksAroundTheMiddle) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* root = engine::CreateUIObject("Column", canvas->transform());
  root->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 400});
  for (const char* name : {"A", "B"}) {
    engine::GameObject* child = engine::CreateUIObject(name, root->transform());
    auto* element = child->AddComponent<engine::LayoutElement>();
    // The group reads the height from here: two children of 100 without spacing make the total of
    // 200.
    element->preferredHeight = 100.0f;
  }
  auto* group = root->AddComponent<game::CenteredVerticalLayoutGroup>();
  group->spacing = 0.0f;
  group->ApplyLayout();
  // total 200; y starts at 100 + 200 = 300; the first child's top lies 300 - 100 - 50 = 150 down.
  auto* first = root->transform()->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(first->size().y, 100.0f);
  // The position is that of the pivot, so the part of the height above the pivot is added to reach
  // the top edge. With a pivot of 0.5 that would be 50.
  const float topEdge = first->anchoredPosition().y + (1.0f - first->pivot().y) * 100.0f;
  EXPECT_FLOAT_EQ(topEdge, -150.0f);
}

TEST_F(LayoutComponentTest, ANarrowedPanelKeepsItsCornerButtonsInsetAndCutsItsWideRowsToTheRim) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* panel = engine::CreateUIObject("Panel", canvas->transform());
  auto* panelRect = panel->GetComponent<engine::RectTransform>();
  panelRect->SetSizeDelta({1000.0f, 800.0f});
  auto child = [](engine::GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
    auto* rect = engine::CreateUIObject(name, parent.transform())->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
  };
  // Its right edge is at 440 + 50 = 490, which is 10 short of the panel's side at 500; the back
  // button mirrors it.
  engine::RectTransform* close = child(*panel, "CloseButton", {100.0f, 100.0f}, {440.0f, 340.0f});
  engine::RectTransform* back = child(*panel, "BackButton", {100.0f, 100.0f}, {-440.0f, 340.0f});
  engine::RectTransform* title = child(*panel, "Title", {800.0f, 90.0f}, {0.0f, 340.0f});
  engine::RectTransform* page = child(*panel, "Page", {960.0f, 600.0f}, {});
  engine::RectTransform* row = child(*page->gameObject(), "Row", {900.0f, 300.0f}, {0.0f, 100.0f});
  engine::RectTransform* tile = child(*row->gameObject(), "Tile", {300.0f, 300.0f}, {-200.0f, 0.0f});

  // Takes 70 off the width, 35 on each side, and keeps a rim of 30 inside each new side. That
  // leaves 930 - 2 x 30 = 870 for the rows.
  game::TrimPanelSides(*panelRect, 70.0f, 30.0f);
  EXPECT_EQ(panelRect->sizeDelta(), (engine::Vector2{930.0f, 800.0f}));
  // The corner buttons keep their inset from the sides, the centred title its place and width.
  EXPECT_EQ(close->anchoredPosition(), (engine::Vector2{405.0f, 340.0f}));
  EXPECT_EQ(back->anchoredPosition(), (engine::Vector2{-405.0f, 340.0f}));
  EXPECT_EQ(title->anchoredPosition(), (engine::Vector2{0.0f, 340.0f}));
  EXPECT_FLOAT_EQ(title->sizeDelta().x, 800.0f);
  // Rows at any depth that would reach into the rim are cut to the room inside it; what already
  // fits, and where a row's own contents stand in it, is left alone.
  EXPECT_EQ(page->sizeDelta(), (engine::Vector2{870.0f, 600.0f}));
  EXPECT_EQ(row->sizeDelta(), (engine::Vector2{870.0f, 300.0f}));
  // The tile is narrower than the room inside the rim, so neither its size nor its offset in the
  // shortened row changes.
  EXPECT_EQ(tile->sizeDelta(), (engine::Vector2{300.0f, 300.0f}));
  EXPECT_EQ(tile->anchoredPosition(), (engine::Vector2{-200.0f, 0.0f}));
  engine::Object::DestroyImmediate(canvas);
}

TEST_F(LayoutComponentTest, ALobbysRowsRunFromTheSafeAreasTopToItsFootOnATallPhone) {
  // A 540x1140 phone, whole or under a 120 px notch: the title row ends just under the safe top,
  // the button row just over the safe foot, the title's corner buttons stay on the screen.
  struct Case {
    const char* name;
    engine::Rect safe;
  };
  const Case cases[] = {{"whole screen", {0.0f, 0.0f, 540.0f, 1140.0f}}, {"notch", {0.0f, 0.0f, 540.0f, 1020.0f}}};
  // Resolution and safe area are shared by the whole run, so they are put back at the end, or
  // later tests would lay out on this phone.
  engine::Screen::SetResolution(540, 1140);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Screen::SetSafeArea(c.safe);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* root = engine::CreateUIObject("Lobby", canvas->transform());
    root->GetComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* content = game::SafeAreaContent::Create(*root);
    // Places a row by its offset from the middle of the content, in the content's own units and
    // not in screen pixels.
    auto row = [&](const char* name, engine::Vector2 size, engine::Vector2 at) {
      auto* rect = engine::CreateUIObject(name, content->transform())->GetComponent<engine::RectTransform>();
      rect->SetSizeDelta(size);
      rect->SetAnchoredPosition(at);
      return rect;
    };
    engine::RectTransform* title = row("Title", {700.0f, 90.0f}, {0.0f, 880.0f});
    engine::RectTransform* close = row("Close", {110.0f, 90.0f}, {470.0f, 880.0f});
    engine::RectTransform* buttons = row("Buttons", {700.0f, 100.0f}, {0.0f, -860.0f});
    RunFrames(2);
    // Corner 1 is the upper left and corner 0 the lower left, so these are the title's top edge
    // and the buttons' foot in screen pixels.
    const float top = title->GetWorldCorners()[1].y;
    const float foot = buttons->GetWorldCorners()[0].y;
    EXPECT_LE(top, c.safe.yMax());
    // The gap may be at most 5 % of the area's height: 57 px on the whole screen, 51 px under the
    // notch.
    EXPECT_GT(top, c.safe.yMax() - 0.05f * c.safe.height) << "no empty band over the title";
    EXPECT_GE(foot, c.safe.yMin());
    EXPECT_LT(foot, c.safe.yMin() + 0.05f * c.safe.height) << "no empty band under the buttons";
    EXPECT_LE(close->GetWorldCorners()[2].x, 540.0f);
    // The title is 90 units high, and on the screen it must come out taller than 90 x 0.375 =
    // 33.75 px.
    EXPECT_GT(title->GetWorldCorners()[1].y - title->GetWorldCorners()[0].y, 90.0f * 0.375f) << "rows drawn larger";
    // Each case builds its own canvas, so nothing laid out for the earlier safe area is carried
    // over.
    engine::Object::DestroyImmediate(canvas);
  }
  engine::Screen::ClearSafeArea();
  engine::Screen::SetResolution(1440, 3040);
}

TEST_F(LayoutComponentTest, APanelFittedInPlaceKeepsItsRowsAndHangsItsBarsFromTheSafeEdges) {
  // A panel whose own code moves its rows: fitted to a 540x1140 phone under a notch, a centred row
  // keeps its offset (the code's cached positions stay true), the bars pinned to the panel's top
  // and foot stand at the safe area's.
  engine::Screen::SetResolution(540, 1140);
  const engine::Rect safe{0.0f, 0.0f, 540.0f, 1020.0f};
  engine::Screen::SetSafeArea(safe);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* root = engine::CreateUIObject("Lobby", canvas->transform());
  root->GetComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* panel = engine::CreateUIObject("Panel", root->transform());
  panel->GetComponent<engine::RectTransform>()->SetSizeDelta(game::SafeAreaContent::DESIGN_SIZE);
  // Fitted before its children exist; the bars added afterwards must still find the safe edges.
  game::SafeAreaContent::Fit(*panel, false);
  // One number sets both the anchors and the pivot: 1 hangs a child from the panel's top, 0 stands
  // it on the foot and 0.5 ties it to the middle.
  auto child = [&](const char* name, engine::Vector2 size, engine::Vector2 at, float edge) {
    auto* rect = engine::CreateUIObject(name, panel->transform())->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchors({0.5f, edge}, {0.5f, edge});
    rect->SetPivot({0.5f, edge});
    rect->SetAnchoredPosition(at);
    return rect;
  };
  engine::RectTransform* stage = child("Stage", {600.0f, 100.0f}, {0.0f, 600.0f}, 0.5f);
  engine::RectTransform* top = child("TopBar", {1080.0f, 260.0f}, {}, 1.0f);
  engine::RectTransform* bottom = child("BottomBar", {1080.0f, 400.0f}, {}, 0.0f);
  RunFrames(2);
  // The centred row keeps both its offset and its anchors, so code that moves it by stored
  // positions still works in the same units.
  EXPECT_FLOAT_EQ(stage->anchoredPosition().y, 600.0f);
  EXPECT_EQ(stage->anchorMin(), (engine::Vector2{0.5f, 0.5f}));
  // The bars have no offset of their own, so their outer edges show where the panel's top and foot
  // have come to lie, to within half a pixel.
  EXPECT_NEAR(top->GetWorldCorners()[1].y, safe.yMax(), 0.5f);
  EXPECT_NEAR(bottom->GetWorldCorners()[0].y, safe.yMin(), 0.5f);
  // The bar is 1080 units wide, twice the screen's 540 px, so this holds only if the panel has
  // been scaled down.
  EXPECT_LE(top->GetWorldCorners()[2].x, 540.5f) << "the frame stays within the screen's width";
  engine::Object::DestroyImmediate(canvas);
  // Restores the shared screen state, so the tests after this one do not run under the notch.
  engine::Screen::ClearSafeArea();
  engine::Screen::SetResolution(1440, 3040);
}

}  // namespace
