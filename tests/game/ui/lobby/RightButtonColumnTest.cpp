// The lobby's right button column: the collapsed list past the threshold, the column height with
// and without a layout group, the toggle's red dot for a lit hidden badge, the instant collapse of
// a re-layout while expanded, the event button's state laid out once per value, and a column
// without its settings asset left as the template lays it out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/core/resources/ResourceManager.h"
#include "support/TempDir.h"

namespace {

// Builds a small lobby screen by hand under one root: a column of buttons 100 high, a toggle with
// its red dot, and a settings object made in memory. The tests change which buttons are active or
// badged, ask the screen to lay the column out again, and read the outcome from the column's
// sizeDelta, the toggle's active state and scale, and the dot. The references and buttons have to
// be in place before the first frame runs, because the screen's start binds the toggle and does
// the first layout from them.
class RightButtonColumnTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    root = engine::GameObject::Create("Root");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({1080.0f, 1920.0f});
    column = engine::GameObject::Create("RightButtons", root->transform());
    // The starting height of 1200 matches no height expected of a laid-out column, so a reading of
    // 500 or 300 shows that a layout wrote it.
    column->AddComponent<engine::RectTransform>()->SetSizeDelta({160.0f, 1200.0f});
    folding = root->AddComponent<game::LobbyMainUI>();
    folding->_rightButtonsRect = column->GetComponent<engine::RectTransform>();
    config = std::make_shared<game::LobbyRightButtonsConfigSO>();
    config->_toggleOffsetY = 20.0f;
    folding->_rightButtonsConfigSO = config;
    engine::GameObject* toggle = engine::GameObject::Create("RightButtonToggle", root->transform());
    toggle->AddComponent<engine::RectTransform>()->SetSizeDelta({100.0f, 50.0f});
    folding->_rightButtonToggle = toggle->AddComponent<engine::Button>();
    dot = engine::GameObject::Create("RedDot", toggle->transform());
    dot->AddComponent<engine::RectTransform>();
    folding->_rightButtonToggleRedDot = dot;
    // One plain button first, then six the toggle controls.
    Add("EventButton", false);
    // Leaves seven buttons: buttons[0] is the plain one and buttons[i] is "Controlled(i-1)", so
    // buttons[5] is Controlled4.
    for (int i = 0; i < 6; ++i) Add("Controlled" + std::to_string(i), true);
    RunFrames(1);  // the screen's start: the toggle bound and a first layout
  }
  void TearDown() override {
    // Destroyed at once and before the base teardown, so the screen and its children are gone
    // while the fixture's managers are still up. The raw pointers below dangle from here on.
    engine::Object::DestroyImmediate(root);
    ManagersTest::TearDown();
  }
  // Appends a button to the column and, if controlled, to the end of the screen's controlled list,
  // so creation order decides which ones stay in view when collapsed. It lays nothing out; the
  // caller refreshes afterwards.
  engine::Button* Add(const std::string& name, bool controlled) {
    engine::GameObject* go = engine::GameObject::Create(name, column->transform());
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({140.0f, 100.0f});
    auto* button = go->AddComponent<engine::Button>();
    buttons.push_back(button);
    if (controlled) folding->_toggleControlledButtons.emplace_back(button);
    return button;
  }
  float Height() const { return column->GetComponent<engine::RectTransform>()->sizeDelta().y; }
  engine::GameObject* Toggle() const { return folding->_rightButtonToggle->gameObject(); }

  engine::GameObject* root = nullptr;
  engine::GameObject* column = nullptr;
  engine::GameObject* dot = nullptr;
  game::LobbyMainUI* folding = nullptr;
  std::shared_ptr<game::LobbyRightButtonsConfigSO> config;
  // Holds the buttons in creation order, plain and controlled alike, so its indexes run one ahead
  // of the controlled numbers.
  std::vector<engine::Button*> buttons;
};

TEST_F(RightButtonColumnTest, PastTheThresholdOnlyTheFirstControlledButtonsStayInView) {
  folding->RefreshRightButtonsLayout();
  EXPECT_TRUE(Toggle()->activeSelf());
  const auto shown = folding->BuildCollapsedDisplay(folding->ActiveChildren());
  ASSERT_EQ(shown.size(), 5u) << "the plain button and the first four controlled ones";
  EXPECT_EQ(shown.back()->gameObject()->name(), "Controlled3");
  EXPECT_FLOAT_EQ(Height(), 500.0f) << "no layout group: the plain sum of the heights";

  // With a layout group its margins and spacing count; exactly four controlled: no toggle.
  auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding.top = 10.0f;
  layout->padding.bottom = 6.0f;
  layout->spacing = 4.0f;
  // Hiding Controlled4 and Controlled5 leaves four controlled buttons and the plain one, which
  // brings the count down to the limit without passing it.
  buttons[5]->gameObject()->SetActive(false);
  buttons[6]->gameObject()->SetActive(false);
  folding->RefreshRightButtonsLayout();
  EXPECT_FALSE(Toggle()->activeSelf());
  // Five buttons have four gaps between them: 10 + 6 + 500 + 16 = 532.
  EXPECT_FLOAT_EQ(Height(), 10.0f + 6.0f + 5 * 100.0f + 4 * 4.0f);
  // An empty list gives zero, without the 16 of top and bottom margins.
  EXPECT_FLOAT_EQ(folding->CalcContentHeight({}, 3), 0.0f);
}

