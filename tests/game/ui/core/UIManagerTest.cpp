/*
 * Runs the UI manager through the life of a screen: shown on its layer's canvas, hidden, then
 * destroyed or kept for reuse, along with the parts and screens that other screens cover. Screens
 * are registered and looked up by type, which is why many empty classes stand here, one for each
 * role in a test. Show and Hide change what queries return at once, while closings finish some
 * frames later, so tests step frames before looking at the outcome. The remaining tests cover
 * failures, the counted hide requests for the bottom tab bar and cleanup.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "engine/ui/Canvas.h"

#include <stdexcept>
#include <string>

#include "game/ui/UITestScreens.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/CoverScreenBelow.h"
#include "game/ui/core/HideUnderOpenScreen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using game::eUIPosition;
using game::UIBase;
using game::UIParams;
using test_ui::CountingScreen;
using test_ui::LayerScreen;

// A popup that is cached when hidden instead of being destroyed, so that the next Show can bring
// back the same instance.
class KeptScreen : public CountingScreen {
 protected:
  void OnCreate() override {
    // The base hook runs first, so the layer and the hide option set below are the ones that hold.
    CountingScreen::OnCreate();
    uiPosition = eUIPosition::Popup;
    uiOptions.isDestroyOnHide = false;
  }
};
// The template number is the layer's eUIPosition value; 2 is the popup layer.
class PopupScreen : public LayerScreen<2> {};
class InactiveTemplateScreen : public LayerScreen<2> {};
class ThrowingCloseScreen : public LayerScreen<2> {
 public:
  // Throws from the closing hook, to show that the manager finishes hiding a screen even when its
  // own code fails.
  void Closed(const UIParams&) override { throw std::runtime_error("close failed"); }
};

class UIManagerTest : public test_ui::ManagersTest {};

// Takes one screen type through a whole showing and hiding on layer L. A failed ASSERT in here
// returns only from this helper and the calling test goes on, so the messages name the layer.
template <int32_t L>
void OpenAndCloseOnLayer(UIManagerTest& t, game::UIManager& ui, engine::Transform* canvas) {
  using Screen = LayerScreen<L>;
  test_ui::ManagersTest::RegisterScreen<Screen>();
  auto* screen = ui.Show<Screen>(UIParams{std::string("hello")});
  ASSERT_NE(screen, nullptr) << "layer " << L;
  EXPECT_EQ(screen->transform()->parent(), canvas) << "layer " << L;
  // The last sibling draws on top, so a newly shown screen has to stand at the end of its canvas.
  EXPECT_EQ(screen->transform()->GetSiblingIndex(), canvas->childCount() - 1);
  EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
  EXPECT_TRUE(screen->uiOptions.isActiveOnLoad);
  EXPECT_EQ(screen->openedCalls, 1);
  EXPECT_EQ(std::any_cast<std::string>(screen->lastParam.at(0)), "hello");
  EXPECT_EQ(ui.IsOpened<Screen>(), screen);
  EXPECT_EQ(ui.HasOpenUIAtPosition(static_cast<eUIPosition>(L)), true);

  // The raw pointer may not be used once the screen is destroyed; this reference turns empty then
  // and can still be asked.
  engine::Ref<Screen> ref(screen);
  engine::Task<> closing = ui.HideAsync<Screen>();
  EXPECT_EQ(ui.IsOpened<Screen>(), nullptr) << "closed for queries from the start of the closing";
  EXPECT_FALSE(ui.HasOpenUIAtPosition(static_cast<eUIPosition>(L)));
  EXPECT_EQ(screen->closedCalls, 1);
  EXPECT_TRUE(ref) << "still on screen until ClosedAsync has completed";
  // These frames let the closing wait complete and the destruction take effect.
  t.RunTestFrames(2);
  EXPECT_TRUE(closing.IsCompleted());
  EXPECT_FALSE(ref) << "destroyed on hide";
}

// A base-layer screen whose side column goes while a screen stands open in its place, and stays in
// sight behind a popup.
class SideColumnScreen : public LayerScreen<0> {};
// These two share the side column's layer and differ only in when they are opened, before it or
// after it.
class EarlierScreen : public LayerScreen<0> {};
class LaterScreen : public LayerScreen<0> {};

// Opens a screen of type T over the side column, checks whether the column is hidden, and closes
// it again. It leaves the column visible, so calls can follow one another in one test. Alpha and
// raycasts are checked together, since a column that is invisible but still takes taps would block
// what lies over its place.
template <class T>
void OpenThenClose(UIManagerTest& t, game::UIManager& ui, engine::CanvasGroup* side, bool hides, const char* what) {
  test_ui::ManagersTest::RegisterScreen<T>();
  ASSERT_NE(ui.Show<T>(), nullptr) << what;
  t.RunTestFrames(1);
  EXPECT_EQ(side->alpha(), hides ? 0.0f : 1.0f) << what;
  EXPECT_EQ(engine::CanvasGroup::EffectiveBlocksRaycasts(side->gameObject()), !hides) << what;
  ui.Hide<T>();
  t.RunTestFrames(2);
  EXPECT_EQ(side->alpha(), 1.0f) << what << ": back once it closed";
  EXPECT_TRUE(engine::CanvasGroup::EffectiveBlocksRaycasts(side->gameObject())) << what;
}

TEST_F(UIManagerTest, AScreenOverAnotherHidesItsSideColumnAndPopupsToastsOrBarsDoNot) {
  // The column is a child of the screen and is named as a target of the hiding component, so the
  // rest of the screen is left alone.
  RegisterScreen<SideColumnScreen>([](SideColumnScreen& screen) {
    engine::GameObject* column = engine::GameObject::Create("SideColumn", screen.transform());
    column->AddComponent<engine::RectTransform>();
    screen.gameObject()->AddComponent<game::HideUnderOpenScreen>()->AddTarget(*column);
  });
  RegisterScreen<EarlierScreen>();
  ASSERT_NE(ui().Show<EarlierScreen>(), nullptr);
  auto* screen = ui().Show<SideColumnScreen>();
  ASSERT_NE(screen, nullptr);
  RunTestFrames(1);
  // The template gave the column no canvas group, so the one found here was added by the hiding
  // component.
  auto* side = screen->transform()->Find("SideColumn")->gameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->alpha(), 1.0f) << "a screen opened before it stands under it";

  OpenThenClose<LaterScreen>(*this, ui(), side, true, "a screen of its layer opened later");
  OpenThenClose<LayerScreen<2>>(*this, ui(), side, false, "a popup");
  OpenThenClose<LayerScreen<6>>(*this, ui(), side, true, "a sub-screen");
  // A popup opened from a sub-screen: the sub-screen still stands in the column's place.
  ASSERT_NE(ui().Show<LayerScreen<6>>(), nullptr);
  // The topmost screen is now a popup, which hides nothing by itself. The column must stay hidden
  // because of the sub-screen beneath it, so looking at the top screen alone would not be enough.
  ASSERT_NE(ui().Show<LayerScreen<2>>(), nullptr);
  RunTestFrames(1);
  EXPECT_EQ(side->alpha(), 0.0f) << "a popup over a sub-screen";
  // The lower of the two closes first, which shows that the column follows the sub-screen and not
  // the order of closing.
  ui().Hide<LayerScreen<6>>();
  RunTestFrames(2);
  EXPECT_EQ(side->alpha(), 1.0f) << "back once the sub-screen closed, the popup still open";
  ui().Hide<LayerScreen<2>>();
  RunTestFrames(2);
  OpenThenClose<LayerScreen<1>>(*this, ui(), side, false, "a bar of the HUD");
  OpenThenClose<LayerScreen<5>>(*this, ui(), side, false, "a toast or a tutorial");
  OpenThenClose<LayerScreen<8>>(*this, ui(), side, false, "a loading screen");
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

// A hidden part keeps a group of its own (a blink's, a touch block's) untouched: the hiding lays
// its own group over it.
class BlinkingColumnScreen : public LayerScreen<0> {};

TEST_F(UIManagerTest, HidingAPartLeavesItsOwnGroupAsItWas) {
  RegisterScreen<BlinkingColumnScreen>([](BlinkingColumnScreen& screen) {
    engine::GameObject* column = engine::GameObject::Create("SideColumn", screen.transform());
    column->AddComponent<engine::RectTransform>();
    // Added before the hiding component, so it is the first group GetComponent finds on the
    // column.
    auto* own = column->AddComponent<engine::CanvasGroup>();
    own->SetAlpha(0.7f);
    own->SetInteractable(false);
    screen.gameObject()->AddComponent<game::HideUnderOpenScreen>()->AddTarget(*column);
  });
  auto* screen = ui().Show<BlinkingColumnScreen>();
  ASSERT_NE(screen, nullptr);
  engine::GameObject* column = screen->transform()->Find("SideColumn")->gameObject();
  engine::CanvasGroup* own = column->GetComponent<engine::CanvasGroup>();
  ASSERT_EQ(dynamic_cast<game::HiddenUnderScreenGroup*>(own), nullptr) << "the part's own group comes first";
  RegisterScreen<LayerScreen<6>>();
  ASSERT_NE(ui().Show<LayerScreen<6>>(), nullptr);
  RunTestFrames(1);
  // The alphas of both groups multiply: 0.7 times 0 hides the column, and 0.7 comes back once the
  // covering group no longer hides. The part's own value never has to be saved or restored.
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(column), 0.0f);
  EXPECT_FLOAT_EQ(own->alpha(), 0.7f);
  ui().Hide<LayerScreen<6>>();
  RunTestFrames(2);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(column), 0.7f) << "back as its own group left it";
  EXPECT_FALSE(own->interactable()) << "the part's own block stands";
}

// A form opened over a list, a chooser opened from the form in its place: each covering screen
// hides what stands under it down to the base screen, and what it hid comes back when it goes.
class BaseScreen : public LayerScreen<0> {};
class ListScreen : public LayerScreen<2> {};
class FormScreen : public LayerScreen<2> {};
// Unlike the form, the chooser is kept when hidden, so its cover has to be lifted although the
// object is not destroyed.
class ChooserScreen : public KeptScreen {};
class NoticeScreen : public LayerScreen<2> {};

TEST_F(UIManagerTest, AScreenOpenedInPlaceOfAnotherHidesTheScreensUnderItDownToTheBase) {
  RegisterScreen<BaseScreen>();
  RegisterScreen<ListScreen>();
  RegisterScreen<NoticeScreen>();
  // Covering is a component put on the template, so a screen without it, such as the notice,
  // leaves the screens below in sight.
  auto cover = [](UIBase& screen) { screen.gameObject()->AddComponent<game::CoverScreenBelow>(); };
  RegisterScreen<FormScreen>(cover);
  RegisterScreen<ChooserScreen>(cover);
  auto* base = ui().Show<BaseScreen>();
  auto* list = ui().Show<ListScreen>();
  ASSERT_NE(base, nullptr);
  ASSERT_NE(list, nullptr);
  // A screen counts as seen only if it is both visible and able to take taps, with the groups of
  // its parents included.
  auto seen = [](UIBase* screen) {
    return engine::CanvasGroup::EffectiveAlpha(screen->gameObject()) > 0.0f &&
           engine::CanvasGroup::EffectiveBlocksRaycasts(screen->gameObject());
  };
  RunTestFrames(1);
  EXPECT_TRUE(seen(list));

  ASSERT_NE(ui().Show<FormScreen>(), nullptr);
  RunTestFrames(1);
  EXPECT_FALSE(seen(list)) << "the form stands in the list's place";
  EXPECT_TRUE(seen(base)) << "a base screen is never hidden";
  auto* form = ui().IsOpened<FormScreen>();

  // The stack is now base, list, form, chooser. The chooser hides the form and the list; when it
  // goes, the form returns, but the list stays hidden because the form still covers it.
  ASSERT_NE(ui().Show<ChooserScreen>(), nullptr);
  RunTestFrames(1);
  EXPECT_FALSE(seen(form));
  EXPECT_FALSE(seen(list));
  ui().Hide<ChooserScreen>();
  RunTestFrames(2);
  EXPECT_TRUE(seen(form)) << "a kept chooser hidden into the cache gives its place back";
  EXPECT_FALSE(seen(list)) << "the form still covers the list";

  ASSERT_NE(ui().Show<NoticeScreen>(), nullptr);
  RunTestFrames(1);
  EXPECT_TRUE(seen(form)) << "a popup that does not cover leaves the screen under it in sight";
  // Both are hidden in the same frame, with the notice above the form, and the list must still
  // come back.
  ui().Hide<NoticeScreen>();
  ui().Hide<FormScreen>();
  RunTestFrames(2);
  EXPECT_TRUE(seen(list));
  EXPECT_TRUE(seen(base));
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

// A screen opened from a tab's panel that spares it hides only what lies between them (a form it
// was opened from), so the panel, whose tab the bar lights, stays in sight under it; and what a
// closing screen hid takes taps again in the same frame it is hidden, before its closing ends.
class TabPanelScreen : public LayerScreen<2> {};
class SparingChooserScreen : public LayerScreen<2> {};

TEST_F(UIManagerTest, AScreenThatSparesItsTabsPanelHidesOnlyTheScreensAboveThePanel) {
  RegisterScreen<BaseScreen>();
  RegisterScreen<TabPanelScreen>();
  RegisterScreen<FormScreen>([](UIBase& screen) { screen.gameObject()->AddComponent<game::CoverScreenBelow>(); });
  // SpareTabPanel stops the covering at the panel of a tab, so only screens between that panel and
  // this one are hidden.
  RegisterScreen<SparingChooserScreen>(
      [](UIBase& screen) { screen.gameObject()->AddComponent<game::CoverScreenBelow>()->SpareTabPanel(); });
  // Tells the tab bar which screens count as a tab's panel. The test decides it by type, and the
  // bar itself need not be shown.
  game::BottomTabHUD::RegisterPanelTab(game::EBottomTabType::Guild, [](const UIBase* panel) {
    return dynamic_cast<const TabPanelScreen*>(panel) != nullptr;
  });
  auto seen = [](UIBase* screen) {
    return engine::CanvasGroup::EffectiveAlpha(screen->gameObject()) > 0.0f &&
           engine::CanvasGroup::EffectiveBlocksRaycasts(screen->gameObject());
  };
  auto* base = ui().Show<BaseScreen>();
  auto* panel = ui().Show<TabPanelScreen>();
  auto* form = ui().Show<FormScreen>();
  ASSERT_NE(base, nullptr);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(form, nullptr);
  RunTestFrames(1);
  EXPECT_FALSE(seen(panel)) << "a screen that does not spare it hides the tab's panel";

  // The stack is now base, panel, form, chooser. The form's cover hides the panel and the
  // chooser's hides the form, so at this point only the base and the chooser are in sight.
  ASSERT_NE(ui().Show<SparingChooserScreen>(), nullptr);
  RunTestFrames(1);
  EXPECT_FALSE(seen(form)) << "the chooser stands in the form's place";
  ui().Hide<FormScreen>();
  // Checked without running a frame: the form is still closing, but it must already have stopped
  // covering the panel.
  EXPECT_TRUE(seen(panel)) << "the form's cover is lifted the moment it is hidden";
  RunTestFrames(2);
  EXPECT_TRUE(seen(panel)) << "the chooser leaves the tab's panel in sight";
  EXPECT_TRUE(seen(base));
  ui().Hide<SparingChooserScreen>();
  RunTestFrames(2);
  EXPECT_TRUE(seen(panel));
  // The registration was made through a static call and not on an object of this test, so it is
  // taken back here to keep it from reaching later tests.
  game::BottomTabHUD::ClearPanelTabs();
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(UIManagerTest, ScreensOpenUnderTheirLayersCanvasAndCloseByType) {
  // Each number is paired with the layer it stands for, so a change in the order of the enum
  // values shows up as a screen under the wrong canvas.
  OpenAndCloseOnLayer<0>(*this, ui(), Canvas(eUIPosition::UI));
  OpenAndCloseOnLayer<1>(*this, ui(), Canvas(eUIPosition::HUD));
  OpenAndCloseOnLayer<2>(*this, ui(), Canvas(eUIPosition::Popup));
  OpenAndCloseOnLayer<3>(*this, ui(), Canvas(eUIPosition::Navigator));
  OpenAndCloseOnLayer<4>(*this, ui(), Canvas(eUIPosition::Chat));
  OpenAndCloseOnLayer<5>(*this, ui(), Canvas(eUIPosition::Tutorial));
  OpenAndCloseOnLayer<6>(*this, ui(), Canvas(eUIPosition::SubUI));
  OpenAndCloseOnLayer<7>(*this, ui(), Canvas(eUIPosition::TutorialSubUI));
  OpenAndCloseOnLayer<8>(*this, ui(), Canvas(eUIPosition::Loading));
  // Nine screens have closed by now, one on each layer, and just one of them was on the popup
  // layer.
  EXPECT_EQ(popupClosedNotices, 1) << "only the popup layer's screen";
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(UIManagerTest, TheNineCanvasesSurviveSceneLoadsInLayerOrder) {
  for (int32_t i = 0; i < game::UI_POSITION_COUNT; ++i) {
    engine::Transform* canvas = ui().GetCanvasParent(i);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->gameObject()->survivesSceneLoads());
  }
  // Valid indexes run from 0 to UI_POSITION_COUNT - 1. One past the end and a negative index both
  // give null, so callers have to check the result.
  EXPECT_EQ(ui().GetCanvasParent(9), nullptr);
  EXPECT_EQ(ui().GetCanvasParent(-1), nullptr);
}

// Which canvas draws above which: the sub-screens (the headquarter hub and the Vordan screens it
// opens) above the lobby and its tab bar, and every popup, the ones they open among them, above
// the sub-screens; toasts, the tutorial and the loading layer above all of those.
TEST_F(UIManagerTest, PopupsDrawAboveTheSubScreensThatOpenThem) {
  auto order = [&](eUIPosition layer) {
    return ui().GetCanvasParent(static_cast<int32_t>(layer))->GetComponent<engine::Canvas>()->sortingOrder();
  };
  // Drawing order is not the order of the enum values: SubUI is 6 but belongs between HUD, 1, and
  // Popup, 2. Sorting the canvases by their index would put sub-screens over popups.
  const eUIPosition bottomToTop[] = {eUIPosition::UI,       eUIPosition::HUD,       eUIPosition::SubUI,
                                     eUIPosition::Popup,    eUIPosition::Navigator, eUIPosition::Chat,
                                     eUIPosition::Tutorial, eUIPosition::TutorialSubUI, eUIPosition::Loading};
  // Comparing each layer with the one before it is enough to fix the whole order, and being strict
  // it also rules out two layers with equal sorting orders.
  for (size_t i = 1; i < std::size(bottomToTop); ++i)
    EXPECT_LT(order(bottomToTop[i - 1]), order(bottomToTop[i])) << static_cast<int>(bottomToTop[i]);
}

TEST_F(UIManagerTest, AKeptScreenIsReusedWithoutANewInstanceOrCreationHook) {
  RegisterScreen<KeptScreen>();
  auto* first = ui().Show<KeptScreen>();
  ASSERT_NE(first, nullptr);
  // Hiding puts the screen into the cache: inactive, first among its siblings and closed for
  // queries, but still alive.
  ui().Hide<KeptScreen>();
  RunTestFrames(2);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->transform()->GetSiblingIndex(), 0) << "moved to the back of its layer";
  EXPECT_EQ(ui().IsOpened<KeptScreen>(), nullptr);

  auto* second = ui().Show<KeptScreen>();
  EXPECT_EQ(second, first);
  // The creation count stays at 1 while the opening count goes to 2. Set-up that is needed at each
  // opening therefore belongs in Opened and not in the creation hook.
  EXPECT_EQ(second->created, 1);
  EXPECT_EQ(second->openedCalls, 2);
  EXPECT_TRUE(second->gameObject()->activeInHierarchy());
  EXPECT_EQ(LiveScreens<KeptScreen>(), 1u);
}

TEST_F(UIManagerTest, ShowingAnOpenScreenBringsItToTheFrontWithoutOpeningItAgain) {
  RegisterScreen<PopupScreen>();
  RegisterScreen<KeptScreen>();
  auto* popup = ui().Show<PopupScreen>();
  // A second screen on the same layer now stands in front, so the next Show has something to bring
  // the popup forward from.
  ui().Show<KeptScreen>();
  EXPECT_EQ(ScreenViews("PopupScreen"), 1u);
  // The new parameters still reach the screen, through its hook for being shown while open and not
  // through Opened, so 7 replaces what it held before.
  EXPECT_EQ(ui().Show<PopupScreen>(UIParams{7}), popup);
  EXPECT_EQ(popup->openedCalls, 1);
  EXPECT_EQ(popup->showWhileOpenCalls, 1);
  EXPECT_EQ(std::any_cast<int>(popup->lastParam.at(0)), 7);
  EXPECT_EQ(popup->transform()->GetSiblingIndex(), Canvas(eUIPosition::Popup)->childCount() - 1);
  EXPECT_EQ(ScreenViews("PopupScreen"), 1u) << "no screen view for a reopening";
}

TEST_F(UIManagerTest, HidingWhatIsNotOpenDoesNothing) {
  RegisterScreen<PopupScreen>();
  // With nothing to close there is nothing to wait for, so the task is complete as soon as it is
  // returned.
  engine::Task<> hide = ui().HideAsync<PopupScreen>();
  EXPECT_TRUE(hide.IsCompleted());
  auto* popup = ui().Show<PopupScreen>();
  // An instance that is not the registered one: its registration is dropped, no hook runs.
  auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<PopupScreen>();
  ui().Hide(stranger);
  EXPECT_EQ(popup->closedCalls, 0);
  EXPECT_EQ(stranger->closedCalls, 0);
  EXPECT_EQ(ui().IsOpened<PopupScreen>(), nullptr);
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(UIManagerTest, AMissingTemplateOrCanvasGivesNoneWithALog) {
  // No template has been registered yet. Both the failed lookup and the failed load write an
  // error, and the caller gets null.
  EXPECT_EQ(ui().Show<PopupScreen>(), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "UI 프리팹을 찾을 수 없습니다: Resources/UI/PopupScreen"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "PopupScreen 프리팹을 로드할 수 없습니다."));

  RegisterScreen<PopupScreen>();
  // A screen closing after the canvases went: the layer check names the layer.
  ASSERT_NE(ui().Show<PopupScreen>(), nullptr);
  // Takes the canvases away while the popup is open. Its closing still runs, and the missing layer
  // is reported in the log.
  ui().SetParents({});
  ClearLogs();
  ui().Hide<PopupScreen>();
  RunTestFrames(2);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "UI 부모 객체가 없거나 잘못된 UI 위치입니다: Popup"));

  ClearLogs();
  EXPECT_EQ(ui().Show<PopupScreen>(), nullptr) << "canvases gone";
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "PopupScreen의 UI 위치 Popup에 해당하는 부모가 없습니다."));
  RunFrame();
  // The first popup was destroyed by its closing, so the one instance left is the one the failed
  // Show made before it found no canvas.
  EXPECT_EQ(LiveScreens<PopupScreen>(), 1u) << "the instance that could not be placed is neither registered nor destroyed";
  EXPECT_EQ(ui().IsOpened<PopupScreen>(), nullptr);
}

TEST_F(UIManagerTest, AFailingClosingIsLoggedAndTheScreenDestroyed) {
  RegisterScreen<ThrowingCloseScreen>();
  engine::Ref<ThrowingCloseScreen> screen(ui().Show<ThrowingCloseScreen>());
  // The exception from Closed does not come out of this call. It ends in the log with the screen's
  // name and its message, and the screen is destroyed as usual.
  ui().Hide<ThrowingCloseScreen>();
  RunTestFrames(1);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "ThrowingCloseScreen 숨기기 중 오류: close failed"));
  EXPECT_FALSE(screen);
}

// Mended: a template stored inactive runs its creation hook only at its first activation, which
// comes after the opening call; the screen still gets Opened at every opening.
TEST_F(UIManagerTest, AScreenFromATemplateStoredInactiveGetsItsOpenedCall) {
  RegisterScreen<InactiveTemplateScreen>({}, /*storedInactive=*/true);
  // The screen is destroyed on hiding, so the second round gets a new instance and its counts
  // start again at 1.
  for (int32_t round = 1; round <= 2; ++round) {
    auto* screen = ui().Show<InactiveTemplateScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->created, 1);
    EXPECT_EQ(screen->openedCalls, 1) << "round " << round;
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_EQ(screen->transform()->parent(), Canvas(eUIPosition::Popup))
        << "round " << round << ": placed on the layer its creation hook chose";
    EXPECT_TRUE(ui().HasPopupOpen());
    ui().Hide<InactiveTemplateScreen>();
    RunTestFrames(2);
  }
}

