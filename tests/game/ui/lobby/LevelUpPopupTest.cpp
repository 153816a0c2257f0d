// The level-up and unit-unlock popup: its pages, the continuous flow, the close callbacks, the
// tutorial check on close and the unit names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/lobby/LevelUpAndUnlockPopupUI.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/WidgetTestFixture.h"

namespace {

using game::EUnitType;
using Popup = game::LevelUpAndUnlockPopupUI;

// Fixture that builds the popup by hand, with just the objects its code needs, and registers a
// plain tab bar beside it. Tests open the popup, choose one of its modes, step through its pages
// with Confirm and finish with Closed, which lets the hide animation run out.
class LevelUpPopupTest : public test_ui::WidgetTest {
 protected:
  void SetUp() override {
    // The audio helper's state is shared between tests, so it is reset both before the set-up and
    // after the tear-down.
    game::AudioUtils::ResetForTests();
    WidgetTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    // The builder fills the popup's fields directly. The level-up and unlock containers are
    // siblings under one panel, so the popup can switch between its two kinds of page by showing
    // one and hiding the other.
    RegisterScreen<Popup>([](Popup& popup) {
      engine::GameObject& root = *popup.gameObject();
      // Without a parent the new object goes under the popup's root. The default is null because a
      // default argument can't refer to the local root.
      auto child = [&](const char* name, engine::Transform* parent = nullptr) {
        return engine::CreateUIObject(name, parent ? parent : root.transform());
      };
      popup._backgroundGroup = child("Dim")->AddComponent<engine::CanvasGroup>();
      popup._backgroundButton = child("DimButton")->AddComponent<engine::Button>();
      engine::GameObject* panel = child("Panel");
      popup._popupContainer = panel->GetComponent<engine::RectTransform>();
      popup._popupGroup = panel->AddComponent<engine::CanvasGroup>();
      popup._confirmButton = child("Confirm", panel->transform())->AddComponent<engine::Button>();
      popup._titleText = child("Title", panel->transform())->AddComponent<engine::Text>();
      engine::GameObject* levelUp = child("LevelUp", panel->transform());
      popup._levelUpContainer = levelUp;
      popup._previousLevelText = child("Previous", levelUp->transform())->AddComponent<engine::Text>();
      popup._currentLevelText = child("Current", levelUp->transform())->AddComponent<engine::Text>();
      popup._rewardsContainer = child("Rewards", levelUp->transform())->transform();
      // The reward items are made from the shared item template, so the widget templates have to
      // be registered before this lookup.
      popup._itemDisplayPrefab = engine::Templates::Find(game::WidgetTemplates::ItemDisplayPath());
      engine::GameObject* unlock = child("Unlock", panel->transform());
      popup._unitUnlockContainer = unlock;
      popup._unitIconImage = child("Icon", unlock->transform())->AddComponent<engine::Image>();
      popup._unitNameText = child("Name", unlock->transform())->AddComponent<engine::Text>();
    });
    RegisterScreen<game::BottomTabHUD>();
  }
  void TearDown() override {
    WidgetTest::TearDown();
    game::AudioUtils::ResetForTests();
  }