TEST_F(RightButtonColumnTest, AHiddenLitBadgeLightsTheToggleWhileCollapsedAndAReLayoutCollapsesAtOnce) {
  auto* badge = buttons[5]->gameObject()->AddComponent<game::RedDotComponent>();  // the fifth controlled
  badge->SetRedDotActive(true);
  folding->RefreshRightButtonsLayout();
  EXPECT_TRUE(dot->activeSelf());

  // Goes through the listener bound during the first frame in SetUp, as a real click would.
  folding->_rightButtonToggle->onClick.Invoke();
  EXPECT_TRUE(folding->IsDropdownExpanded());
  EXPECT_FALSE(dot->activeSelf()) << "expanded: every button is in view";
  // Gives the expanding animation time to end before the height is read: seven buttons of 100 make
  // 700.
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(Height(), 700.0f);
  // The toggle is flipped vertically while the column is expanded and turned back on collapse.
  EXPECT_FLOAT_EQ(Toggle()->transform()->localScale().y, -1.0f);

  // A re-layout while expanded (a button shown meanwhile) collapses without animation.
  Add("Controlled6", true);
  // No frame runs between this call and the checks below, so an animated collapse would still show
  // the expanded height and scale. Eight buttons now exist, yet the collapsed height is again the
  // plain one plus four controlled, 500.
  folding->RefreshRightButtonsLayout();
  EXPECT_FALSE(folding->IsDropdownExpanded());
  EXPECT_FLOAT_EQ(Toggle()->transform()->localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(Height(), 500.0f);
  EXPECT_TRUE(dot->activeSelf());

  // A badge among the ones in view does not light the toggle.
  badge->SetRedDotActive(false);
  // Controlled0 is among the first four. The hidden badge is put out first, since it would keep
  // the toggle's dot lit by itself.
  buttons[1]->gameObject()->AddComponent<game::RedDotComponent>()->SetRedDotActive(true);
  folding->UpdateToggleRedDot();
  EXPECT_FALSE(dot->activeSelf());
}

TEST_F(RightButtonColumnTest, WithoutItsSettingsAssetTheColumnIsLeftAsTheTemplateLaysItOut) {
  support::TempDir empty;
  engine::AssetDatabase nothing(empty.Path());
  auto* resources = game::FindRootManager<game::ResourceManager>();
  // The empty database has to be in use before the bare screen starts, as that is when the
  // settings are looked for.
  resources->UseAssetDatabase(&nothing);
  engine::GameObject* bare = engine::GameObject::Create("BareColumn", root->transform());
  bare->AddComponent<engine::RectTransform>()->SetSizeDelta({160.0f, 1200.0f});
  auto* unset = bare->AddComponent<game::LobbyMainUI>();
  unset->_rightButtonsRect = bare->GetComponent<engine::RectTransform>();
  // Borrows the fixture's toggle, which is switched off below so that finding it active at the end
  // could only come from this screen.
  unset->_rightButtonToggle = folding->_rightButtonToggle;
  // Six controlled buttons are enough to collapse the fixture's column, so a height still at 1200
  // comes from the missing settings and not from a short list.
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Bare" + std::to_string(i), bare->transform());
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({140.0f, 100.0f});
    unset->_toggleControlledButtons.emplace_back(go->AddComponent<engine::Button>());
  }
  Toggle()->SetActive(false);
  ClearLogs();
  RunFrames(1);  // its start: the asset is looked for and not found
  // Withdrawn before the test ends, because the database is a local and the manager holds a
  // pointer to it.
  resources->UseAssetDatabase(nullptr);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "오른쪽 버튼 설정")) << "a missing asset says nothing";
  EXPECT_EQ(unset->_rightButtonsConfigSO, nullptr);
  unset->RefreshRightButtonsLayout();
  EXPECT_FLOAT_EQ(bare->GetComponent<engine::RectTransform>()->sizeDelta().y, 1200.0f) << "not laid out";
  EXPECT_FALSE(Toggle()->activeSelf()) << "no toggle shown";
  // Without settings a click on the toggle must leave the column collapsed as well.
  unset->OnDropdownToggleClicked();
  EXPECT_FALSE(unset->IsDropdownExpanded());
}

TEST_F(RightButtonColumnTest, TheEventButtonsStateIsLaidOutOncePerValue) {
  folding->TryRefreshRightButtonsLayout(true);
  EXPECT_FLOAT_EQ(Height(), 500.0f);
  // Leaves the plain button, Controlled0 and Controlled1, so a real layout would give 300. The
  // height staying at 500 after the repeated value shows that the call was skipped.
  for (int i = 3; i <= 6; ++i) buttons[i]->gameObject()->SetActive(false);
  folding->TryRefreshRightButtonsLayout(true);
  EXPECT_FLOAT_EQ(Height(), 500.0f) << "the same value lays nothing out";
  // The changed value lets the layout through, and it picks up the buttons hidden earlier; two
  // controlled ones need no toggle.
  folding->TryRefreshRightButtonsLayout(false);
  EXPECT_FLOAT_EQ(Height(), 300.0f);
  EXPECT_FALSE(Toggle()->activeSelf());
}

}  // namespace