// Mended: ShowAsync ran OpenedAsync twice (once from the default Opened, once itself).
TEST_F(UIManagerTest, ShowAsyncRunsOpenedAsyncOnceAndWaitsForIt) {
  RegisterScreen<PopupScreen>();
  // The task gives a reference and not a raw pointer, so a screen destroyed before the result is
  // read shows up as empty.
  engine::Task<engine::Ref<PopupScreen>> showing = ui().ShowAsync<PopupScreen>();
  EXPECT_FALSE(showing.IsCompleted()) << "waits for OpenedAsync (one frame)";
  RunTestFrames(1);
  ASSERT_TRUE(showing.IsCompleted());
  PopupScreen* screen = showing.GetResult().Get();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->openedAsyncRuns, 1);

  // A reopening while open counts as an opening of its own.
  engine::Task<engine::Ref<PopupScreen>> again = ui().ShowAsync<PopupScreen>();
  RunTestFrames(1);
  EXPECT_TRUE(again.IsCompleted());
  // The open screen is not created again, yet its opening wait runs once more, so the count goes
  // from 1 to 2.
  EXPECT_EQ(screen->openedAsyncRuns, 2);
}

// A registered screen deactivated outside the manager is forgotten: the next Show makes another
// instance, and the deactivated object stays where it is.
TEST_F(UIManagerTest, AScreenDeactivatedOutsideTheManagerIsForgottenAndLeftWhereItIs) {
  RegisterScreen<PopupScreen>();
  RegisterScreen<KeptScreen>();
  PopupScreen* left = ui().Show<PopupScreen>();
  // Switches the object off directly, so the manager is not told and learns of it only at the next
  // query or Show.
  left->SetActive(false);
  KeptScreen* kept = ui().Show<KeptScreen>();
  engine::Transform* layer = kept->transform()->parent();
  kept->SetActive(false);

  EXPECT_EQ(ui().IsOpened<PopupScreen>(), nullptr);
  auto* popup = ui().Show<PopupScreen>();
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup, left);
  KeptScreen* another = ui().Show<KeptScreen>();
  ASSERT_NE(another, nullptr);
  EXPECT_NE(another, kept) << "a mere query or show does not put it into the cache";
  RunFrame();
  // Two of each type are alive: the forgotten one and its replacement. The manager does not
  // destroy a screen it has forgotten.
  EXPECT_EQ(LiveScreens<PopupScreen>(), 2u);
  EXPECT_EQ(LiveScreens<KeptScreen>(), 2u);
  EXPECT_FALSE(kept->gameObject()->activeSelf());
  // A kept screen enters the cache only through Hide, so this one still hangs under the canvas of
  // its layer.
  EXPECT_EQ(kept->transform()->parent(), layer);
}