  // Gives the popup two frames after showing it; the tests choose its mode only afterwards.
  Popup* Open() {
    auto* popup = ui().Show<Popup>();
    RunFrames(2);
    return popup;
  }
  static game::LevelUpRecord Record(int from, int to, int gold, int gem) {
    game::LevelUpRecord record;
    record.fromLevel = from;
    record.toLevel = to;
    record.rewardGold = gold;
    record.rewardGem = gem;
    return record;
  }
  // Presses the confirm button or, on request, the dimmed background, then runs two frames so that
  // the next page can be read.
  void Confirm(Popup* popup, bool background = false) {
    (background ? popup->_backgroundButton : popup->_confirmButton)->onClick.Invoke();
    RunFrames(2);
  }
  // Takes the expected name through the popup's own key lookup and the localization, so the tests
  // check which unit is shown and don't depend on the wording.
  static std::string Name(EUnitType unit) {
    return game::LocalizationManager::GetLocalizedText(Popup::GetUnitNameFromData(unit));
  }
  // This isn't a plain query: it first lets 0.4 seconds pass for the hide animation. Whatever must
  // hold before the hide has to be checked before this call.
  bool Closed() {
    RunFor(0.4f);
    return ui().IsOpened<Popup>() == nullptr;
  }
};

TEST_F(LevelUpPopupTest, OneLevelUpAndThreeUnitsInFourConfirms) {
  Popup* popup = Open();
  ASSERT_NE(popup, nullptr);
  int closes = 0;
  // Levels 4 and 6 aren't neighbours, so the page must show the record's own two ends and not
  // count one up from the first. Both rewards are above zero, which gives two items.
  const game::LevelUpRecord record = Record(4, 6, 500, 20);
  popup->ShowContinuousPopups(record, record.GetRewardsAsDictionary(),
                              {EUnitType::Turret, EUnitType::Archon, EUnitType::Ninja}, [&] { ++closes; });
  EXPECT_TRUE(popup->_levelUpContainer->activeSelf());
  EXPECT_FALSE(popup->_unitUnlockContainer->activeSelf());
  EXPECT_EQ(popup->_titleText->text(),
            game::LocalizationManager::GetLocalizedText("LocalizationTables", "level_up_title"));
  EXPECT_EQ(popup->_previousLevelText->text(), "4");
  EXPECT_EQ(popup->_currentLevelText->text(), "6");
  // Stops the test on a wrong count, since the lines below index both items.
  ASSERT_EQ(popup->_itemDisplayComponents.size(), 2u);
  EXPECT_EQ(popup->_itemDisplayComponents[0]->GetCurrencyType(), game::ECurrencyType::Gold);
  EXPECT_FALSE(popup->_itemDisplayComponents[1]->_showDetailPopupOnClick);
  EXPECT_FALSE(popup->_shouldCheckTutorialOnClose) << "the level-up entry is not last";

  const std::vector<EUnitType> pages = {EUnitType::Turret, EUnitType::Archon, EUnitType::Ninja};
  // The first confirm leaves the level-up page for the first unit, so press i brings up pages[i].
  // After three presses the last unit is showing, and a fourth is needed to close.
  for (size_t i = 0; i < pages.size(); ++i) {
    Confirm(popup, i == 1);  // the background behaves as the confirm button
    EXPECT_FALSE(popup->_levelUpContainer->activeSelf());
    EXPECT_TRUE(popup->_unitUnlockContainer->activeSelf());
    EXPECT_EQ(popup->_unitNameText->text(), Name(pages[i])) << i;
    EXPECT_EQ(popup->_titleText->text(), game::LocalizationManager::GetLocalizedText("ui_unlocked"));
    EXPECT_EQ(closes, 0) << "no callback between the pages";
    EXPECT_NE(ui().IsOpened<Popup>(), nullptr);
  }
  EXPECT_TRUE(popup->_shouldCheckTutorialOnClose) << "the unlock entry is last";
  Confirm(popup);  // the fourth
  EXPECT_EQ(closes, 0) << "the callback runs after the hide";
  // Closed comes before the count is checked, because the callback runs only once the popup has
  // been hidden.
  EXPECT_TRUE(Closed());
  EXPECT_EQ(closes, 1);
}

TEST_F(LevelUpPopupTest, AContinuousFlowWithoutUnitsStillRunsItsCloseCallback) {
  Popup* popup = Open();
  int closes = 0;
  // With no units the level-up page is the only one, so a single confirm must end the flow, and
  // the callback must not depend on an unlock page having been shown.
  popup->ShowContinuousPopups(Record(1, 2, 0, 0), {}, {}, [&] { ++closes; });
  EXPECT_TRUE(popup->_itemDisplayComponents.empty()) << "0 gold and 0 gems show no items";
  EXPECT_TRUE(popup->_shouldCheckTutorialOnClose) << "the level-up entry is the last";
  Confirm(popup);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(closes, 1);
}

TEST_F(LevelUpPopupTest, SingleModesCloseWithTheirCallbacksAndTheBottomTabsFollowTheOpenPopup) {
  ui().Show<game::BottomTabHUD>();
  RunFrames(2);
  // The lookup's result is cast down to the tab bar's type, as its popup query is needed below.
  auto* tabs = dynamic_cast<game::BottomTabHUD*>(ui().IsOpened<game::BottomTabHUD>());
  ASSERT_NE(tabs, nullptr);

  Popup* popup = Open();
  EXPECT_TRUE(tabs->IsLevelUpPopupOpen());
  int closes = 0;
  // The last argument announces that an unlock popup will follow, which puts the tutorial check
  // off to that one. Rewards of 100 gold and 0 gems give one item, since an amount of zero shows
  // none.
  popup->ShowLevelUp(Record(2, 3, 100, 0), Record(2, 3, 100, 0).GetRewardsAsDictionary(), [&] { ++closes; }, true);
  EXPECT_EQ(popup->_itemDisplayComponents.size(), 1u);
  EXPECT_FALSE(popup->_shouldCheckTutorialOnClose) << "a follow-up unlock popup comes";
  Confirm(popup);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(tabs->IsLevelUpPopupOpen());

  // The popup is shown anew after its hide and the pointer is taken again. The close counter isn't
  // reset, so this second round must bring it from 1 to 2.
  popup = Open();
  popup->ShowUnitUnlock({EUnitType::Marine, EUnitType::AirMan}, [&] { ++closes; });
  EXPECT_TRUE(popup->_shouldCheckTutorialOnClose);
  EXPECT_EQ(popup->_unitNameText->text(), Name(EUnitType::Marine));
  Confirm(popup);
  EXPECT_EQ(popup->_unitNameText->text(), Name(EUnitType::AirMan));
  Confirm(popup);  // the last unit: the hide animation, then the hide
  // Two frames after the last confirm the popup is still open, because the hide waits for its
  // animation; Closed then lets that time pass.
  EXPECT_NE(ui().IsOpened<Popup>(), nullptr);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(closes, 2);
}

// The defaults are asked from the class itself, so no popup is opened. The cases mix units with a
// Korean default and units whose default is their plain Latin name.
TEST_F(LevelUpPopupTest, UnitNamesFallBackToTheirDefaults) {
  const struct {
    EUnitType unit;
    const char* name;
  } cases[] = {
      {EUnitType::Turret, "터렛"}, {EUnitType::Carrier, "우주모함"}, {EUnitType::Ninja, "Ninja"},
      {EUnitType::Thor, "Thor"},   {EUnitType::AirMan, "AirMan"},   {EUnitType::Vordan, "Vordan"},
  };
  for (const auto& c : cases) EXPECT_EQ(Popup::GetDefaultUnitName(c.unit), c.name);
}

}  // namespace