// A Show while a kept screen is closing makes a second instance; the first closing puts the first
// into the cache, the second closing replaces it there, and the first stays inactive, untracked.
TEST_F(UIManagerTest, OverlappingClosingsOfAKeptScreenKeepTheLaterInTheCache) {
  RegisterScreen<KeptScreen>();
  KeptScreen* first = ui().Show<KeptScreen>();
  ui().Hide<KeptScreen>();
  // The first screen stopped being registered when its closing began, and it is not in the cache
  // until that closing ends. Show finds it in neither place and makes a new one.
  KeptScreen* second = ui().Show<KeptScreen>();
  EXPECT_NE(second, first);
  RunTestFrames(2);  // the first closing ends: into the cache
  ui().Hide<KeptScreen>();
  RunTestFrames(2);  // the second closing ends: it takes the cache
  EXPECT_EQ(LiveScreens<KeptScreen>(), 2u);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  // The cache holds one instance per type, so the screen that finished closing last is the one
  // returned.
  EXPECT_EQ(ui().Show<KeptScreen>(), second);
}

}  // namespace

namespace {

// A bare interface with no link to the screen classes. The virtual destructor makes it
// polymorphic, so a screen can be tested for it at run time.
struct IMarked {
  virtual ~IMarked() = default;
};
class MarkedScreen : public LayerScreen<6>, public IMarked {};

TEST_F(UIManagerTest, InterfaceQueriesSeeOnlyOpenActiveScreens) {
  RegisterScreen<MarkedScreen>();
  EXPECT_FALSE(ui().HasOpenUIWithInterface<IMarked>());
  auto* marked = ui().Show<MarkedScreen>();
  EXPECT_TRUE(ui().HasOpenUIWithInterface<IMarked>());
  // The screen is still registered here but no longer active, and that alone has to be enough for
  // the query to pass it over.
  marked->SetActive(false);
  EXPECT_FALSE(ui().HasOpenUIWithInterface<IMarked>());
}

TEST_F(UIManagerTest, TheBottomTabBarReappearsOnlyWhenTheLastHideRequestIsWithdrawn) {
  RegisterScreen<game::BottomTabHUD>();
  auto* bar = ui().Show<game::BottomTabHUD>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->transform()->parent(), Canvas(eUIPosition::HUD));
  // Hide requests are counted. Two are made, so the first withdrawal brings the count to 1 and the
  // bar stays hidden; the second brings it to 0 and shows it.
  ui().RequestHideBottomTabHUD();
  ui().RequestHideBottomTabHUD();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  ui().RequestShowBottomTabHUD();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  ui().RequestShowBottomTabHUD();
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  // One withdrawal too many leaves the count at 0. If it went to -1, the next hide request would
  // only bring it back to 0 and the bar would stay visible.
  ui().RequestShowBottomTabHUD();
  EXPECT_EQ(ui().BottomTabHideRequestCount(), 0);
}

TEST_F(UIManagerTest, AQueryWhileTheBottomTabBarIsHiddenDoesNotLoseTheBar) {
  RegisterScreen<game::BottomTabHUD>();
  engine::Ref<game::BottomTabHUD> bar(ui().Show<game::BottomTabHUD>());
  ASSERT_TRUE(bar);
  ui().RequestHideBottomTabHUD();
  // Other screens found inactive by a query are forgotten. The bar is inactive because of the
  // requests, so it must stay registered or the later show request would have nothing to bring
  // back.
  EXPECT_EQ(ui().IsOpened<game::BottomTabHUD>(), nullptr) << "a hidden bar is not an open screen";
  // Gives time for a destruction the query might have started, so that the checks below would
  // notice it.
  RunTestFrames(2);
  ui().RequestShowBottomTabHUD();
  ASSERT_TRUE(bar) << "the bar the requests hid was destroyed by the query";
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_EQ(bar->transform()->parent(), Canvas(eUIPosition::HUD));
}

TEST_F(UIManagerTest, CleanupDestroysTheScreensAndKeepsTheCanvasesForTheNextInitialisation) {
  RegisterScreen<PopupScreen>();
  RegisterScreen<KeptScreen>();
  engine::Ref<PopupScreen> open(ui().Show<PopupScreen>());
  // One screen is left open and one is hidden into the cache, so Cleanup has to reach both places.
  engine::Ref<KeptScreen> hidden(ui().Show<KeptScreen>());
  ui().Hide<KeptScreen>();
  RunTestFrames(2);
  engine::Transform* popupCanvas = Canvas(eUIPosition::Popup);

  ui().Cleanup();
  // Destruction has taken effect once this frame has run, which is why the references are read
  // after it.
  RunFrame();
  EXPECT_FALSE(open);
  EXPECT_FALSE(hidden);
  EXPECT_FALSE(ui().CanvasesInitialized());
  // The canvases outlive Cleanup, so initialising again takes them back without waiting. The last
  // check compares pointers to show that the popup canvas is the same object and not a new one.
  engine::Task<> init = ui().InitializeAsync();
  EXPECT_TRUE(init.IsCompleted());
  EXPECT_TRUE(ui().CanvasesInitialized());
  EXPECT_EQ(Canvas(eUIPosition::Popup), popupCanvas);
}

}  // namespace
